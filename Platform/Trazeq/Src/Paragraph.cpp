// A paragraph: its style and the differences from it, its runs, cross references as hyperlinks, page-number
// fields, forced breaks, tabs and drop capitals.
#include "Docx.h"
#include "Measures.h"
#include "ParagraphText.h"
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

class RunWriter
{
public:
    RunWriter(Docx& docx, Sink sink, pugi::xml_node paragraph, const Paragraph& p, const StyleDef* style)
        : m_docx(docx), m_sink(sink), m_paragraph(paragraph), m_p(p), m_style(style)
    {
    }

    // Writes the letters from `from` to `to` as runs, split wherever a run, a link or a field begins or ends.
    // Whether a tab stands in a run of the paragraph's own, outside its links and fields.
    bool TabInOwnRun() const { return m_tabInOwnRun; }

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
        const bool tab = AppendLetters(r, from, to);
        m_tabInOwnRun = m_tabInOwnRun || (tab && container == m_paragraph);
    }

    // The run's character style, where it is not the paragraph style's own, and its differences from it; a link
    // without a character style of its own looks like one.
    void AppendRunProps(pugi::xml_node r, const TextRun* run)
    {
        auto rPr = r.append_child("w:rPr");
        CharProps base = m_style ? m_style->chars : CharProps{};
        if (run && !IsNullId(run->charStyle))
        {
            const StyleDef* charStyle = m_docx.Styles().CharacterStyle(run->charStyle);
            if (charStyle && !(m_style && charStyle->chars == m_style->chars))
            {
                SetVal(rPr.append_child("w:rStyle"), "w:val", charStyle->id);
                base = charStyle->chars;
            }
        }
        else if (m_link)
            SetVal(rPr.append_child("w:rStyle"), "w:val", std::string("Hyperlink"));
        if (run)
            AppendCharProps(rPr, run->props, base);
        if (!rPr.first_child())
            r.remove_child(rPr);
    }

    // The letters as text, with forced breaks, tabs and the hyphens of divided words in their own elements.
    // True when the letters hold a tab.
    bool AppendLetters(pugi::xml_node r, int32_t from, int32_t to)
    {
        bool tab = false;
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
            const uint16_t makeUp = m_p.makeUp[i];
            const bool paragraphEnd = (makeUp & MAKEUP_PARAGRAPH_END) || (code == CODE_LINE_FEED && i == last);
            // A forced break, and a line feed of the page inside the paragraph, are line breaks there.
            if (code == CODE_CARRIAGE_RETURN || (makeUp & MAKEUP_FORCED_BREAK) ||
                (code == CODE_LINE_FEED && !paragraphEnd))
            {
                flush();
                r.append_child("w:br");
            }
            else if (paragraphEnd)
                continue; // the paragraph's own end
            else if (code == CODE_TAB)
            {
                flush();
                r.append_child("w:tab");
                tab = true;
            }
            else if (code == CODE_HYPHEN && (makeUp & L_MAKEUP_LINE_END) && i < last && IsLowerLetter(m_p.text[i + 1]))
            {
                // A word divided at a line end comes together again when the text reflows.
                flush();
                r.append_child("w:softHyphen");
            }
            else
                pending += code;
        }
        flush();
        return tab;
    }

    Docx& m_docx;
    Sink m_sink;
    pugi::xml_node m_paragraph;
    const Paragraph& m_p;
    const StyleDef* m_style;
    const Marked* m_link = nullptr;
    const Marked* m_field = nullptr;
    bool m_tabInOwnRun = false;
    pugi::xml_node m_linkNode;
    pugi::xml_node m_fieldNode;
};

// The style of a paragraph and the part of its format that the style does not give.
struct Styled
{
    const StyleDef* style = nullptr;
    ParaFormat own;
    ParaFormat direct;

