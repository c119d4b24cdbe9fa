// Matching group by group: the words of each group's ranges go to one matcher, and the best face gives the
// ranges their size, spacing and logical font. One-letter ranges inside a word of another font are matched again
// with the face of that word.
#include "Formatter/FontMapper/FontMapLog.h"
#include "Formatter/FontMapper/FontMapperState.h"
#include "Formatter/FontMapper/FontMatcher.h"
#include "Formatter/FontMapper/PhysicalFonts.h"

#include <algorithm>

namespace fontmap
{
namespace
{
uint32_t BlockFlags(const PhysFontRecord& font)
{
    return (IsBold(font) ? BLOCK_BOLD : 0) | (font.underline == 1 ? BLOCK_UNDERLINE : 0) |
           (IsItalic(font) ? BLOCK_ITALIC : 0);
}

bool SameRect(const _ZS_LETTER& a, const _ZS_LETTER& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Up to this many letters a word is left out only when it is all punctuation.
constexpr int32_t FEW_LETTERS = 3;

bool HasSharedBoxes(const _ZS_LETTER* first, int32_t count)
{
    for (int32_t j = 1; j < count; ++j)
        if (SameRect(first[j - 1], first[j]))
            return true;
    return false;
}
} // namespace

void MapState::MatchGroups()
{
    m_dc.emplace();
    for (const auto& [first, last] : m_groups)
        MatchGroup(first, last);
}

// A group is matched by the target of its first range that has height data; a group without one stays unmatched.
void MapState::MatchGroup(size_t first, size_t last)
{
    size_t targetRange = first;
    while (targetRange <= last && !HasHeightData(static_cast<int32_t>(targetRange)))
        ++targetRange;
    if (targetRange > last)
    {
        for (size_t r = first; r <= last; ++r)
            std::fill(m_letterRange.begin() + m_ranges[r].low, m_letterRange.begin() + m_ranges[r].high, UNMATCHED);
        return;
    }
    FontMatcher matcher(MakeTarget(*m_rangeFonts[targetRange]), &m_names, &m_cache);
    matcher.SetDisplayContext(&*m_dc);
    for (size_t r = first; r <= last; ++r)
        AddWords(matcher, static_cast<int32_t>(r));
    FontAttrRecord attr;
    if (!matcher.Match() || !matcher.BestFaceAttr(attr))
    {
        FailGroup(first, last);
        FindOwnSpacing(matcher, first, last);
    }
    else
        ApplyGroupFace(matcher, attr, first, last);
    matcher.Clear();
}

// Ranges of a group without a face keep spacing segments of their own.
void MapState::FindOwnSpacing(FontMatcher& matcher, size_t first, size_t last)
{
    for (size_t r = first; r <= last; ++r)
    {
        m_formatSegments[r] = std::make_shared<SegmentList>();
        matcher.FindSpacingSegments(m_formats[r], *m_formatSegments[r], m_ranges[r].low, m_ranges[r].high, m_letters);
    }
}

// The best face sets the format and the letters' face of every range of the group but its scripts; the ranges
// share the spacing segments found over the first.
void MapState::ApplyGroupFace(FontMatcher& matcher, const FontAttrRecord& attr, size_t first, size_t last)
{
    const int32_t face = CollectFace(attr);
    SharedSegments shared;
    for (size_t r = first; r <= last; ++r)
    {
        if (!IsScript(static_cast<int32_t>(r)))
        {
            matcher.ApplyBestFace(m_formats[r]);
            std::fill(m_letterFont.begin() + m_ranges[r].low, m_letterFont.begin() + m_ranges[r].high, face);
        }
        if (r == first)
        {
            shared = std::make_shared<SegmentList>();
            matcher.FindSpacingSegments(m_formats[r], *shared, m_ranges[r].low, m_ranges[r].high, m_letters);
        }
        m_formatSegments[r] = shared;
    }
}

void MapState::FailGroup(size_t first, size_t last)
{
    for (size_t r = first; r <= last; ++r)
    {
        if (IsScript(static_cast<int32_t>(r)))
            continue;
        for (int32_t k = m_ranges[r].low; k < m_ranges[r].high; ++k)
            if (m_letterRange[k] >= 0)
                m_letterRange[k] = UNMATCHED;
    }
}

int32_t MapState::CollectFace(const FontAttrRecord& attr)
{
    const auto found = std::find(m_faces.begin(), m_faces.end(), attr);
    if (found != m_faces.end())
        return static_cast<int32_t>(found - m_faces.begin());
    m_faces.push_back(attr);
    return static_cast<int32_t>(m_faces.size() - 1);
}

// Cuts a range into words and hands the measurable ones to the matcher. Words of mostly punctuation, trailing
// letters that share their box with the next letter, and a lone letter at a word's start in another font than
// the rest of the word are left out.
void MapState::AddWords(FontMatcher& matcher, int32_t r)
{
    const auto [low, high] = m_ranges[r];
    if (!HasHeightData(r))
    {
        std::fill(m_letterRange.begin() + low, m_letterRange.begin() + high, UNMATCHED);
        return;
    }
    if (IsScript(r))
        return;
    const uint32_t flags = BlockFlags(*m_rangeFonts[r]);
    int32_t wordStart = low;
    for (int32_t p = low; p < high; ++p)
    {
        if (!(p == high - 1 || IsSpace(p) || EndsWord(p)))
            continue;
        const bool separator = IsSpace(p) || Letter(p).code == TAB_CODE;
        const bool holdsP = !separator && Letter(p).right != 0;
        const int32_t m = (holdsP ? p + 1 : p) - wordStart;
        const int32_t wordLow = wordStart;
        wordStart = wordLow + m + (separator ? 1 : 0);
        if (IsMostlyPunctuation(wordLow, m))
        {
            std::fill(m_letterRange.begin() + wordLow, m_letterRange.begin() + wordLow + m, UNMATCHED);
            continue;
        }
        const int32_t count = IsSpace(p) ? m : WithoutSharedTail(wordLow, m);
        if (high - low == 1 && count == 1 && IsLoneLetterOfOtherFont(r, wordLow))
        {
            m_letterRange[wordLow] = CANCELLED;
            continue;
        }
        matcher.AddBlock(&m_letters[wordLow], count, flags, HasSharedBoxes(&m_letters[wordLow], count));
    }
}

// A word of more than a few letters, more than half of them punctuation, or a word of punctuation alone.
bool MapState::IsMostlyPunctuation(int32_t low, int32_t count) const
{
    int32_t punct = 0;
    for (int32_t k = low; k < low + count; ++k)
        punct += IsPunct(k) ? 1 : 0;
    return (count < 2 * punct && count > FEW_LETTERS) || count == punct;
}

// The word's letters less those at its end that share their box with the letter after the word; those are left
// unmatched.
int32_t MapState::WithoutSharedTail(int32_t low, int32_t count)
{
    const int32_t after = low + count;
    if (after < m_n)
        while (count > 0 && SameRect(Letter(low + count - 1), Letter(after)))
            m_letterRange[low + --count] = UNMATCHED;
    return count;
}

// A one-letter range that opens a word whose next letter with a font has another one, not a script (and of the
// same style beside a drop cap), is cancelled: it is matched later with that letter's face.
bool MapState::IsLoneLetterOfOtherFont(int32_t r, int32_t letter) const
{
    if (letter != 0 && !IsSpace(letter - 1))
        return false;
    int32_t neighbour = letter + 1;
    while (neighbour < m_n && !IsSpace(neighbour) && Letter(neighbour).font == 0)
        ++neighbour;
    if (neighbour >= m_n || IsSpace(neighbour))
        return false;
    const PhysFontRecord* other = FontOf(Letter(neighbour).font);
    const bool dropCap = m_formats[r].format.subSuperScript == L_SU_DROPCAP;
    return other != nullptr && PFontsDiffer(m_page, Letter(letter).font, Letter(neighbour).font) &&
           other->subSuperScript == L_SU_NONE && (!dropCap || other->style == m_rangeFonts[r]->style);
}

void MapState::MatchCancelledLetters()
{
    FONTMAP_LOG("Match Canceled Characters ");
    for (int32_t r = 0; r < static_cast<int32_t>(m_ranges.size()); ++r)
    {
        if (IsScript(r))
            continue;
        const auto [low, high] = m_ranges[r];
        for (int32_t k = low; k < high;)
        {
            if (m_letterRange[k] != CANCELLED)
            {
                ++k;
                continue;
            }
            int32_t end = k + 1;
            while (end < high && m_letterRange[end] == CANCELLED && !EndsWord(end))
                ++end;
            MatchCancelledRun(r, k, end);
            k = end;
        }
    }
}

// A cancelled run open on exactly one side takes the face of the letter on its closed side.
void MapState::MatchCancelledRun(int32_t r, int32_t low, int32_t high)
{
    const bool openLeft = low == 0 || IsSpace(low - 1);
    const bool openRight = high == m_n || IsSpace(high);
    if (openLeft == openRight)
        return;
    const int32_t neighbour = openLeft ? high : low - 1;
    if (m_letterRange[neighbour] == r)
        return TakeNeighbourFace(r, low, high, neighbour);
    if (m_letterRange[neighbour] < 0)
        return;
    FONTMAP_LOG("Lfont change ");
    if (MatchRunWithFace(r, low, high, neighbour))
        TakeNeighbourFace(r, low, high, neighbour);
    else
        std::fill(m_letterRange.begin() + low, m_letterRange.begin() + high, UNMATCHED);
}

void MapState::TakeNeighbourFace(int32_t r, int32_t low, int32_t high, int32_t neighbour)
{
    for (int32_t k = low; k < high; ++k)
    {
        m_letterFont[k] = m_letterFont[neighbour];
        m_letterRange[k] = r;
    }
}

// The run is measured with the neighbour's face, as its own range's font with the neighbour's width, slant and
// style (a drop cap keeps its own); a fit gives the range a new format and spacing.
bool MapState::MatchRunWithFace(int32_t r, int32_t low, int32_t high, int32_t neighbour)
{
    const int32_t face = m_letterFont[neighbour];
    const PhysFontRecord* other = FontOf(Letter(neighbour).font);
    PhysFontRecord copy = *m_rangeFonts[r];
    const bool dropCap = m_formats[r].format.subSuperScript == L_SU_DROPCAP;
    if (!dropCap && other != nullptr)
    {
        copy.width = other->width;
        copy.slant = other->slant;
        copy.style = other->style;
    }
    FontMatcher matcher(MakeTarget(copy), &m_names, &m_cache);
    matcher.SetDisplayContext(&*m_dc);
    matcher.AddBlock(&m_letters[low], high - low, BlockFlags(copy), true);
    FontAttrRecord attr;
    const bool fits = face >= 0 && matcher.MatchGivenFace(m_faces[face]) && matcher.BestFaceAttr(attr);
    if (fits)
    {
        RangeFormat format;
        format.format.set = L_CF_FONTSTYLE;
        format.format.fontStyle = (IsBold(copy) ? L_FS_BOLD : 0) | (IsItalic(copy) ? L_FS_ITALIC : 0);
        FillFromPFont(format, copy);
        matcher.ApplyBestFace(format);
        m_formats[r] = format;
        m_formatSegments[r] = std::make_shared<SegmentList>();
        matcher.FindSpacingSegments(m_formats[r], *m_formatSegments[r], low, high, m_letters);
    }
    matcher.Clear();
    return fits;
}

} // namespace fontmap
