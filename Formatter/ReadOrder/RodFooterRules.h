// The rules that decide whether the bottom band of a page is its running footer: what they weigh of the band, and
// the order in which they take it or refuse it. Part of the header and footer step (RodHeaderFooter.h).
#pragma once

#include "Formatter/ReadOrder/RodStepHelpers.h"

#include <cstdint>
#include <list>
#include <optional>
#include <vector>

// Bands of header and footer: at most this many objects, this high (page units).
inline constexpr size_t ROD_EDGE_MAX_BAND_OBJECTS = 5;
inline constexpr int64_t ROD_EDGE_MAX_BAND_HEIGHT = 700;
// Header and footer areas: at most this many lines, in at most this font (hundredths of a point).
inline constexpr int32_t ROD_EDGE_MAX_LINES = 2;
inline constexpr int32_t ROD_EDGE_MAX_FONT_SIZE = 1799;

inline bool RodIsRuleLine(const VimaPtr& node)
{
    return node->GetType() == VN_LRULELINE;
}

// The letter count of an area, as the page formatter leaves it before reading-order detection.
inline int32_t RodLetterCount(const VimaPtr& area)
{
    return area->m_nodeWord1;
}

// What the footer rules know of one area of the candidate band.
struct RODFooterAreaInfo
{
    int32_t m_lines = 0;
    int32_t m_chars = 0;
    int32_t m_fontSize = 0;
    bool m_classLine = false;
};

// The facts the footer rules weigh.
struct RODFooterBand
{
    std::vector<RODFooterAreaInfo> m_areas;
    size_t m_objects = 0;
    int64_t m_height = 0;
    int64_t m_gapAbove = 0;
    int32_t m_minTop = 0;
    int32_t m_maxLines = 0;
    int64_t m_fontSum = 0;
    int64_t m_charSum = 0;
    int32_t m_firstCellHeight = 0;
};

// A rule line, or an area that is not plain text standing on the page, keeps the band from being a footer; so do
// too many objects.
bool MayBeFooterBand(const RODBand& band);
// What the footer rules weigh of a band whose objects are sorted from left to right, with the band's top and
// height; none when one of its areas has too many lines or too large a font.
std::optional<RODFooterBand> FooterFacts(const std::list<VimaPtr>& nodes, int32_t top, int64_t height,
                                         const VimaPtr& aboveObject);
// Accepts the band as a footer by the first rule that applies. ruledOut tells a band that the letter and line
// counts rule out from one that no rule takes.
bool AcceptsFooter(const RODFooterBand& band, int32_t pageFont, int columnsAbove, const VimaPtr& above, bool& ruledOut);
// A band of single lines in a smallish font that no rule took is marked as a footer candidate.
bool IsFooterCandidateKept(const RODFooterBand& band);
