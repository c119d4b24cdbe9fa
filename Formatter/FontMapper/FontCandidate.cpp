/*
 * Ranks measured faces by a single cost and keeps earlier measurements so that later ones can be
 * combined with them. SameFace is the identity that the cache searches by, and MergeCached folds a
 * cached measurement into a candidate and sets the flag that Cost rewards. Names must stay
 * null-terminated, because both the comparison and the penalties read them as C strings.
 */
#include "Formatter/FontMapper/FontCandidate.h"

#include "Formatter/FontMapper/FontMapLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace fontmap
{
namespace
{
// Below this height (letter units) the narrow face is preferred a little.
constexpr int32_t NARROW_BONUS_HEIGHT = 141;
constexpr int64_t NARROW_BONUS = 60;
constexpr int64_t REGULAR_WEIGHT_PENALTY = 80;
constexpr int64_t TAHOMA_PENALTY = 20;

// Faces whose shapes fit many words by accident: their spacing penalty counts squared.
int64_t FacePenalty(const FontCandidate& candidate, int64_t a)
{
    const std::string_view name(candidate.name);
    if (name == "Tahoma")
        return a * a + TAHOMA_PENALTY;
    if (name == "Verdana" || name == "Bookman Old Style" || name == "Garamond")
        return a * a;
    // Can lower the total: at height 140 with no spacing penalty the result is -60, at height 141
    // it is 0.
    if (name == "Arial Narrow")
        return a * a - (candidate.height < NARROW_BONUS_HEIGHT ? NARROW_BONUS : 0);
    return 0;
}
} // namespace

bool FontCandidate::SameFace(const FontCandidate& other) const
{
    return height == other.height && pitchAndFamily == other.pitchAndFamily && regularWeight == other.regularWeight &&
           std::strcmp(name, other.name) == 0;
}

int64_t FontCandidate::Cost() const
{
    const int64_t a = spacingPenalty;
    const int64_t b = heightDeviation;
    // NOT_MEASURABLE is a large negative number and would win as the lowest cost, so a large
    // positive one stands in for it.
    const int64_t base = fitError == NOT_MEASURABLE ? NO_MEASURE : fitError;
    int64_t cost = base + a + 3 * b;
    if (regularWeight)
        cost += REGULAR_WEIGHT_PENALTY;
    if (cached)
        cost = cost * 9 / 10;
    // Added after the cached discount, so it is never reduced. Fit error 10, spacing penalty 5 and
    // height deviation 2 give 21; regular weight makes 101, cached 90, and Tahoma adds 25 + 20 for
    // 135.
    return cost + FacePenalty(*this, a);
}

void FontCandidate::MergeCached(const FontCandidate& other)
{
    const int64_t n1 = measuredLetters;
    const int64_t n2 = other.measuredLetters;
    const int64_t n = n1 + n2;
    if (n == 0)
    {
        FONTMAP_DIVIDE_BY_ZERO();
        return;
    }
    const int64_t f1 = fitError;
    const int64_t f2 = other.fitError;
    const auto root = static_cast<int64_t>(std::sqrt(static_cast<double>(f1 * f1 * n1 + f2 * f2 * n2)));
    fitError = static_cast<int32_t>(root / n);
    // Mean weighted by letters: deviation 4 over 30 letters and 8 over 10 give 200 / 40 = 5.
    heightDeviation = static_cast<int32_t>((heightDeviation * n1 + other.heightDeviation * n2) / n);
    measuredLetters = static_cast<int32_t>(n);
    cached = true;
    // The extents widen to cover both measurements; overhang, spacing and spacingPenalty keep this
    // candidate's values.
    up = std::max(up, other.up);
    down = std::max(down, other.down);
    left = std::max(left, other.left);
    right = std::max(right, other.right);
    cellHeight = std::max(cellHeight, other.cellHeight);
    minOverhang = std::min(minOverhang, other.minOverhang);
}

void FontCandidate::SetName(const char* source)
{
    // Clearing all 32 bytes and copying at most 31 keeps the last one zero, so a longer name is
    // cut but still terminated.
    std::memset(name, 0, sizeof name);
    std::strncpy(name, source, CANDIDATE_NAME_CHARS - 1);
}

const FontCandidate* CandidateCache::Find(const FontCandidate& candidate) const
{
    // The result points into the vector, so a Put that appends, or a Clear, can invalidate it.
    for (const auto& entry : m_entries)
        if (entry.SameFace(candidate))
            return &entry;
    return nullptr;
}

void CandidateCache::Put(const FontCandidate& candidate)
{
    for (auto& entry : m_entries)
        if (entry.SameFace(candidate))
        {
            entry = candidate;
            return;
        }
    m_entries.push_back(candidate);
}

} // namespace fontmap
