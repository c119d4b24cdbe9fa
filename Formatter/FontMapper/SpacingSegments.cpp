// Letter spacing line by line: a line (words joined by single spaces of normal width) may be set tighter or
// looser than its range's general spacing. Several estimates of the line's spacing are made from the letter boxes
// and the best face's glyph widths, one is chosen by fixed rules, and lines that differ from the general spacing
// become segments.
#include "Formatter/FontMapper/FontMatcher.h"
#include "Formatter/FontMapper/GlyphTables.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace fontmap
{
namespace
{
constexpr uint8_t SPACE_BYTE = 0x20;
// A line starting this many letters after the last one ended starts a new paragraph of widths.
constexpr int32_t NEW_WIDTH_RUN_LETTERS = 25;

int32_t Trunc(double v)
{
    return static_cast<int32_t>(std::trunc(v));
}

// The walk's bounds are whole letter units: a share of an int truncates before it joins the double sums.
int32_t WholeShare(int32_t value, int32_t parts)
{
    return value / parts;
}

int32_t Sign(double v)
{
    return v < 0 ? -1 : 1;
}

// The measures of one finished line and its estimates, as the choice rules read them.
struct LineMeasures
{
    double P = 0;  // predicted line width
    double M = 0;  // measured line width
    double Pw = 0; // summed predicted word widths
    double Mw = 0; // summed measured word widths
    double G = 0;  // measured gaps between words
    double Gp = 0; // predicted gaps between words
    double D = 0;
    double d = 0;
    double r = 1;
    double T = 0;
    double R = 0;
    double Rp = 0;
    double N = 0;
    double Wmax = 0;
    double Mp = 0;
    bool same = false;
    int32_t h = 0;
    int32_t b = 0;
    int32_t s1 = 0;
    int32_t s2 = 0;
    int32_t s3 = 0;
    int32_t s4 = 0;
    int32_t c1 = 0;
};

int32_t Max(std::initializer_list<int32_t> values)
{
    return std::max(values);
}
int32_t Min(std::initializer_list<int32_t> values)
{
    return std::min(values);
}

// The tree of rules that picks the line's spacing; each node either takes a value or passes to another.
class SpacingChoice
{
public:
    explicit SpacingChoice(const LineMeasures& m) : m(m), max12(std::max(m.s1, m.s2)), min12(std::min(m.s1, m.s2)) {}

    int32_t Choose() const { return Node1().value_or(m.c1); }

private:
    std::optional<int32_t> Node1() const
    {
        if (m.R + m.N < m.Rp && m.R > 0.9 * m.Rp)
            return Node2();
        if (m.T + m.P >= m.Wmax || 0.9 * m.Wmax >= m.P || m.R >= m.Rp || m.P >= m.Wmax || m.r >= 1 || m.same ||
            m.Mp <= m.P)
            return Node3();
        return Node2();
    }
    std::optional<int32_t> Node2() const
    {
        if (m.r <= 0.9 && (m.s4 >= m.b || m.r <= 0.8))
            return Max({m.s1, m.s2, m.s3});
        return Max({m.s1, m.s2, m.s3, m.s4});
    }
    std::optional<int32_t> Node3() const
    {
        const bool narrowGaps = m.r < 0.9;
        if (m.P > m.M && narrowGaps)
            return m.Pw > m.Mw ? m.s1 : Min({m.s1, m.s2, m.s3});
        if (m.P < m.M && m.D > m.d && narrowGaps)
            return Max({m.s1, m.s2, m.s3});
        if (m.P < m.M && m.D < m.d && m.r > 0.85 && m.r < 1 && Sign(m.s1) == Sign(m.s2))
            return m.s4 >= m.s1 + m.s2 + m.s3 ? max12 : Max({m.s1, m.s2, m.s4});
        if (m.P < m.M && m.D < m.d && m.r > 0.9 && m.r < 1)
            return Max({m.s1, m.s2, m.s4});
        if (m.P < m.M && m.D < m.d && m.r > 0.8 && m.r < 1)
        {
            if (m.s4 >= m.b / 2 && (m.s4 >= m.b || 2 * m.s3 >= m.s4 || m.s3 < m.s1))
                return Max({m.s1, m.s2, m.s3});
            return Max({m.s1, m.s2, m.s4});
        }
        if (m.P <= m.M)
            return Node5();
        if (m.Pw > m.Mw && m.r > 0.9 && m.r < 1 && !m.same)
            return Min({m.s1, m.s2, m.s3});
        return Node4();
    }
    std::optional<int32_t> Node4() const
    {
        if (m.r > 0.9 && m.r < 1 && !m.same)
            return std::min(max12, m.s3);
        return Node5();
    }
    std::optional<int32_t> Node5() const
    {
        const bool s3Between = m.s3 > min12 && m.s3 < max12;
        if (m.D < 0 && m.D < m.d && m.r > 0.9 && m.r < 1 && !s3Between)
            return Max({m.s1, m.s2, m.s4});
        return Node6();
    }
    std::optional<int32_t> Node6() const
    {
        if (m.P >= m.M)
            return Node8();
        if (m.D < m.d && m.r < 0.4)
            return !m.same ? std::max(m.s2, m.s3) : Max({m.s1, m.s2, m.s3});
        return Node7();
    }
    std::optional<int32_t> Node7() const
    {
        if (m.D < m.d && m.r < 0.6 && m.same && m.s3 <= min12)
            return m.s1;
        if (m.D >= m.d || m.s2 == 0 || m.r <= 0.4 || m.r >= 0.8 || m.s3 >= m.s1 || Sign(m.s1) != Sign(m.s2))
            return Node8();
        if (m.s3 < 0 && m.D > -180 && m.d > -50 && !m.same)
            return std::max(m.s2, m.s3);
        return Max({m.s1, m.s2, m.s3});
    }
    std::optional<int32_t> Node8() const
    {
        if (m.D < m.d && m.s3 >= 1 && m.s3 < m.s1 && m.r > 0.4 && m.r < 0.8)
            return max12;
        return Node9();
    }
    std::optional<int32_t> Node9() const
    {
        if (m.P < m.M && m.D < m.d && m.r > 0.4 && m.r < 0.8 && m.s3 > m.s1)
            return min12;
        return Node10();
    }
    std::optional<int32_t> Node10() const
    {
        // Below this height (letter units) the word estimate wins more readily.
        constexpr int32_t smallHeight = 280;
        if (m.D > m.d && m.r > 1 && m.s2 >= 1 && m.h < smallHeight)
            return m.s2;
        if (m.s3 > max12 && m.r > 1 && m.r < 1.5 && m.same)
            return m.s3;
        if (m.s2 > std::max(m.s1, m.s3) && m.r > 1 && m.r < 1.15 && m.h < smallHeight)
            return m.s2;
        if (m.s2 > m.s1 && m.r > 1 && m.same)
            return m.s2;
        return std::nullopt;
    }

    const LineMeasures& m;
    int32_t max12;
    int32_t min12;
};

struct FinalInputs
{
    bool bold = false;
    bool italic = false;
    double raw1 = 0;
    int32_t L = 0;
    int32_t W = 0;
    double q = 0;
};

// Letters taller than this (letter units) have every estimate halved.
constexpr int32_t LARGE_HEIGHT = 500;
// Long lines of letters smaller than this that measure much tighter than predicted take half the bound off.
constexpr int32_t SMALL_HEIGHT = 141;
constexpr int32_t LONG_LINE_LETTERS = 21;

// A spacing that would make the line overflow its measured width is taken back.
int32_t TakeBackOverflow(int32_t c, const LineMeasures& m, const FinalInputs& in)
{
    const double total = static_cast<double>(in.L - 1) * c + m.P;
    if (total > m.M + in.q && m.s1 != 0 && m.h >= SMALL_HEIGHT)
    {
        const double per = (total - m.M) / (in.L - 1);
        if (Min({m.s1, m.s2, m.s3}) <= per && per <= m.b)
            return Trunc(c - per);
    }
    return c;
}

// Rules that override the choice for lines of particular shapes; later rules win. The heights and letter counts
// are those of the rule table.
int32_t ApplyFinalRules(int32_t c, const LineMeasures& m, const FinalInputs& in)
{
    const int32_t max12 = std::max(m.s1, m.s2);
    const int32_t min12 = std::min(m.s1, m.s2);
    if (m.h < 151 && in.raw1 < -m.b)
        c = Min({m.s1, m.s2, m.s3});
    if (in.bold && m.s3 < min12 && Sign(m.s1) == Sign(m.s3))
        c = m.s3;
    if (in.W < 3 && m.r < 0.4)
        c = max12;
    if (in.W == 1)
        c = (in.italic && !in.bold) ? Max({m.s1, m.s2, m.s4}) : min12;
    if (in.W == in.L)
        c = m.s2;
    if (m.h > 600)
        c = Min({m.s1, m.s2, m.s3});
    if (m.M > m.P && m.G > m.Gp && in.W < 5)
        c = m.s2;
    if (in.L > 30 && (m.s1 == m.s2 || (m.s1 < m.s2 && m.r > 1.2)))
        c = m.s1;
    if (in.L > 40 && m.s1 < m.s2 && m.r > 1)
        c = std::min(m.s1, m.s3);
    if (in.L > 40 && m.s3 == m.s2 && m.r > 0.8 && m.r < 1 && m.s2 > m.s1)
        c = m.s2;
    return TakeBackOverflow(c, m, in);
}

// Everything the walk keeps from one line to the next.
struct Walk
{
    int32_t h = 0;
    int32_t b = 0;
    double ov = 0;
    int32_t spaceBound = 0;
    double Wmax = 0;
    int32_t lastEnd = 0;
    double Rp = 0;
    double Mp = 0;
    double N = 0;
    int32_t s2 = 0;
    int32_t s3 = 0;
    int32_t s4 = 0;
    std::optional<SpacingSegment> open;
};

// One line under construction.
struct Line
{
    bool open = false;
    int32_t start = 0;
    double left = 0;
    double A0 = 0;
    double q = 0;
    int32_t L = 0;
    int32_t W = 0;
    double P = 0;
    double Mw = 0;
    double Pw = 0;
    double I = 0;
    double E = 0;
    double sumC = 0;
    double sumFirstA = 0;
    double S = 0;
    std::vector<double> gaps;
};

// An estimate within the bound b counts, rounded away from zero; a larger one counts as 0.
int32_t Rounded(double v, int32_t b)
{
    if (v >= 0 && v <= b)
        return Trunc(v + 0.5);
    if (v < 0 && v >= -b)
        return Trunc(v - 0.5);
    return 0;
}

// Bounds of the walk, from the best face's letter height (letter units).
constexpr double ESTIMATE_BOUND_SHARE = 0.125; // no estimate beyond an eighth of the height counts
constexpr int32_t HEIGHT_QUARTERS = 4;         // a space and the line's slack start at a quarter of the height
// A gap joins two words while it is under the line's general spacing and this many normal spaces.
constexpr double JOIN_GAP_SPACES = 2.5;
// A joined space bounds the next gap at this many times its own inked width.
constexpr double SPACE_BOUND_FACTOR = 1.5;
// A line of fewer letters has only half its letters for slack.
constexpr int32_t SHORT_LINE_LETTERS = 12;
// A line is as long as the one before when it is at most this much shorter or longer (letter units).
constexpr int32_t SAME_WIDTH_SHORTER = 35;
constexpr int32_t SAME_WIDTH_LONGER = 15;
// Gaps predicted under half the measured ones halve the line estimate; up to this they take a fifth off it; over
// the last, the word estimate is dropped when it leads.
constexpr double NARROW_GAPS = 0.5;
constexpr double FAIRLY_NARROW_GAPS = 0.7;
constexpr double FAIRLY_NARROW_KEEP = 0.8;
constexpr double WIDE_GAPS = 1.4;
// Gaps predicted over twice the measured ones make the line estimate take the smaller of it and the word one.
constexpr double VERY_WIDE_GAPS = 2.0;

// A line begins with the block's first letter.
Line StartLine(Walk& walk, LetterSpan letters, const WordBlock& block, double firstA)
{
    Line line;
    line.open = true;
    line.start = letters.IndexOf(block.first);
    line.left = block.first->left;
    line.A0 = firstA;
    line.q = WholeShare(walk.h, HEIGHT_QUARTERS);
    line.E = -line.A0;
    line.sumFirstA = -line.A0;
    if (walk.lastEnd < line.start - NEW_WIDTH_RUN_LETTERS)
        walk.Wmax = 0;
    return line;
}

// A word's predicted advance, and the C width of its last glyph.
struct WordAdvance
{
    double adv = 0;
    double lastC = 0;
};

// The word's letters, measured gaps and glyph widths added to the line's sums.
template <class GlyphOf>
WordAdvance AddWord(const Walk& walk, Line& line, const WordBlock& block, GlyphOf glyph)
{
    const _ZS_LETTER* first = block.first;
    const _ZS_LETTER& last = block.first[block.count - 1];
    line.L += block.count;
    line.W += 1;
    line.Mw += last.right - first->left;
    WordAdvance word;
    bool leading = true;
    for (int32_t j = 0; j < block.count; ++j)
    {
        const GlyphWidths& g = glyph(j);
        line.E += g.a + g.c;
        if (j > 0 && block.first[j].left - block.first[j - 1].right > 0)
            line.I += block.first[j].left - block.first[j - 1].right;
        if (leading)
        {
            line.sumFirstA += g.a;
            line.Pw -= g.a;
        }
        word.adv += g.a + g.b + g.c - walk.ov;
        leading = leading && word.adv == 0;
    }
    word.lastC = glyph(block.count - 1).c;
    line.Pw += word.adv - word.lastC;
    line.E -= word.lastC;
    line.sumC += word.lastC;
    return word;
}

// Whether the next word goes on the line: one space between them that neither side bars from joining, a gap
// within the bound, and the same flags. A join adds the gap, and the word and the space to the predicted width.
bool JoinsNext(Walk& walk, Line& line, const WordBlock& block, const WordBlock& next, const GlyphWidths& space,
               double adv, int32_t generalSpacing)
{
    walk.N = next.first[next.count - 1].right - next.first[0].left;
    const int32_t gap = JoinableGap(block, next);
    if (gap <= 0 || next.flags != block.flags || gap >= line.L * generalSpacing + JOIN_GAP_SPACES * walk.spaceBound)
        return false;
    line.gaps.push_back(gap);
    line.S = space.a + space.b + space.c - walk.ov;
    line.P += adv + line.S;
    walk.spaceBound =
        Trunc(SPACE_BOUND_FACTOR * (std::max(space.a, 0.0F) + space.b + std::max(space.c, 0.0F) - walk.ov));
    return true;
}

// The finished line's measures against the line before.
LineMeasures MeasureLine(Walk& walk, Line& line, const _ZS_LETTER& last, double lastC)
{
    LineMeasures m;
    m.h = walk.h;
    m.b = walk.b;
    m.Mp = walk.Mp;
    m.R = last.right;
    m.M = m.R - line.left;
    line.sumC -= lastC;
    line.E -= lastC;
    line.P -= lastC + line.A0;
    if (m.M < 0)
    {
        m.M = 0;
        line.P = 0;
    }
    if (line.Mw < 0)
    {
        line.Mw = 0;
        line.Pw = 0;
    }
    m.P = line.P;
    m.Pw = line.Pw;
    m.Mw = line.Mw;
    walk.Wmax = std::max(walk.Wmax, m.M);
    m.Wmax = walk.Wmax;
    for (const double g : line.gaps)
        m.G += g;
    m.Gp = static_cast<double>(line.gaps.size()) * line.S + line.sumC + line.sumFirstA;
    m.r = m.G == 0 ? 1 : m.Gp / m.G;
    if (line.L < SHORT_LINE_LETTERS)
        line.q = WholeShare(line.L, 2);
    m.same = walk.Mp - SAME_WIDTH_SHORTER <= m.M && m.M <= walk.Mp + SAME_WIDTH_LONGER;
    m.D = m.P - m.M;
    m.d = m.Pw - m.Mw;
    m.Rp = walk.Rp;
    m.N = walk.N;
    return m;
}

// The four estimates of the line's spacing (over its letters, its words' letters, the gaps inside its words and
// the gaps between them), adjusted for gaps out of proportion and for very large and small letters, and the
// spacing they suggest together. Gives the plain estimate over the letters.
double Estimate(Walk& walk, const Line& line, LineMeasures& m)
{
    const double raw1 = (m.M - m.P) / (line.L - 1);
    int32_t s1 = Rounded(raw1, walk.b);
    if (line.L > line.W)
    {
        walk.s2 = Rounded((line.Mw - line.Pw) / (line.L - line.W), walk.b);
        walk.s3 = Rounded((line.I - line.E) / (line.L - line.W), walk.b);
    }
    if (line.W > 1)
        walk.s4 = Rounded((m.G - m.Gp) / (line.W - 1), walk.b);

    if (m.r < NARROW_GAPS)
        s1 = s1 / 2;
    if (m.r > NARROW_GAPS && m.r < FAIRLY_NARROW_GAPS)
        s1 = Trunc(FAIRLY_NARROW_KEEP * s1);
    if (m.r > WIDE_GAPS && walk.s2 >= s1 && walk.s2 >= walk.s3)
        walk.s2 = 0;
    if (walk.h > LARGE_HEIGHT)
    {
        s1 /= 2;
        walk.s2 /= 2;
        walk.s3 /= 2;
        walk.s4 /= 2;
    }
    if (walk.h < SMALL_HEIGHT && raw1 < -walk.b && line.L >= LONG_LINE_LETTERS)
        s1 = -(walk.b / 2);
    m.s1 = s1;
    m.s2 = walk.s2;
    m.s3 = walk.s3;
    m.s4 = walk.s4;
    m.c1 = ((m.M > m.P && m.G > m.Gp) || m.same || m.r > VERY_WIDE_GAPS) ? std::min(s1, walk.s2) : s1;
    m.T = static_cast<double>(line.L - 1) * m.c1;
    return raw1;
}

void CloseOpenSegment(Walk& walk, SegmentList& segments)
{
    if (walk.open)
        segments.push_back(*walk.open);
    walk.open.reset();
}

// A line of the general spacing closes the open segment; one of the open segment's spacing that follows it
// straight on extends it; any other starts a segment of its own.
void AddLineSpacing(Walk& walk, SegmentList& segments, int32_t spacing, int32_t generalSpacing, int32_t start,
                    int32_t end)
{
    if (spacing == generalSpacing)
        CloseOpenSegment(walk, segments);
    else if (walk.open && start == walk.lastEnd && walk.open->value == spacing)
        walk.open->high = end;
    else
    {
        CloseOpenSegment(walk, segments);
        walk.open = SpacingSegment{spacing, start, end};
    }
}

// A line of one letter has no spacing of its own.
constexpr int32_t MIN_SPACED_LETTERS = 2;

// The walk's bounds come from the best face's letter height.
Walk StartWalk(const FontCandidate& best)
{
    Walk walk;
    walk.h = best.height;
    walk.b = Trunc(ESTIMATE_BOUND_SHARE * best.height);
    walk.ov = best.overhang;
    walk.spaceBound = best.height / HEIGHT_QUARTERS;
    walk.N = WholeShare(best.height, HEIGHT_QUARTERS);
    return walk;
}

// The glyph widths a run of blocks with the same flags is measured by.
struct BlockFace
{
    const GlyphTable<GlyphWidths>* table = nullptr;
    uint32_t flags = 0;
    bool bold = false;
    bool italic = false;
};

// A line's segment reaches past the space after its last letter.
int32_t SegmentEnd(LetterSpan letters, const _ZS_LETTER& last)
{
    const int32_t lastIndex = letters.IndexOf(&last);
    return (lastIndex + 1 < letters.count && letters[lastIndex + 1].code == SPACE_CODE) ? lastIndex + 2 : lastIndex + 1;
}

// The widest spacing at which the line, set in the best face at its size, is no wider than the page has it: a word
// processor spaces every letter and space after the line's first. Never below the bound of the estimates.
int32_t WidestFitting(const LineMeasures& m, const Line& line)
{
    const int32_t spaced = line.L + line.W - 2;
    return std::max(static_cast<int32_t>(std::floor((m.M - m.P) / spaced + SPACING_MEASURE_SLACK)), -m.b);
}

// A finished line's spacing, chosen from its estimates, joins the segments; the walk keeps its measures for the
// line after.
void CloseLine(Walk& walk, SegmentList& segments, Line& line, const _ZS_LETTER& last, double lastC, LetterSpan letters,
               int32_t generalSpacing, const BlockFace& face)
{
    const int32_t end = SegmentEnd(letters, last);
    LineMeasures m = MeasureLine(walk, line, last, lastC);
    const double raw1 = Estimate(walk, line, m);
    const int32_t chosen =
        ApplyFinalRules(SpacingChoice(m).Choose(), m, {face.bold, face.italic, raw1, line.L, line.W, line.q});
    const int32_t spacing = std::min(chosen, WidestFitting(m, line));
    AddLineSpacing(walk, segments, spacing, generalSpacing, line.start, end);

    walk.N = line.q;
    walk.lastEnd = end;
    walk.Rp = m.R;
    walk.Mp = m.M;
}
} // namespace

bool FontMatcher::FindSpacingSegments(const RangeFormat& format, SegmentList& segments, int32_t, int32_t,
                                      LetterSpan letters)
{
    if (m_candidates.empty() || m_candidates.front().fitError < 0 || m_blocks.empty())
        return true;
    FontCandidate& best = m_candidates.front();
    const int32_t sb = format.format.charSpacing;
    Walk walk = StartWalk(best);
    BlockFace face;
    Line line;
    for (size_t i = 0; i < m_blocks.size(); ++i)
    {
        const WordBlock& block = m_blocks[i];
        if (face.table == nullptr || block.flags != face.flags)
        {
            face = BlockFace{FloatTable(best, CopyWeightFlags(m_target.flags, block.flags)), block.flags,
                             (block.flags & BLOCK_BOLD) != 0, (block.flags & BLOCK_ITALIC) != 0};
            if (face.table == nullptr)
                return false;
            walk.Wmax = 0;
        }
        const auto glyph = [&](int32_t j) -> const GlyphWidths& { return Glyph(*face.table, block, j); };
        if (!line.open)
            line = StartLine(walk, letters, block, glyph(0).a);
        const WordAdvance word = AddWord(walk, line, block, glyph);
        if (i + 1 < m_blocks.size())
        {
            const auto spaceClass = m_letterClasses[static_cast<size_t>(block.offset + block.count - 1)];
            if (JoinsNext(walk, line, block, m_blocks[i + 1], (*face.table)[spaceClass][SPACE_BYTE], word.adv, sb))
                continue;
        }
        line.P += word.adv;
        line.open = false;
        if (line.L >= MIN_SPACED_LETTERS)
            CloseLine(walk, segments, line, block.first[block.count - 1], word.lastC, letters, sb, face);
    }
    CloseOpenSegment(walk, segments);
    return true;
}

} // namespace fontmap