    // The format that gives the paragraph a value: what is written for it directly where that sets the value,
    // else its own, the style's included.
    const _ZS_PARAFORMAT& Giving(uint32_t flag) const { return (direct.value.set & flag) ? direct.value : own.value; }
    // The value the paragraph shows, 0 where neither gives one.
    int32_t Shown(uint32_t flag, int32_t _ZS_PARAFORMAT::*field) const { return SetOrZero(Giving(flag), flag, field); }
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
        s.style = styles.ParagraphStyle(documentStyle);
        TRAZEQ_CHECK(L_DPGetParFormat(attribute, &format, L_TRUE));
    }
    else
    {
        _ZS_OBJID pageStyle{};
        TRAZEQ_CHECK(L_LPGetLParaStyle(para, &pageStyle));
        s.style = styles.ParagraphStyle(pageStyle);
        TRAZEQ_CHECK(L_LPGetParFormat(para, &format, L_TRUE));
    }
    s.own = ParaFormat::Of(format);
    s.direct = s.style ? ParaFormat::Difference(s.own, s.style->para) : s.own;
    return s;
}

// The pitch the paragraph's lines are written at; 0 where they take the face's own.
int32_t PitchOf(const Styled& styled)
{
    return std::max(0, styled.Shown(L_PF_LINESPACING, &_ZS_PARAFORMAT::lineSpacing));
}

// Lines set at least so high stand taller than their letters, and a word processor sets the room above them: where
// their letters stand below their area's top is already in it.
bool HasLowerBoundPitch(const Styled& styled)
{
    const _ZS_PARAFORMAT& f = styled.Giving(L_PF_LINESPACING);
    return (f.set & L_PF_LINESPACING) && f.lineSpacingType == L_LST_ATLEAST;
}

// Paragraphs whose lines stand at one pitch: their boxes on the page are as deep as their lines in the document, so
// the gap between the boxes is the gap between the paragraphs.

bool SamePitch(int32_t a, int32_t b)
{
    return a > 0 && b > 0 && std::abs(a - b) * SAME_PITCH_PARTS <= std::max(a, b);
}

// The page's gap between two paragraphs of an area, or between an area's top and its first paragraph, stands
// where the paragraph's format gives less: the page formatter rounds a paragraph's spacing to its style's steps.
void KeepPageGap(Styled& styled, int32_t gap)
{
    const int32_t before = std::max(0, SetOrZero(styled.own.value, L_PF_SPACEBEFORE, &_ZS_PARAFORMAT::spaceBefore));
    if (gap <= before)
        return;
    styled.own.value.spaceBefore = gap;
    styled.own.value.set |= L_PF_SPACEBEFORE;
    styled.direct.value.spaceBefore = gap;
    styled.direct.value.set |= L_PF_SPACEBEFORE;
}

// How far a line reaches above and below its baseline in a word processor. An exact line has its baseline four
// fifths of its height below its top. A line of at least a height is as tall as its letters need where they need
// more, and takes the room beyond them above its letters: its baseline stands a descent above its foot.
struct LineParts
{
    int32_t above = 0;
    int32_t below = 0;
};

