// A paragraph: its style and the differences from it, its runs, cross references as hyperlinks, page-number
// fields, forced breaks, tabs and drop capitals.
#include "Docx.h"
#include "Measures.h"
#include "ParagraphText.h"
#include "Placed/Ink.h"
#include "Placed/LetterSpacing.h"
#include "Placed/LinePitch.h"
#include "XmlText.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace trazeq
{
namespace
{
constexpr uint16_t MAKEUP_PARAGRAPH_END = 0x0004; // a make-up bit beyond the line end
constexpr char16_t CODE_TAB = 0x09;
constexpr char16_t CODE_LINE_FEED = 0x0A;
constexpr char16_t CODE_HYPHEN = u'-';
constexpr int32_t BULLET_LETTERS = 2; // a list item's bullet and the tab after it

const char* HYPERLINK_TYPE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

// Links with an address that a word processor opens: a bare host name gets a scheme.
std::string LinkTarget(const std::string& address)
{
    if (address.find("://") != std::string::npos || address.rfind("mailto:", 0) == 0)
        return address;
    if (address.find('@') != std::string::npos)
        return "mailto:" + address;
    return "http://" + address;
}

const Marked* MarkAt(const std::vector<Marked>& marks, int32_t index)
{
    for (const Marked& mark : marks)
        if (index >= mark.range.low && index < mark.range.high)
            return &mark;
    return nullptr;
}

const TextRun* RunAt(const std::vector<TextRun>& runs, int32_t index)
{
    for (const TextRun& run : runs)
        if (index >= run.range.low && index < run.range.high)
            return &run;
    return nullptr;
}

// The small letters of Latin-1 run from sharp s to y with diaeresis, the division sign aside.
constexpr char16_t LATIN1_SMALL_FIRST = 0xDF;
constexpr char16_t LATIN1_SMALL_LAST = 0xFF;
constexpr char16_t DIVISION_SIGN = 0xF7;

bool IsLowerLetter(char16_t code)
{
    return (code >= u'a' && code <= u'z') ||
           (code >= LATIN1_SMALL_FIRST && code <= LATIN1_SMALL_LAST && code != DIVISION_SIGN);
}

// How a letter of the paragraph is written: a forced break, and a line feed of the page inside the paragraph,
// are line breaks there; the paragraph's own end is no letter of the document.
enum class Letter
{
    Text,
    LineBreak,
    ParagraphEnd,
    Tab,
};

// The letter `code` of make-up `makeUp`, the paragraph's last where `last`.
Letter LetterOf(char16_t code, uint16_t makeUp, bool last)
{
    const bool paragraphEnd = (makeUp & MAKEUP_PARAGRAPH_END) || (code == CODE_LINE_FEED && last);
    if (code == CODE_CARRIAGE_RETURN || (makeUp & MAKEUP_FORCED_BREAK) || (code == CODE_LINE_FEED && !paragraphEnd))
        return Letter::LineBreak;
    if (paragraphEnd)
        return Letter::ParagraphEnd;
    return code == CODE_TAB ? Letter::Tab : Letter::Text;
}

// Whether a tab stands among the letters from `from` on, in a run of the paragraph's own, outside its links and
// fields.
bool TabInOwnRun(const Paragraph& p, int32_t from)
{
    const auto count = static_cast<int32_t>(p.text.size());
    for (auto i = from; i < count; ++i)
        if (p.text[i] == CODE_TAB && LetterOf(CODE_TAB, p.makeUp[i], i == count - 1) == Letter::Tab &&
            !MarkAt(p.links, i) && !MarkAt(p.fields, i))
            return true;
    return false;
}

class RunWriter
{
public:
    RunWriter(Docx& docx, Sink sink, pugi::xml_node paragraph, const Paragraph& p, const StyleDef* style,
              uint32_t ground)
        : m_docx(docx), m_sink(sink), m_paragraph(paragraph), m_p(p), m_style(style), m_ground(ground)
    {
    }

    // Writes the letters from `from` to `to` as runs, split wherever a run, a link or a field begins or ends.
    void Write(int32_t from, int32_t to)
    {
        std::vector<int32_t> cuts{from, to};
        for (const TextRun& run : m_p.runs)
            cuts.insert(cuts.end(), {run.range.low, run.range.high});
        for (const auto* marks : {&m_p.links, &m_p.fields})
            for (const Marked& mark : *marks)
                cuts.insert(cuts.end(), {mark.range.low, mark.range.high});
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        for (size_t i = 0; i + 1 < cuts.size(); ++i)
            if (cuts[i] >= from && cuts[i + 1] <= to)
                WriteSegment(cuts[i], cuts[i + 1]);
    }

private:
    pugi::xml_node ContainerFor(int32_t index)
    {
        const Marked* link = MarkAt(m_p.links, index);
        const Marked* field = MarkAt(m_p.fields, index);
        if (link != m_link)
        {
            m_link = link;
            m_linkNode = {};
            if (link)
            {
                m_linkNode = m_paragraph.append_child("w:hyperlink");
                m_linkNode.append_attribute("r:id") =
                    m_sink.relations->Add(HYPERLINK_TYPE, LinkTarget(link->value), true).c_str();
            }
            m_field = nullptr;
        }
        pugi::xml_node outer = m_linkNode ? m_linkNode : m_paragraph;
        if (field != m_field)
        {
            m_field = field;
            m_fieldNode = {};
            if (field)
            {
                m_fieldNode = outer.append_child("w:fldSimple");
                m_fieldNode.append_attribute("w:instr") = field->value.c_str();
            }
        }
        return m_fieldNode ? m_fieldNode : outer;
    }

    // One run of letters that share their format, their link and their field.
    void WriteSegment(int32_t from, int32_t to)
    {
        pugi::xml_node container = ContainerFor(from);
        pugi::xml_node r = container.append_child("w:r");
        AppendRunProps(r, RunAt(m_p.runs, from));
        AppendLetters(r, from, to);
    }

    // The run's character style, where it is not the paragraph style's own, and its differences from it; a link
    // without a character style of its own looks like one.
    void AppendRunProps(pugi::xml_node r, const TextRun* run)
    {
        PropsElement rPr(r, "w:rPr", PropsElement::Place::First);
        CharProps base = m_style ? m_style->chars : CharProps{};
        if (run && !IsNullId(run->charStyle))
        {
            const StyleDef* charStyle = m_docx.Styles().CharacterStyle(run->charStyle);
            if (charStyle && !(m_style && charStyle->chars == m_style->chars))
            {
                SetVal(rPr.Append("w:rStyle"), "w:val", charStyle->id);
                base = charStyle->chars;
            }
        }
        else if (m_link)
            SetVal(rPr.Append("w:rStyle"), "w:val", std::string("Hyperlink"));
        if (run)
            AppendCharProps(rPr, Inked(run->props, base), base);
    }

    // The run's format, in the colour its letters show on the fill behind them, its own or its style's.
    CharProps Inked(CharProps props, const CharProps& base) const
    {
        const _ZS_CHARFORMAT& colourFrom = (props.value.set & L_CF_FOREGROUNDCOLOR) ? props.value : base.value;
        if (!(colourFrom.set & L_CF_FOREGROUNDCOLOR))
            return props;
        const uint32_t shown = InkOn(colourFrom.foregroundColor, m_ground);
        if (shown != colourFrom.foregroundColor)
        {
            props.value.foregroundColor = shown;
            props.value.set |= L_CF_FOREGROUNDCOLOR;
        }
        return props;
    }

    // The letters as text, with forced breaks, tabs and the hyphens of divided words in their own elements.
    void AppendLetters(pugi::xml_node r, int32_t from, int32_t to)
    {
        // Kept as letters until written, so that the two letters of a character beyond 16 bits stay one.
        std::u16string pending;
        const auto flush = [&]
        {
            if (!pending.empty())
                AppendText(r, Utf8(pending));
            pending.clear();
        };
        const int32_t last = static_cast<int32_t>(m_p.text.size()) - 1;
        for (int32_t i = from; i < to; ++i)
        {
            const char16_t code = m_p.text[i];
            const Letter letter = LetterOf(code, m_p.makeUp[i], i == last);
            if (letter == Letter::LineBreak)
            {
                flush();
                r.append_child("w:br");
            }
            else if (letter == Letter::ParagraphEnd)
                continue; // the paragraph's own end
            else if (letter == Letter::Tab)
            {
                flush();
                r.append_child("w:tab");
            }
            else if (code == CODE_HYPHEN && (m_p.makeUp[i] & L_MAKEUP_LINE_END) && i < last &&
                     IsLowerLetter(m_p.text[i + 1]))
            {
                // A word divided at a line end comes together again when the text reflows.
                flush();
                r.append_child("w:softHyphen");
            }
            else
                pending += code;
        }
        flush();
    }

    Docx& m_docx;
    Sink m_sink;
    pugi::xml_node m_paragraph;
    const Paragraph& m_p;
    const StyleDef* m_style;
    uint32_t m_ground; // the fill behind the paragraph, automatic on paper
    const Marked* m_link = nullptr;
    const Marked* m_field = nullptr;
    pugi::xml_node m_linkNode;
    pugi::xml_node m_fieldNode;
};

// The style of a paragraph and the part of its format that the style does not give.
struct Styled
{
    const StyleDef* style = nullptr; // as read; `styleId` names it in the store
    _ZS_OBJID styleId{};
    ParaFormat own;
    ParaFormat direct;

    const ParaFormat& Giving(uint32_t flag) const { return trazeq::Giving(direct, own, flag); }
    int32_t Shown(uint32_t flag, int32_t _ZS_PARAFORMAT::*field) const { return ValueShown(direct, own, flag, field); }
};

Styled StyleOf(_ZS_OBJID para, StyleTable& styles)
{
    Styled s;
    _ZS_OBJID attribute{};
    _ZS_OBJID documentStyle{};
    if (L_LPGetDParaAttrId(para, &attribute) == ZE_OK && L_GetObjType(attribute) == L_OT_DPARAATTR)
        TRAZEQ_CHECK(L_DPGetDParaStyleId(attribute, &documentStyle));
    _ZS_PARAFORMAT format{};
    if (!IsNullId(documentStyle))
    {
        s.styleId = documentStyle;
        TRAZEQ_CHECK(L_DPGetParFormat(attribute, &format, L_TRUE));
    }
    else
    {
        TRAZEQ_CHECK(L_LPGetLParaStyle(para, &s.styleId));
        TRAZEQ_CHECK(L_LPGetParFormat(para, &format, L_TRUE));
    }
    s.style = styles.ReadParagraphStyle(s.styleId);
    s.own = ParaFormat::Of(format);
    s.direct = s.style ? ParaFormat::Difference(s.own, s.style->para) : s.own;
    return s;
}

// How much wider the measure of each of the paragraph's lines is than the line on the page. The document sets a line
// between its flow's edges, less the paragraph's indents as written (its first-line indent on its first line), so a
// line that fits there as wide as the page has it fits. A line beside a drop capital begins at the capital's frame,
// so there only where the line ends counts. Without a measured flow, the paragraph's widest line on the page shows
// its measure.
std::vector<LineRoom> RoomOfLines(const Paragraph& p, const Styled& styled, const Placement& placement, bool dropped)
{
    std::vector<LineRoom> rooms;
    rooms.reserve(p.inkedLines.size());
    if (!placement.flow)
    {
        int32_t widest = 0;
        for (const InkedLine& line : p.inkedLines)
            widest = std::max(widest, line.right);
        for (const InkedLine& line : p.inkedLines)
            rooms.push_back({.letters = line.letters, .room = widest - line.right});
        return rooms;
    }
    const auto [flowLeft, flowRight] = *placement.flow;
    const int32_t left = flowLeft + styled.Shown(L_PF_LEFTINDENT, &_ZS_PARAFORMAT::leftIndent);
    const int32_t right = flowRight - styled.Shown(L_PF_RIGHTINDENT, &_ZS_PARAFORMAT::rightIndent);
    const int32_t firstLine = styled.Shown(L_PF_FIRSTLINEINDENT, &_ZS_PARAFORMAT::firstLineIndent);
    for (const InkedLine& line : p.inkedLines)
    {
        const int32_t start = left + (rooms.empty() ? firstLine : 0);
        const int32_t room = dropped ? right - line.right : (right - start) - (line.right - line.left);
        rooms.push_back({.letters = line.letters, .room = room});
    }
    return rooms;
}

// The paragraph is written with one letter spacing, that lets each of its lines fit its measure.
void EvenLetterSpacing(Paragraph& p, const std::vector<LineRoom>& lines)
{
    std::vector<SpacedLetters> runs;
    runs.reserve(p.runs.size());
    for (const TextRun& run : p.runs)
        runs.push_back({.letters = run.range,
                        .spacing = (run.props.value.set & L_CF_CHARSPACING) ? run.props.value.charSpacing : 0});
    const std::optional<int32_t> spacing = FittingLetterSpacing(runs, lines);
    if (!spacing)
        return;
    for (TextRun& run : p.runs)
    {
        if (*spacing != 0 || (run.props.value.set & L_CF_CHARSPACING))
            run.props.value.set |= L_CF_CHARSPACING;
        run.props.value.charSpacing = *spacing;
    }
}

// The em in twips of the paragraph's first or last letter with ink, from the size of its run; 0 where no run
// gives one.
int32_t EmAtEnd(const Paragraph& p, bool last)
{
    const auto count = static_cast<int32_t>(p.text.size());
    int32_t at = -1;
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t index = last ? count - 1 - i : i;
        if (p.text[index] > u' ')
        {
            at = index;
            break;
        }
    }
    const TextRun* run = RunAt(p.runs, at);
    return run ? std::max(0, run->props.value.fontSize) * TWIPS_PER_POINT / FONT_SIZE_PER_POINT : 0;
}

// The fill a paragraph's letters stand on in the document: its frame's shading, or its cell's.
uint32_t GroundOf(const Placement& placement)
{
    return placement.frame ? placement.frame->background : placement.ground;
}

// A list item's list, at its first level.
void AppendNumbering(PropsElement& pPr, std::optional<int64_t> list)
{
    if (!list)
        return;
    auto numPr = pPr.Append("w:numPr");
    SetVal(numPr.append_child("w:ilvl"), "w:val", 0);
    SetVal(numPr.append_child("w:numId"), "w:val", *list);
}

// A paragraph and its properties, written once: its style, its frame, the list it is an item of, the borders of
// its edges, its format with what was placed for it beyond the format (`placed`), and the properties of the
// section it ends. Its list and borders stand before its frame's border and shading, where it has those, else
// after what keeps it on its page.
pugi::xml_node StartParagraph(Sink sink, const std::string& style, const Placement& placement, const ParaFormat& format,
                              const PlacedProps& placed, std::optional<int64_t> list, const EdgeBorders& borders,
                              pugi::xml_node sectionEnd)
{
    auto paragraph = sink.parent.append_child("w:p");
    PropsElement pPr(paragraph, "w:pPr", PropsElement::Place::First);
    if (!style.empty())
        SetVal(pPr.Append("w:pStyle"), "w:val", style);
    const bool look = placement.frame && HasLook(*placement.frame);
    if (placement.frame)
        AppendFrame(pPr, *placement.frame);
    if (look)
    {
        AppendNumbering(pPr, list);
        AppendFrameLook(pPr, *placement.frame, borders);
    }
    AppendPagination(pPr, format);
    if (!look)
    {
        AppendNumbering(pPr, list);
        AppendEdgeBorders(pPr, borders);
    }
    AppendParaLayout(pPr, format, placed);
    if (sectionEnd)
        pPr.AppendCopy(sectionEnd);
    return paragraph;
}

// A font's name, with its family and pitch, from a document font or a logical one.
const char16_t* ReadDocumentFont(_ZS_OBJID font, FaceInfo& info)
{
    const char16_t* name = nullptr;
    TRAZEQ_CHECK(L_DFGetFontName(font, &name));
    TRAZEQ_CHECK(L_DFGetFamily(font, &info.family));
    TRAZEQ_CHECK(L_DFGetPitch(font, &info.pitch));
    return name;
}

const char16_t* ReadLogicalFont(_ZS_OBJID font, FaceInfo& info)
{
    const char16_t* name = nullptr;
    TRAZEQ_CHECK(L_LFGetFontName(font, &name));
    TRAZEQ_CHECK(L_LFGetFamily(font, &info.family));
    TRAZEQ_CHECK(L_LFGetPitch(font, &info.pitch));
    return name;
}

// The paragraph's pitch and the space above it, so that its lines stand where the page has them; and what the
// paragraph below takes from it.
Spacing PlaceLines(Styled& styled, _ZS_OBJID para, const Paragraph& p, const Placement& placement)
{
    const LinesPage page{.box = placement.box ? *placement.box : ShapeBox(para, L_OT_LPARA),
                         .lines = p.lines,
                         .firstBaseline = p.firstBaseline,
                         .lastBaseline = p.lastBaseline,
                         .firstEm = EmAtEnd(p, false),
                         .lastEm = EmAtEnd(p, true),
                         .framed = placement.frame.has_value(),
                         .lineAbove = placement.lineAbove,
                         .areaGapBefore = placement.areaGapBefore,
                         .pageGapAbove = placement.pageGapAbove,
                         .pitchAbove = placement.pitchAbove,
                         .areaTopGap = placement.areaTopGap};
    const PlacedLines placed = PlaceDown(styled.direct, styled.own, page);
    return {.before = placed.before,
            .after = placed.after,
            .pitch = placed.pitch,
            .lines = p.lines,
            .lastBaseline = placed.lastBaseline,
            .lastBelow = placed.lastBelow,
            .belowLineAbove = placed.belowLineAbove};
}

// Whether the paragraph's first letters are a drop capital, in a frame of their own.
bool IsDropped(const Styled& styled, const Paragraph& p, const Placement& placement)
{
    const _ZS_PARAFORMAT& f = styled.direct.value;
    return (f.set & L_PF_DROPCAP) && f.dropCapType != L_DROP_NONE && f.charNumber > 0 &&
           f.charNumber < static_cast<int32_t>(p.text.size()) && !placement.frame;
}

// A paragraph whose lines come this close to an edge of its flow's text, in twips, stands at that edge: its own
// few lines begin and end a little inside it, by the side bearings of their first and last letters, where the
// flow's many lines show the edge itself. The page formatter's step for indents, below which it sees no indent.
constexpr int32_t AT_THE_TEXTS_EDGE = 72;
// A full line's last letter ends short of the measure by its right side bearing, which the letters that end lines
// keep to about this share of their em at the least.
constexpr int32_t EMS_PER_RIGHT_BEARING = 25;
// A line whose measure its paragraph does not show keeps this share of its em as room at each end beyond its ink:
// its letters' side bearings, and the pixel by which a page's ink can fall short of its letters.
constexpr int32_t EMS_PER_LINE_ROOM = 12;

// Where the paragraph's lines have ink, from its flow's edges, where it has several lines in a measured flow. A
// dropped capital stands at the left of the lines beside it, so those show no left, and a first line that opens
// with a tab shows where its stop is, not where the line starts.
LinesInk InkOfLines(const Paragraph& p, const Placement& placement, bool dropped)
{
    LinesInk ink;
    if (!placement.flow || p.inkedLines.size() < 2)
        return ink;
    const auto [flowLeft, flowRight] = *placement.flow;
    const auto atTheEdge = [](int32_t own, std::optional<int32_t> text)
    { return text && own >= *text && own - *text <= AT_THE_TEXTS_EDGE ? *text : own; };
    const std::optional<int32_t> textLeft =
        placement.flowInk ? std::optional(placement.flowInk->first - flowLeft) : std::nullopt;
    const std::optional<int32_t> textRight =
        placement.flowInk ? std::optional(flowRight - placement.flowInk->second) : std::nullopt;
    const std::vector<InkedLine>& lines = p.inkedLines;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        ink.right = std::min(ink.right.value_or(INT32_MAX), flowRight - lines[i].right);
    const int32_t bearing = EmAtEnd(p, true) / EMS_PER_RIGHT_BEARING;
    const int32_t room = EmAtEnd(p, false) / EMS_PER_LINE_ROOM;
    ink.right = atTheEdge(*ink.right, textRight) - bearing;
    if (textRight)
        ink.textRight = *textRight - bearing;
    ink.flowWidth = flowRight - flowLeft;
    if (dropped)
        return ink;
    for (size_t i = 1; i < lines.size(); ++i)
    {
        ink.left = std::min(ink.left.value_or(INT32_MAX), lines[i].left - flowLeft);
        ink.longest = std::max(ink.longest.value_or(0), lines[i].right - lines[i].left + 2 * room);
    }
    ink.left = atTheEdge(*ink.left, textLeft);
    const InkedLine& first = lines.front();
    const auto opening =
        std::u16string_view(p.text).substr(static_cast<size_t>(first.letters.low),
                                           static_cast<size_t>(std::max(0, first.letters.high - first.letters.low)));
    const size_t inked = opening.find_first_not_of(u" \t\r\n");
    if (inked != std::u16string_view::npos && opening.substr(0, inked).find(u'\t') == std::u16string_view::npos)
    {
        ink.firstLeft = first.left - flowLeft;
        ink.firstWidth = first.right - first.left + 2 * room;
    }
    return ink;
}

// What the page gives the paragraph's places across it: its area's distance from the flow's edges, the frames to
// its left and where its first line stands beside them, its lines, its frame and its lines' ink.
HorizontalPage AcrossThePage(const Styled& styled, const Paragraph& p, const Placement& placement)
{
    HorizontalPage page{.areaLeft = placement.areaLeft,
                        .areaRight = placement.areaRight,
                        .framesLeft = placement.framesLeft,
                        .lines = p.lines,
                        .framed = placement.frame.has_value(),
                        .ink = InkOfLines(p, placement, IsDropped(styled, p, placement))};
    if (!placement.framesLeft.empty() && p.firstBaseline)
        if (const std::optional<LineParts> first =
                LinePartsOf(styled.direct, styled.own, PitchShown(styled.direct, styled.own), EmAtEnd(p, false)))
            page.firstLine = std::pair{*p.firstBaseline - first->above, *p.firstBaseline + first->below};
    return page;
}

// The dropped letters stand as large as the page has them: the page formatter keeps that size in the paragraph's
// format and gives their run the size of the text after them.
void SizeDropped(Paragraph& p, int32_t count, int32_t size)
{
    if (size <= 0)
        return;
    std::vector<TextRun> runs;
    runs.reserve(p.runs.size() + 1);
    for (TextRun run : p.runs)
    {
        if (run.range.low < count && run.range.high > count)
        {
            TextRun head = run;
            head.range.high = count;
            run.range.low = count;
            runs.push_back(head);
        }
        runs.push_back(run);
    }
    for (TextRun& run : runs)
        if (run.range.high <= count)
        {
            run.props.value.fontSize = size;
            run.props.value.set |= L_CF_FONTSIZE;
        }
    p.runs = std::move(runs);
}
// The bullet of a paragraph that the page formatter made a list item: its first letter, in the face and size of its
// run, and the tab after it, at the paragraph's indents and its first tab stop (its left indent where it has none).
std::optional<BulletDef> BulletOf(const Styled& styled, const Paragraph& p)
{
    const _ZS_PARAFORMAT& f = styled.Giving(L_PF_BULLET).value;
    if (!(f.set & L_PF_BULLET) || f.bulletType != L_BULT_BULLET || f.bulletChar != L_BULC_CHAR1 ||
        f.bulletNumber != BULLET_LETTERS || f.bulletSpace != L_BULS_TAB || f.bulletLevel != 0)
        return std::nullopt;
    if (p.text.size() <= static_cast<size_t>(BULLET_LETTERS) || p.text[1] != CODE_TAB ||
        std::u16string_view(u"\t\r\n").find(p.text[0]) != std::u16string_view::npos)
        return std::nullopt;
    BulletDef bullet;
    bullet.letter = p.text.substr(0, 1);
    if (const TextRun* run = RunAt(p.runs, 0))
    {
        bullet.face = run->props.face;
        if (run->props.value.set & L_CF_FONTSIZE)
            bullet.size = run->props.value.fontSize;
    }
    if (bullet.face.empty() && styled.style)
        bullet.face = styled.style->chars.face;
    bullet.left = styled.Shown(L_PF_LEFTINDENT, &_ZS_PARAFORMAT::leftIndent);
    bullet.hanging = -styled.Shown(L_PF_FIRSTLINEINDENT, &_ZS_PARAFORMAT::firstLineIndent);
    const ParaFormat& tabs = styled.Giving(L_PF_TABS);
    bullet.tab = (tabs.value.set & L_PF_TABS) && !tabs.tabs.empty() ? tabs.tabs.front().position : bullet.left;
    return bullet;
}
// What a header's or footer's part placed for one of its lines: its alignment, its indents and the right tab stops
// of the items joined to it, and its space after where it ends the part.
void PlaceInPart(ParaFormat& format, PlacedProps& props, const PartPlaced& placed)
{
    if (placed.alignment)
    {
        format.value.alignment = *placed.alignment;
        format.value.set |= L_PF_ALIGNMENT;
    }
    if (!placed.rightStops.empty())
    {
        if (!(format.value.set & L_PF_TABS))
            format.tabs.clear();
        format.value.set |= L_PF_TABS;
        for (const int32_t stop : placed.rightStops)
            format.tabs.push_back({.position = stop, .alignment = L_ALIGN_RIGHT, .leadingChar = L_LEADER_NOT});
    }
    props.indents = placed.indents;
    props.endsAtText = placed.endsAtText;
}

} // namespace

