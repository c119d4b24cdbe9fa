// Letter runs: a range of the page's letters cut into lines of letters, kept ordered by their top edge, joined
// side by side into text lines, ordered left to right and copied out, each text line ending in a space that
// carries the line-end bit. Also the small letter tests the zone and area commands share.
//
// A run indexes the builder's letter array, which the builder does not own; nothing here logs or reports.
#pragma once

#include "Vima/Geometry/VimaShape.h"
#include "Vima/Physical/LetterArray.h"

#include <list>
#include <vector>

// One line of letters: the first letter, how many (the letter that closes the line included), the union of the
// positioned letters taken into it (all 0 when none was) and its baseline.
struct LetterRun
{
    int32_t m_first = 0;
    int32_t m_count = 0;
    _ZS_RECT m_rect{};
    int32_t m_baseline = 0;
};

class CRTLetterRuns
{
public:
    using RunList = std::list<LetterRun>;
    using RunPos = RunList::iterator;

    explicit CRTLetterRuns(LetterArray& letters) : m_letters(&letters) {}

    // One run per line of letters from range.low on; the last run may end beyond range.high, at its line's end.
    void Build(L_COUNTRANGE range);
    // Runs of the letters lying at least half inside the rectangle (a table cell); a line ends where the next
    // positioned letter starts below the baseline, and that letter's predecessor gets the line-end bit.
    void BuildInRect(L_COUNTRANGE range, const _ZS_RECT& rect);
    // The same runs of the letters chosen by index (unplaced letters are never chosen, but taken inside a run).
    void BuildOfLetters(L_COUNTRANGE range, const std::vector<bool>& chosen);
    // Keeps the runs ordered by top: before every run whose top is equal or greater.
    void AddRun(const LetterRun& run);

    // Whether a run of first..last overlaps the run horizontally (touching edges do not).
    static bool OverlapsGroup(RunPos first, RunPos last, const LetterRun& run);
    // Orders the runs first..last by left edge in place; first and last then name the leftmost and rightmost.
    static void SortGroupByLeft(RunPos& first, RunPos& last);
    // Appends the letters of first..last, make-up bits cleared, as one text line ending in a blank with the
    // line-end bit.
    void CopyGroup(RunPos first, RunPos last, LetterArray& out) const;
    // Joins the runs side by side into text lines, top to bottom, and copies each out as CopyGroup does.
    void CopyTextLines(LetterArray& out);

    LetterArray* m_letters;
    RunList m_runs;
};

// The larger left edge minus the smaller right edge: negative for rectangles overlapping horizontally, 0 when
// they touch.
int32_t HorizontalGap(const _ZS_RECT& a, const _ZS_RECT& b);
// The share of the letter's rectangle that lies in the rectangle, 0 to 1; 0 for a letter without area.
double LetterShareInside(const _ZS_LETTER& letter, const _ZS_RECT& cell);
// All four coordinates 0: no rectangle at all.
bool IsNullRect(const _ZS_RECT& rect);

bool HasLineEnd(const _ZS_LETTER& letter);
void SetLineEnd(_ZS_LETTER& letter);
_ZS_RECT LetterRect(const _ZS_LETTER& letter);

// The letter is covered by the shape and more than half of it lies inside.
bool IsLetterInShape(const LetterArray& letters, int32_t index, const VimaShape& shape);
// The letter has no position (all four coordinates 0).
bool IsUnplaced(const LetterArray& letters, int32_t index);
// Marks the last letter of every line, a line ending where the next positioned letter starts below the baseline;
// the last letter always. No mark is cleared.
void MarkLineEnds(LetterArray& letters);
