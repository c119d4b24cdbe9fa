// The integer statistics the page formatter decides its layout questions by: usual line spacing, usual left and
// right spaces, whether edges line up, whether two spans overlap. None keeps state; any thread may call them.
//
// A range of a vector is [from, to). Every element access checks its index: an index at or beyond the vector's
// size throws std::out_of_range. Results are ints; double intermediates are truncated toward zero.
#pragma once

#include <cstdint>
#include <vector>

// What the smallest value of an empty range, and the deviation of one, are reported as.
inline constexpr int32_t STAT_NO_VALUE = 0x7fffffff;

// The smallest value; the range is clipped to the vector. STAT_NO_VALUE when empty.
int32_t MinValue(const std::vector<int32_t>& v);
int32_t MinValue(const std::vector<int32_t>& v, int32_t from, int32_t to);
// The largest value, never below 0; 0 when empty. The range is not clipped.
int32_t MaxValue(const std::vector<int32_t>& v);
int32_t MaxValue(const std::vector<int32_t>& v, int32_t from, int32_t to);
// The mean, truncated toward zero; 0 when empty.
int32_t MeanValue(const std::vector<int32_t>& v);
int32_t MeanValue(const std::vector<int32_t>& v, int32_t from, int32_t to);
// The sample (n - 1) standard deviation, truncated; 0 for one value, STAT_NO_VALUE when empty. Sums and squares
// are taken in 64 bits, so boxes still holding the empty-box bound 0x7fffffff do not overflow.
int32_t StdDeviation(const std::vector<int32_t>& v);
int32_t StdDeviation(const std::vector<int32_t>& v, int32_t from, int32_t to);
// The most frequent value after quantising by step (bucket x / step, truncated toward zero), times step; the
// smallest bucket wins a tie. 0 for fewer than two values or a step of 0.
int32_t MostFrequentValue(const std::vector<int32_t>& v, int32_t step);
// How many values are strictly greater (smaller) than the limit.
int32_t CountAbove(const std::vector<int32_t>& v, int32_t limit);
int32_t CountBelow(const std::vector<int32_t>& v, int32_t limit);
// |a - b| x 100 / min(a, b); 0 when the minimum is 0.
int32_t PercentDifference(int32_t a, int32_t b);
// The union of two overlapping spans in percent of the longer one: 100 when one holds the other, more as the
// overlap shrinks, 0 when they do not overlap (touching is not overlapping). The first span is put in order; the
// second is taken as given, and a reversed one never overlaps.
int32_t UnionSpanPercent(int32_t a0, int32_t a1, int32_t b0, int32_t b1);
