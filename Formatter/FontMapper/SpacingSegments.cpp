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

// Rules that override the choice for lines of particular shapes; later rules win.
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
    {
        c = min12;
        if (in.italic && !in.bold)
            c = Max({m.s1, m.s2, m.s4});
    }
    if (in.W == in.L)
        c = m.s2;
    if (m.h > 600)
        c = Min({m.s1, m.s2, m.s3});
    if (m.M > m.P && m.G > m.Gp && in.W < 5)
        c = m.s2;
    if (in.L > 30 && (m.s1 == m.s2 || (m.s1 < m.s2 && m.r > 1.2)))
        c = m.s1;
    if (in.L > 40)
    {
        if (m.s1 < m.s2 && m.r > 1)
            c = std::min(m.s1, m.s3);
        if (m.s3 == m.s2 && m.r > 0.8 && m.r < 1 && m.s2 > m.s1)
            c = m.s2;
    }
    // A spacing that would make the line overflow its measured width is taken back.
    const double total = static_cast<double>(in.L - 1) * c + m.P;
    if (total > m.M + in.q && m.s1 != 0 && m.h >= 141)
    {
        const double per = (total - m.M) / (in.L - 1);
        if (Min({m.s1, m.s2, m.s3}) <= per && per <= m.b)
            c = Trunc(c - per);
    }
    return c;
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
} // namespace

