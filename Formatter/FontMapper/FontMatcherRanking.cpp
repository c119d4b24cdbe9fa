// Scoring and ranking the measured candidates, refining the best one, and what the driver reads of it.
#include "Formatter/FontMapper/FontMapLog.h"
#include "Formatter/FontMapper/FontMatcher.h"
#include "Formatter/FontMapper/GlyphTables.h"

#include "Torbell/TorbellChars.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <vector>

namespace fontmap
{
namespace
{
constexpr float FIT_ERROR_WEIGHT = 30;
// A space gap shorter than this many space widths joins two words into one line run.
constexpr float JOINING_SPACE = 1.5F;
// The spacing of joined runs counts when more than this percentage of the spaces tested joined words; else that
// of the gaps inside words, of words of more than so many letters.
constexpr int32_t JOINED_PERCENT = 88;
constexpr int32_t INNER_GAPS_FROM_LETTERS = 2;
constexpr uint8_t SPACE_BYTE = 0x20;
// Only a best face measured on more letters than this is cached for later groups.
constexpr int32_t CACHED_LETTERS = 30;
// A height within this part of the expected one (a twentieth) deviates by nothing.
constexpr int32_t HEIGHT_TOLERANCE_PARTS = 20;
constexpr int32_t REFINE_STEP = 10;        // letter units
constexpr int32_t REFINE_MIN_HEIGHT = 140; // only above this height may a larger em win
constexpr int32_t LARGE_HEIGHT = 500;      // above it the best face is taken a tenth smaller
constexpr float LARGE_SHRINK = 0.9F;
constexpr int32_t NARROW_SMALLEST = 120; // "Arial Narrow" between this and the next is set to this
constexpr int32_t NARROW_LARGEST = 140;

constexpr uint8_t PITCH_BITS = 0x03;
constexpr uint8_t FAMILY_BITS = 0x70;
constexpr uint8_t FAMILY_STEP = 0x10;
constexpr int32_t LAST_FAMILY = 5;

int32_t Truncated(double v)
{
    return static_cast<int32_t>(std::trunc(v));
}
} // namespace

struct FontMatcher::Measures
{
    int32_t fitError = NOT_MEASURABLE;
    int32_t measuredLetters = 0;
    int32_t heightDeviation = 0;
    SpacingEstimate spacing;
};

namespace
{
// The sums of the spacing estimate over the word blocks: of the gaps inside words, and of runs of words joined by
// normal spaces.
struct SpacingSums
{
    double innerSum = 0;
    int32_t innerGaps = 0;
    int32_t spaceTests = 0;
    bool runOpen = false;
    const _ZS_LETTER* runFirst = nullptr;
    double runSum = 0;
    double sum = 0;
    int32_t runLetters = 0;
    int32_t runWords = 0;

