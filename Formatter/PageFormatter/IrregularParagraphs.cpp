// Paragraphs joined across the rectangles of irregular text areas.
#include "Formatter/PageFormatter/IrregularParagraphs.h"

#include "Formatter/PageFormatter/TextPassHelpers.h"

#include <cmath>
#include <cstdlib>

using namespace pftext;

namespace
{
// The continuation test's limits, page units.
constexpr int32_t WIDTHS_DIFFER = 50;
constexpr int32_t NEXT_LINE_AGREES = 100;
constexpr int32_t FIRST_LINE_INDENT = 100;
constexpr int32_t LARGEST_GAP = 500;
// A first word exceeding the free room by less than this still counts as fitting.
constexpr int32_t FIRST_WORD_TOO_WIDE = 100;
// Font sizes differ by at most this fraction of the larger.
constexpr double FONT_SIZES_AGREE = 0.08;
// A continued paragraph is joined to the one before it.
constexpr int32_t CONTINUES = -1;

bool HasDropCap(const FmtPara& p)
{
    return p.m_Format.IsSet(L_PF_DROPCAP);
}

// Estimates the room the paragraph's first word would take at the end of the line before: the
// first line's indent plus the letter widths up to and including the first space. An indent of 40,
// three letters of 60 and a space of 30 give 250. Without a space the whole line counts.
// m_firstLine must be set.
int32_t FirstWordNeeds(const FmtPara& p)
{
    const FmtTextLine& f = *p.m_firstLine;
    int32_t w = Box(f).left - Box(p).left;
    for (const _ZS_LETTER& l : f.m_letters)
    {
        w += l.right - l.left;
        if (l.code == CODE_SPACE)
            break;
    }
    return w;
}

void JoinFormat(VimaParaFormat& p, const VimaParaFormat& c)
{
    // When the alignments differ, left wins if either side has it; every other mix, such as
    // justified with centered, becomes right.
    if (p.alignment != c.alignment)
        p.alignment = p.alignment == L_ALIGN_LEFT || c.alignment == L_ALIGN_LEFT ? L_ALIGN_LEFT : L_ALIGN_RIGHT;
    const auto joinIndent = [&p, &c](uint32_t bit, int32_t& mine, int32_t theirs)
    {
        // With both indents set the smaller one holds for the joined paragraph; an indent set on
        // one side only is used as it is.
        if (p.IsSet(bit) && c.IsSet(bit))
            mine = std::min(mine, theirs);
        else if (c.IsSet(bit))
        {
            mine = theirs;
            p.set |= bit;
        }
    };
    joinIndent(L_PF_LEFTINDENT, p.leftIndent, c.leftIndent);
    joinIndent(L_PF_RIGHTINDENT, p.rightIndent, c.rightIndent);
    // The joined paragraph ends where the second one ended, so the space after is the second one's
    // or none. The space before is left alone, since the start does not move.
    if (c.IsSet(L_PF_SPACEAFTER))
    {
        p.spaceAfter = c.spaceAfter;
        p.set |= L_PF_SPACEAFTER;
    }
    else
        p.set &= ~uint32_t{L_PF_SPACEAFTER};
    if (p.IsSet(L_PF_LINESPACING) && c.IsSet(L_PF_LINESPACING))
    {
        if (p.lineSpacingType <= L_LST_ONEANDHALF)
            p.lineSpacingType = std::min(p.lineSpacingType, c.lineSpacingType);
    }
    else if (c.IsSet(L_PF_LINESPACING))
        p.lineSpacingType = L_LST_EXACTLY;
    p.lineSpacing = std::max(p.lineSpacing, c.lineSpacing);
}

// The joined paragraph is held by value: it leaves the area's child list, which may hold its last reference.
// NOLINTNEXTLINE(performance-unnecessary-value-param): the copy is that hold
void Join(const VimaPtr& area, FmtPara& p, VimaPtr cNode)
{
    auto& c = static_cast<FmtPara&>(*cNode);
    // Read before the children move over, so that it is the bottom of the first paragraph alone.
    const int32_t bottomBefore = Box(p).bottom;
    for (const VimaPtr& child : ChildrenOf(cNode))
        p.AddChild(child);
    // The line end stays a real character: only a space, tab or control code becomes the joining space.
    if (p.m_lastLine && !p.m_lastLine->m_letters.empty())
    {
        _ZS_LETTER& last = p.m_lastLine->m_letters.back();
        if (last.code < CODE_FIRST_PRINTABLE || last.code == CODE_SPACE)
            last.code = CODE_SPACE;
    }
    p.m_numLines += c.m_numLines;
    const _ZS_RECT cb = Box(c);
    // The added rectangle starts at the old bottom instead of the second paragraph's top, which
    // leaves no gap: with a bottom of 1000 and a top of 1040 it covers the 40 units between.
    p.m_shape.AddRect({cb.left, bottomBefore, cb.right, cb.bottom});
    p.m_shape.NormalizeBoundingRect();
    JoinFormat(p.m_Format, c.m_Format);
    // This has to follow the change to the joining space, which needs the last line from before
    // the join.
    if (c.m_lastLine)
        p.m_lastLine = c.m_lastLine;
    // The lines now belong to the first paragraph. Emptying the list keeps the ReleaseTree below
    // from reaching them through the old parent.
    c.RemoveAllChildren();
    area->RemoveChild(cNode);
    cNode->ReleaseTree();
}

// Joins at most one pair and returns at once, because the join changes the child list being
// walked. The caller repeats until the answer is false, so a chain of continued paragraphs
// collapses into the first one step by step.
bool JoinOnce(const VimaPtr& area)
{
    FmtPara* p = nullptr;
    for (const VimaPtr& child : area->Children())
    {
        auto* c = FmtCast<FmtPara>(child);
        if (!c)
            continue;
        // A marked paragraph with no paragraph before it has nothing to join and stays as it is.
        if (c->m_continues == CONTINUES && p)
        {
            Join(area, *p, child);
            return true;
        }
        p = c;
    }
    return false;
}
} // namespace

