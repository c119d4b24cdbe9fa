// Regular strokes by face and size. A stroke on a scan is the type's own, which grows with the size, and the
// widening of blur and threshold, which does not: so a large bold heading shows a smaller share of stroke over its
// height than bold body text, and small print a larger one than the body.
#include "Weights.h"

#include "Statistics.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <optional>
#include <utility>

namespace quib
{
namespace
{

constexpr double REGULAR_STROKE_PER_LOW = 0.2;   // stroke over x-height of a regular text face, for want of a body
constexpr double REGULAR_STROKE_PER_HIGH = 0.14; // and over capital height
// Times the regular stroke for its face and size that makes a word bold: between regular (1) and the lightest
// usual bold (about 1.3, that of some sans faces), as a ratio. Regular words measure up to about 1.15 on our scans.
constexpr double BOLD_OVER_REGULAR = 1.2;
// The scan's widening is at most this part of the body's stroke, as a ratio: beyond it a fit over few sizes is
// taken for noise.
constexpr double MAX_WIDENING_SHARE = 0.5;
constexpr size_t MIN_BODY_WORDS = 20;     // well measured words that make the body of a page or a face
constexpr size_t MIN_SIZE_WORDS = 8;      // and that make a body of one size
constexpr int WELL_MEASURED_LETTERS = 3;  // letters with stems; fewer make a short word, measured poorly
constexpr double SAME_SIZE_STEP = 0.12;   // sizes closer than this part are one size
constexpr double MAX_LOW_OVER_HIGH = 0.9; // an x-height letter is shorter than this part of the capitals

bool Near(double a, double b, double step)
{
    return a > 0 && b > 0 && std::abs(a - b) <= step * std::max(a, b);
}

// A body is measured on words of letters: a number's curves and diagonals cross its rows wider than stems.
bool IsMeasured(const RecWord& word)
{
    const WordLook& look = word.look;
    return look.stemLetters >= WELL_MEASURED_LETTERS && look.stroke > 0 && !look.dropCapital &&
           std::ranges::any_of(word.letters, [](const RecLetter& l)
                               { return l.code.size() == 1 && std::iswalpha(static_cast<wint_t>(l.code[0])) != 0; });
}

// The middle of the ratios, each counted once for every letter of its word; none of too few words.
std::optional<double> BodyMedian(std::vector<std::pair<double, size_t>> ratios, size_t least)
{
    if (ratios.size() < least)
        return std::nullopt;
    return WeightedMedian(std::move(ratios));
}

// The regular stroke of a body carried to another x-height: the scan's widening (pixels) keeps its width, the
// type's own stroke grows with the size.
RegularStroke CarriedTo(const RegularStroke& body, double size, double widening)
{
    if (body.size <= 0 || size <= 0)
        return body;
    const double share = std::clamp(widening / (body.perLow * body.size), 0.0, MAX_WIDENING_SHARE);
    const double scale = 1 - share * (1 - body.size / size);
    return {body.perLow * scale, body.perHigh * scale, size};
}

// What a body of words shows of its regular stroke, each word counted once for every letter: a ratio that too few
// of its words show is none.
struct BodyMeasure
{
    std::optional<double> perLow;
    std::optional<double> perHigh;
    double size = 0;