    // The word, of predicted width p, joins the next one over a space of these glyph widths.
    void Join(const WordBlock& block, float p, const GlyphWidths& firstGlyph, const GlyphWidths& lastGlyph,
              const GlyphWidths& space)
    {
        if (!runOpen)
        {
            runOpen = true;
            runFirst = block.first;
            sum = 0;
        }
        else
        {
            sum += firstGlyph.a;
        }
        sum += p + lastGlyph.c + space.a + space.b + space.c;
        runLetters += block.count + 1;
        runWords += 1;
    }
    // The open run ends with the word: what it measures beyond its prediction counts.
    void CloseRun(const WordBlock& block, float p, const GlyphWidths& firstGlyph)
    {
        const _ZS_LETTER& last = block.first[block.count - 1];
        runLetters += block.count - 1;
        runSum += (last.right - runFirst->left) - (sum + firstGlyph.a + p);
        runWords += 1;
        spaceTests += 1;
        runOpen = false;
    }
    float Spacing() const
    {
        if (JOINED_PERCENT * spaceTests < 100 * runWords && runLetters > 0)
            return static_cast<float>(runSum / runLetters);
        if (innerGaps > 0)
            return static_cast<float>(innerSum / innerGaps);
        return 0;
    }
};
} // namespace

FontMatcher::SpacingEstimate FontMatcher::EstimateSpacing(FontCandidate& candidate)
{
    TableInUse inUse;
    SpacingSums sums;
    for (size_t i = 0; i < m_blocks.size(); ++i)
    {
        const WordBlock& block = m_blocks[i];
        const GlyphTable<GlyphWidths>* table =
            FloatTable(candidate, CopyWeightFlags(m_target.flags, block.flags), inUse);
        if (table == nullptr)
            return {0, NO_MEASURE};
        const float p = PredictedWidth(*table, block);
        const int32_t m = MeasuredWidth(block);
        if (block.count > INNER_GAPS_FROM_LETTERS)
        {
            sums.innerSum += static_cast<float>(m) - p;
            sums.innerGaps += block.count - 1;
        }
        const GlyphWidths& firstGlyph = Glyph(*table, block, 0);
        bool joined = false;
        if (i + 1 < m_blocks.size())
        {
            if (const int32_t gap = JoinableGap(block, m_blocks[i + 1]); gap > 0)
            {
                ++sums.spaceTests;
                const GlyphWidths& space =
                    (*table)[m_letterClasses[static_cast<size_t>(block.offset + block.count - 1)]][SPACE_BYTE];
                const float s = std::max(space.a, 0.0F) + space.b + std::max(space.c, 0.0F);
                joined = static_cast<float>(gap) < std::trunc(JOINING_SPACE * s);
                if (joined)
                    sums.Join(block, p, firstGlyph, Glyph(*table, block, block.count - 1), space);
            }
        }
        if (!joined && sums.runOpen)
            sums.CloseRun(block, p, firstGlyph);
    }
    const float spacing = sums.Spacing();
    const auto m0 = static_cast<float>(candidate.minOverhang);
    if (std::trunc(spacing) >= m0)
        return {spacing, std::abs(Truncated(spacing))};
    const double excess = 2.0 * (m0 - spacing);
    return {m0, Truncated(excess * excess)};
}

FontMatcher::Measures FontMatcher::MeasureCost(FontCandidate& candidate)
{
    Measures measures;
    TableInUse inUse;
    double squares = 0;
    int32_t letters = 0;
    for (const auto& block : m_blocks)
    {
        const GlyphTable<GlyphWidths>* table = FloatTable(candidate, WordFlags(candidate, block.flags), inUse);
        if (table == nullptr)
            return measures;
        const double e = (PredictedWidth(*table, block) - static_cast<float>(MeasuredWidth(block))) * FIT_ERROR_WEIGHT;
        squares += e * e / block.count;
        letters += block.count;
    }
    if (letters == 0)
        FONTMAP_DIVIDE_BY_ZERO();
    else
        measures.fitError = Truncated(std::sqrt(squares / letters));
    measures.measuredLetters = letters;
    const int32_t expected = m_target.h + m_target.third;
    const int32_t d = std::abs(candidate.height - expected) - expected / HEIGHT_TOLERANCE_PARTS;
    measures.heightDeviation = d > 0 ? d : 0;
    measures.spacing = EstimateSpacing(candidate);
    return measures;
}

namespace
{
void TakeMeasures(FontCandidate& candidate, const auto& measures)
{
    candidate.fitError = measures.fitError;
    candidate.measuredLetters = measures.measuredLetters;
    candidate.heightDeviation = measures.heightDeviation;
    candidate.spacing = measures.spacing.spacing;
    candidate.spacingPenalty = measures.spacing.penalty;
}
} // namespace

void FontMatcher::ComputeCost(FontCandidate& candidate)
{
    TakeMeasures(candidate, MeasureCost(candidate));
    if (candidate.height != candidate.firstSearchHeight)
    {
        // The letter-width search may have moved away from the word-width height; keep whichever fits better.
        FontCandidate atFirst = candidate;
        atFirst.height = candidate.firstSearchHeight;
        TakeMeasures(atFirst, MeasureCost(atFirst));
        if (atFirst.Cost() <= candidate.Cost())
            candidate = atFirst;
    }
    if (m_cache != nullptr)
        if (const FontCandidate* cached = m_cache->Find(candidate))
            candidate.MergeCached(*cached);
}

// Heights are searched in whole points. Each measurable face first moves to the half point that fits it best and
// the faces are ranked there: a face set at a half-point size, weighed a half point off it, would lose to a wider
// face that happens to fit the neighbouring whole point.
void FontMatcher::SortCandidates()
{
    const std::vector<FontCandidate> searched = m_candidates;
    for (auto& candidate : m_candidates)
        if (candidate.fitError >= 0)
        {
            m_dc->ClearScaleCache();
            RefineHeight(candidate);
        }
    std::vector<size_t> order(m_candidates.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_candidates[a].Cost() < m_candidates[b].Cost(); });
    std::vector<FontCandidate> ranked;
    ranked.reserve(order.size());
    for (const size_t i : order)
        ranked.push_back(m_candidates[i]);
    m_candidates = std::move(ranked);
    FinishBest(searched[order.front()]);
    if (m_cache != nullptr && m_candidates.front().measuredLetters > CACHED_LETTERS)
        m_cache->Put(m_candidates.front());
}

