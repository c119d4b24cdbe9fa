#include "Formatter/ReadOrder/RodLayout.h"
#include "Formatter/ReadOrder/RodTextLine.h"
#include "Torbell/TorbellChars.h"
#include "Vima/Logical/VimaLArea.h"

#include <algorithm>
#include <cmath>

namespace
{

// A first line whose first letter starts this far right of the area's left edge is indented (page units).
constexpr int64_t INDENT = 100;
// A last line that ends within this share of the area's width from its right edge is full.
constexpr double FULL_LINE_SHARE = 0.1;
constexpr uint16_t SPACE = 0x20;

// The character classes of the engine library: upper case starts a sentence, as does a digit; lower case reads on.
bool StartsSentence(uint16_t code)
{
    return torbell::IsUpperCase(code) == 1 || torbell::IsDigit(code) == 1;
}

bool ReadsOn(uint16_t code)
{
    return torbell::IsLowerCase(code) == 1;
}

bool EndsSentence(uint16_t code)
{
    return code == u'.' || code == u'!' || code == u'?';
}

bool LeadsOn(uint16_t code)
{
    return code == u'"' || code == u'(' || code == u'{' || code == u'[' || code == u',' || code == u'-';
}

const IRodTextLine* FirstTextLine(const VimaPtr& area)
{
    for (const VimaPtr& child : area->Children())
        if (child && child->GetType() == VN_LTEXTLINE)
            return RodTextLineOf(child);
    return nullptr;
}

const IRodTextLine* LastTextLine(const VimaPtr& area)
{
    const auto& children = area->Children();
    const auto last = std::find_if(children.rbegin(), children.rend(),
                                   [](const VimaPtr& child) { return child && child->GetType() == VN_LTEXTLINE; });
    return last == children.rend() ? nullptr : RodTextLineOf(*last);
}

// The most frequent font size of the record's area with the most letters (the first of equal counts, above
// floor); none when no area counts.
int32_t DominantFontSize(const RODColumnRecord& record, int32_t floor, int32_t none)
{
    int32_t mostLetters = floor;
    int32_t size = none;
    for (const VimaPtr& node : record.m_nodes)
    {
        const VimaTypedPtr<VimaLArea> area(node);
        if (area && area->m_nodeWord1 > mostLetters)
        {
            mostLetters = area->m_nodeWord1;
            size = area->m_mostAreaFontSize;
        }
    }
    return size;
}

} // namespace

int TextStartKind(const VimaPtr& area)
{
    const IRodTextLine* line = FirstTextLine(area);
    if (!line || line->RodLetters().empty())
        return ROD_TEXT_NONE;
    const _ZS_LETTER& first = line->RodLetters().front();
    if (int64_t{first.left} - area->m_shape.GetBoundingRect().left > INDENT)
        return ROD_TEXT_INDENTED;
    if (StartsSentence(first.code))
        return ROD_TEXT_UPPER;
    return ReadsOn(first.code) ? ROD_TEXT_LOWER : ROD_TEXT_NONE;
}

int TextEndKind(const VimaPtr& area)
{
    const IRodTextLine* line = LastTextLine(area);
    if (!line || line->RodLetters().empty())
        return ROD_TEXT_NONE;
    const auto letters = line->RodLetters();
    size_t last = letters.size() - 1;
    while (letters[last].code == SPACE && last > 0)
        --last;
    const _ZS_LETTER& letter = letters[last];
    if (EndsSentence(letter.code))
        return ROD_TEXT_FULL_STOP;
    if (LeadsOn(letter.code))
        return ROD_TEXT_RUNS_ON;
    const _ZS_RECT box = area->m_shape.GetBoundingRect();
    const double width = std::abs(static_cast<double>(int64_t{box.right} - box.left));
    if (std::abs(static_cast<double>(int64_t{box.right} - letter.right)) < FULL_LINE_SHARE * width)
        return ROD_TEXT_FULL_LINE;
    return ReadsOn(letter.code) ? ROD_TEXT_RUNS_ON : ROD_TEXT_NONE;
}

bool RODLayout::TextFlowAllowsMerge(const RODColumnRecord& upper, const RODColumnRecord& lower)
{
    // Sizes of records without counted areas differ on purpose, so that such records never merge on text grounds.
    const int32_t upperSize = DominantFontSize(upper, -1, 0);
    const int32_t lowerSize = DominantFontSize(lower, -2, 1);
    if (upperSize != lowerSize || upper.m_nodes.empty() || lower.m_nodes.empty())
        return false;
    const int end = TextEndKind(upper.m_nodes.back());
    const int start = TextStartKind(lower.m_nodes.front());
    const bool runsOn = end == ROD_TEXT_RUNS_ON || end == ROD_TEXT_FULL_LINE;
    const bool paragraphStarts = start == ROD_TEXT_INDENTED || start == ROD_TEXT_UPPER;
    const bool continues = start == ROD_TEXT_LOWER || start == ROD_TEXT_UPPER;
    return (paragraphStarts && !runsOn) || (continues && runsOn);
}
