// A word's font is its size class, weight, slant and pitch. Short words measure poorly, so they take the font
// of a neighbour in their line when their size allows; sizes of one line within a small step are one size.
#include "Fonts.h"

#include "Measure.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace quib
{
namespace
{

constexpr double X_HEIGHT_PER_CAP = 0.69;     // x-height over capital height of common text faces
constexpr double BOLD_STROKE_RATIO = 0.16;    // stroke width over x-height above which a word is bold
constexpr double REGULAR_STROKE_RATIO = 0.13; // the same of a regular text face
constexpr size_t MIN_BODY_WORDS = 20;         // well measured words that make a body to compare with
constexpr double ITALIC_SLANT = 0.12;         // shear of about 7 degrees
constexpr double SAME_SIZE_STEP = 0.12;       // sizes closer than this part are one size
constexpr size_t WELL_MEASURED_LETTERS = 3;   // shorter words take a neighbour's font where they can
constexpr double NEIGHBOUR_SIZE_STEP = 0.3;
constexpr size_t MIN_PITCH_WORDS = 2;   // a line's pitch is judged over two words at least
constexpr size_t MIN_PITCH_LETTERS = 8; // and eight letters
constexpr double MAX_PITCH_MISS = 0.2;  // part of a cell by which a letter centre may miss the step
constexpr int SERIF_VOTES = 2;          // stems with feet over those without (or the reverse) that settle a style
constexpr int STYLE_UNSURE = 0;
constexpr int STYLE_SERIF = 1;
constexpr int STYLE_SANS_SERIF = 2;

// The x-height a word shows, or its estimate from capitals; 0 when it shows neither.
double SizeOf(const WordLook& look)
{
    if (look.lowCount > 0)
        return look.lowSize;
    if (look.highCount > 0)
        return look.highSize * X_HEIGHT_PER_CAP;
    return 0;
}

struct Key
{
    bool bold = false;
    bool italic = false;
    bool fixed = false;
    bool dropCapital = false;
    bool underline = false;
    bool strikethrough = false;
    ScriptPosition position = ScriptPosition::Normal;
    auto Tie() const { return std::tie(bold, italic, fixed, dropCapital, underline, strikethrough, position); }
    friend bool operator<(const Key& a, const Key& b) { return a.Tie() < b.Tie(); }
    friend bool operator==(const Key& a, const Key& b) { return a.Tie() == b.Tie(); }
};

struct WordRef
{
    RecWord* word = nullptr;
    double size = 0;
    Key key;
};

// Blur and the threshold widen or narrow every stroke of a scan by about the same number of pixels, so where
// the page has body text, which is taken to be regular, its strokes give that width: what they show beyond a
// regular face's ratio.
double StrokeOffset(const std::vector<RecZone>& zones)
{
    std::vector<std::pair<double, size_t>> offsets; // pixels, letters
    size_t letters = 0;
    for (const RecZone& zone : zones)
        for (const RecLine& line : zone.lines)
            for (const RecWord& word : line.words)
                if (const double size = SizeOf(word.look); size > 0 && word.letters.size() >= WELL_MEASURED_LETTERS)
                {
                    offsets.emplace_back(word.look.stroke - REGULAR_STROKE_RATIO * size, word.letters.size());
                    letters += word.letters.size();
                }
    if (offsets.size() < MIN_BODY_WORDS)
        return 0;
    std::sort(offsets.begin(), offsets.end());
    size_t seen = 0;
    for (const auto& [offset, count] : offsets)
        if ((seen += count) * 2 >= letters)
            return offset;
    return 0;
}

Key KeyOf(const WordLook& look, double size, double strokeOffset)
{
    Key key;
    key.bold = size > 0 && (look.stroke - strokeOffset) / size > BOLD_STROKE_RATIO;
    key.italic = look.slant > ITALIC_SLANT;
    key.dropCapital = look.dropCapital;
    key.underline = look.underline;
    key.strikethrough = look.strikethrough;
    key.position = look.position;
    return key;
}

bool Near(double a, double b, double step)
{
    return a > 0 && b > 0 && std::abs(a - b) <= step * std::max(a, b);
}

// A fixed pitch shows across the whole line: with a space a cell wide, every letter centre of the line stands
// on one even step, which proportional text, whose spaces are narrower than its letters, does not do by chance.
double LinePitch(const RecLine& line)
{
    std::vector<int> advances;
    std::vector<double> centres;
    for (const RecWord& word : line.words)
        for (size_t i = 0; i < word.letters.size(); ++i)
        {
            centres.push_back((word.letters[i].box.left + word.letters[i].box.right) / 2.0);
            if (i > 0)
                advances.push_back(word.letters[i].box.CentreX() - word.letters[i - 1].box.CentreX());
        }
    if (line.words.size() < MIN_PITCH_WORDS || centres.size() < MIN_PITCH_LETTERS || advances.empty())
        return 0;
    std::nth_element(advances.begin(), advances.begin() + static_cast<std::ptrdiff_t>(advances.size() / 2),
                     advances.end());
    double pitch = advances[advances.size() / 2];
    if (pitch <= 0)
        return 0;
    // Refine the step over the line's whole length, then measure how far each centre lies off it.
    const double cells = std::round((centres.back() - centres.front()) / pitch);
    if (cells < 1)
        return 0;
    pitch = (centres.back() - centres.front()) / cells;
    for (const double c : centres)
    {
        const double offset = (c - centres.front()) / pitch;
        if (std::abs(offset - std::round(offset)) > MAX_PITCH_MISS)
            return 0;
    }
    return pitch;
}

// One line's words, with the sizes of a line snapped together and short words following a neighbour.
std::vector<WordRef> LineWords(RecLine& line, double strokeOffset)
{
    std::vector<WordRef> words;
    for (RecWord& word : line.words)
        words.push_back({&word, SizeOf(word.look), KeyOf(word.look, SizeOf(word.look), strokeOffset)});
    const double pitch = LinePitch(line);
    for (WordRef& w : words)
    {
        w.key.fixed = pitch > 0;
        w.word->look.pitch = pitch;
        w.word->look.pitchVotes = pitch > 0 ? 1 : -1;
    }
    std::vector<double> sizes;
    for (const WordRef& w : words)
        if (w.size > 0)
            sizes.push_back(w.size);
    if (!sizes.empty())
    {
        std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
        const double median = sizes[sizes.size() / 2];
        for (WordRef& w : words)
            if (w.size == 0 || Near(w.size, median, SAME_SIZE_STEP))
                w.size = median;
    }
    for (size_t i = 0; i < words.size(); ++i)
    {
        if (words[i].word->letters.size() >= WELL_MEASURED_LETTERS)
            continue;
        for (const size_t j : {i - 1, i + 1})
            if (j < words.size() && words[j].word->letters.size() >= WELL_MEASURED_LETTERS &&
                Near(words[i].size, words[j].size, NEIGHBOUR_SIZE_STEP))
            {
                // Weight, slant and pitch are hard to measure on a short word; what is drawn with it is not.
                const Key own = words[i].key;
                words[i].key = words[j].key;
                words[i].key.dropCapital = own.dropCapital;
                words[i].key.underline = own.underline;
                words[i].key.strikethrough = own.strikethrough;
                words[i].key.position = own.position;
                words[i].size = words[j].size;
                break;
            }
    }
    return words;
}

struct Cluster
{
    Key key;
    std::vector<WordRef> words;
    double Size() const
    {
        double sum = 0;
        for (const WordRef& w : words)
            sum += w.size;
        return words.empty() ? 0 : sum / static_cast<double>(words.size());
    }
};

int MedianOf(std::vector<int> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// What a cluster's words show of their font: each word's sizes once for every letter measured, the pitches of the
// words on lines that keep one, and the serif votes.
struct Looks
{
    std::vector<int> high;
    std::vector<int> low;
    std::vector<int> pitches;
    int serif = 0;
};

Looks LooksOf(const Cluster& cluster)
{
    Looks looks;
    for (const WordRef& w : cluster.words)
    {
        const WordLook& look = w.word->look;
        looks.high.insert(looks.high.end(), static_cast<size_t>(std::max(look.highCount, 0)), look.highSize);
        looks.low.insert(looks.low.end(), static_cast<size_t>(std::max(look.lowCount, 0)), look.lowSize);
        if (look.pitchVotes > 0)
            looks.pitches.push_back(static_cast<int>(std::lround(look.pitch)));
        looks.serif += look.serifVotes;
    }
    return looks;
}

// Counts the cluster's letters that reach the capital height and those that stand at the x-height.
void CountLetterHeights(const Cluster& cluster, RecFont& font)
{
    for (const WordRef& w : cluster.words)
        for (const RecLetter& letter : w.word->letters)
            if (letter.code.size() == 1)
            {
                font.highCount += IsHighLetter(letter.code[0]) ? 1 : 0;
                font.lowCount += IsLowLetter(letter.code[0]) ? 1 : 0;
            }
}

int StyleOf(int serifVotes)
{
    if (serifVotes >= SERIF_VOTES)
        return STYLE_SERIF;
    return serifVotes <= -SERIF_VOTES ? STYLE_SANS_SERIF : STYLE_UNSURE;
}

RecFont FontOf(const Cluster& cluster)
{
    RecFont font;
    font.bold = cluster.key.bold;
    font.italic = cluster.key.italic;
    font.dropCapital = cluster.key.dropCapital;
    font.underline = cluster.key.underline;
    font.strikethrough = cluster.key.strikethrough;
    font.position = cluster.key.position;
    CountLetterHeights(cluster, font);
    Looks looks = LooksOf(cluster);
    font.highSize = MedianOf(std::move(looks.high));
    font.lowSize = MedianOf(std::move(looks.low));
    // A font that shows only one of its heights gets the other from the usual ratio.
    if (font.lowSize == 0 && font.highSize > 0)
        font.lowSize = static_cast<int>(std::lround(font.highSize * X_HEIGHT_PER_CAP));
    if (font.highSize == 0 && font.lowSize > 0)
        font.highSize = static_cast<int>(std::lround(font.lowSize / X_HEIGHT_PER_CAP));
    font.pitch = cluster.key.fixed ? MedianOf(std::move(looks.pitches)) : 0;
    font.style = StyleOf(looks.serif);
    return font;
}

} // namespace

std::vector<RecFont> AssignFonts(std::vector<RecZone>& zones)
{
    std::map<Key, std::vector<WordRef>> byKey;
    const double strokeOffset = StrokeOffset(zones);
    for (RecZone& zone : zones)
        for (RecLine& line : zone.lines)
            for (WordRef& w : LineWords(line, strokeOffset))
                byKey[w.key].push_back(w);
    std::vector<Cluster> clusters;
    for (auto& [key, words] : byKey)
    {
        std::stable_sort(words.begin(), words.end(),
                         [](const WordRef& a, const WordRef& b) { return a.size < b.size; });
        for (const WordRef& w : words)
        {
            if (clusters.empty() || !(clusters.back().key == key) ||
                !(Near(w.size, clusters.back().Size(), SAME_SIZE_STEP) || (w.size == 0 && clusters.back().Size() == 0)))
                clusters.push_back({key, {}});
            clusters.back().words.push_back(w);
        }
    }
    std::vector<RecFont> fonts;
    for (const Cluster& cluster : clusters)
    {
        fonts.push_back(FontOf(cluster));
        for (const WordRef& w : cluster.words)
            w.word->look.font = static_cast<int>(fonts.size());
    }
    return fonts;
}

} // namespace quib
