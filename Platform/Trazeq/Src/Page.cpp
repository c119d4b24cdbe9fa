// A logical page in reading order: its sections with their columns, positioned frames and rule lines.
#include "Docx.h"
#include "MeasuredPage.h"
#include "Measures.h"
#include "PageImages.h"
#include "ParagraphText.h"
#include "Placed/FlowBreaks.h"
#include "Placed/LinesAbove.h"
#include "Placed/PlacedDump.h"
#include "Placed/SharedFrames.h"
#include "Placed/SideAreaPass.h"
#include "Placed/VerticalSpace.h"
#include "RuleLines.h"
#include "Sections.h"
#include "SideAreas.h"
#include "Tolerances.h"
#include "XmlText.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace trazeq
{
namespace
{
// The most zones looked at for a picture zone, should the store's walk not end.
constexpr int MAX_ZONES = 1 << 16;

struct Item
{
    Child object;
    Placement placement;
    _ZS_OBJID multiColumn{}; // null for the page's one-column flow
    _ZS_OBJID column{};
};

// The top of an object of the flow on the page, or of its area when it has no box of its own.
int32_t TopOf(const Child& object, const Container& container, const MeasuredPage& page)
{
    const _ZS_RECT box = page.Box(object.id, object.type);
    if (HasBox(box))
        return box.top;
    return IsNullId(container.area) ? 0 : page.Box(container.area, L_OT_LAREA).top;
}

// The left and right of the flow an object stands in: its column where the section sets it, or the page's text
// width.
std::pair<int32_t, int32_t> FlowExtent(const Container& container, const PageGeometry& page,
                                       const MeasuredPage& measured)
{
    const int32_t textLeft = page.margin.left;
    const int32_t textRight = page.size.width - page.margin.right;
    if (!IsNullId(container.column))
    {
        const _ZS_RECT column = measured.Box(container.column, L_OT_LCOLUMN);
        if (column.right > column.left)
        {
            const std::vector<_ZS_RECT> boxes = ColumnBoxes(container.multiColumn);
            for (size_t i = 0; i < boxes.size(); ++i)
                if (boxes[i] == column)
                    return ColumnInText(boxes, i, textLeft, textRight);
            return {column.left, column.right};
        }
    }
    return {textLeft, textRight};
}

// The leftmost left and rightmost right of two stretches across the page.
std::optional<std::pair<int32_t, int32_t>> Across(std::optional<std::pair<int32_t, int32_t>> a,
                                                  std::optional<std::pair<int32_t, int32_t>> b)
{
    if (!a || !b)
        return a ? a : b;
    return std::pair{std::min(a->first, b->first), std::max(a->second, b->second)};
}

// Where the letters of the paragraphs of the columns' areas have ink across the page.
std::optional<std::pair<int32_t, int32_t>> InkOfColumns(const std::vector<_ZS_OBJID>& columns)
{
    std::optional<std::pair<int32_t, int32_t>> ink;
    for (const _ZS_OBJID& column : columns)
        for (const Child& area : ColumnChildren(column))
            if (area.type == L_OT_LAREA)
                for (const Child& para : AreaChildren(area.id))
                    if (para.type == L_OT_LPARA)
                        ink = Across(ink, InkAcross(para.id));
    return ink;
}

// How far the object's area stands inside its flow: its column or the page's text width, or its frame.
void MeasureFromArea(Placement& placement, const Container& container, const PageGeometry& page,
                     const MeasuredPage& measured)
{
    if (IsNullId(container.area))
        return;
    const auto [left, right] = placement.frame ? std::pair{placement.frame->box.left, placement.frame->box.right}
                                               : FlowExtent(container, page, measured);
    placement.MeasureFromFlow(measured.Box(container.area, L_OT_LAREA), left, right);
}

// A paragraph that holds no text and stands exactly as high as the space it keeps; where it carries a page's rule
// lines alone, with what they placed in its record (`placed`).
pugi::xml_node Spacer(pugi::xml_node body, int32_t height, const FlowObject* placed, pugi::xml_node sectionEnd = {})
{
    auto paragraph = body.append_child("w:p");
    PropsElement pPr(paragraph, "w:pPr", PropsElement::Place::First);
    if (placed)
        AppendEdgeBorders(pPr, EdgeBorders::Of(*placed));
    const bool moved = placed && placed->spacingMoved;
    auto spacing = pPr.Append("w:spacing");
    spacing.append_attribute("w:before") = moved ? std::max(0, placed->spaceBefore) : 0;
    spacing.append_attribute("w:after") = moved ? std::max(0, placed->spaceAfter) : 0;
    spacing.append_attribute("w:line") = height;
    spacing.append_attribute("w:lineRule") = "exact";
    if (sectionEnd)
        pPr.AppendCopy(sectionEnd);
    if (placed)
        AppendDrawnRules(paragraph, *placed);
    return paragraph;
}

FramePlacement FrameOf(_ZS_OBJID frame, const MeasuredPage& measured)
{
    FramePlacement placement;
    placement.box = measured.Box(frame, L_OT_LFRAMED);
    TRAZEQ_CHECK(L_LFRGetBorder(frame, &placement.border));
    TRAZEQ_CHECK(L_LFRGetBackgroundColor(frame, &placement.background));
    return placement;
}

bool IsContent(L_OBJTYPE type)
{
    return type == L_OT_LPARA || type == L_OT_LTABLE || type == L_OT_LPICTURE;
}

// The reading order of a page: its articles' groups, depth first, leaving out what a document header or footer
// stands for; then whatever the layout holds that no article lists, in layout order.
class ReadingOrder
{
public:
    ReadingOrder(bool hideHeader, bool hideFooter) : m_hideHeader(hideHeader), m_hideFooter(hideFooter) {}

    std::vector<Child> Of(_ZS_OBJID logical)
    {
        for (const Child& article : Articles(logical))
            Walk(ArticleChildren(article.id), false);
        for (const Child& child : PageArealikes(logical))
            Layout(child);
        for (const Child& frame : ExtraFrames(logical))
            Layout(frame);
        return m_order;
    }

private:
    void Walk(const std::vector<Child>& children, bool hidden)
    {
        for (const Child& child : children)
        {
            if (child.type == L_OT_LGROUP)
            {
                int32_t type = L_GT_NONE;
                L_LGGetType(child.id, &type);
                const bool hide =
                    hidden || (type == L_GT_DOC_HEADER && m_hideHeader) || (type == L_GT_DOC_FOOTER && m_hideFooter);
                Walk(GroupMembers(child.id), hide);
            }
            else if (child.type == L_OT_LARTICLE)
                Walk(ArticleChildren(child.id), hidden);
            else if (IsContent(child.type) && m_seen.insert(child.id).second && !hidden)
                m_order.push_back(child);
        }
    }

    void Layout(const Child& child)
    {
        switch (child.type)
        {
        case L_OT_LAREA:
            for (const Child& content : AreaChildren(child.id))
                if (IsContent(content.type) && m_seen.insert(content.id).second)
                    m_order.push_back(content);
            break;
        case L_OT_LCOLUMN:
            for (const Child& c : ColumnChildren(child.id))
                Layout(c);
            break;
        case L_OT_LMULTICOLUMN:
            for (const Child& c : MultiColumnChildren(child.id))
                Layout(c);
            break;
        case L_OT_LFRAMED:
            for (const Child& c : FrameChildren(child.id))
                Layout(c);
            break;
        default:
            break;
        }
    }

    bool m_hideHeader;
    bool m_hideFooter;
    std::set<_ZS_OBJID, IdLess> m_seen;
    std::vector<Child> m_order;
};

_ZS_OBJID FirstImage(_ZS_OBJID pageHeader)
{
    _ZS_OBJID physical{};
    if (L_PGGetPhysicalPage(pageHeader, &physical) != ZE_OK || IsNullId(physical))
        return {};
    if (L_PPGInitPImageIterator(physical, nullptr, L_FALSE) != ZE_OK)
        return {};
    _ZS_OBJID image{};
    L_OBJTYPE type = L_OT_NONE;
    if (L_PPGNextPImageId(physical, &image, &type) != ZE_OK)
        return {};
    return image;
}

// Whether the recognised page has a zone of pictures, from which the page formatter makes its pictures.
bool HasPictureZone(_ZS_OBJID pageHeader)
{
    _ZS_OBJID physical{};
    if (L_PGGetPhysicalPage(pageHeader, &physical) != ZE_OK || IsNullId(physical) ||
        L_PPGInitPZoneIterator(physical, nullptr, L_FALSE) != ZE_OK)
        return false;
    for (int guard = 0; guard < MAX_ZONES; ++guard)
    {
        _ZS_OBJID zone{};
        L_OBJTYPE type = L_OT_NONE;
        int32_t zoneType = L_ZT_TEXT;
        if (L_PPGNextPZoneId(physical, &zone, &type) != ZE_OK || IsNullId(zone))
            return false;
        if (L_PZGetType(zone, &zoneType) == ZE_OK && zoneType == L_ZT_GRAPHIC)
            return true;
    }
    return false;
}

void CollectPictures(const std::vector<Child>& arealikes, std::vector<_ZS_OBJID>& pictures)
{
    for (const Child& child : arealikes)
    {
        if (child.type == L_OT_LAREA)
        {
            for (const Child& content : AreaChildren(child.id))
                if (content.type == L_OT_LPICTURE)
                    pictures.push_back(content.id);
        }
        else if (child.type == L_OT_LCOLUMN)
            CollectPictures(ColumnChildren(child.id), pictures);
        else if (child.type == L_OT_LMULTICOLUMN)
            CollectPictures(MultiColumnChildren(child.id), pictures);
        else if (child.type == L_OT_LFRAMED)
            CollectPictures(FrameChildren(child.id), pictures);
    }
}

// The boxes of the pictures of a page's layout that are cut from its image. A picture missed here (in a table,
// say) is cut when its page is written, from the image decoded again.
std::vector<_ZS_RECT> PictureBoxes(_ZS_OBJID pageHeader, _ZS_OBJID image)
{
    std::vector<_ZS_RECT> boxes;
    try
    {
        _ZS_OBJID logical{};
        TRAZEQ_CHECK(L_PGGetLogicalPage(pageHeader, &logical));
        if (IsNullId(logical))
            return boxes;
        std::vector<_ZS_OBJID> pictures;
        CollectPictures(PageArealikes(logical), pictures);
        CollectPictures(ExtraFrames(logical), pictures);
        for (const _ZS_OBJID& picture : pictures)
            if (const PictureSource source = SourceOfPicture(picture, image); source.image == image)
                boxes.push_back(source.box);
    }
    catch (const StoreFailure&)
    {
        // The pages' own writing meets the failure again and reports it.
    }
    return boxes;
}

// Whether a header (or footer) record of the type stands on the logical page.
bool HasRecordOn(const std::vector<HeaderRecord>& records, int32_t type, _ZS_OBJID logical)
{
    return std::ranges::any_of(records,
                               [&](const HeaderRecord& h) { return h.type == type && h.pages.contains(logical); });
}

} // namespace

pugi::xml_node Docx::SectionProperties(pugi::xml_document& scratch, bool closesBody)
{
    if (!closesBody)
        return scratch.append_child("w:sectPr");
    m_lastSectionProps = m_lastSection.append_child("w:sectPr");
    return m_lastSectionProps;
}

void Docx::DecodeImagesAhead(const std::vector<_ZS_OBJID>& pageHeaders, EarlyCuts* early)
{
    std::vector<ImageSource> sources;
    for (const _ZS_OBJID& pageHeader : pageHeaders)
        if (HasPictureZone(pageHeader))
            if (std::optional<ImageSource> source = SourceOf(FirstImage(pageHeader)))
            {
                source->boxes = PictureBoxes(pageHeader, source->image);
                sources.push_back(std::move(*source));
            }
    if (!sources.empty())
        m_ahead = std::make_shared<ImagesAhead>(std::move(sources), early);
}

void Docx::UseMarginsOf(const std::vector<_ZS_OBJID>& pageHeaders)
{
    std::optional<_ZS_MARGIN> smallest;
    for (const _ZS_OBJID& pageHeader : pageHeaders)
    {
        _ZS_OBJID logical{};
        if (L_PGGetLogicalPage(pageHeader, &logical) != ZE_OK || IsNullId(logical))
            continue;
        const _ZS_MARGIN margin = GeometryOf(pageHeader, logical).margin;
        smallest = !smallest
                       ? margin
                       : _ZS_MARGIN{std::min(smallest->top, margin.top), std::min(smallest->bottom, margin.bottom),
                                    std::min(smallest->right, margin.right), std::min(smallest->left, margin.left)};
    }
    m_documentMargin = smallest;
}

void Docx::WritePage(_ZS_OBJID pageHeader, PageIs page)
{
    m_page = page;
    TRAZEQ_CHECK(L_PGOpenPage(pageHeader));
    struct Close
    {
        _ZS_OBJID page;
        ~Close() { L_PGClosePage(page); }
    } close{pageHeader};
    _ZS_OBJID logical{};
    TRAZEQ_CHECK(L_PGGetLogicalPage(pageHeader, &logical));
    m_pageImage = FirstImage(pageHeader);
    if (IsNullId(logical))
        WriteRecognisedPage(pageHeader);
    else
        WriteLogicalPage(pageHeader, logical);
    // The page's pictures are cut: its image is not held while the images of the pages ahead are decoded.
    m_decoded.reset();
    if (m_ahead)
        m_ahead->KeepUp();
    FlushBody();
}

void Docx::FlushBody()
{
    while (m_body.first_child())
    {
        AppendXml(m_documentXml, m_body.first_child());
        m_body.remove_child(m_body.first_child());
    }
}

std::string Docx::DocumentXml()
{
    FlushBody();
    m_documentXml += "</w:body></w:document>";
    return std::exchange(m_documentXml, {});
}

// Writes one logical page's flow in reading order. The page is placed first: its sections, the side areas among
// them, the gaps the page has between its objects and its rule lines give every object its placed record; only then
// is anything written, each object once, from its record.
class PageWriter
{
public:
    PageWriter(Docx& docx, _ZS_OBJID logical, const PageGeometry& geometry)
        : m_docx(docx), m_logical(logical), m_geometry(geometry), m_sink{docx.m_body, &docx.m_relations},
          m_gaps(geometry.margin.top), m_lines(geometry.margin.top)
    {
    }

    void Write(std::vector<Child> order)
    {
        Place(std::move(order));
        if (m_docx.m_placedText)
            *m_docx.m_placedText += PlacedPageText(++m_docx.m_pagesPlaced, PlacedFrames(), m_flow);
        WriteSteps();
    }

private:
    // The section whose last paragraph a step writes: how it starts, the multi-column whose columns it takes,
    // and whether it is the document's last, whose properties close the body rather than that paragraph.
    struct SectionEnd
    {
        SectionStart start = SectionStart::NextPage;
        _ZS_OBJID columns{};
        bool closesBody = false;
    };

    // What writing the page does, in order, once every record is placed: write an object, a spacer that keeps
    // space or closes a section, or write here the object of an earlier step, which then keeps only the spacer
    // above it at its own place.
    struct Step
    {
        enum class Kind
        {
            Object,
            Spacer,
            Later,
        };
        Kind kind = Kind::Object;
        size_t index = 0;           // an object's among the prepared; the step whose object is written later
        int32_t height = 0;         // a spacer's
        std::optional<size_t> flow; // the record of the flow that the step's paragraph is written from
        bool later = false;         // an object's, written at a later step
        std::optional<SectionEnd> ends;
    };

    // The side areas written before an object of the flow, from the `first` to the one before `end`, in the order
    // of their tops.
    struct SideRange
    {
        size_t first = 0;
        size_t end = 0;
    };

    void Place(std::vector<Child> order)
    {
        m_sides = TakeSideAreas(m_logical, order, m_geometry.size.width);
        const std::vector<SideRange> sidesBefore = SidesBefore(order);
        NoteFrames(order);
        for (size_t i = 0; i < order.size(); ++i)
            PlaceObject(order[i], sidesBefore[i]);
        // Side areas below the whole flow go before its last paragraph, which ends the page's section.
        if (const std::optional<size_t> last = m_ends.Last();
            PlaceSides({sidesBefore.empty() ? 0 : sidesBefore.back().end, m_sides.size()}) && last)
        {
            m_steps[*last].later = true;
            m_steps.push_back({.kind = Step::Kind::Later, .index = *last});
            m_ends.Paragraph(m_steps.size() - 1);
        }
        m_steps[EndSection()].ends->closesBody = m_docx.m_page == PageIs::Last;
        // A page of rule lines alone holds them in its one empty paragraph, at the top margin.
        if (const std::optional<size_t> first = m_ends.First(); m_flow.empty() && first)
        {
            FlowObject empty{.box = {0, m_geometry.margin.top, m_geometry.size.width, m_geometry.margin.top + 1}};
            empty.flowLeft = m_geometry.margin.left;
            empty.flowRight = m_geometry.size.width - m_geometry.margin.right;
            empty.statedRight = m_firstSpacing.statedRight;
            empty.beginsColumn = m_firstSpacing.beginsColumn;
            empty.frameBorder = m_firstSpacing.frameBorder;
            NoteFlowStep(*first);
            m_flow.push_back(empty);
        }
        PlaceRuleLines(m_logical, m_flow, m_framedPictures, m_docx.RulesCarriedOn(m_logical));
        m_sectionGeometry.margin.bottom = m_foot.BottomMargin(m_geometry.size.height, m_geometry.margin.bottom);
    }

    void WriteSteps()
    {
        for (const Step& step : m_steps)
        {
            const FlowObject* placed = step.flow ? &m_flow[*step.flow] : nullptr;
            pugi::xml_document scratch;
            const pugi::xml_node sectionEnd = step.ends ? SectionProperties(*step.ends, scratch) : pugi::xml_node{};
            switch (step.kind)
            {
            case Step::Kind::Object:
                if (placed && placed->spacerAbove > 0)
                    Spacer(m_docx.m_body, placed->spacerAbove, nullptr);
                if (!step.later)
                    m_docx.Emit(m_sink, m_prepared[step.index], placed, sectionEnd);
                break;
            case Step::Kind::Spacer:
                Spacer(m_docx.m_body, step.height, placed, sectionEnd);
                break;
            case Step::Kind::Later:
            {
                const Step& object = m_steps[step.index];
                m_docx.Emit(m_sink, m_prepared[object.index], object.flow ? &m_flow[*object.flow] : nullptr,
                            sectionEnd);
                break;
            }
            }
        }
    }

    // The properties of a section, written before its last paragraph, which holds them unless they close the body.
    pugi::xml_node SectionProperties(const SectionEnd& end, pugi::xml_document& scratch)
    {
        auto sectPr = m_docx.SectionProperties(scratch, end.closesBody);
        const bool titlePage = m_docx.AppendSectionRefs(sectPr, m_logical);
        AppendSectionLayout(sectPr, end.start, m_sectionGeometry, std::exchange(m_docx.m_firstPageNumber, std::nullopt),
                            end.columns, titlePage);
        return end.closesBody ? pugi::xml_node{} : sectPr;
    }

    std::vector<PlacedFrame> PlacedFrames() const
    {
        std::vector<PlacedFrame> frames;
        for (const SideArea& side : m_sides)
            frames.push_back({side.area, side.frame.box});
        return frames;
    }

    // The object read and placed, to be written at this point of the page; gives its step.
    size_t AddObject(Prepared prepared)
    {
        m_prepared.push_back(std::move(prepared));
        m_steps.push_back({.kind = Step::Kind::Object, .index = m_prepared.size() - 1});
        return m_steps.size() - 1;
    }

    size_t AddSpacer(int32_t height)
    {
        m_steps.push_back({.kind = Step::Kind::Spacer, .height = height});
        return m_steps.size() - 1;
    }

    // The step that writes the flow's next record.
    void NoteFlowStep(size_t step)
    {
        m_steps[step].flow = m_flow.size();
        m_flowSteps.push_back(step);
    }

    // Whether the flow's last record is the step's paragraph or picture.
    bool FlowRecordIs(std::optional<size_t> step) const
    {
        return step && !m_flow.empty() && m_flowSteps.back() == *step;
    }

    // What the step's object is to the flow: its last record, a paragraph that is none of its records, or none.
    StandsBefore Standing(std::optional<size_t> step) const
    {
        if (!step)
            return StandsBefore::Nothing;
        if (!FlowRecordIs(step))
            return StandsBefore::Other;
        return m_flow.back().picture ? StandsBefore::Picture : StandsBefore::Paragraph;
    }

    // The side areas written before each object of the order, where the objects of the flow take them; a framed
    // object takes none.
    std::vector<SideRange> SidesBefore(const std::vector<Child>& order) const
    {
        std::vector<int32_t> frameTops;
        for (const SideArea& side : m_sides)
            frameTops.push_back(side.frame.box.top);
        std::vector<int32_t> flowTops;
        for (const Child& object : order)
            if (const Container& container = m_measured.ContainerOf(object.id); IsNullId(container.frame))
                flowTops.push_back(TopOf(object, container, m_measured));
        const std::vector<size_t> before = SidesAmongFlow(frameTops, flowTops);
        std::vector<SideRange> ranges;
        size_t inFlow = 0;
        size_t written = 0;
        for (const Child& object : order)
        {
            SideRange range{written, written};
            if (IsNullId(m_measured.ContainerOf(object.id).frame))
                range.end = written =
                    static_cast<size_t>(std::upper_bound(before.begin(), before.end(), inFlow++) - before.begin());
            ranges.push_back(range);
        }
        return ranges;
    }

    // The object, and before it the side areas `sides`, where it stands in the flow.
    void PlaceObject(const Child& object, SideRange sides)
    {
        Container container = m_measured.ContainerOf(object.id);
        const FlowColumn flows =
            FlowColumnOf(container.multiColumn, container.column, m_measured.ColumnsOf(container.multiColumn));
        container.multiColumn = flows.columns;
        container.column = flows.column;
        Placement placement;
        placement.box = m_measured.Box(object.id, object.type);
        std::optional<FlowStep> inFlow;
        if (!IsNullId(container.frame))
        {
            placement.frame = FrameOf(container.frame, m_measured);
            placement.frame->sharedFrom = m_shared.From(container.frame);
        }
        else
        {
            PlaceInFlow(container, placement, sides);
            inFlow = FlowStepOf(object, container, placement);
        }
        MeasureFromArea(placement, container, m_geometry, m_measured);
        if (!placement.frame)
            placement.flowInk = FlowInk(container.column);
        if (inFlow)
            KeepGaps(object, *inFlow, placement);
        if (!placement.frame && object.type == L_OT_LPARA)
            placement.framesLeft = FramesLeft(m_frames, m_measured.Box(object.id, object.type),
                                              FlowExtent(container, m_geometry, m_measured).first);
        const bool framed = placement.frame.has_value();
        const bool columnBreakBefore = placement.columnBreakBefore;
        const size_t step = AddObject(m_docx.Prepare(object, std::move(placement)));
        const bool written = m_prepared.back().writes;
        const Spacing spacing = m_prepared.back().spacing;
        if (framed)
            m_shared.Placed(container.frame, m_measured.Box(object.id, object.type), written, spacing.after);
        if (!m_ends.First())
            m_firstSpacing = spacing;
        if (written && object.type == L_OT_LTABLE)
            m_ends.Table();
        else if (written)
            m_ends.Paragraph(step);
        if (framed && object.type == L_OT_LPICTURE)
            m_framedPictures.push_back(m_measured.Box(object.id, L_OT_LPICTURE));
        if (inFlow)
        {
            m_lines.Placed(*inFlow, written, Kept(spacing));
            NoteFoot(*inFlow, written, spacing);
            NoteInFlow(object, container, written, spacing, step);
        }
        if (inFlow)
            m_gaps.NoteEnd(container.column, written ? m_lines.EndOnPage(*inFlow) : std::nullopt);
        if (inFlow && m_columnsTop &&
            !KeepColumnTop(*m_columnsTop, m_flow, written && FlowRecordIs(step), columnBreakBefore))
            m_columnsTop.reset();
    }

    // Where the page's frames stand, the side areas' and the framed objects', and what each of them holds.
    void NoteFrames(const std::vector<Child>& order)
    {
        const auto paragraph = [](const Child& c) { return c.type == L_OT_LPARA || c.type == L_OT_LPICTURE; };
        for (const SideArea& side : m_sides)
        {
            m_frames.push_back(side.frame.box);
            // A side area's objects are written together.
            std::vector<FramedObject> objects;
            for (const Child& content : side.content)
                objects.push_back({objects.size(), paragraph(content)});
            m_shared.Hold(side.area, side.frame.box.top, objects);
        }
        std::vector<_ZS_OBJID> frames; // in the order the page's order first meets them
        std::map<_ZS_OBJID, std::vector<FramedObject>, IdLess> held;
        for (size_t i = 0; i < order.size(); ++i)
            if (const _ZS_OBJID frame = m_measured.ContainerOf(order[i].id).frame; !IsNullId(frame))
            {
                const auto [at, fresh] = held.try_emplace(frame);
                if (fresh)
                {
                    frames.push_back(frame);
                    m_frames.push_back(m_measured.Box(frame, L_OT_LFRAMED));
                }
                at->second.push_back({i, paragraph(order[i])});
            }
        for (const _ZS_OBJID& frame : frames)
            m_shared.Hold(frame, m_measured.Box(frame, L_OT_LFRAMED).top, held[frame]);
    }

    FlowStep FlowStepOf(const Child& object, const Container& container, const Placement& placement) const
    {
        const FlowStep::Kind kind = object.type == L_OT_LPARA      ? FlowStep::Kind::Paragraph
                                    : object.type == L_OT_LPICTURE ? FlowStep::Kind::Picture
                                                                   : FlowStep::Kind::Table;
        return {.kind = kind,
                .box = m_measured.Box(object.id, object.type),
                .area = container.area,
                .areaBox = IsNullId(container.area) ? _ZS_RECT{} : m_measured.Box(container.area, L_OT_LAREA),
                .column = container.column,
                .columnBreakBefore = placement.columnBreakBefore,
                .outOfPlace = m_gaps.OutOfPlace(container.column, m_measured.Box(object.id, object.type))};
    }

    static FlowKept Kept(const Spacing& spacing)
    {
        return {.after = spacing.after,
                .pitch = spacing.pitch,
                .lines = spacing.lines,
                .lastBaseline = spacing.lastBaseline,
                .lastBelow = spacing.lastBelow};
    }

    // A change of columns starts a section, a change of column within one breaks to the next; the side areas
    // placed before the object (`sides`) go before it.
    void PlaceInFlow(const Container& container, Placement& placement, SideRange sides)
    {
        const _ZS_OBJID columns = container.multiColumn;
        switch (m_breaks.Before(columns, container.column))
        {
        case FlowBreak::NewSection:
        {
            const std::optional<LineAbove> last =
                m_lines.EndSection(!IsNullId(m_breaks.Columns()) && IsNullId(columns));
            EndSection();
            if (!IsNullId(columns))
                m_columnsTop = OpenColumns(Standing(m_ends.EndedAt()), m_flow.size() - 1, last);
            break;
        }
        case FlowBreak::NextColumn:
            placement.columnBreakBefore = true;
            break;
        case FlowBreak::PageStart:
            if (!IsNullId(columns))
                m_columnsTop = OpenColumns(StandsBefore::Nothing, 0, std::nullopt);
            break;
        case FlowBreak::Flows:
            break;
        }
        m_breaks.Enter(columns, container.column);
        placement.areaGapBefore =
            m_gaps.Before(container.area, container.column,
                          IsNullId(container.area) ? _ZS_RECT{} : m_measured.Box(container.area, L_OT_LAREA));
        PlaceSides(sides);
    }

    // What stands above the object in the flow, and the space a table leaves above and below.
    void KeepGaps(const Child& object, const FlowStep& step, Placement& placement)
    {
        const StandsAbove above = m_lines.Above(
            step, m_columnsTop && m_columnsTop->first ? m_columnsTop->line : std::nullopt, m_columnsTop.has_value());
        placement.pageGapAbove = above.pageGapAbove;
        placement.pitchAbove = above.pitchAbove;
        placement.areaTopGap = above.areaTopGap;
        placement.lineAbove = above.lineAbove;
        placement.areaGapBefore += m_tableSpaces.TakeAfter();
        if (step.kind == FlowStep::Kind::Table)
            PlaceTableSpace(object.id, placement);
    }

    // The space above a table goes below the paragraph before it in its section, or is a spacer of its own.
    void PlaceTableSpace(_ZS_OBJID table, const Placement& placement)
    {
        FlowTable space{.gap = placement.areaGapBefore, .beginsColumn = placement.columnBreakBefore};
        TRAZEQ_CHECK(L_LTGetSpaceBefore(table, &space.before));
        TRAZEQ_CHECK(L_LTGetSpaceAfter(table, &space.after));
        if (const int32_t spacer = m_tableSpaces.Place(m_flow, space, Standing(m_ends.Last())); spacer > 0)
            AddSpacer(spacer);
    }

    // How low the object reaches as the document sets it: a paragraph's last line, a picture's foot, a table's box.
    void NoteFoot(const FlowStep& step, bool written, const Spacing& spacing)
    {
        if (!written)
            return;
        if (step.kind != FlowStep::Kind::Paragraph)
        {
            if (HasDepth(step.box))
                m_foot.Box(step.box.bottom);
        }
        else if (spacing.lastBaseline && spacing.lastBelow)
            m_foot.Line(*spacing.lastBaseline, *spacing.lastBelow);
    }

    // A paragraph or picture written in the flow gets its record there, and the space between it and the record
    // above is placed.
    void NoteInFlow(const Child& object, const Container& container, bool written, const Spacing& spacing, size_t step)
    {
        if (!written || object.type == L_OT_LTABLE)
            return;
        const _ZS_RECT box = m_measured.Box(object.id, object.type);
        const bool picture = object.type == L_OT_LPICTURE;
        const auto [left, right] = FlowExtent(container, m_geometry, m_measured);
        NoteFlowStep(step);
        const Placement& placement = m_prepared[m_steps[step].index].placement;
        m_flow.push_back({.id = object.id,
                          .box = box,
                          .picture = picture,
                          .spaceBefore = spacing.before,
                          .spaceAfter = spacing.after,
                          .flowLeft = left,
                          .flowRight = right,
                          .alignment = spacing.alignment,
                          .leftIndent = spacing.leftIndent,
                          .rightIndent = spacing.rightIndent,
                          .statedRight = spacing.statedRight,
                          .beginsColumn = spacing.beginsColumn,
                          .frameBorder = spacing.frameBorder,
                          .pitch = spacing.pitch,
                          .setBelow = spacing.belowLineAbove ? placement.lineAbove : std::nullopt,
                          .lastBaseline = spacing.lastBaseline,
                          .lastBelow = spacing.lastBelow});
        OneSpaceBetween(m_flow, placement.columnBreakBefore            ? RecordBegins::NextColumn
                                : m_columnsTop && !m_columnsTop->first ? RecordBegins::ColumnsTop
                                                                       : RecordBegins::Flowing);
    }

    // The side areas of the range; true where any of their objects is written.
    bool PlaceSides(SideRange sides)
    {
        bool any = false;
        for (size_t i = sides.first; i < sides.end; ++i)
            for (const Child& content : m_sides[i].content)
            {
                Placement framed;
                framed.box = m_measured.Box(content.id, content.type);
                framed.frame = m_sides[i].frame;
                framed.frame->sharedFrom = m_shared.From(m_sides[i].area);
                AddObject(m_docx.Prepare(content, std::move(framed)));
                const bool written = m_prepared.back().writes;
                m_shared.Placed(m_sides[i].area, m_measured.Box(content.id, content.type), written,
                                m_prepared.back().spacing.after);
                any = written || any;
                if (content.type == L_OT_LPICTURE)
                    m_framedPictures.push_back(m_measured.Box(content.id, L_OT_LPICTURE));
            }
        return any;
    }

    // Where the text of a section's column (of the page's text in one column, for the null id) has ink: over the
    // paragraphs of its areas, read once for the page.
    std::optional<std::pair<int32_t, int32_t>> FlowInk(_ZS_OBJID column)
    {
        auto known = m_flowInk.find(column);
        if (known != m_flowInk.end())
            return known->second;
        std::vector<_ZS_OBJID> columns;
        if (!IsNullId(column))
            columns.push_back(column);
        else
            for (const Child& child : PageArealikes(m_logical))
                if (child.type == L_OT_LMULTICOLUMN &&
                    IsNullId(FlowColumnOf(child.id, {}, m_measured.ColumnsOf(child.id)).columns))
                    for (const Child& c : MultiColumnChildren(child.id))
                        if (c.type == L_OT_LCOLUMN)
                            columns.push_back(c.id);
        return m_flowInk.emplace(column, InkOfColumns(columns)).first->second;
    }

    // A section ends at its last paragraph, or at the closer its pass asks for; gives that paragraph's step.
    size_t EndSection()
    {
        m_gaps.EndSection();
        if (const int32_t closer = m_ends.Closer(); closer > 0)
        {
            m_ends.Paragraph(AddSpacer(closer));
            m_foot.Closer(closer);
        }
        const SectionStart start = m_ends.EndedAt() ? SectionStart::Continuous : SectionStart::NextPage;
        const size_t last = m_ends.End();
        m_steps[last].ends = SectionEnd{.start = start, .columns = m_breaks.Columns()};
        m_columnsTop.reset();
        return last;
    }

    Docx& m_docx;
    _ZS_OBJID m_logical;
    const PageGeometry& m_geometry;
    // The page's geometry as its sections are written: its bottom margin leaves room for its lowest line.
    PageGeometry m_sectionGeometry = m_geometry;
    PageFoot m_foot;
    MeasuredPage m_measured;
    Sink m_sink;
    std::vector<Prepared> m_prepared; // the page's objects, read and placed, in the order they are written
    std::vector<Step> m_steps;
    std::vector<size_t> m_flowSteps; // the step that writes each record of the flow
    AreaGaps m_gaps;
    LinesAbove m_lines;
    std::vector<SideArea> m_sides;
    std::vector<_ZS_RECT> m_frames; // where the page's frames stand
    SharedFrames m_shared;
    FlowBreaks m_breaks;
    std::map<_ZS_OBJID, std::optional<std::pair<int32_t, int32_t>>, IdLess> m_flowInk;
    SectionEnds m_ends;
    Spacing m_firstSpacing; // what the first paragraph keeps; none for a section's closer
    std::vector<FlowObject> m_flow;
    std::vector<_ZS_RECT> m_framedPictures;
    TableSpaces m_tableSpaces;
    std::optional<ColumnsTop> m_columnsTop;
};

void Docx::WriteLogicalPage(_ZS_OBJID pageHeader, _ZS_OBJID logical)
{
    PageGeometry geometry = GeometryOf(pageHeader, logical);
    if (m_documentMargin)
        geometry.margin = *m_documentMargin;
    m_textLeft = geometry.margin.left;
    m_textRight = geometry.size.width - geometry.margin.right;
    PlaceHeadersFooters(geometry, logical);
    const bool hideHeader = HasRecordOn(m_headers, L_HF_HEADER, logical);
    const bool hideFooter = HasRecordOn(m_headers, L_HF_FOOTER, logical);
    PageWriter(*this, logical, geometry).Write(ReadingOrder(hideHeader, hideFooter).Of(logical));
}

} // namespace trazeq