bool FontMatcher::FindSpacingSegments(const RangeFormat& format, SegmentList& segments, int32_t, int32_t,
                                      LetterSpan letters)
{
    if (m_candidates.empty() || m_candidates.front().fitError < 0 || m_blocks.empty())
        return true;
    FontCandidate& best = m_candidates.front();
    const int32_t sb = format.format.charSpacing;
    Walk walk;
    walk.h = best.height;
    walk.b = Trunc(0.125 * best.height);
    walk.ov = best.overhang;
    walk.spaceBound = best.height / 4;
    walk.N = WholeShare(best.height, 4);
    const GlyphTable<GlyphWidths>* table = nullptr;
    uint32_t tableFlags = 0;
    bool bold = false;
    bool italic = false;
    Line line;
    const auto closeOpen = [&]
    {
        if (walk.open)
            segments.push_back(*walk.open);
        walk.open.reset();
    };
    for (size_t i = 0; i < m_blocks.size(); ++i)
    {
        const WordBlock& block = m_blocks[i];
        if (table == nullptr || block.flags != tableFlags)
        {
            table = FloatTable(best, CopyWeightFlags(m_target.flags, block.flags));
            tableFlags = block.flags;
            if (table == nullptr)
                return false;
            walk.Wmax = 0;
            bold = (block.flags & BLOCK_BOLD) != 0;
            italic = (block.flags & BLOCK_ITALIC) != 0;
        }
        const auto glyph = [&](int32_t j) -> const GlyphWidths& { return Glyph(*table, block, j); };
        const _ZS_LETTER* first = block.first;
        const _ZS_LETTER& last = block.first[block.count - 1];
        if (!line.open)
        {
            line = Line{};
            line.open = true;
            line.start = letters.IndexOf(first);
            line.left = first->left;
            line.A0 = glyph(0).a;
            line.q = WholeShare(walk.h, 4);
            line.E = -line.A0;
            line.sumFirstA = -line.A0;
            if (walk.lastEnd < line.start - NEW_WIDTH_RUN_LETTERS)
                walk.Wmax = 0;
        }
        // Word sums.
        line.L += block.count;
        line.W += 1;
        line.Mw += last.right - first->left;
        double adv = 0;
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
            adv += g.a + g.b + g.c - walk.ov;
            leading = leading && adv == 0;
        }
        const double lastC = glyph(block.count - 1).c;
        line.Pw += adv - lastC;
        line.E -= lastC;
        line.sumC += lastC;
        // Join test.
        bool joined = false;
        if (i + 1 < m_blocks.size())
        {
            const WordBlock& next = m_blocks[i + 1];
            walk.N = next.first[next.count - 1].right - next.first[0].left;
            const bool oneBetween = next.first == block.first + block.count + 1;
            const _ZS_LETTER* between = oneBetween ? block.first + block.count : nullptr;
            const int32_t gap = next.first[0].left - last.right;
            if (between != nullptr && between->code == SPACE_CODE && !(last.makeUp & MAKEUP_NO_JOIN) &&
                !(between->makeUp & MAKEUP_NO_JOIN) && gap > 0 && next.flags == block.flags &&
                gap < line.L * sb + 2.5 * walk.spaceBound)
            {
                joined = true;
                line.gaps.push_back(gap);
                const auto spaceClass = m_letterClasses[static_cast<size_t>(block.offset + block.count - 1)];
                const GlyphWidths& s = (*table)[spaceClass][SPACE_BYTE];
                line.S = s.a + s.b + s.c - walk.ov;
                line.P += adv + line.S;
                walk.spaceBound = Trunc(1.5 * (std::max(s.a, 0.0F) + s.b + std::max(s.c, 0.0F) - walk.ov));
            }
        }
        if (joined)
            continue;
        line.P += adv;
        line.open = false;
        if (line.L < 2)
            continue;

        // Line measures.
        LineMeasures m;
        m.h = walk.h;
        m.b = walk.b;
        const int32_t zIndex = letters.IndexOf(&last);
        const int32_t end =
            (zIndex + 1 < letters.count && letters[zIndex + 1].code == SPACE_CODE) ? zIndex + 2 : zIndex + 1;
        m.Mp = walk.Mp;
        m.R = last.right;
        m.M = m.R - line.left;
        const double cz = lastC;
        line.sumC -= cz;
        line.E -= cz;
        line.P -= cz + line.A0;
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
        if (line.L < 12)
            line.q = WholeShare(line.L, 2);
        m.same = walk.Mp - 35 <= m.M && m.M <= walk.Mp + 15;
        m.D = m.P - m.M;
        m.d = m.Pw - m.Mw;
        m.Rp = walk.Rp;
        m.N = walk.N;

        // Estimates.
        const double raw1 = (m.M - m.P) / (line.L - 1);
        int32_t s1 = Rounded(raw1, walk.b);
        if (line.L > line.W)
        {
            walk.s2 = Rounded((line.Mw - line.Pw) / (line.L - line.W), walk.b);
            walk.s3 = Rounded((line.I - line.E) / (line.L - line.W), walk.b);
        }
        if (line.W > 1)
            walk.s4 = Rounded((m.G - m.Gp) / (line.W - 1), walk.b);

        // Adjustments.
        if (m.r < 0.5)
            s1 = s1 / 2;
        if (m.r > 0.5 && m.r < 0.7)
            s1 = Trunc(0.8 * s1);
        if (m.r > 1.4 && walk.s2 >= s1 && walk.s2 >= walk.s3)
            walk.s2 = 0;
        if (walk.h > 500)
        {
            s1 /= 2;
            walk.s2 /= 2;
            walk.s3 /= 2;
            walk.s4 /= 2;
        }
        if (walk.h < 141 && raw1 < -walk.b && line.L >= 21)
            s1 = -(walk.b / 2);
        m.s1 = s1;
        m.s2 = walk.s2;
        m.s3 = walk.s3;
        m.s4 = walk.s4;
        m.c1 = ((m.M > m.P && m.G > m.Gp) || m.same || m.r > 2.0) ? std::min(s1, walk.s2) : s1;
        m.T = static_cast<double>(line.L - 1) * m.c1;

        const int32_t c = ApplyFinalRules(SpacingChoice(m).Choose(), m, {bold, italic, raw1, line.L, line.W, line.q});

        // Segment.
        if (c == sb)
            closeOpen();
        else if (walk.open && line.start == walk.lastEnd && walk.open->value == c)
            walk.open->high = end;
        else
        {
            closeOpen();
            walk.open = SpacingSegment{c, line.start, end};
        }

        // Close the line.
        walk.N = line.q;
        walk.lastEnd = end;
        walk.Rp = m.R;
        walk.Mp = m.M;
    }
    closeOpen();
    return true;
}

} // namespace fontmap