    // The stroke, with what the body does not show taken from the wider body it lies in, carried to its size.
    RegularStroke Within(const RegularStroke& wider, double widening = 0) const
    {
        const RegularStroke carried = CarriedTo(wider, size, widening);
        return {perLow.value_or(carried.perLow), perHigh.value_or(carried.perHigh), size};
    }
};

std::optional<BodyMeasure> BodyOf(const std::vector<const WeighedWord*>& words, size_t least = MIN_BODY_WORDS)
{
    if (words.size() < least)
        return std::nullopt;
    std::vector<std::pair<double, size_t>> perLow;
    std::vector<std::pair<double, size_t>> perHigh;
    std::vector<std::pair<double, size_t>> sizes;
    for (const WeighedWord* w : words)
    {
        const WordLook& look = w->word->look;
        const size_t letters = w->word->letters.size();
        if (look.lowCount > 0 && look.lowSize > 0)
            perLow.emplace_back(look.stroke / look.lowSize, letters);
        if (look.highCount > 0 && look.highSize > 0)
            perHigh.emplace_back(look.stroke / look.highSize, letters);
        if (w->size > 0)
            sizes.emplace_back(w->size, letters);
    }
    return BodyMeasure{BodyMedian(std::move(perLow), least), BodyMedian(std::move(perHigh), least),
                       WeightedMedian(std::move(sizes)).value_or(0)};
}

// A size's own body is regular where the ratios it shows are not bold against those of the face.
bool IsRegular(const BodyMeasure& own, const RegularStroke& face)
{
    if (own.perLow)
        return *own.perLow <= BOLD_OVER_REGULAR * face.perLow;
    return own.perHigh && *own.perHigh <= BOLD_OVER_REGULAR * face.perHigh;
}

// The scan's widening, in pixels: where regular text of one face stands in several sizes, the part of its stroke
// that does not grow with the size, by a fit of stroke on x-height weighted by the words of each size; 0 where
// the page shows one size only.
double Widening(const std::vector<std::pair<RegularStroke, size_t>>& sizes)
{
    double words = 0;
    double meanSize = 0;
    double meanStroke = 0;
    for (const auto& [own, count] : sizes)
    {
        words += static_cast<double>(count);
        meanSize += own.size * static_cast<double>(count);
        meanStroke += own.perLow * own.size * static_cast<double>(count);
    }
    if (sizes.size() < 2 || words <= 0)
        return 0;
    meanSize /= words;
    meanStroke /= words;
    double spread = 0;
    double together = 0;
    for (const auto& [own, count] : sizes)
    {
        spread += static_cast<double>(count) * (own.size - meanSize) * (own.size - meanSize);
        together += static_cast<double>(count) * (own.size - meanSize) * (own.perLow * own.size - meanStroke);
    }
    return spread > 0 ? std::max(0.0, meanStroke - together / spread * meanSize) : 0;
}

// The word's stroke over the regular one, by the height it shows; none where it shows no height.
std::optional<double> StrokeOverRegular(const RecWord& word, const RegularStroke& regular, int lineXHeight)
{
    const WordLook& look = word.look;
    if (look.stroke <= 0)
        return std::nullopt;
    if (!HeightsAgree(word) && lineXHeight > 0)
        return look.stroke / lineXHeight / regular.perLow;
    if (look.lowCount > 0 && look.lowSize > 0)
        return look.stroke / look.lowSize / regular.perLow;
    if (look.highCount > 0 && look.highSize > 0)
        return look.stroke / look.highSize / regular.perHigh;
    return std::nullopt;
}

// The runs of the words in order of size whose sizes are one size with the run's first.
std::vector<std::vector<const WeighedWord*>> SizeRuns(std::vector<const WeighedWord*> words)
{
    std::erase_if(words, [](const WeighedWord* w) { return w->size <= 0; });
    std::ranges::stable_sort(words, {}, &WeighedWord::size);
    std::vector<std::vector<const WeighedWord*>> runs;
    for (const WeighedWord* w : words)
    {
        if (runs.empty() || !Near(w->size, runs.back().front()->size, SAME_SIZE_STEP))
            runs.emplace_back();
        runs.back().push_back(w);
    }
    return runs;
}

} // namespace

bool HeightsAgree(const RecWord& word)
{
    const WordLook& look = word.look;
    return look.lowCount == 0 || look.highCount == 0 || look.lowSize < MAX_LOW_OVER_HIGH * look.highSize;
}

PageWeights::PageWeights(const std::vector<WeighedWord>& words)
{
    std::vector<const WeighedWord*> measured;
    std::map<int, std::vector<const WeighedWord*>> byFace;
    for (const WeighedWord& w : words)
        if (IsMeasured(*w.word))
        {
            measured.push_back(&w);
            byFace[w.style].push_back(&w);
        }
    const RegularStroke usual{REGULAR_STROKE_PER_LOW, REGULAR_STROKE_PER_HIGH, 0};
    const std::optional<BodyMeasure> page = BodyOf(measured);
    m_page = page ? page->Within(usual) : usual;
    // The face of the most words measures the widening over its sizes that show x-height letters.
    std::vector<std::pair<RegularStroke, size_t>> mainSizes;
    size_t mainWords = 0;
    for (const auto& [style, faceWords] : byFace)
    {
        const std::optional<BodyMeasure> faceBody = BodyOf(faceWords);
        const RegularStroke face = faceBody ? faceBody->Within(m_page) : m_page;
        if (faceBody)
            m_faces[style] = face;
        // A size of its own is a body only where its text is not bold against the face's: a page can hold many
        // words of bold headings or header rows at one size.
        std::vector<std::pair<RegularStroke, size_t>> sizes;
        for (const std::vector<const WeighedWord*>& run : SizeRuns(faceWords))
            if (const std::optional<BodyMeasure> own = BodyOf(run, MIN_SIZE_WORDS); own && IsRegular(*own, face))
            {
                m_sizes[style].push_back(own->Within(face));
                if (own->perLow)
                    sizes.emplace_back(m_sizes[style].back(), run.size());
            }
        if (faceWords.size() > mainWords)
            mainWords = faceWords.size(), mainSizes = std::move(sizes);
    }
    m_widening = Widening(mainSizes);
}

RegularStroke PageWeights::RegularAt(int style, double size) const
{
    if (const auto sizes = m_sizes.find(style); sizes != m_sizes.end())
        for (const RegularStroke& own : sizes->second)
            if (Near(size, own.size, SAME_SIZE_STEP))
                return own;
    const auto face = m_faces.find(style);
    return CarriedTo(face != m_faces.end() ? face->second : m_page, size, m_widening);
}

bool PageWeights::IsBold(const WeighedWord& word, int lineXHeight) const
{
    const double size = !HeightsAgree(*word.word) && lineXHeight > 0 ? lineXHeight : word.size;
    const std::optional<double> ratio = StrokeOverRegular(*word.word, RegularAt(word.style, size), lineXHeight);
    return ratio && *ratio > BOLD_OVER_REGULAR;
}

} // namespace quib
