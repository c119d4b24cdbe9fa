// Cutting letters into runs, joining runs into text lines and copying them out.
#include "Formatter/RTPageFormatter/RTLetterRuns.h"

#include "Formatter/RTPageFormatter/RTShapes.h"

#include <algorithm>
#include <vector>

namespace
{

constexpr uint16_t CODE_TAB = 9;
constexpr uint16_t CODE_LINE_FEED = 10;
constexpr uint16_t CODE_CARRIAGE_RETURN = 13;
constexpr uint16_t CODE_SPACE = 0x20;
// A letter counts as inside a cell when at least this share of it lies there.
constexpr double INSIDE_SHARE = 0.5;

int32_t Baseline(const _ZS_LETTER& letter)
{
    return letter.top + letter.baseline;
}

// The middle one of the first, the last taken and the closing letter's baselines.
int32_t MedianBaseline(int32_t a, int32_t b, int32_t c)
{
    if (a < b)
        return c > b ? b : (c <= a ? a : c);
    return c < b ? b : (c >= a ? a : c);
}

void Widen(_ZS_RECT& rect, const _ZS_RECT& letter)
{
    if (IsNullRect(rect))
        rect = letter;
    else
        RectUnion(rect, letter);
}

bool Usable(const LetterArray* letters, L_COUNTRANGE range)
{
    return letters && !letters->Empty() && range.low < range.high && range.high <= letters->NumberOfLetters() &&
           range.low >= 0;
}

// Runs of chosen letters, each started at a positioned chosen letter and grown over the letters of its line.
class RunScanner
{
public:
    RunScanner(LetterArray& letters, const std::vector<bool>& chosen) : m_letters(letters), m_chosen(chosen) {}

    bool Inside(int32_t k) const
    {
        return static_cast<size_t>(k) < m_chosen.size() && m_chosen[static_cast<size_t>(k)];
    }
    bool Unplaced(int32_t k) const { return IsUnplaced(m_letters, k); }

    // The run whose letters start at first and whose line starts at the letter start; its baseline is the middle
    // one of its first, last positioned and closing letters'.
    LetterRun RunAt(int32_t first, int32_t start)
    {
        LetterRun run;
        run.m_first = first;
        run.m_rect = LetterRect(m_letters[start]);
        const int32_t a = Baseline(m_letters[start]);
        int32_t b = a;
        const int32_t last = LastOfLine(start, run, b);
        const int32_t after = last + 1;
        run.m_count = after - first;
        run.m_baseline = MedianBaseline(a, b, Baseline(m_letters[after < m_letters.NumberOfLetters() ? after : last]));
        return run;
    }

private:
    // A positioned letter widens the run and gives the last baseline.
    void Take(int32_t k, LetterRun& run, int32_t& baseline) const
    {
        if (Unplaced(k))
            return;
        Widen(run.m_rect, LetterRect(m_letters[k]));
        baseline = Baseline(m_letters[k]);
    }

    // The line goes on until a letter starts below it (the letter before then ends the line), a letter outside
    // the choice is positioned, or a letter that ends a line follows; that one still joins the run when chosen
    // or unplaced.
    int32_t LastOfLine(int32_t start, LetterRun& run, int32_t& baseline)
    {
        const int32_t count = m_letters.NumberOfLetters();
        int32_t last = start;
        bool closedByNext = false;
        if (!HasLineEnd(m_letters[start]))
            while (last + 1 < count)
            {
                const int32_t next = last + 1;
                if (!Unplaced(next) && baseline < m_letters[next].top)
                {
                    SetLineEnd(m_letters[last]);
                    break;
                }
                if (HasLineEnd(m_letters[next]))
                {
                    closedByNext = true;
                    break;
                }
                if (!Unplaced(next) && !Inside(next))
                    break;
                Take(next, run, baseline);
                last = next;
            }
        if (closedByNext && (Inside(last + 1) || Unplaced(last + 1)))
        {
            Take(last + 1, run, baseline);
            ++last;
        }
        return last;
    }

    LetterArray& m_letters;
    const std::vector<bool>& m_chosen;
};

} // namespace

double LetterShareInside(const _ZS_LETTER& letter, const _ZS_RECT& cell)
{
    const _ZS_RECT own = LetterRect(letter);
    const int64_t area = RectArea64(own);
    _ZS_RECT overlap{};
    if (area <= 0 || !RectIntersect(cell, own, overlap))
        return 0.0;
    return double(RectArea64(overlap)) / double(area);
}

int32_t HorizontalGap(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return std::max(a.left, b.left) - std::min(a.right, b.right);
}