FontCandidate FontMatcher::CopyAt(const FontCandidate& candidate, int32_t height)
{
    FontCandidate copy = candidate;
    copy.height = height;
    copy.firstSearchHeight = height;
    CompareWordWidths(copy);
    if (HasManyLetterBoxes())
        CompareLetterWidths(copy, LetterBoxWidths());
    ComputeCost(copy);
    return copy;
}

// A half point up or down wins when the words fit it better than the searched height and the other side; up only
// above seven points.
void FontMatcher::RefineHeight(FontCandidate& candidate)
{
    const int32_t h = candidate.height;
    const FontCandidate larger = CopyAt(candidate, h + REFINE_STEP);
    const FontCandidate smaller = CopyAt(candidate, h - REFINE_STEP);
    const int32_t e = candidate.fitError;
    if (larger.fitError < e && larger.fitError < smaller.fitError && h > REFINE_MIN_HEIGHT)
        candidate = larger;
    if (smaller.fitError < larger.fitError && smaller.fitError < e)
        candidate = smaller;
}

// "Arial Narrow" just above six points is set to six; a best face above 25 points is taken a tenth smaller, from
// the height its search found.
void FontMatcher::FinishBest(const FontCandidate& searched)
{
    FontCandidate& best = m_candidates.front();
    if (std::string_view(best.name) == "Arial Narrow" && best.height > NARROW_SMALLEST && best.height <= NARROW_LARGEST)
        best.height = NARROW_SMALLEST;
    if (best.height <= LARGE_HEIGHT)
        return;
    const int32_t h = searched.height;
    best =
        CopyAt(searched, h <= LARGE_HEIGHT ? Truncated(LARGE_SHRINK * static_cast<float>(h))
                                           : WholePoints(Truncated(LARGE_SHRINK * static_cast<float>(h - LARGE_HEIGHT) +
                                                                   static_cast<float>(LARGE_HEIGHT))));
}

void FontMatcher::MeasureAll()
{
    for (auto& candidate : m_candidates)
    {
        m_dc->ClearScaleCache();
        if (Measure(candidate))
            ComputeCost(candidate);
        else
            candidate.fitError = NOT_MEASURABLE;
    }
}

bool FontMatcher::Match()
{
    if (!Classify())
        return false;
    if (EnumInstalledFonts())
    {
        MeasureAll();
        SortCandidates();
    }
    return true;
}

bool FontMatcher::MatchGivenFace(const FontAttrRecord& attr)
{
    if (!Classify())
        return false;
    m_candidates.clear();
    FontCandidate candidate;
    candidate.regularWeight = true;
    candidate.height = ((m_target.h + m_target.third) * 9) / 10;
    candidate.firstSearchHeight = candidate.height;
    const std::u16string wide(attr.faceName.data());
    candidate.SetName(torbell::WideToAnsi(wide).c_str());
    uint8_t pitchAndFamily = 0;
    if (attr.family >= 1 && attr.family <= LAST_FAMILY)
        pitchAndFamily = static_cast<uint8_t>(attr.family * FAMILY_STEP);
    if (attr.pitch == 1 || attr.pitch == 2)
        pitchAndFamily |= static_cast<uint8_t>(attr.pitch);
    candidate.pitchAndFamily = pitchAndFamily;
    m_candidates.push_back(candidate);
    MeasureAll();
    return true;
}

bool FontMatcher::BestFaceAttr(FontAttrRecord& out) const
{
    out = {};
    if (m_candidates.empty() || m_candidates.front().fitError < 0)
        return false;
    const FontCandidate& best = m_candidates.front();
    const std::u16string wide = torbell::AnsiToWide(best.name);
    std::copy_n(wide.begin(), std::min<size_t>(wide.size(), FACE_NAME_CHARS - 1), out.faceName.begin());
    const uint8_t family = best.pitchAndFamily & FAMILY_BITS;
    out.family = (family >= FAMILY_STEP && family <= LAST_FAMILY * FAMILY_STEP) ? family / FAMILY_STEP : 0;
    const uint8_t pitch = best.pitchAndFamily & PITCH_BITS;
    out.pitch = (pitch == 1 || pitch == 2) ? pitch : 0;
    return true;
}

void FontMatcher::ApplyBestFace(RangeFormat& format) const
{
    if (m_candidates.empty() || m_candidates.front().fitError < 0)
        return;
    const FontCandidate& best = m_candidates.front();
    format.format.fontSize = 5 * best.height;
    // The step at or below the measured spacing, so that the group's text is set no wider than the page's.
    format.format.charSpacing =
        SPACING_STEP * static_cast<int32_t>(std::floor((best.spacing + SPACING_MEASURE_SLACK) / SPACING_STEP));
    format.format.set |= L_CF_FONTSIZE | L_CF_CHARSPACING;
    format.extents = {best.up, best.down, best.left, best.right, best.cellHeight};
}

} // namespace fontmap
