// A word's font is its size class, weight, slant and pitch. Short words measure poorly, so they take the font
// of a neighbour in their line when their size allows; sizes of one line within a small step are one size.
#include "Fonts.h"

#include "Measure.h"
#include "Statistics.h"
#include "Weights.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace quib
{
namespace
{

constexpr size_t MIN_BODY_WORDS = 20; // well measured words that make a body to measure its x-height on
// Shear of about 5 degrees: the slant is measured in steps of 2 degrees, upright words at 4 degrees at most, italic
// faces from 6 degrees (the shallow italics of some sans faces) up.
constexpr double ITALIC_SLANT = 0.09;
constexpr double SAME_SIZE_STEP = 0.12;  // sizes closer than this part are one size
constexpr int WELL_MEASURED_LETTERS = 3; // letters with stems; fewer make a short word, measured poorly
constexpr int MIN_SLANT_LETTERS = 2;     // upright letters that show a word's slant
constexpr double NEIGHBOUR_SIZE_STEP = 0.3;
constexpr size_t MIN_PITCH_WORDS = 2;   // a line's pitch is judged over two words at least
constexpr size_t MIN_PITCH_LETTERS = 8; // and eight letters
constexpr double MAX_PITCH_MISS = 0.2;  // part of a cell by which a letter centre may miss the step
constexpr int SERIF_VOTES = 2;          // stems with feet over those without (or the reverse) that settle a style
constexpr int STYLE_UNSURE = 0;
constexpr int STYLE_SERIF = 1;
constexpr int STYLE_SANS_SERIF = 2;

int StyleOf(int serifVotes)
{
    if (serifVotes >= SERIF_VOTES)
        return STYLE_SERIF;
    return serifVotes <= -SERIF_VOTES ? STYLE_SANS_SERIF : STYLE_UNSURE;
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
    int style = 0; // STYLE_...
    auto Tie() const { return std::tie(bold, italic, fixed, dropCapital, underline, strikethrough, position, style); }
    friend bool operator<(const Key& a, const Key& b) { return a.Tie() < b.Tie(); }
    friend bool operator==(const Key& a, const Key& b) { return a.Tie() == b.Tie(); }
};

struct WordRef
{
    RecWord* word = nullptr;
    double size = 0;
    Key key;
};

// The middle of the ratios, each counted once for every letter of its word; none of too few words.
std::optional<double> BodyMedian(std::vector<std::pair<double, size_t>> ratios)
{
    if (ratios.size() < MIN_BODY_WORDS)
        return std::nullopt;
    return WeightedMedian(std::move(ratios));
}

// The body's x-height over its capital height tells the x-height of words that show only capitals and digits:
// the median over its well measured words, each counted once for every letter.
double LowPerHigh(const std::vector<RecZone>& zones)
{
    std::vector<std::pair<double, size_t>> ratios;
    for (const RecZone& zone : zones)
        for (const RecLine& line : zone.lines)
            for (const RecWord& word : line.words)
            {
                const WordLook& look = word.look;
                if (look.stemLetters >= WELL_MEASURED_LETTERS && look.stroke > 0 && !look.dropCapital &&
                    look.lowCount > 0 && look.lowSize > 0 && look.highCount > 0 && look.highSize > 0)
                    ratios.emplace_back(static_cast<double>(look.lowSize) / look.highSize, word.letters.size());
            }
    return BodyMedian(std::move(ratios)).value_or(X_HEIGHT_PER_CAP);
}

Key KeyOf(const RecWord& word)
{
    const WordLook& look = word.look;
    Key key;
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

// Digits keep one width in proportional faces too, so that the columns of a table line up: only letters show a
// fixed pitch.
bool IsAlphabetic(const RecLetter& letter)
{
    return letter.code.size() == 1 && std::iswalpha(static_cast<wint_t>(letter.code[0])) != 0;
}

// A fixed pitch shows across the whole line: with a space a cell wide, every letter centre of the line stands
// on one even step, and two cells or more part the last letter of a word from the first of the next, which
// proportional text, whose spaces are narrower than its letters, does not do.
double LetterPitch(const RecLine& line)
{
    std::vector<int> advances;
    std::vector<double> centres;
    std::vector<size_t> wordStarts; // the centres that begin a word after another
    size_t words = 0;
    for (const RecWord& word : line.words)
    {
        // The engine spreads the letter boxes of a word it cannot part evenly over the word: they show no pitch.
        if (!word.look.glyphBoxes)
            continue;
        ++words;
        if (!centres.empty())
            wordStarts.push_back(centres.size());
        const RecLetter* before = nullptr;
        for (const RecLetter& letter : word.letters)
        {
            if (!IsAlphabetic(letter))
            {
                before = nullptr;
                continue;
            }
            centres.push_back((letter.box.left + letter.box.right) / 2.0);
            if (before != nullptr)
                advances.push_back(letter.box.CentreX() - before->box.CentreX());
            before = &letter;
        }
    }
    if (words < MIN_PITCH_WORDS || centres.size() < MIN_PITCH_LETTERS || advances.empty())
        return 0;
    double pitch = Median(std::move(advances));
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
    // The space between two words takes a cell of its own.
    for (const size_t start : wordStarts)
        if (start < centres.size() && std::round((centres[start] - centres[start - 1]) / pitch) < 2)
            return 0;
    return pitch;
}

// A number's curves and diagonals cross its rows wider than a letter's stems, so a word of digits alone is
// measured poorly against the letters' stroke, however long it is.
bool IsWellMeasured(const WordRef& w)
{
    return w.word->look.stemLetters >= WELL_MEASURED_LETTERS && std::ranges::any_of(w.word->letters, IsAlphabetic);
}

bool SameWeight(const Key& a, const Key& b)
{
    return a.bold == b.bold && a.fixed == b.fixed;
}

// Weight and pitch are hard to measure on a short word: it keeps what it shows where the nearest well measured
// word of its size on either side shows the same, and otherwise takes the look of the one before it. Its slant is its
// own while it has one upright letter to show it; what is drawn with the word (underline, strike, position) is its own.
void FollowNeighbour(std::vector<WordRef>& words, size_t i)
{
    std::vector<size_t> neighbours;
    for (const int step : {-1, 1})
    {
        size_t j = i + step;
        while (j < words.size() && !IsWellMeasured(words[j]))
            j += step;
        if (j < words.size() && Near(words[i].size, words[j].size, NEIGHBOUR_SIZE_STEP))
            neighbours.push_back(j);
    }
    if (neighbours.empty())
        return;
    // The neighbour that agrees most with what the word shows: in weight first, then in slant.
    const auto agreement = [&](size_t j)
    {
        const Key& own = words[i].key;
        return (SameWeight(own, words[j].key) ? 2 : 0) + (own.italic == words[j].key.italic ? 1 : 0);
    };
    const WordRef& model =
        words[*std::ranges::max_element(neighbours, [&](size_t a, size_t b) { return agreement(a) < agreement(b); })];
    words[i].key.bold = model.key.bold;
    words[i].key.fixed = model.key.fixed;
    if (words[i].word->look.stemLetters < MIN_SLANT_LETTERS)
        words[i].key.italic = model.key.italic;
    words[i].size = model.size;
}

// The feet of the stems tell serif from sans: a word's where it shows enough of them, else its line's, else its
// zone's, else the page's, so that a block in another face keeps its own however small it is.
// An italic's stems other than those of l, I and i end in curls or in nothing in serif faces too.
int SerifVotes(const RecWord& word)
{
    const WordLook& look = word.look;
    return look.stemSerifVotes + (look.slant > ITALIC_SLANT ? 0 : look.footSerifVotes);
}

int SerifVotes(const RecLine& line)
{
    int votes = 0;
    for (const RecWord& word : line.words)
        votes += SerifVotes(word);
    return votes;
}

int SerifVotes(const RecZone& zone)
{
    int votes = 0;
    for (const RecLine& line : zone.lines)
        votes += SerifVotes(line);
    return votes;
}

int SerifVotes(const std::vector<RecZone>& zones)
{
    int votes = 0;
    for (const RecZone& zone : zones)
        votes += SerifVotes(zone);
    return votes;
}

int Decided(int style, int otherwise)
{
    return style != STYLE_UNSURE ? style : otherwise;
}

// One line's words, with the sizes of a line snapped together, and the x-height the line's words show.
struct LineRefs
{
    std::vector<WordRef> words;
    int xHeight = 0;
};

LineRefs LineWords(RecLine& line, double lowPerHigh, int style)
{
    LineRefs refs{{}, XHeight(line, HeightsAgree)};
    std::vector<WordRef>& words = refs.words;
    for (RecWord& word : line.words)
    {
        words.push_back({&word, XHeight(word.look, lowPerHigh), KeyOf(word)});
        words.back().key.style = Decided(StyleOf(SerifVotes(word)), style);
    }
    const double pitch = LetterPitch(line);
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
        const double median = Median(std::move(sizes));
        for (WordRef& w : words)
            if (w.size == 0 || Near(w.size, median, SAME_SIZE_STEP))
                w.size = median;
    }
    return refs;
}

// Each word's weight against the regular stroke of its face and size; short words then follow a neighbour.
void JudgeWeights(LineRefs& line, const PageWeights& weights)
{
    for (WordRef& w : line.words)
        w.key.bold = weights.IsBold({w.word, w.key.style, w.size}, line.xHeight);
    for (size_t i = 0; i < line.words.size(); ++i)
        if (!IsWellMeasured(line.words[i]))
            FollowNeighbour(line.words, i);
}

PageWeights WeightsOf(const std::vector<LineRefs>& lines)
{
    std::vector<WeighedWord> words;
    for (const LineRefs& line : lines)
        for (const WordRef& w : line.words)
            words.push_back({w.word, w.key.style, w.size});
    return PageWeights(words);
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

// What a cluster's words show of their font: each word's sizes once for every letter measured, the pitches of the
// words on lines that keep one.
struct Looks
{
    std::vector<int> high;
    std::vector<int> low;
    std::vector<int> pitches;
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

RecFont FontOf(const Cluster& cluster, double lowPerHigh)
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
    font.highSize = Median(std::move(looks.high));
    font.lowSize = Median(std::move(looks.low));
    // A font that shows only one of its heights gets the other from the body's ratio.
    if (font.lowSize == 0 && font.highSize > 0)
        font.lowSize = static_cast<int>(std::lround(font.highSize * lowPerHigh));
    if (font.highSize == 0 && font.lowSize > 0)
        font.highSize = static_cast<int>(std::lround(font.lowSize / lowPerHigh));
    font.pitch = cluster.key.fixed ? Median(std::move(looks.pitches)) : 0;
    font.style = cluster.key.style;
    return font;
}

} // namespace

std::vector<RecFont> AssignFonts(std::vector<RecZone>& zones)
{
    const double lowPerHigh = LowPerHigh(zones);
    const int pageStyle = StyleOf(SerifVotes(zones));
    std::vector<LineRefs> lines;
    for (RecZone& zone : zones)
    {
        const int zoneStyle = Decided(StyleOf(SerifVotes(zone)), pageStyle);
        for (RecLine& line : zone.lines)
            lines.push_back(LineWords(line, lowPerHigh, Decided(StyleOf(SerifVotes(line)), zoneStyle)));
    }
    const PageWeights weights = WeightsOf(lines);
    std::map<Key, std::vector<WordRef>> byKey;
    for (LineRefs& line : lines)
    {
        JudgeWeights(line, weights);
        for (const WordRef& w : line.words)
            byKey[w.key].push_back(w);
    }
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
        fonts.push_back(FontOf(cluster, lowPerHigh));
        for (const WordRef& w : cluster.words)
            w.word->look.font = static_cast<int>(fonts.size());
    }
    return fonts;
}

} // namespace quib
