#include "Formatter/DFormat/HeaderFooter/HFCandidates.h"

#include "Formatter/DFormat/HeaderFooter/HFLineKinds.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace
{
// Lines a side may hold, those already present included.
constexpr size_t MAX_SIDE_LINES = 6;
// Lines of fewer characters are tiny; a side takes at most this many of them before its walk ends.
constexpr size_t TINY_LINE_LENGTH = 2;
constexpr int MAX_TINY_LINES = 2;

// Paragraphs by the top of their rectangle, ascending, or by its bottom, descending; equal keys keep the order
// they were put in.
using ByTop = std::multimap<int32_t, const CDFParaRecord*>;
using ByBottom = std::multimap<int32_t, const CDFParaRecord*, std::greater<>>;

struct PageTexts
{
    std::optional<int32_t> ungroupedTop; // the ungrouped paragraphs' extent, when there are any
    std::optional<int32_t> ungroupedBottom;
    ByTop bodyTops;       // the long paragraphs
    ByBottom bodyBottoms; // the same, from the bottom
    ByTop shortPool;      // short paragraphs that have a group
};

bool IsUngrouped(const CDFParaRecord& para)
{
    return IsNullId(para.groupId);
}

bool IsTiny(const CDFParaRecord& para)
{
    return para.text.size() < TINY_LINE_LENGTH;
}

// One and a half times the paragraph's line height.
int32_t LineAllowance(const CDFParaRecord& para)
{
    const int32_t lines = std::max<int32_t>(para.runCount, 1);
    return (para.rect.bottom - para.rect.top) * 3 / (2 * lines);
}

_ZS_RECT Union(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The half of the average text length of the grouped paragraphs with more than one character; none when the
// page has no such paragraph.
std::optional<size_t> HalfLength(const CDFParaList& paragraphs)
{
    size_t sum = 0;
    size_t count = 0;
    for (const CDFParaRecord& para : paragraphs)
        if (!IsUngrouped(para) && para.text.size() > 1)
        {
            sum += para.text.size();
            ++count;
        }
    if (count == 0)
        return std::nullopt;
    return sum / count / 2;
}

PageTexts SortParagraphs(const CDFParaList& paragraphs, size_t halfLength)
{
    PageTexts texts;
    for (const CDFParaRecord& para : paragraphs)
    {
        if (IsUngrouped(para))
        {
            texts.ungroupedTop = std::min(texts.ungroupedTop.value_or(para.rect.top), para.rect.top);
            texts.ungroupedBottom = std::max(texts.ungroupedBottom.value_or(para.rect.bottom), para.rect.bottom);
        }
        if (para.text.size() > halfLength && para.runCount > 1)
        {
            texts.bodyTops.emplace(para.rect.top, &para);
            texts.bodyBottoms.emplace(para.rect.bottom, &para);
        }
        else if (!IsUngrouped(para))
            texts.shortPool.emplace(para.rect.top, &para);
    }
    return texts;
}

// The box of the lines already on a side; a box whose left is -1 counts as none. Lines without a rectangle
// (left -1) do not widen it.
std::optional<_ZS_RECT> SideBox(const CDFParaList& lines)
{
    if (lines.empty())
        return std::nullopt;
    _ZS_RECT box = lines.begin()->rect;
    for (const CDFParaRecord& line : lines)
        if (line.rect.left != -1)
            box = Union(box, line.rect);
    if (box.left == -1)
        return std::nullopt;
    return box;
}

// A line already on a side is not offered again.
void TakeOutOfPool(ByTop& pool, const CDFParaList& lines)
{
    for (const CDFParaRecord& line : lines)
    {
        auto it = pool.lower_bound(line.rect.top);
        if (it == pool.end() || it->first != line.rect.top)
            continue;
        for (; it != pool.end(); ++it)
            if (!ObjIdNotEqual(it->second->id, line.id))
            {
                pool.erase(it);
                break;
            }
    }
}

// The upper and lower sides differ only in direction; a side reads the edge that faces the body.
struct HeaderSide
{
    using Pool = ByTop;
    static bool ReachesUngrouped(const CDFParaRecord& para, int32_t ungroupedTop, int32_t /*ungroupedBottom*/)
    {
        return para.rect.bottom > ungroupedTop;
    }
    static _ZS_RECT Reach(const CDFParaRecord& para)
    {
        _ZS_RECT rect = para.rect;
        rect.bottom += LineAllowance(para);
        return rect;
    }
    // The box reaches into the body when it passes the edge of the nearest long paragraph.
    static bool ReachesBody(const _ZS_RECT& box, const PageTexts& texts)
    {
        return !texts.bodyTops.empty() && box.bottom > texts.bodyTops.begin()->first;
    }
    // A line still stands clear of the pool when its reach stays before every pooled paragraph.
    static bool StandsClear(const CDFParaRecord& line, const Pool& pool)
    {
        return pool.empty() || Reach(line).bottom <= pool.begin()->first;
    }
    static int32_t PoolKey(const CDFParaRecord& para) { return para.rect.top; }
    static constexpr bool EDGE_BAND_NEEDS_NO_ALLOWANCE = false;
};

struct FooterSide
{
    using Pool = ByBottom;
    static bool ReachesUngrouped(const CDFParaRecord& para, int32_t /*ungroupedTop*/, int32_t ungroupedBottom)
    {
        return para.rect.top < ungroupedBottom;
    }
    static _ZS_RECT Reach(const CDFParaRecord& para)
    {
        _ZS_RECT rect = para.rect;
        rect.top -= LineAllowance(para);
        return rect;
    }
    static bool ReachesBody(const _ZS_RECT& box, const PageTexts& texts)
    {
        return !texts.bodyBottoms.empty() && box.top < texts.bodyBottoms.begin()->first;
    }
    static bool StandsClear(const CDFParaRecord& line, const Pool& pool)
    {
        return pool.empty() || Reach(line).top >= pool.begin()->first;
    }
    static int32_t PoolKey(const CDFParaRecord& para) { return para.rect.bottom; }
    // A footer often stands one blank line under the body, the body's own paragraph gap: the lines of its lowest
    // band need only stand wholly below the body, and the trim keeps them. They are still only possible lines,
    // which become a footer only where the neighbouring pages match them.
    static constexpr bool EDGE_BAND_NEEDS_NO_ALLOWANCE = true;
};

// Whether two rectangles share some height: lines beside each other on one band.
bool SharesBand(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return a.top < b.bottom && b.top < a.bottom;
}

// Walks the pool from the edge of the page inwards and takes paragraphs until one is rejected: one that
// reaches the ungrouped text, a third tiny line, or one whose box with the side's lines would reach the body.
// Returns the lines taken on the edge band without an allowance.
template <class Side>
std::vector<_ZS_OBJID> SelectSide(typename Side::Pool& pool, CDFParaList& lines, const PageTexts& texts)
{
    std::optional<_ZS_RECT> box = SideBox(lines);
    size_t count = lines.size();
    int tinyCount = 0;
    std::optional<_ZS_RECT> edgeBand; // the rectangle of the walk's first line
    std::vector<_ZS_OBJID> edgeLines;
    for (auto it = pool.begin(); it != pool.end();)
    {
        const CDFParaRecord& para = *it->second;
        if (texts.ungroupedTop && Side::ReachesUngrouped(para, *texts.ungroupedTop, *texts.ungroupedBottom))
            return edgeLines;
        if (IsTiny(para) && tinyCount >= MAX_TINY_LINES)
            return edgeLines;
        if (!edgeBand)
            edgeBand = para.rect;
        const bool onEdgeBand = Side::EDGE_BAND_NEEDS_NO_ALLOWANCE && SharesBand(para.rect, *edgeBand);
        _ZS_RECT candidate = onEdgeBand ? para.rect : Side::Reach(para);
        if (box)
            candidate = Union(candidate, *box);
        if (Side::ReachesBody(candidate, texts))
            return edgeLines;
        if (count >= MAX_SIDE_LINES)
        {
            ++it;
            continue;
        }
        ++count;
        if (IsTiny(para))
            ++tinyCount;
        box = candidate;
        lines.FindOrAdd(para);
        if (onEdgeBand)
            edgeLines.push_back(para.id);
        it = pool.erase(it);
    }
    return edgeLines;
}

bool IsAmong(const std::vector<_ZS_OBJID>& ids, _ZS_OBJID id)
{
    return std::any_of(ids.begin(), ids.end(), [&](const _ZS_OBJID& kept) { return ObjIdEqual(kept, id); });
}

// Drops possible lines from the end of the side while they crowd the paragraphs left in the pool; a dropped
// line with text goes back into the pool. Marked lines and the lines kept stay, and so does every line before
// one.
template <class Side>
void TrimSide(typename Side::Pool& pool, CDFParaList& lines, CDFParaList& paragraphs,
              const std::vector<_ZS_OBJID>& kept)
{
    while (!lines.empty())
    {
        const auto last = std::prev(lines.end());
        if (IsMarkedLine(*last) || IsAmong(kept, last->id) || Side::StandsClear(*last, pool))
            return;
        const auto para = paragraphs.Find(last->id);
        if (last->text.size() > 1 && para != paragraphs.end())
            pool.emplace(Side::PoolKey(*para), &*para);
        const size_t before = lines.size();
        lines.Erase(last);
        if (lines.size() == before) // a line kept unindexed cannot be erased by key
            return;
    }
}
} // namespace

void FindHeaderFooterCandidates(CDFPageRecord& page)
{
    if (page.m_paragraphs.empty())
        return;
    const std::optional<size_t> halfLength = HalfLength(page.m_paragraphs);
    if (!halfLength)
        return;
    PageTexts texts = SortParagraphs(page.m_paragraphs, *halfLength);
    TakeOutOfPool(texts.shortPool, page.m_headerParas);
    TakeOutOfPool(texts.shortPool, page.m_footerParas);

    const std::vector<_ZS_OBJID> headerKept = SelectSide<HeaderSide>(texts.shortPool, page.m_headerParas, texts);
    TrimSide<HeaderSide>(texts.shortPool, page.m_headerParas, page.m_paragraphs, headerKept);

    ByBottom footerPool;
    for (const auto& [top, para] : texts.shortPool)
        footerPool.emplace(para->rect.bottom, para);
    const std::vector<_ZS_OBJID> footerKept = SelectSide<FooterSide>(footerPool, page.m_footerParas, texts);
    TrimSide<FooterSide>(footerPool, page.m_footerParas, page.m_paragraphs, footerKept);
}
