#include "Formatter/ReadOrder/RodFooterRules.h"

#include "Formatter/ReadOrder/RodTextLine.h"
#include "Torbell/TorbellChars.h"
#include "Vima/Logical/VimaLArea.h"

#include <algorithm>

namespace
{

// A footer holds at most this many letters.
constexpr int32_t MAX_FOOTER_LETTERS = 160;
// A footer of few letters in a small font, hundredths of a point.
constexpr int32_t SHORT_FOOTER_LETTERS = 20;
constexpr int32_t SHORT_FOOTER_MAX_FONT = 1300;
constexpr int32_t SMALL_FONT = 1200;
// A lone footer stands apart when the gap above it is more than this many times its height.
constexpr int64_t LONE_FOOTER_GAP_TO_HEIGHT = 4;
// A lone footer under a single column stands apart when the gap above it is more than this many times its line.
constexpr int64_t FOOTER_GAP_TO_CELL_HEIGHT = 2;
// A footer of this many areas side by side under a single column.
constexpr size_t MIN_FOOTER_ROW = 2;
constexpr size_t MAX_FOOTER_ROW = 3;
// A rejected one-line candidate below this font is marked.
constexpr int32_t MARKED_CANDIDATE_MAX_FONT = 1600;

// A line of digits, all but at most one of its letters: a page number.
bool IsNumberLine(const VimaPtr& area)
{
    if (area->Children().size() != 1)
        return false;
    const VimaPtr& child = area->Children().front();
    if (!child || child->GetType() != VN_LTEXTLINE)
        return true;
    const IRodTextLine* line = RodTextLineOf(child);
    if (!line)
        return true;
    const auto letters = line->RodLetters();
    const auto digits = std::count_if(letters.begin(), letters.end(),
                                      [](const _ZS_LETTER& letter) { return torbell::IsDigit(letter.code) == 1; });
    return digits + 1 >= static_cast<std::ptrdiff_t>(letters.size());
}

int32_t FirstCellHeight(const VimaPtr& first)
{
    if (first->GetType() != VN_LAREA || first->Children().empty())
        return 0;
    const IRodTextLine* line = RodTextLineOf(first->Children().front());
    return line ? line->RodCellHeight() : 0;
}

} // namespace

bool AcceptsFooter(const RODFooterBand& band, int32_t pageFont, int columnsAbove, const VimaPtr& above, bool& ruledOut)
{
    const size_t k = band.m_areas.size();
    ruledOut = true;
    if (band.m_charSum > MAX_FOOTER_LETTERS || k == 0 || (k > 1 && band.m_maxLines > 1))
        return false;
    ruledOut = false;
    if (std::any_of(band.m_areas.begin(), band.m_areas.end(), [](const auto& info) { return info.m_classLine; }))
        return true;
    const RODFooterAreaInfo& first = band.m_areas.front();
    if (k == 1 && band.m_gapAbove > LONE_FOOTER_GAP_TO_HEIGHT * band.m_height &&
        (first.m_fontSize <= pageFont || first.m_fontSize <= SMALL_FONT))
        return true;
    if (first.m_chars < SHORT_FOOTER_LETTERS && first.m_fontSize <= SHORT_FOOTER_MAX_FONT)
        return true;
    const int64_t average = band.m_fontSum / static_cast<int64_t>(band.m_objects);
    const bool small = average <= pageFont;
    const bool ruleAbove = above && RodIsRuleLine(above);
    if (ruleAbove && small)
        return true;
    if (!ruleAbove && small && k == 1 && columnsAbove > 1)
        return true;
    const VimaTypedPtr<VimaLArea> aboveArea(above);
    if (aboveArea && aboveArea->Children().size() > 2 && small && k == 1 && columnsAbove == 1 &&
        average < aboveArea->m_mostAreaFontSize)
        return true;
    if (small && columnsAbove == 1 && k >= MIN_FOOTER_ROW && k <= MAX_FOOTER_ROW)
        return true;
    // A whole average is within half a hundredth above the font of the area above only when it is no larger.
    if (aboveArea && small && average <= aboveArea->m_mostAreaFontSize && k == 1 && columnsAbove == 1 &&
        band.m_firstCellHeight != 0 &&
        int64_t{band.m_minTop} - RodBox(above).bottom > FOOTER_GAP_TO_CELL_HEIGHT * band.m_firstCellHeight)
        return true;
    return false;
}

bool MayBeFooterBand(const RODBand& band)
{
    for (const VimaPtr& node : band.m_nodes)
    {
        if (RodIsRuleLine(node))
            return false;
        if (const VimaTypedPtr<VimaLArea> area(node);
            area && (area->m_Type != L_AREA_TEXT || area->m_frameState != AREA_ON_PAGE))
            return false;
    }
    return !band.m_nodes.empty() && band.m_nodes.size() <= ROD_EDGE_MAX_BAND_OBJECTS;
}

std::optional<RODFooterBand> FooterFacts(const std::list<VimaPtr>& nodes, int32_t top, int64_t height,
                                         const VimaPtr& aboveObject)
{
    RODFooterBand facts;
    facts.m_objects = nodes.size();
    facts.m_height = height;
    facts.m_minTop = top;
    facts.m_gapAbove = aboveObject ? int64_t{RodBox(nodes.front()).top} - RodBox(aboveObject).bottom : 0;
    for (const VimaPtr& node : nodes)
    {
        const VimaTypedPtr<VimaLArea> area(node);
        if (!area)
            continue;
        RODFooterAreaInfo info{RodTextLineCount(node), RodLetterCount(node), area->m_mostAreaFontSize,
                               IsNumberLine(node)};
        if (info.m_lines > ROD_EDGE_MAX_LINES || info.m_fontSize > ROD_EDGE_MAX_FONT_SIZE)
            return std::nullopt;
        facts.m_maxLines = std::max(facts.m_maxLines, info.m_lines);
        facts.m_fontSum += info.m_fontSize;
        facts.m_charSum += info.m_chars;
        facts.m_areas.push_back(info);
    }
    facts.m_firstCellHeight = FirstCellHeight(nodes.front());
    return facts;
}

bool IsFooterCandidateKept(const RODFooterBand& band)
{
    return band.m_fontSum / static_cast<int64_t>(band.m_objects) < MARKED_CANDIDATE_MAX_FONT && band.m_maxLines == 1;
}
