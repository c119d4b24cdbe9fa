// Paragraph and character formats as paragraph and run properties.
#include "Docx.h"
#include "XmlText.h"

#include <algorithm>

namespace trazeq
{
namespace
{
// A format group's fields are compared as one: a group differs when any of its fields does.
bool SameGroup(const _ZS_PARAFORMAT& a, const _ZS_PARAFORMAT& b, uint32_t bit)
{
    switch (bit)
    {
    case L_PF_ALIGNMENT:
        return a.alignment == b.alignment;
    case L_PF_FIRSTLINEINDENT:
        return a.firstLineIndent == b.firstLineIndent;
    case L_PF_LEFTINDENT:
        return a.leftIndent == b.leftIndent;
    case L_PF_RIGHTINDENT:
        return a.rightIndent == b.rightIndent;
    case L_PF_SPACEBEFORE:
        return a.spaceBefore == b.spaceBefore;
    case L_PF_SPACEAFTER:
        return a.spaceAfter == b.spaceAfter;
    case L_PF_LINESPACING:
        return a.lineSpacingType == b.lineSpacingType && a.lineSpacing == b.lineSpacing;
    case L_PF_BULLET:
        return a.bulletChar == b.bulletChar && a.bulletNumber == b.bulletNumber && a.bulletType == b.bulletType &&
               a.bulletFormat == b.bulletFormat && a.bulletSpace == b.bulletSpace && a.bulletLevel == b.bulletLevel &&
               a.bulletRestart == b.bulletRestart;
    case L_PF_PAGINATION:
        return a.pagination == b.pagination && a.keepWithNext == b.keepWithNext && a.keepTogether == b.keepTogether;
    case L_PF_DROPCAP:
        return a.dropCapType == b.dropCapType && a.sizeInLine == b.sizeInLine &&
               a.dropCapDistance == b.dropCapDistance && a.charNumber == b.charNumber &&
               a.dropCapExtra == b.dropCapExtra;
    // A bit without a case counts as equal. A group added to FORMAT_GROUPS needs its case here
    // too, or Difference drops it wherever both formats set it.
    default:
        return true;
    }
}

// The groups that Difference and operator== walk. L_PF_TABS is not among them, because tab stops
// live in ParaFormat's own vector and are compared there.
constexpr uint32_t FORMAT_GROUPS[] = {L_PF_ALIGNMENT,   L_PF_FIRSTLINEINDENT, L_PF_LEFTINDENT,  L_PF_RIGHTINDENT,
                                      L_PF_SPACEBEFORE, L_PF_SPACEAFTER,      L_PF_LINESPACING, L_PF_BULLET,
                                      L_PF_PAGINATION,  L_PF_DROPCAP};

// WordprocessingML calls justified text "both". Values not listed, L_ALIGN_NOSET included, come
// out as left, so a caller that must tell unset from left tests for it first.
const char* AlignmentName(int32_t alignment)
{
    switch (alignment)
    {
    case L_ALIGN_CENTERED:
        return "center";
    case L_ALIGN_RIGHT:
        return "right";
    case L_ALIGN_JUSTIFIED:
        return "both";
    default:
        return "left";
    }
}

// Differs from AlignmentName in that a tab stop can be decimal but not justified; a justified
// value becomes left.
const char* TabAlignmentName(int32_t alignment)
{
    switch (alignment)
    {
    case L_ALIGN_CENTERED:
        return "center";
    case L_ALIGN_RIGHT:
        return "right";
    case L_ALIGN_DECIMAL:
        return "decimal";
    default:
        return "left";
    }
}

const char* LeaderName(int32_t leader)
{
    switch (leader)
    {
    case L_LEADER_DOTTED:
        return "dot";
    case L_LEADER_HYPHENATED:
        return "hyphen";
    case L_LEADER_SINGLE_LINE:
        return "underscore";
    case L_LEADER_HEAVY_LINE:
        return "heavy";
    default:
        return "none";
    }
}

// Line spacing in 240ths of a line for the proportional kinds.
constexpr int LINE_SINGLE = 240;
constexpr int LINE_ONE_AND_HALF = 360;
constexpr int LINE_DOUBLE = 480;

void AppendLineSpacing(pugi::xml_node node, const _ZS_PARAFORMAT& f)
{
    // The page formatter measures the baseline pitch of the page's lines: where it gives one, the lines stand at
    // that pitch whatever kind of spacing it names, so that the text keeps the page's depth. At least stays a
    // lower bound.
    if (f.lineSpacing > 0)
    {
        node.append_attribute("w:line") = f.lineSpacing;
        node.append_attribute("w:lineRule") = f.lineSpacingType == L_LST_ATLEAST ? "atLeast" : "exact";
        return;
    }
    switch (f.lineSpacingType)
    {
    case L_LST_DOUBLE:
        node.append_attribute("w:line") = LINE_DOUBLE;
        break;
    case L_LST_ONEANDHALF:
        node.append_attribute("w:line") = LINE_ONE_AND_HALF;
        break;
    default:
        node.append_attribute("w:line") = LINE_SINGLE;
        break;
    }
    // Under the rule auto, w:line counts 240ths of a line; under exact and atLeast, as above, the
    // same attribute is in twips.
    node.append_attribute("w:lineRule") = "auto";
}

// The spacing the format gives; a space placed around the paragraph replaces the format's own, and what the format
// leaves out of it follows the line spacing. A paragraph that ends at its text states its space after last.
void AppendSpacing(PropsElement& pPr, const _ZS_PARAFORMAT& f, const PlacedProps& placed)
{
    const uint32_t spacing = L_PF_SPACEBEFORE | L_PF_SPACEAFTER | L_PF_LINESPACING;
    const std::optional<PlacedProps::Around>& around = placed.space;
    // A paragraph that ends at its text needs the element even when its format sets no spacing,
    // since its zero space after must be written.
    if (!(f.set & spacing) && !around && !placed.endsAtText)
        return;
    auto node = pPr.Append("w:spacing");
    const bool before = (f.set & L_PF_SPACEBEFORE) != 0;
    // False for a paragraph that ends at its text, which keeps the format's or the placed space
    // out and leaves the zero at the end as the one w:after.
    const bool after = (f.set & L_PF_SPACEAFTER) != 0 && !placed.endsAtText;
    // Negative spaces are raised to 0. With a format space of 240 and a placed one of 120, 120 is
    // written.
    if (before)
        node.append_attribute("w:before") = std::max(0, around ? around->before : f.spaceBefore);
    if (after)
        node.append_attribute("w:after") = std::max(0, around ? around->after : f.spaceAfter);
    if (f.set & L_PF_LINESPACING)
        AppendLineSpacing(node, f);
    // Reached for a placed space whose side the format does not set. The tests on before and after
    // keep each attribute from being written twice on one element, which would make the XML
    // malformed.
    if (around && !before)
        node.append_attribute("w:before") = std::max(0, around->before);
    if (placed.endsAtText)
        node.append_attribute("w:after") = 0;
    else if (around && !after)
        node.append_attribute("w:after") = std::max(0, around->after);
}

void AppendIndent(pugi::xml_node node, PartIndents::Edge edge, int32_t value)
{
    switch (edge)
    {
    case PartIndents::Edge::Left:
        node.append_attribute("w:left") = value;
        break;
    case PartIndents::Edge::Right:
        node.append_attribute("w:right") = value;
        break;
    case PartIndents::Edge::FirstLine:
        // A negative first line indent becomes a positive hanging one: -360 gives w:hanging 360,
        // while 360 gives w:firstLine 360.
        if (value < 0)
            node.append_attribute("w:hanging") = -value;
        else
            node.append_attribute("w:firstLine") = value;
        break;
    }
}

// The indents the format gives; a right indent placed for the paragraph replaces the format's own, or follows
// the others where the format gives none. A line of a header or footer has them as its part placed them.
void AppendIndents(PropsElement& pPr, const _ZS_PARAFORMAT& f, const PlacedProps& placed)
{
    // Indents from the part take over completely. When they state nothing, no w:ind is written at
    // all, and neither the format's indents nor the placed right one are looked at.
    if (placed.indents)
    {
        if (placed.indents->Stated())
        {
            auto node = pPr.Append("w:ind");
            for (const auto& [edge, value] : placed.indents->Items())
                AppendIndent(node, edge, value);
        }
        return;
    }
    const std::optional<int32_t>& placedRight = placed.right;
    const uint32_t indents = L_PF_FIRSTLINEINDENT | L_PF_LEFTINDENT | L_PF_RIGHTINDENT;
    if (!(f.set & indents) && !placedRight)
        return;
    auto node = pPr.Append("w:ind");
    const bool right = (f.set & L_PF_RIGHTINDENT) != 0;
    if (f.set & L_PF_LEFTINDENT)
        node.append_attribute("w:left") = f.leftIndent;
    // The placed value wins over the format's: a format right indent of 200 with a placed one of
    // 500 writes 500.
    if (right)
        node.append_attribute("w:right") = placedRight.value_or(f.rightIndent);
    if (f.set & L_PF_FIRSTLINEINDENT)
        AppendIndent(node, PartIndents::Edge::FirstLine, f.firstLineIndent);
    if (placedRight && !right)
        node.append_attribute("w:right") = *placedRight;
}

// True only when the style field is set and holds the flag, so a style bit left over in an unset
// field does not count.
bool FlagValue(const _ZS_CHARFORMAT& f, uint32_t bit, int32_t mask)
{
    return (f.set & bit) && (f.fontStyle & mask);
}

// The value that a run shows for a field: its own where set, else the base's, else the default.
struct Shown
{
    bool bold = false, italic = false, strike = false;
    int32_t underline = L_UL_NONE, script = L_SU_NONE, size = 0, spacing = 0;
    uint32_t colour = L_COLOR_DEFAULT_FOREGROUND;
};

// Fields that are not set keep Shown's defaults. AppendCharProps compares two such results, so an
// unset field and one set to its default count as the same look.
Shown ShownOf(const _ZS_CHARFORMAT& f)
{
    Shown s;
    s.bold = FlagValue(f, L_CF_FONTSTYLE, L_FS_BOLD);
    s.italic = FlagValue(f, L_CF_FONTSTYLE, L_FS_ITALIC);
    if (f.set & L_CF_STRIKETHROUGH)
        s.strike = f.strikeThrough != L_ST_NONE;
    if (f.set & L_CF_UNDERLINE)
        s.underline = f.underline;
    if (f.set & L_CF_SUBSUPERSCRIPT)
        s.script = f.subSuperScript;
    if (f.set & L_CF_FONTSIZE)
        s.size = f.fontSize;
    if (f.set & L_CF_CHARSPACING)
        s.spacing = f.charSpacing;
    if (f.set & L_CF_FOREGROUNDCOLOR)
        s.colour = f.foregroundColor;
    return s;
}

// Font sizes are hundredths of a point; a run's size is in half points, rounded to the nearest.
constexpr int32_t HUNDREDTHS_PER_HALF_POINT = 50;

// Adding half the divisor before the whole division does the rounding: 1030 gives 1055 / 50 = 21,
// and 1020 gives 1045 / 50 = 20. This holds for sizes of zero or more, and the caller passes only
// positive ones.
int32_t HalfPoints(int32_t hundredths)
{
    return (hundredths + HUNDREDTHS_PER_HALF_POINT / 2) / HUNDREDTHS_PER_HALF_POINT;
}

// Line widths are twips; a border's width is eighths of a point, from 2 to 96.
constexpr int EIGHTHS_PER_POINT = 8;
constexpr int BORDER_EIGHTHS_MIN = 2;
constexpr int BORDER_EIGHTHS_MAX = 96;

// The bare element means on. Off has to be written as "0" so that it cancels what the run would
// inherit; leaving the element out would let the inherited value show.
void OnOff(PropsElement& rPr, const char* name, bool value)
{
    auto node = rPr.Append(name);
    if (!value)
        node.append_attribute("w:val") = "0";
}

// Any underline other than none and double is written as a single one.
const char* UnderlineName(int32_t underline)
{
    if (underline == L_UL_DOUBLE)
        return "double";
    return underline == L_UL_NONE ? "none" : "single";
}

bool IsShifted(int32_t script)
{
    return script == L_SU_SUBSCRIPT || script == L_SU_SUPERSCRIPT;
}

// The name "baseline" is what takes a run back out of a raised or lowered position that its base
// has.
const char* ScriptName(int32_t script)
{
    if (script == L_SU_SUBSCRIPT)
        return "subscript";
    return script == L_SU_SUPERSCRIPT ? "superscript" : "baseline";
}
} // namespace

// Makes a copy that does not depend on the caller's tab array. The set bits stay as they were, so
// L_PF_TABS can be set with an empty list, as when the array is null or the count is 0.
ParaFormat ParaFormat::Of(const _ZS_PARAFORMAT& format)
{
    ParaFormat copy;
    copy.value = format;
    if ((format.set & L_PF_TABS) && format.tabs && format.numberOfTab > 0)
        copy.tabs.assign(format.tabs, format.tabs + format.numberOfTab);
    // The stops now live in the vector. Clearing the pointer keeps the copy from pointing into an
    // array that may be gone, and the count is taken from the vector so that the two agree.
    copy.value.tabs = nullptr;
    copy.value.numberOfTab = static_cast<int32_t>(copy.tabs.size());
    return copy;
}

// Clears the set bit of each group that both formats set alike and leaves the field values in
// place, so a reader must go by the bits. If both set a left indent of 720, the bit goes; if only
// own sets it, it stays.
ParaFormat ParaFormat::Difference(const ParaFormat& own, const ParaFormat& base)
{
    ParaFormat difference = own;
    for (const uint32_t bit : FORMAT_GROUPS)
        if ((own.value.set & bit) && (base.value.set & bit) && SameGroup(own.value, base.value, bit))
            difference.value.set &= ~bit;
    if ((own.value.set & L_PF_TABS) && (base.value.set & L_PF_TABS) && own.tabs == base.tabs)
        difference.value.set &= ~L_PF_TABS;
    return difference;
}

// Fields whose bit is clear are ignored. Two formats with different alignments are equal if
// neither sets L_PF_ALIGNMENT, so results of Difference compare by what they state.
bool ParaFormat::operator==(const ParaFormat& other) const
{
    if (value.set != other.value.set || tabs != other.tabs)
        return false;
    return std::ranges::all_of(FORMAT_GROUPS,
                               [&](uint32_t bit) { return !(value.set & bit) || SameGroup(value, other.value, bit); });
}

// Takes over only what was moved: spacing as a pair, and the right indent only when it is also
// stated. Otherwise the optionals stay empty, and the functions that append spacing and indents
// use the format's own values.
PlacedProps PlacedProps::Of(const FlowObject& placed)
{
    PlacedProps props;
    if (placed.spacingMoved)
        props.space = Around{placed.spaceBefore, placed.spaceAfter};
    if (placed.rightMoved && placed.statedRight)
        props.right = placed.statedRight;
    return props;
}

// Creates the element on the first call and returns the same one afterwards, so until something
// asks for it the parent gets no such child. Prepending serves properties that must come before
// content already in the parent.
pugi::xml_node PropsElement::Element()
{
    if (!m_element)
        m_element = m_place == Place::First ? m_parent.prepend_child(m_name) : m_parent.append_child(m_name);
    return m_element;
}

// The schema fixes the order of paragraph properties: keepNext and keepLines first, tabs, spacing,
// ind and jc later. Frame, borders and shading belong in between, so a paragraph with those needs
// the two halves called separately.
void AppendParaFormat(PropsElement& pPr, const ParaFormat& format, const PlacedProps& placed)
{
    AppendPagination(pPr, format);
    AppendParaLayout(pPr, format, placed);
}

void AppendPagination(PropsElement& pPr, const ParaFormat& format)
{
    const _ZS_PARAFORMAT& f = format.value;
    if (f.set & L_PF_PAGINATION)
    {
        if (f.keepWithNext)
            pPr.Append("w:keepNext");
        if (f.keepTogether)
            pPr.Append("w:keepLines");
    }
}

void AppendParaLayout(PropsElement& pPr, const ParaFormat& format, const PlacedProps& placed)
{
    const _ZS_PARAFORMAT& f = format.value;
    // The element is made only when it will hold a stop, because w:tabs may not be empty. A format
    // that sets tabs but lists none writes nothing here.
    if (((f.set & L_PF_TABS) && !format.tabs.empty()) || !format.clearedTabs.empty())
    {
        auto tabs = pPr.Append("w:tabs");
        for (const int32_t position : format.clearedTabs)
        {
            auto tab = tabs.append_child("w:tab");
            tab.append_attribute("w:val") = "clear";
            tab.append_attribute("w:pos") = position;
        }
        // Without L_PF_TABS the loop runs over an empty vector, so an element made for cleared
        // stops alone gets no others. The conditional yields a temporary, which the range-based
        // for keeps alive until the loop ends.
        for (const auto& stop : (f.set & L_PF_TABS) ? format.tabs : std::vector<_ZS_TABSTOP>{})
        {
            auto tab = tabs.append_child("w:tab");
            tab.append_attribute("w:val") = TabAlignmentName(stop.alignment);
            if (stop.leadingChar != L_LEADER_NOT)
                tab.append_attribute("w:leader") = LeaderName(stop.leadingChar);
            tab.append_attribute("w:pos") = stop.position;
        }
    }
    AppendSpacing(pPr, f, placed);
    AppendIndents(pPr, f, placed);
    // The unset value is kept out here, since AlignmentName would turn it into an explicit left.
    if (f.set & L_PF_ALIGNMENT && f.alignment != L_ALIGN_NOSET)
        SetVal(pPr.Append("w:jc"), "w:val", AlignmentName(f.alignment));
}

// Writes a property only where own sets it and shows something other than the base. Bold set to
// off over a base without bold writes nothing; over a bold base it writes w:b with "0". The
// statements follow the schema's order for run properties, from rFonts to vertAlign, so a new
// property must go in at its own place.
void AppendCharProps(PropsElement& rPr, const CharProps& own, const CharProps& base)
{
    if (!own.face.empty() && own.face != base.face)
        AppendFace(rPr, own.face);
    const Shown o = ShownOf(own.value);
    const Shown b = ShownOf(base.value);
    const uint32_t set = own.value.set;
    if ((set & L_CF_FONTSTYLE) && o.bold != b.bold)
        OnOff(rPr, "w:b", o.bold);
    if ((set & L_CF_FONTSTYLE) && o.italic != b.italic)
        OnOff(rPr, "w:i", o.italic);
    if ((set & L_CF_STRIKETHROUGH) && o.strike != b.strike)
        OnOff(rPr, "w:strike", o.strike);
    if ((set & L_CF_FOREGROUNDCOLOR) && o.colour != b.colour)
        SetVal(rPr.Append("w:color"), "w:val", IsAutoColour(o.colour) ? std::string("auto") : HexColour(o.colour));
    if ((set & L_CF_CHARSPACING) && o.spacing != b.spacing)
        SetVal(rPr.Append("w:spacing"), "w:val", int64_t{o.spacing});
    // A size of 0 or less is not a size to write, even if it is set and differs. A size of 1200
    // over a base of 1100 gives w:sz 24.
    if ((set & L_CF_FONTSIZE) && o.size > 0 && o.size != b.size)
        SetVal(rPr.Append("w:sz"), "w:val", int64_t{HalfPoints(o.size)});
    if ((set & L_CF_UNDERLINE) && o.underline != b.underline)
        SetVal(rPr.Append("w:u"), "w:val", std::string(UnderlineName(o.underline)));
    // Only a change into or out of a raised or lowered position is written.
    if ((set & L_CF_SUBSUPERSCRIPT) && o.script != b.script && (IsShifted(o.script) || IsShifted(b.script)))
        SetVal(rPr.Append("w:vertAlign"), "w:val", std::string(ScriptName(o.script)));
}

void AppendFace(PropsElement& rPr, const std::string& face)
{
    auto fonts = rPr.Append("w:rFonts");
    // A run picks its font by the script of each character, so the face goes into all four slots;
    // a slot left out would fall back to the inherited font.
    for (const char* slot : {"w:ascii", "w:hAnsi", "w:cs", "w:eastAsia"})
        fonts.append_attribute(slot) = face.c_str();
}

// Left, justified and unset alignments write nothing, so the object keeps the alignment it has
// without w:jc.
void AppendObjectAlignment(PropsElement& props, int32_t alignment)
{
    if (alignment == L_ALIGN_CENTERED || alignment == L_ALIGN_RIGHT)
        SetVal(props.Append("w:jc"), "w:val", std::string(alignment == L_ALIGN_CENTERED ? "center" : "right"));
}

// The box gives both the size and the position, and the height is a lower bound, so the frame can
// grow with its text.
void AppendFrame(PropsElement& pPr, const FramePlacement& frame)
{
    AppendFramePr(pPr, frame.box, frame.box.left, frame.box.top, FrameHeight::AtLeast, frame.wrap);
}

// Only the width and height of size are used; the position comes from x and y, measured from the
// page's corner. A caller can so place a box somewhere other than its own left and top.
void AppendFramePr(PropsElement& pPr, const _ZS_RECT& size, int32_t x, int32_t y, FrameHeight height, FrameWrap wrap)
{
    auto node = pPr.Append("w:framePr");
    // A box from 1440 to 4320 gives a width of 2880. The lower limit of 1 keeps an empty or
    // inverted box from giving zero or a negative width.
    node.append_attribute("w:w") = std::max(1, size.right - size.left);
    node.append_attribute("w:h") = std::max(1, size.bottom - size.top);
    node.append_attribute("w:hRule") = height == FrameHeight::Exact ? "exact" : "atLeast";
    node.append_attribute("w:wrap") = wrap == FrameWrap::Around ? "around" : "none";
    node.append_attribute("w:hAnchor") = "page";
    node.append_attribute("w:vAnchor") = "page";
    node.append_attribute("w:x") = x;
    node.append_attribute("w:y") = y;
}

// The pattern "clear" draws no pattern over the cell or paragraph, so only the fill colour shows.
void AppendShading(PropsElement& props, uint32_t fill)
{
    auto shading = props.Append("w:shd");
    shading.append_attribute("w:val") = "clear";
    shading.append_attribute("w:color") = "auto";
    shading.append_attribute("w:fill") = HexColour(fill).c_str();
}

// Borders come before shading, as the schema orders them. When the frame draws any border, the
// edges go into that same w:pBdr, because a paragraph may have only one; otherwise
// AppendEdgeBorders deals with them.
void AppendFrameLook(PropsElement& pPr, const FramePlacement& frame, const EdgeBorders& edges)
{
    const _ZS_BORDER& b = frame.border;
    if (DrawsBorder(b))
    {
        auto borders = pPr.Append("w:pBdr");
        AppendBorderLine(borders, "w:top", b.top);
        AppendBorderLine(borders, "w:left", b.left);
        AppendBorderLine(borders, "w:bottom", b.bottom);
        AppendBorderLine(borders, "w:right", b.right);
        AppendEdges(borders, edges);
    }
    else
        AppendEdgeBorders(pPr, edges);
    if (!IsAutoColour(frame.background))
        AppendShading(pPr, frame.background);
}

// Tells whether the frame itself has a border or a background. The edges that AppendFrameLook also
// takes are not considered.
bool HasLook(const FramePlacement& frame)
{
    return DrawsBorder(frame.border) || !IsAutoColour(frame.background);
}

// One drawn side is enough. AppendFrameLook then writes all four, the undrawn ones as "nil".
bool DrawsBorder(const _ZS_BORDER& b)
{
    return b.top.lineStyle > L_LS_NOLINE || b.bottom.lineStyle > L_LS_NOLINE || b.left.lineStyle > L_LS_NOLINE ||
           b.right.lineStyle > L_LS_NOLINE;
}

// The break needs a run to hold it, and that run goes after whatever the paragraph already
// contains.
void AppendColumnBreak(pugi::xml_node paragraph)
{
    paragraph.append_child("w:r").append_child("w:br").append_attribute("w:type") = "column";
}

void AppendBorderLine(pugi::xml_node parent, const char* edge, const _ZS_LINEATTR& line, int32_t space)
{
    auto node = parent.append_child(edge);
    const char* style = "nil";
    switch (line.lineStyle)
    {
    case L_LS_SOLID:
        style = "single";
        break;
    case L_LS_DOUBLE:
        style = "double";
        break;
    case L_LS_DASHED:
        style = "dashed";
        break;
    case L_LS_DOTTED:
        style = "dotted";
        break;
    default:
        break;
    }
    node.append_attribute("w:val") = style;
    // Compared as a string because style is a plain pointer. An undrawn line needs no width, space
    // or colour; styles without a case above also end here.
    if (std::string(style) == "nil")
        return;
    // A width of 15 twips gives 15 * 8 / 20 = 6 eighths. The multiplication comes first, so the
    // whole division loses less. A hairline of 1 twip gives 0 and is raised to 2, and 300 twips
    // give 120, which is lowered to 96.
    const int eighths =
        std::clamp(line.width * EIGHTHS_PER_POINT / TWIPS_PER_POINT, BORDER_EIGHTHS_MIN, BORDER_EIGHTHS_MAX);
    node.append_attribute("w:sz") = eighths;
    node.append_attribute("w:space") = space;
    node.append_attribute("w:color") = IsAutoColour(line.color) ? "auto" : HexColour(line.color).c_str();
}

void SetVal(pugi::xml_node node, const char* name, const std::string& value)
{
    node.append_attribute(name) = value.c_str();
}

void SetVal(pugi::xml_node node, const char* name, int64_t value)
{
    // int64_t is a different built-in type from one platform to another; the cast picks the same
    // pugixml overload on each.
    node.append_attribute(name) = static_cast<long long>(value);
}

pugi::xml_node AppendText(pugi::xml_node run, const std::string& text)
{
    auto t = run.append_child("w:t");
    // Without this attribute a reader may drop spaces at the ends and fold runs of them: " a" and
    // "a  b" need it, "a b" does not. The test for empty text comes first because front and back
    // need a character.
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.find("  ") != std::string::npos))
        t.append_attribute("xml:space") = "preserve";
    t.text().set(text.c_str());
    return t;
}

namespace
{
// Collects pugixml's output, which may come in several pieces, by appending each to a string. It
// holds only a reference, so the string must outlive the writer.
class StringWriter : public pugi::xml_writer
{
public:
    explicit StringWriter(std::string& out) : m_out(out) {}
    void write(const void* data, size_t size) override { m_out.append(static_cast<const char*>(data), size); }

private:
    std::string& m_out;
};
} // namespace

std::string Serialise(const pugi::xml_document& document)
{
    std::string out = XML_DECLARATION;
    StringWriter writer(out);
    // The string already starts with the declaration, so pugixml is told not to write its own. The
    // raw format adds no indentation or line breaks between elements.
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out;
}

// Adds the node and its children after what out already holds, with no declaration, so that
// several calls can build up one part.
void AppendXml(std::string& out, pugi::xml_node node)
{
    StringWriter writer(out);
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
}

} // namespace trazeq
