// What the parts of one .docx share while the pages are written: styles, fonts, relations, pictures, headers.
#pragma once

#include "Numbering.h"
#include "Package.h"
#include "Placed/HorizontalPlaces.h"
#include "Placed/PartPass.h"
#include "RuleLines.h"
#include "StoreCalls.h"
#include "Tolerances.h"

#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace trazeq
{

// Twips to the drawing unit (EMU) of pictures.
inline constexpr int64_t EMU_PER_TWIP = 635;
inline constexpr int32_t TWIPS_PER_INCH = 1440;

// A character format and the face it is set in (empty: none).
struct CharProps
{
    _ZS_CHARFORMAT value{};
    std::string face;
    bool operator==(const CharProps& other) const = default;
};

struct StyleDef
{
    std::string id;
    std::string name;
    bool paragraph = true;
    ParaFormat para;
    CharProps chars;
};

// The styles of the document: the store's paragraph and character styles, page or document ones, under their
// names. Styles of equal name and content share one entry; a name met again with other content is numbered.
class StyleTable
{
public:
    explicit StyleTable(std::function<std::string(_ZS_OBJID)> faceOf) : m_faceOf(std::move(faceOf)) {}
    // The paragraph style, entered among the document's styles on first asking.
    const StyleDef* ParagraphStyle(_ZS_OBJID style);
    // The paragraph style as read, not yet entered, so that reading a page ahead of writing it leaves the
    // document's styles in the order they are written; its id is empty. Held for the document's life.
    const StyleDef* ReadParagraphStyle(_ZS_OBJID style);
    const StyleDef* CharacterStyle(_ZS_OBJID style);
    std::string Xml() const;

private:
    const StyleDef* Enter(_ZS_OBJID storeId, StyleDef def);
    std::function<std::string(_ZS_OBJID)> m_faceOf;
    std::map<_ZS_OBJID, size_t, IdLess> m_byStoreId;
    std::map<_ZS_OBJID, StyleDef, IdLess> m_read; // paragraph styles as read
    std::vector<StyleDef> m_styles;
};

// Faces used, with their family and pitch, for the font table.
struct FaceInfo
{
    int32_t family = L_FFDONTCARE;
    int32_t pitch = L_FP_DEFAULT;
};

// The relations of one part.
class Relations
{
public:
    std::string Add(const std::string& type, const std::string& target, bool external);
    std::string Xml() const;

private:
    struct Relation
    {
        std::string id, type, target;
        bool external = false;
    };
    std::vector<Relation> m_relations;
};

// Where content is written: an XML element and the relations of its part.
struct Sink
{
    pugi::xml_node parent;
    Relations* relations = nullptr;
};

// Whether a page is the document's last, whose last section ends the document.
enum class PageIs
{
    Inner,
    Last,
};

// Whether the text of the flow wraps round a frame, or keeps its lines as they stand beside it and under it.
enum class FrameWrap
{
    Around,
    None,
};

// A positioned frame that content is placed in, in page twips.
struct FramePlacement
{
    _ZS_RECT box{};
    FrameWrap wrap = FrameWrap::Around;
    _ZS_BORDER border{};
    uint32_t background = L_COLOR_DEFAULT_BACKGROUND;
    // Where the frame holds more than one object: where what stands in it above the object ends on the page, its
    // top for the first. Its objects then share the frame, a picture standing in it as a paragraph does, rather
    // than in a frame of its own at its box over the others.
    std::optional<int32_t> sharedFrom;
};

// How one paragraph-like object is placed.
struct Placement
{
    using LineAbove = trazeq::LineAbove;
    std::optional<_ZS_RECT> box; // the object's box on the page, where its page's writer measured it already
    std::optional<FramePlacement> frame;
    // The fill the document sets behind the object outside a frame: its cell's shading; automatic on paper.
    uint32_t ground = L_COLOR_DEFAULT_BACKGROUND;
    bool columnBreakBefore = false;
    // Twips between the flow above and the top of the object's area, added to the space before its first
    // paragraph: the page formatter measures a paragraph's spacing from the top of its own area.
    int32_t areaGapBefore = 0;
    // Twips on the page between the paragraph and the one above it in its area, less that one's space after: the
    // gap between their boxes, or where the page has the paragraph's top lower than the lines above at their pitch
    // reach, what is left of that. The paragraph keeps at least this much space before it. Negative where there is
    // no such paragraph.
    int32_t pageGapAbove = -1;
    int32_t pitchAbove = 0; // the line pitch of that paragraph above
    // Twips on the page from the top of the paragraph's area down to its box, where it is the first object of
    // its area; negative otherwise. The paragraph keeps at least this much space before it.
    int32_t areaTopGap = -1;
    // The paragraph just above in the same column of the flow: where its last line's baseline stands on the page,
    // how far that line reaches below its baseline in the document, and its space after; for a cell's first
    // paragraph, the cell's top; for the first paragraph of the page's text, or of a column of its first section,
    // the top of the text. The paragraph's first baseline then stands as far below as the page has it.
    std::optional<LineAbove> lineAbove;

    // Twips from the left of the flow (its column, the page's text width or its frame) to the left of the object's
    // area, and from the area's right to the flow's right: the page formatter measures indents and tab stops from
    // the area's own edges.
    int32_t areaLeft = 0;
    int32_t areaRight = 0;
    // The flow's left and right on the page, once the area is measured from them.
    std::optional<std::pair<int32_t, int32_t>> flow;
    // Where the text of that flow has ink on the page: the leftmost left and the rightmost right of its
    // paragraphs' letters; none where it holds none, or the object stands in a frame.
    std::optional<std::pair<int32_t, int32_t>> flowInk;
    // Measures the area's edges from those of the flow it stands in, from `left` to `right`; an area with no
    // width leaves the indents as the page formatter gave them.
    void MeasureFromFlow(const _ZS_RECT& area, int32_t left, int32_t right)
    {
        if (area.right <= area.left)
            return;
        areaLeft = area.left - left;
        areaRight = right - area.right;
        flow = std::pair{left, right};
    }
    // The frames that stand to the left of the paragraph within its height on the page.
    using FrameLeft = trazeq::FrameLeft;
    std::vector<FrameLeft> framesLeft;
};

// A document header or footer record and the logical pages it is shown on.
struct HeaderRecord
{
    _ZS_OBJID id{};
    int32_t type = L_HF_HEADER;
    int32_t whereVisible = L_WHERE_EVERYWHERE;
    _ZS_OBJID article{};
    std::set<_ZS_OBJID, IdLess> pages;
    std::string relation;        // set once its part is written
    std::optional<_ZS_RECT> box; // where its content stands on the page, once read; empty when it has none
    // The rule that runs along it on each page it is shown on, once looked for; none unless every such page has
    // one and all stand alike. Its part carries it as a border once written, unless that would move its text.
    std::optional<std::map<_ZS_OBJID, EdgeRule, IdLess>> along;
};

// The header or footer parts of one type that a page's section refers to, by relation.
struct SectionRefs
{
    std::string odd;
    std::string even;
    std::string firstPage;
};

// The space a written paragraph keeps above and below itself, in twips, its area's gap included.
struct Spacing
{
    int32_t before = 0;
    int32_t after = 0;
    int32_t pitch = 0;                   // of its lines, 0 where they take the face's own
    int32_t lines = 0;                   // the lines it has on the page
    std::optional<int32_t> lastBaseline; // where its last line's baseline stands on the page
    std::optional<int32_t> lastBelow;    // how far its last line reaches below its baseline in the document
    bool belowLineAbove = false;         // its space before sets its first baseline below the paragraph above
    int32_t alignment = L_ALIGN_NOSET;   // its own or its style's
    int32_t leftIndent = 0;              // its indents as written, from the edges of its flow
    int32_t rightIndent = 0;
    std::optional<int32_t> statedLeft; // the indents its properties state, where they state them
    std::optional<int32_t> statedRight;
    std::optional<int32_t> statedFirstLine; // negative for a hanging indent
    bool tabInOwnRun = false;               // a tab stands in one of its runs, outside links and fields
    bool beginsColumn = false;              // it begins with a break to the next column
    bool dropCapital = false;               // a paragraph of its own ahead of it holds its drop capital
    std::optional<_ZS_BORDER> frameBorder;  // its frame's edges, where it carries them
};

// The image a picture is cut from (the page's own when the picture names none) and its box in page twips.
struct PictureSource
{
    _ZS_OBJID image{};
    _ZS_RECT box{};
};

struct ParagraphRead;
struct TableRead;
struct CellRead;
struct PlacedCell;

// An object read from the store and placed, before anything of it is written: how it is placed, the space it
// keeps as its placement gives it, whether writing it gives an element (a table of no rows or columns gives none),
// and what was read of it for its writer.
struct Prepared
{
    Child object;
    Placement placement;
    Spacing spacing;
    bool writes = false;
    std::shared_ptr<const ParagraphRead> paragraph;
    std::shared_ptr<const TableRead> table;
    PictureSource picture{};                 // a picture's
    std::optional<int32_t> pictureAlignment; // in its line, where the picture gives one
};

// A paragraph or picture of a header's or footer's part: what the part's pass placed for it, and the paragraphs
// whose runs follow its own on its line.
struct PartLine
{
    const PartPlaced& placed;
    std::vector<const Prepared*> joined;
};

struct PageGeometry;
class PageWriter;

struct ImageCuts;
class ImagesAhead;
class EarlyCuts;

PictureSource SourceOfPicture(_ZS_OBJID picture, _ZS_OBJID pageImage);

class Docx
{
public:
    Docx();

    // The headers and footers of a document whose pages are written in this order.
    void UseHeadersOf(_ZS_OBJID document, const std::vector<_ZS_OBJID>& pageHeaders);
    // One set of margins for the document, the smallest of these pages' own; a page's own differences become
    // indents of what stands on it.
    void UseMarginsOf(const std::vector<_ZS_OBJID>& pageHeaders);
    // Writes the page of a page header: its logical half, or its recognised text when it has none. The
    // document's last page is told so: its last section's properties close the body rather than its paragraph.
    void WritePage(_ZS_OBJID pageHeader, PageIs page);
    Package Finish();
    // Keeps the text of every page's placed model, for a dump of it (PlacedText); none is kept by default.
    void KeepPlacedText() { m_placedText.emplace(); }
    const std::optional<std::string>& PlacedText() const { return m_placedText; }

    // Content, shared by the body, cells, frames, headers and footers.
    // Reads the object and places it as `placement` says, writing nothing.
    Prepared Prepare(const Child& child, Placement placement);
    // Writes a prepared object once. A paragraph or picture of a page's flow takes what the passes over the flow
    // placed in its record (`placed`): its spacing, right indent, borders and the rules it holds. The paragraph
    // that ends a section, other than the document's last, holds the section's properties (`sectionEnd`).
    pugi::xml_node Emit(Sink sink, const Prepared& prepared, const FlowObject* placed, pugi::xml_node sectionEnd = {});

    std::string FaceOf(_ZS_OBJID font);
    // Posts a warning to the store's log; the writing goes on.
    static void Warn(const std::string& text, _ZS_OBJID id);

    StyleTable& Styles() { return m_styles; }

    // Starts decoding the page images that the pictures of these pages, written next and in this order, are cut
    // from; a page without a picture zone is taken to have no picture. The cuts handed early to `early`, when
    // given, are used where they hold the boxes of a page's pictures.
    void DecodeImagesAhead(const std::vector<_ZS_OBJID>& pageHeaders, EarlyCuts* early);

private:
    friend class PageWriter;
    void WriteLogicalPage(_ZS_OBJID pageHeader, _ZS_OBJID logical);
    // Moves the body's finished elements to its text, so that the tree holds no more than the page being written.
    void FlushBody();
    // The text of the document part, once the last page is written: the body's text within the document.
    std::string DocumentXml();
    Prepared PrepareParagraph(const Child& child, Placement placement);
    Prepared PreparePicture(const Child& child, Placement placement);
    // A table's grid and its cells, each cell's look and content read and placed as the body's objects are.
    Prepared PrepareTable(const Child& child, Placement placement);
    // The cell's look and, in the first row it covers, its paragraphs, tables and pictures.
    std::shared_ptr<const CellRead> PrepareCell(_ZS_OBJID table, const PlacedCell& cell);
    // A paragraph or picture of a header's or footer's part takes what the part's pass placed (`part`).
    pugi::xml_node EmitParagraph(Sink sink, const Prepared& prepared, const FlowObject* placed,
                                 const PartLine* part = nullptr, pugi::xml_node sectionEnd = {});
    pugi::xml_node EmitPicture(Sink sink, const Prepared& prepared, const FlowObject* placed,
                               const PartLine* part = nullptr, pugi::xml_node sectionEnd = {});
    pugi::xml_node EmitTable(Sink sink, const Prepared& prepared);
    void EmitCell(Sink sink, const PlacedCell& placed, const CellRead* cell);
    void WriteRecognisedPage(_ZS_OBJID pageHeader);
    // Where the properties of a section are written: in `scratch`, to end its last paragraph, or, for the
    // document's last section (`closesBody`), kept to close the body; gives the node to fill.
    pugi::xml_node SectionProperties(pugi::xml_document& scratch, bool closesBody);
    // Moves the page's margins and header and footer distances to where its header and footer stand.
    void PlaceHeadersFooters(PageGeometry& geometry, _ZS_OBJID logicalPage);
    // The record of the type that the page shows: a first-page one that lists it, else the first that does.
    HeaderRecord* ShownOn(int32_t type, _ZS_OBJID logicalPage);
    // The rules of the page that its header and footer carry as borders.
    std::set<_ZS_OBJID, IdLess> RulesCarriedOn(_ZS_OBJID logicalPage);
    // The header and footer references of a page's section; true when the page has a first-page header.
    bool AppendSectionRefs(pugi::xml_node sectPr, _ZS_OBJID logicalPage);
    SectionRefs RefsOfType(int32_t type, _ZS_OBJID logicalPage);
    std::string HeaderRelation(HeaderRecord& record);
    // A header's or footer's content, each object written once as the part's pass placed it.
    void WritePart(Sink sink, const std::vector<Prepared>& content, const PlacedPart& part);
    std::string EmptyRelation(int32_t type);
    std::optional<std::string> CutPicture(_ZS_OBJID image, const _ZS_RECT& box, _ZS_OBJID picture);
    std::string ImageRelation(Sink sink, const std::string& png);

    Package m_package;
    // The document part is written as its pages are: its start, then each element of its body once its page is
    // written, then its end. The body's elements not yet written out stand in m_body.
    std::string m_documentXml;
    pugi::xml_document m_bodyTree;
    pugi::xml_node m_body;
    Relations m_relations;
    StyleTable m_styles;
    Numbering m_numbering;
    std::map<std::string, FaceInfo> m_faces;
    int m_images = 0;
    int m_drawings = 0;
    int m_parts = 0;
    // The document's last section's properties, which close the body, once its last page makes them.
    pugi::xml_document m_lastSection;
    pugi::xml_node m_lastSectionProps;
    PageIs m_page = PageIs::Inner; // the page being written
    _ZS_OBJID m_pageImage{};
    std::vector<HeaderRecord> m_headers;
    bool m_evenAndOdd = false;
    std::map<int32_t, std::string> m_emptyRelations;
    std::shared_ptr<ImageCuts> m_decoded; // the cuts of the last picture's image, for the others cut from it
    std::shared_ptr<ImagesAhead> m_ahead;
    std::map<std::string, std::string> m_imageParts; // PNG bytes to part name, so a picture is stored once
    std::optional<_ZS_MARGIN> m_documentMargin;
    std::optional<std::string> m_placedText;
    int m_pagesPlaced = 0;
    // The number the document's first section counts its pages from, where its pages show another than 1; taken
    // by that section.
    std::optional<int32_t> m_firstPageNumber;
    // The left and right of the text width of the page being written, from which header parts set indents and tabs.
    int32_t m_textLeft = 0;
    int32_t m_textRight = 0;
};

// XML helpers.

// The properties element of a run, paragraph, style or level, made when its first property is written, so that one
// with no properties is never written. A run's and a paragraph's properties stand first among their children; the
// others follow what their parent holds by then.
class PropsElement
{
public:
    enum class Place
    {
        First,
        Last,
    };
    PropsElement(pugi::xml_node parent, const char* name, Place place) : m_parent(parent), m_name(name), m_place(place)
    {
    }
    // An element already made, which its part writes whether or not it holds properties.
    explicit PropsElement(pugi::xml_node made) : m_element(made) {}
    // Appends a property, making the element first where it is not yet made.
    pugi::xml_node Append(const char* name) { return Element().append_child(name); }
    pugi::xml_node AppendCopy(pugi::xml_node property) { return Element().append_copy(property); }

private:
    pugi::xml_node Element();
    pugi::xml_node m_parent;
    const char* m_name = nullptr;
    Place m_place = Place::Last;
    pugi::xml_node m_element;
};

void SetVal(pugi::xml_node node, const char* name, const std::string& value);
void SetVal(pugi::xml_node node, const char* name, int64_t value);
pugi::xml_node AppendText(pugi::xml_node run, const std::string& text);
// The border line of a store line, `space` points from what it borders, or a nil line.
void AppendBorderLine(pugi::xml_node parent, const char* edge, const _ZS_LINEATTR& line, int32_t space = 0);
// What the passes over a page's flow placed for a paragraph beyond its format, in twips: its space before and
// after, and its right indent. Each is written in place of the format's own, after the format's other values of
// its property where the format gives none.
struct PlacedProps
{
    struct Around
    {
        int32_t before = 0;
        int32_t after = 0;
    };
    std::optional<Around> space;
    std::optional<int32_t> right;
    // A line of a header's or footer's part: its indents, written in their order in place of the format's, and
    // for a footer's last paragraph no space after, written after the rest of its spacing.
    std::optional<PartIndents> indents;
    bool endsAtText = false;

    static PlacedProps Of(const FlowObject& placed);
};
// Paragraph properties of a format, in the order the schema asks for, after the style and frame: those that keep
// it on its page (`AppendPagination`), then its tabs, spacing, indents and alignment (`AppendParaLayout`).
void AppendParaFormat(PropsElement& pPr, const ParaFormat& format, const PlacedProps& placed = {});
void AppendPagination(PropsElement& pPr, const ParaFormat& format);
void AppendParaLayout(PropsElement& pPr, const ParaFormat& format, const PlacedProps& placed = {});
void AppendCharProps(PropsElement& rPr, const CharProps& own, const CharProps& base);
// One face for every script slot of a run.
void AppendFace(PropsElement& rPr, const std::string& face);
// A table or picture centred or set right in its line; one on the left needs nothing.
void AppendObjectAlignment(PropsElement& props, int32_t alignment);
// A paragraph's frame at its box on the page, and the frame's border and shading on the paragraph.
void AppendFrame(PropsElement& pPr, const FramePlacement& frame);
// A frame anchored to the page, `width` by `height` at (`x`, `y`): one of text grows with its text, one that holds a
// picture is as high as the picture.
enum class FrameHeight
{
    AtLeast,
    Exact,
};
void AppendFramePr(PropsElement& pPr, const _ZS_RECT& size, int32_t x, int32_t y, FrameHeight height, FrameWrap wrap);
// A background filled with the colour.
void AppendShading(PropsElement& props, uint32_t fill);
// A frame's border and shading on its paragraph, with the borders of the paragraph's own edges among them.
void AppendFrameLook(PropsElement& pPr, const FramePlacement& frame, const EdgeBorders& edges = {});
// Whether the frame gives its paragraphs a border or a shading.
bool HasLook(const FramePlacement& frame);
// Whether a frame's border draws any of its edges: its paragraphs then carry all four.
bool DrawsBorder(const _ZS_BORDER& border);
// A run that breaks to the next column: written right after the paragraph's properties.
void AppendColumnBreak(pugi::xml_node paragraph);
inline constexpr const char* XML_DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// A part's text: the declaration and the document, without indentation.
std::string Serialise(const pugi::xml_document& document);
// Appends one element with its subtree as Serialise writes it inside its document.
void AppendXml(std::string& out, pugi::xml_node node);
std::string DefaultCharFormatXml();

} // namespace trazeq