// Finds the area's rectangle that holds the centre of the paragraph's box. Edges count as inside,
// so on a shared edge the earlier rectangle wins; -1 means none holds it.
int32_t AreaRectIndex(const VimaShape& areaShape, const VimaShape& paraShape)
{
    const _ZS_RECT b = paraShape.GetBoundingRect();
    const auto x = static_cast<int32_t>((int64_t{b.left} + b.right) / 2);
    const auto y = static_cast<int32_t>((int64_t{b.top} + b.bottom) / 2);
    const auto rects = areaShape.Rects();
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].left <= x && x <= rects[i].right && rects[i].top <= y && y <= rects[i].bottom)
            return static_cast<int32_t>(i);
    return -1;
}

// Each test rules out a continuation, and only a pair that passes them all sets the mark on p2. A
// mark already there is not cleared on failure.
bool ContinuesParagraph(const VimaPtr& area, FmtPara& p1, FmtPara& p2)
{
    if (!p1.m_firstLine || !p2.m_firstLine || !p1.m_lastLine)
        return false;
    if (p1.m_numLines < 2 && p2.m_numLines < 2)
        return false;
    if (!p1.m_Format.Tabs().empty() || !p2.m_Format.Tabs().empty())
        return false;
    const _ZS_RECT a = Box(p1);
    const _ZS_RECT b = Box(p2);
    // Nearly equal widths suggest no change of rectangle: 1000 and 1030 are rejected, 1000 and
    // 1050 go on. A drop cap in p1 lifts this test and the one on neighbouring rectangles.
    if (!HasDropCap(p1) && std::abs((a.right - a.left) - (b.right - b.left)) < WIDTHS_DIFFER)
        return false;
    // The line spacing predicts the next baseline. With spacing 240 and a last baseline at 2000,
    // p2 has to start between 2140 and 2340.
    if (std::abs(p1.m_Format.lineSpacing + p1.m_lastLine->m_BaseLine - p2.m_firstLine->m_BaseLine) > NEXT_LINE_AGREES)
        return false;
    if (Box(*p2.m_firstLine).left - b.left > FIRST_LINE_INDENT)
        return false;
    const double larger = std::max(p1.m_mostFontSize, p2.m_mostFontSize);
    if (std::abs(p1.m_mostFontSize - p2.m_mostFontSize) > FONT_SIZES_AGREE * larger)
        return false;
    const int32_t gap = b.top - a.bottom;
    if (gap < 0 || gap > LARGEST_GAP)
        return false;
    const int32_t i1 = AreaRectIndex(area->m_shape, p1.m_shape);
    const int32_t i2 = AreaRectIndex(area->m_shape, p2.m_shape);
    if (!HasDropCap(p1) && i2 != i1 + 1)
        return false;
    int32_t room = 0;
    if (p1.m_numLines < 2)
    {
        // The index can be -1 here, since a drop cap skips the neighbour test and -1 followed by 0
        // passes it.
        if (i1 < 0)
            return false;
        // A single line fills its own paragraph box, so its free room is measured to the edge of
        // the rectangle instead.
        room = area->m_shape.Rects()[static_cast<size_t>(i1)].right - a.right;
    }
    else
        room = a.right - Box(*p1.m_lastLine).right;
    const bool p2DropCap = HasDropCap(p2) && p2.m_Format.dropCapType != L_DROP_NONE;
    // A word that would have fitted means the line was ended on purpose. A need of 250 against a
    // room of 120 exceeds it by 130 and continues the paragraph; against 200 it exceeds by only 50
    // and does not.
    if (FirstWordNeeds(p2) - room >= FIRST_WORD_TOO_WIDE && !p2DropCap)
    {
        p2.m_continues = CONTINUES;
        return true;
    }
    return false;
}

void IrrergularParas(std::list<VimaPtr>& TextAreas)
{
    for (const VimaPtr& area : AreasOf(TextAreas))
    {
        FmtPara* p = nullptr;
        for (const VimaPtr& child : area->Children())
        {
            auto* c = FmtCast<FmtPara>(child);
            if (!c)
                continue;
            // The answer is dropped because it stays in m_continues. A paragraph without text
            // still becomes the predecessor, so it separates those on either side of it.
            if (p && p->m_hasText && c->m_hasText)
                ContinuesParagraph(area, *p, *c);
            p = c;
        }
    }
    // Joining waits until all pairs are marked, since it changes the boxes, line counts and
    // formats the tests read. Each round removes a paragraph, so the loop ends.
    for (const VimaPtr& area : AreasOf(TextAreas))
        while (JoinOnce(area))
        {
        }
}