// A paragraph read from the store and placed on its page, ready to be written.
struct ParagraphRead
{
    Paragraph p;
    Styled styled;
    std::optional<BulletDef> bullet; // a list item's
    int32_t bodyStart = 0;           // the first letter of its body: after its drop capital, or its bullet and tab
};

Prepared Docx::PrepareParagraph(const Child& child, Placement placement)
{
    const _ZS_OBJID para = child.id;
    auto read = std::make_shared<ParagraphRead>();
    Paragraph& p = read->p;
    p = ReadParagraph(para, *this);
    Styled& styled = read->styled;
    styled = StyleOf(para, m_styles);
    Spacing spacing = PlaceLines(styled, para, p, placement);
    if (styled.own.value.set & L_PF_ALIGNMENT)
        spacing.alignment = styled.own.value.alignment;
    PlaceAcross(styled.direct, styled.own, styled.style ? &styled.style->para : nullptr,
                AcrossThePage(styled, p, placement));
    spacing.leftIndent = styled.Shown(L_PF_LEFTINDENT, &_ZS_PARAFORMAT::leftIndent);
    spacing.rightIndent = styled.Shown(L_PF_RIGHTINDENT, &_ZS_PARAFORMAT::rightIndent);
    if (styled.direct.value.set & L_PF_RIGHTINDENT)
        spacing.statedRight = styled.direct.value.rightIndent;
    if (styled.direct.value.set & L_PF_LEFTINDENT)
        spacing.statedLeft = styled.direct.value.leftIndent;
    if (styled.direct.value.set & L_PF_FIRSTLINEINDENT)
        spacing.statedFirstLine = styled.direct.value.firstLineIndent;
    if (placement.frame && DrawsBorder(placement.frame->border))
        spacing.frameBorder = placement.frame->border;
    spacing.dropCapital = IsDropped(styled, p, placement);
    EvenLetterSpacing(p, RoomOfLines(p, styled, placement, spacing.dropCapital));
    if (!spacing.dropCapital)
        read->bullet = BulletOf(styled, p);
    read->bodyStart = spacing.dropCapital ? styled.direct.value.charNumber : read->bullet ? BULLET_LETTERS : 0;
    spacing.beginsColumn = placement.columnBreakBefore && !spacing.dropCapital;
    spacing.tabInOwnRun = TabInOwnRun(p, read->bodyStart);
    return {.object = child,
            .placement = std::move(placement),
            .spacing = spacing,
            .writes = true,
            .paragraph = std::move(read)};
}