std::optional<LineParts> LinePartsOf(const Styled& styled, int32_t pitch, int32_t em)
{
    if (pitch <= 0)
        return std::nullopt;
    if (!HasLowerBoundPitch(styled))
    {
        const int32_t above = pitch * EXACT_ASCENT_FIFTHS / FIFTHS;
        return LineParts{above, pitch - above};
    }
    if (em <= 0)
        return std::nullopt;
    const int32_t descent = em * DESCENT_FIFTHS / FIFTHS;
    return LineParts{std::max(pitch, em * NATURAL_LINE_TWENTIETHS / EM_TWENTIETHS) - descent, descent};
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

// The space before a paragraph below another of the same column, so that its first baseline stands as far below
// the last one above as on the page: what lies between the two baselines, less the foot of the line above, its
// space after and the head of the first line. Lines of another height than those above, and the gap from their
// area's edge, are both in it. None where either paragraph gives no such measure.
std::optional<int32_t> GapBelowLine(const Styled& styled, const Paragraph& p, int32_t pitch,
                                    const std::optional<Placement::LineAbove>& above)
{
    if (!above || !p.firstBaseline)
        return std::nullopt;
    const std::optional<LineParts> first = LinePartsOf(styled, pitch, EmAtEnd(p, false));
    if (!first)
        return std::nullopt;
    return std::max(0, *p.firstBaseline - above->Foot() - first->above);
}

// The space before a box below a paragraph that gives its baseline: from where that paragraph's last line and its
// space after end in the document down to the box's top. None where the box has no depth.
std::optional<int32_t> GapAboveBox(const _ZS_RECT& box, const Placement::LineAbove& above)
{
    if (box.bottom <= box.top)
        return std::nullopt;
    return std::max(0, box.top - above.Foot());
}

// The paragraph's lines stand at this pitch exactly.
void SetExactPitch(Styled& styled, int32_t pitch)
{
    _ZS_PARAFORMAT& direct = styled.direct.value;
    direct.set |= L_PF_LINESPACING;
    direct.lineSpacing = pitch;
    direct.lineSpacingType = L_LST_EXACTLY;
}

// The paragraph's space before is the page's, whatever its format gives.
void SetSpaceBefore(Styled& styled, int32_t space)
{
    styled.own.value.spaceBefore = space;
    styled.own.value.set |= L_PF_SPACEBEFORE;
    styled.direct.value.spaceBefore = space;
    styled.direct.value.set |= L_PF_SPACEBEFORE;
}

// The gap between the flow above and the paragraph's area joins the paragraph's own space before.
void AddAreaGap(Styled& styled, int32_t gap)
{
    if (gap <= 0)
        return;
    _ZS_PARAFORMAT& direct = styled.direct.value;
    direct.spaceBefore = std::max(0, SetOrZero(styled.own.value, L_PF_SPACEBEFORE, &_ZS_PARAFORMAT::spaceBefore)) + gap;
    direct.set |= L_PF_SPACEBEFORE;
}

// The page formatter rounds a paragraph's line pitch to the steps of its style; over a page of lines the rounding
// adds up to centimetres. A paragraph of several lines gives its own pitch, where that lies near the rounded one:
// the distance from its first baseline to its last over the lines between them, or where its letters give no
// baselines, its box's height over its lines.

std::optional<int32_t> MeasuredPitch(const _ZS_RECT& box, const Paragraph& p, const _ZS_PARAFORMAT& own)
{
    if (!(own.set & L_PF_LINESPACING) || own.lineSpacing <= 0)
        return std::nullopt;
    const int32_t lines = p.lines;
    if (lines < 2)
        return std::nullopt;
    int32_t pitch = 0;
    if (p.firstBaseline && p.lastBaseline && *p.lastBaseline > *p.firstBaseline)
        pitch = (*p.lastBaseline - *p.firstBaseline + (lines - 1) / 2) / (lines - 1);
    else if (box.bottom > box.top)
        pitch = (box.bottom - box.top + lines / 2) / lines;
    else
        return std::nullopt;
    if (std::abs(pitch - own.lineSpacing) * PITCH_NEAR_PARTS > own.lineSpacing)
        return std::nullopt;
    // Lines set at least so high that stand closer on the page keep the page's pitch exactly.
    if (own.lineSpacingType == L_LST_ATLEAST && pitch >= own.lineSpacing)
        return std::nullopt;
    return pitch;
}

// Lines stand at the pitch the page has them at.
void UsePagePitch(Styled& styled, const _ZS_RECT& box, const Paragraph& p)
{
    const std::optional<int32_t> pitch = MeasuredPitch(box, p, styled.own.value);
    if (pitch && *pitch != styled.own.value.lineSpacing)
        SetExactPitch(styled, *pitch);
}

// The page formatter measures letter spacing line by line of the page; once the text reflows, a line's value would
// fall on whatever stretch lands after it. The paragraph takes one value for every letter: the mean of its letters'
// spacings, so that its text stays as wide as its lines on the page, where the most frequent value would drop the
// lines set looser or tighter than the rest.
void EvenLetterSpacing(Paragraph& p)
{
    int64_t letters = 0;
    int64_t total = 0; // letter units, summed over the letters
    bool varies = false;
    for (const TextRun& run : p.runs)
    {
        const bool set = (run.props.value.set & L_CF_CHARSPACING) != 0;
        const int32_t spacing = set ? run.props.value.charSpacing : 0;
        const int32_t count = run.range.high - run.range.low;
        varies = varies || (letters > 0 && spacing * letters != total);
        letters += count;
        total += int64_t{spacing} * count;
    }
    if (!varies || letters <= 0)
        return;
    const auto mean = static_cast<int32_t>(total >= 0 ? (total + letters / 2) / letters
                                                      : -((-total + letters / 2) / letters)); // to the nearest unit
    for (TextRun& run : p.runs)
    {
        if (mean != 0 || (run.props.value.set & L_CF_CHARSPACING))
            run.props.value.set |= L_CF_CHARSPACING;
        run.props.value.charSpacing = mean;
    }
}

Spacing SpacingOf(const Styled& styled, int32_t gap)
{
    const _ZS_PARAFORMAT& own = styled.own.value;
    return {std::max(0, SetOrZero(own, L_PF_SPACEBEFORE, &_ZS_PARAFORMAT::spaceBefore)) + std::max(0, gap),
            std::max(0, SetOrZero(own, L_PF_SPACEAFTER, &_ZS_PARAFORMAT::spaceAfter))};
}

pugi::xml_node StartParagraph(Sink sink, const Styled& styled, const Placement& placement, const ParaFormat& format)
{
    auto paragraph = sink.parent.append_child("w:p");
    auto pPr = paragraph.append_child("w:pPr");
    if (styled.style)
        SetVal(pPr.append_child("w:pStyle"), "w:val", styled.style->id);
    if (placement.frame)
        AppendFrame(pPr, *placement.frame);
    if (placement.frame)
        AppendFrameLook(pPr, *placement.frame);
    AppendParaFormat(pPr, format);
    if (!pPr.first_child())
        paragraph.remove_child(pPr);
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

// A line of its own that the page formatter sets at least so high, standing closer below the line above on the
// page than its head in the document allows, is set exactly so high that its baseline lands where the page has
// it, while its letters still fit.
void FitBelowLineAbove(Styled& styled, const Paragraph& p, const Placement& placement)
{
    if (p.lines != 1 || !p.firstBaseline || !placement.lineAbove || !HasLowerBoundPitch(styled))
        return;
    const int32_t em = EmAtEnd(p, false);
    const std::optional<LineParts> first = LinePartsOf(styled, PitchOf(styled), em);
    if (!first)
        return;
    const Placement::LineAbove& above = *placement.lineAbove;
    const int32_t room = *p.firstBaseline - above.Foot();
    const int32_t pitch = room * FIFTHS / EXACT_ASCENT_FIFTHS;
    if (room < first->above && pitch >= em * NATURAL_LINE_TWENTIETHS / EM_TWENTIETHS)
        SetExactPitch(styled, pitch);
}

// The paragraph's pitch and the space above it, so that its lines stand where the page has them; and what the
// paragraph below takes from it.
Spacing PlaceLines(Styled& styled, _ZS_OBJID para, const Paragraph& p, const Placement& placement)
{
    const _ZS_RECT box = placement.box ? *placement.box : ShapeBox(para, L_OT_LPARA);
    UsePagePitch(styled, box, p);
    // An empty line below a paragraph that gives its baseline stands where the page has its box, and as deep.
    const bool emptyLine =
        !placement.frame && placement.lineAbove && !placement.lineAbove->textTop && !p.firstBaseline && p.lines <= 1;
    if (emptyLine && box.bottom > box.top)
        SetExactPitch(styled, box.bottom - box.top);
    else if (!placement.frame)
        FitBelowLineAbove(styled, p, placement);
    const int32_t pitch = PitchOf(styled);
    int32_t areaGap = placement.frame ? 0 : placement.areaGapBefore;
    bool belowLineAbove = false;
    if (!placement.frame)
    {
        const std::optional<int32_t> gap =
            emptyLine ? GapAboveBox(box, *placement.lineAbove) : GapBelowLine(styled, p, pitch, placement.lineAbove);
        if (gap)
        {
            SetSpaceBefore(styled, *gap);
            areaGap = 0;
            belowLineAbove = true;
        }
        else
        {
            if (SamePitch(pitch, placement.pitchAbove))
                KeepPageGap(styled, placement.pageGapAbove);
            if (!HasLowerBoundPitch(styled))
                KeepPageGap(styled, placement.areaTopGap);
            AddAreaGap(styled, placement.areaGapBefore);
        }
    }
    Spacing spacing = SpacingOf(styled, areaGap);
    spacing.pitch = pitch;
    spacing.lines = p.lines;
    spacing.lastBaseline = p.lastBaseline;
    spacing.belowLineAbove = belowLineAbove;
    if (const std::optional<LineParts> last = LinePartsOf(styled, pitch, EmAtEnd(p, true)))
    {
        spacing.lastBelow = last->below;
        // An empty line gives the baseline it has where the document sets it, so that the paragraph below it still
        // stands as far below the text above as the page has it.
        if (emptyLine && belowLineAbove)
        {
            const Placement::LineAbove& above = *placement.lineAbove;
            spacing.lastBaseline = above.Foot() + spacing.before + (pitch - last->below);
        }
    }
    return spacing;
}

// What the page gives the paragraph's places across it: its area's distance from the flow's edges, the frames to
// its left and where its first line stands beside them, its lines and its frame.
HorizontalPage AcrossThePage(const Styled& styled, const Paragraph& p, const Placement& placement)
{
    HorizontalPage page{.areaLeft = placement.areaLeft,
                        .areaRight = placement.areaRight,
                        .framesLeft = placement.framesLeft,
                        .lines = p.lines,
                        .framed = placement.frame.has_value()};
    if (!placement.framesLeft.empty() && p.firstBaseline)
        if (const std::optional<LineParts> first = LinePartsOf(styled, PitchOf(styled), EmAtEnd(p, false)))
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
} // namespace

Written Docx::WriteParagraph(Sink sink, _ZS_OBJID para, const Placement& placement)
{
    Paragraph p = ReadParagraph(para, *this);
    EvenLetterSpacing(p);
    Styled styled = StyleOf(para, m_styles);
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
    const auto count = static_cast<int32_t>(p.text.size());

    // A drop capital stands in a frame of its own, dropped over the first lines of its paragraph.
    int32_t start = 0;
    const _ZS_PARAFORMAT& f = styled.direct.value;
    const bool dropped = (f.set & L_PF_DROPCAP) && f.dropCapType != L_DROP_NONE && f.charNumber > 0 &&
                         f.charNumber < count && !placement.frame;
    if (dropped)
    {
        ParaFormat none;
        auto drop = StartParagraph(sink, styled, placement, none);
        auto framePr = ParagraphProps(drop).append_child("w:framePr");
        framePr.append_attribute("w:dropCap") = f.dropCapType == L_DROP_INMARGIN ? "margin" : "drop";
        framePr.append_attribute("w:lines") = f.sizeInLine > 1 ? f.sizeInLine : DEFAULT_DROP_LINES;
        framePr.append_attribute("w:wrap") = "around";
        framePr.append_attribute("w:vAnchor") = "text";
        framePr.append_attribute("w:hAnchor") = "text";
        if (f.dropCapDistance > 0)
            framePr.append_attribute("w:hSpace") = f.dropCapDistance;
        if (placement.columnBreakBefore)
            AppendColumnBreak(drop);
        SizeDropped(p, f.charNumber, f.dropCapExtra);
        RunWriter(*this, sink, drop, p, styled.style).Write(0, f.charNumber);
        start = f.charNumber;
    }
    styled.direct.value.set &= ~L_PF_DROPCAP;
    auto paragraph = StartParagraph(sink, styled, placement, styled.direct);
    spacing.beginsColumn = placement.columnBreakBefore && !dropped;
    if (spacing.beginsColumn)
        AppendColumnBreak(paragraph);
    RunWriter runs(*this, sink, paragraph, p, styled.style);
    runs.Write(start, count);
    spacing.tabInOwnRun = runs.TabInOwnRun();
    return {paragraph, spacing};
}

Written Docx::WriteObject(Sink sink, const Child& child, const Placement& placement)
{
    switch (child.type)
    {
    case L_OT_LPARA:
        return WriteParagraph(sink, child.id, placement);
    case L_OT_LTABLE:
        return {WriteTable(sink, child.id, placement), {}};
    case L_OT_LPICTURE:
        return WritePicture(sink, child.id, placement);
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
