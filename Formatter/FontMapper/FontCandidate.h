// One installed face as a candidate for a group of words, with what measuring it found, and the cache that
// carries well-measured candidates from one group to the next within one mapping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fontmap
{

inline constexpr int CANDIDATE_NAME_CHARS = 32;
// The fit error of a face that could not be measured.
inline constexpr int32_t NOT_MEASURABLE = -99999;
inline constexpr int32_t NO_MEASURE = 99999;

// How far a face's letters reach above and below the line and beside their boxes, at a candidate's height, with
// its cell height, its smallest overhang and the overhang its metrics give.
struct FaceExtents
{
    int32_t up = 0;
    int32_t down = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t cellHeight = 0;
    int32_t minOverhang = 0;
    int32_t overhang = 0;
};

struct FontCandidate : FaceExtents
{
    char name[CANDIDATE_NAME_CHARS] = {};
    uint8_t pitchAndFamily = 0;
    int32_t height = 0; // em height, letter units
    float spacing = 0;  // extra space between letters
    int32_t measuredLetters = 0;
    bool cached = false;        // merged with a cached measurement
    bool regularWeight = false; // measured without bold
    int32_t fitError = NOT_MEASURABLE;
    int32_t heightDeviation = NO_MEASURE;
    int32_t spacingPenalty = NO_MEASURE;
    int32_t firstSearchHeight = 0;

    // Same name (exact), pitch and family, regular-weight flag and height.
    bool SameFace(const FontCandidate& other) const;
    // Lower is better. Products are 64-bit: an unmeasurable face has a base of 99999 and penalties square.
    int64_t Cost() const;
    // Combines this measurement with a cached one of the same face.
    void MergeCached(const FontCandidate& other);
    void SetName(const char* source);
};

class CandidateCache
{
public:
    const FontCandidate* Find(const FontCandidate& candidate) const;
    // Replaces the entry of the same face, or appends.
    void Put(const FontCandidate& candidate);
    void Clear() { m_entries.clear(); }
    size_t Size() const { return m_entries.size(); }

private:
    std::vector<FontCandidate> m_entries;
};

} // namespace fontmap