pugi::xml_node Docx::EmitParagraph(Sink sink, const Prepared& prepared, const FlowObject* placed, const PartLine* part,
                                   pugi::xml_node sectionEnd)
{
    const Placement& placement = prepared.placement;
    const Styled& styled = prepared.paragraph->styled;
    // The style's id, held as text: the character styles that its runs enter among the document's styles move
    // those entered before.
    const StyleDef* entered = m_styles.ParagraphStyle(styled.styleId);
    const std::string style = entered ? entered->id : std::string();
    const auto count = static_cast<int32_t>(prepared.paragraph->p.text.size());

    // A drop capital stands in a frame of its own, dropped over the first lines of its paragraph.
    const _ZS_PARAFORMAT& f = styled.direct.value;
    const bool dropped = prepared.spacing.dropCapital;
    Paragraph sized;
    const Paragraph& p = dropped ? sized : prepared.paragraph->p;
    if (dropped)
    {
        sized = prepared.paragraph->p;
        auto drop = sink.parent.append_child("w:p");
        auto pPr = drop.append_child("w:pPr");
        if (!style.empty())
            SetVal(pPr.append_child("w:pStyle"), "w:val", style);
        auto framePr = pPr.append_child("w:framePr");
        framePr.append_attribute("w:dropCap") = f.dropCapType == L_DROP_INMARGIN ? "margin" : "drop";
        framePr.append_attribute("w:lines") = f.sizeInLine > 1 ? f.sizeInLine : DEFAULT_DROP_LINES;
        framePr.append_attribute("w:wrap") = "around";
        framePr.append_attribute("w:vAnchor") = "text";
        framePr.append_attribute("w:hAnchor") = "text";
        if (f.dropCapDistance > 0)
            framePr.append_attribute("w:hSpace") = f.dropCapDistance;
        if (placement.columnBreakBefore)
            AppendColumnBreak(drop);
        SizeDropped(sized, f.charNumber, f.dropCapExtra);
        RunWriter(*this, sink, drop, p, styled.style, GroundOf(placement)).Write(0, f.charNumber);
    }
    ParaFormat format = styled.direct;
    format.value.set &= ~L_PF_DROPCAP;
    PlacedProps props = placed ? PlacedProps::Of(*placed) : PlacedProps{};
    if (part)
        PlaceInPart(format, props, part->placed);
    // A list item's bullet and its tab are the list's label, not its text.
    std::optional<int64_t> list;
    if (prepared.paragraph->bullet)
        list = m_numbering.ListOf(*prepared.paragraph->bullet);
    const EdgeBorders borders = placed ? EdgeBorders::Of(*placed)
                                : part ? EdgeBorders{part->placed.topBorder, part->placed.bottomBorder, std::nullopt}
                                       : EdgeBorders{};
    auto paragraph = StartParagraph(sink, style, placement, format, props, list, borders, sectionEnd);
    if (prepared.spacing.beginsColumn)
        AppendColumnBreak(paragraph);
    RunWriter(*this, sink, paragraph, p, styled.style, GroundOf(placement)).Write(prepared.paragraph->bodyStart, count);
    // The items joined to its line follow, each after a tab, in their own runs.
    for (const Prepared* joined : part ? part->joined : std::vector<const Prepared*>{})
    {
        paragraph.append_child("w:r").append_child("w:tab");
        const ParagraphRead& read = *joined->paragraph;
        m_styles.ParagraphStyle(read.styled.styleId);
        RunWriter(*this, sink, paragraph, read.p, read.styled.style, GroundOf(joined->placement))
            .Write(read.bodyStart, static_cast<int32_t>(read.p.text.size()));
    }
    if (placed)
        AppendDrawnRules(paragraph, *placed);
    return paragraph;
}