bool IsNullRect(const _ZS_RECT& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

bool HasLineEnd(const _ZS_LETTER& letter)
{
    return (LetterFlagWord(letter) & LETTER_FLAG_LINE_END) != 0;
}

void SetLineEnd(_ZS_LETTER& letter)
{
    letter.makeUp = static_cast<uint16_t>(letter.makeUp | (LETTER_FLAG_LINE_END >> 16));
}

_ZS_RECT LetterRect(const _ZS_LETTER& letter)
{
    return MakeRect(letter.left, letter.top, letter.right, letter.bottom);
}

void CRTLetterRuns::AddRun(const LetterRun& run)
{
    const auto before =
        std::find_if(m_runs.begin(), m_runs.end(), [&](const LetterRun& r) { return r.m_rect.top >= run.m_rect.top; });
    m_runs.insert(before, run);
}

void CRTLetterRuns::Build(L_COUNTRANGE range)
{
    if (!Usable(m_letters, range))
        return;
    const LetterArray& letters = *m_letters;
    const int32_t count = letters.NumberOfLetters();
    for (int32_t i = range.low; i < range.high;)
    {
        LetterRun run;
        run.m_first = i;
        const int32_t a = Baseline(letters[i]);
        int32_t b = a;
        int32_t e = i;
        if (!HasLineEnd(letters[i]))
            for (;; ++e)
            {
                if (!IsNullRect(LetterRect(letters[e])))
                    Widen(run.m_rect, LetterRect(letters[e]));
                b = Baseline(letters[e]);
                if (e + 1 >= count)
                    break;
                if (HasLineEnd(letters[e + 1]))
                {
                    ++e; // the closing letter counts but takes no part in the rectangle
                    break;
                }
            }
        run.m_count = e - i + 1;
        run.m_baseline = MedianBaseline(a, b, Baseline(letters[e]));
        AddRun(run);
        i = e + 1;
    }
}

void CRTLetterRuns::BuildInRect(L_COUNTRANGE range, const _ZS_RECT& rect)
{
    if (!Usable(m_letters, range))
        return;
    std::vector<bool> inside(static_cast<size_t>(m_letters->NumberOfLetters()));
    for (int32_t k = range.low; k < m_letters->NumberOfLetters(); ++k)
        inside[static_cast<size_t>(k)] = LetterShareInside((*m_letters)[k], rect) >= INSIDE_SHARE;
    BuildOfLetters(range, inside);
}

void CRTLetterRuns::BuildOfLetters(L_COUNTRANGE range, const std::vector<bool>& chosen)
{
    if (!Usable(m_letters, range))
        return;
    RunScanner scan(*m_letters, chosen);
    // The first run takes the unplaced letters before it while no positioned letter outside was passed over.
    bool firstFromLow = true;
    int32_t i = range.low;
    while (i < range.high)
    {
        if (scan.Unplaced(i) || !scan.Inside(i))
        {
            firstFromLow = firstFromLow && scan.Unplaced(i);
            ++i;
            continue;
        }
        const LetterRun run = scan.RunAt(firstFromLow ? range.low : i, i);
        firstFromLow = false;
        AddRun(run);
        i = run.m_first + run.m_count;
    }
}

bool CRTLetterRuns::OverlapsGroup(RunPos first, RunPos last, const LetterRun& run)
{
    for (auto pos = first;; ++pos)
    {
        if (HorizontalGap(pos->m_rect, run.m_rect) < 0)
            return true;
        if (pos == last)
            return false;
    }
}

void CRTLetterRuns::SortGroupByLeft(RunPos& first, RunPos& last)
{
    std::vector<LetterRun> group;
    const auto end = std::next(last);
    for (auto pos = first; pos != end; ++pos)
        group.push_back(*pos);
    // Equal left edges come only from runs of unplaced letters; they keep their order and all of them stay.
    std::stable_sort(group.begin(), group.end(),
                     [](const LetterRun& a, const LetterRun& b) { return a.m_rect.left < b.m_rect.left; });
    auto pos = first;
    for (const LetterRun& run : group)
    {
        *pos = run;
        last = pos;
        ++pos;
    }
}

void CRTLetterRuns::CopyGroup(RunPos first, RunPos last, LetterArray& out) const
{
    const auto end = std::next(last);
    for (auto pos = first; pos != end; ++pos)
    {
        const int32_t from = out.NumberOfLetters();
        out.Append(m_letters->Letters().subspan(static_cast<size_t>(pos->m_first), static_cast<size_t>(pos->m_count)));
        for (int32_t k = from; k < out.NumberOfLetters(); ++k)
            out[k].makeUp = 0;
    }
    if (out.Empty())
        return;
    _ZS_LETTER& tail = out[out.NumberOfLetters() - 1];
    if (tail.code == CODE_TAB || tail.code == CODE_CARRIAGE_RETURN || tail.code == CODE_LINE_FEED)
        tail.code = CODE_SPACE;
    else if (tail.code != CODE_SPACE)
    {
        _ZS_LETTER blank{};
        blank.code = CODE_SPACE;
        out.Append(blank);
    }
    SetLineEnd(out[out.NumberOfLetters() - 1]);
}

void CRTLetterRuns::CopyTextLines(LetterArray& out)
{
    for (auto start = m_runs.begin(); start != m_runs.end();)
    {
        auto first = start;
        auto last = start;
        auto next = std::next(start);
        while (next != m_runs.end() && !OverlapsGroup(first, last, *next) && next->m_rect.top <= last->m_rect.bottom)
            last = next++;
        SortGroupByLeft(first, last);
        CopyGroup(first, last, out);
        start = next;
    }
}

bool IsLetterInShape(const LetterArray& letters, int32_t index, const VimaShape& shape)
{
    float fraction = 0.0F;
    return CoversRect(shape, LetterRect(letters[index]), fraction) && fraction > INSIDE_SHARE;
}

bool IsUnplaced(const LetterArray& letters, int32_t index)
{
    return IsNullRect(LetterRect(letters[index]));
}

void MarkLineEnds(LetterArray& letters)
{
    const int32_t count = letters.NumberOfLetters();
    if (count == 0)
        return;
    int32_t i = 0;
    while (i < count)
    {
        // Unplaced letters before a line's first positioned letter are passed over.
        while (i < count && IsUnplaced(letters, i))
            ++i;
        if (i >= count)
            break;
        int32_t base = Baseline(letters[i]);
        for (; i + 1 < count; ++i)
        {
            if (!IsUnplaced(letters, i))
                base = Baseline(letters[i]);
            if (!IsUnplaced(letters, i + 1) && base < letters[i + 1].top)
                break;
        }
        SetLineEnd(letters[i]);
        ++i;
    }
    SetLineEnd(letters[count - 1]);
}