Prepared Docx::Prepare(const Child& child, Placement placement)
{
    switch (child.type)
    {
    case L_OT_LPARA:
        return PrepareParagraph(child, std::move(placement));
    case L_OT_LTABLE:
        return PrepareTable(child, std::move(placement));
    case L_OT_LPICTURE:
        return PreparePicture(child, std::move(placement));
    default:
        return {.object = child, .placement = std::move(placement)};
    }
}

pugi::xml_node Docx::Emit(Sink sink, const Prepared& prepared, const FlowObject* placed, pugi::xml_node sectionEnd)
{
    if (!prepared.writes)
        return {};
    switch (prepared.object.type)
    {
    case L_OT_LPARA:
        return EmitParagraph(sink, prepared, placed, nullptr, sectionEnd);
    case L_OT_LTABLE:
        return EmitTable(sink, prepared);
    case L_OT_LPICTURE:
        return EmitPicture(sink, prepared, placed, nullptr, sectionEnd);
    default:
        return {};
    }
}

std::string Docx::FaceOf(_ZS_OBJID font)
{
    const char16_t* name = nullptr;
    FaceInfo info;
    if (L_GetObjType(font) == L_OT_DFONT)
        name = ReadDocumentFont(font, info);
    else if (L_GetObjType(font) == L_OT_LFONT)
        name = ReadLogicalFont(font, info);
    std::string face = name ? Utf8(name) : std::string();
    if (!face.empty())
        m_faces.emplace(face, info);
    return face;
}

} // namespace trazeq
