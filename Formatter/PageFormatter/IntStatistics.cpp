/*
 * Reduces a vector of ints, or a range of it, to one figure, and compares two numbers or two spans
 * in percent. The whole-vector forms pass 0 and the size to the range forms, so both treat empty
 * input alike. The range forms read through At, which throws on a bad index; MinValue clips its
 * range first and so never reaches that throw.
 */
#include "Formatter/PageFormatter/IntStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace
{
// The 64-bit signed index lets a negative value be caught before the cast to size_t would turn it
// into a huge one.
int32_t At(const std::vector<int32_t>& v, int64_t index)
{
    if (index < 0 || index >= static_cast<int64_t>(v.size()))
        throw std::out_of_range("invalid vector<T> subscript");
    return v[static_cast<size_t>(index)];
}

int32_t Size(const std::vector<int32_t>& v)
{
    return static_cast<int32_t>(v.size());
}
} // namespace

int32_t MinValue(const std::vector<int32_t>& v)
{
    return MinValue(v, 0, Size(v));
}

int32_t MinValue(const std::vector<int32_t>& v, int32_t from, int32_t to)
{
    // A range of -2 to 10 on four values reads indices 0 to 3. A start beyond the end leaves
    // nothing to read, and STAT_NO_VALUE stands.
    const int32_t first = std::min(std::max(from, 0), Size(v));
    const int32_t end = std::min(to, Size(v));
    int32_t minimum = STAT_NO_VALUE;
    for (int32_t i = first; i < end; ++i)
        minimum = std::min(minimum, At(v, i));
    return minimum;
}

int32_t MaxValue(const std::vector<int32_t>& v)
{
    return MaxValue(v, 0, Size(v));
}

int32_t MaxValue(const std::vector<int32_t>& v, int32_t from, int32_t to)
{
    // Starting from 0 means that a range of negative values only, such as -5 and -3, gives 0.
    int32_t maximum = 0;
    for (int32_t i = from; i < to; ++i)
        maximum = std::max(maximum, At(v, i));
    return maximum;
}

int32_t MeanValue(const std::vector<int32_t>& v)
{
    return MeanValue(v, 0, Size(v));
}

int32_t MeanValue(const std::vector<int32_t>& v, int32_t from, int32_t to)
{
    // The count is taken in 64 bits so that extreme bounds cannot overflow; a reversed range comes
    // out below 1 and counts as empty.
    const int64_t n = int64_t{to} - from;
    if (n < 1)
        return 0;
    if (n == 1)
        return At(v, from);
    double sum = 0;
    for (int32_t i = from; i < to; ++i)
        sum += At(v, i);
    return static_cast<int32_t>(sum / static_cast<double>(n));
}

int32_t StdDeviation(const std::vector<int32_t>& v)
{
    return StdDeviation(v, 0, Size(v));
}

int32_t StdDeviation(const std::vector<int32_t>& v, int32_t from, int32_t to)
{
    const int64_t n = int64_t{to} - from;
    if (n < 1)
        return STAT_NO_VALUE;
    if (n == 1)
        return 0;
    double sum = 0;
    double squares = 0;
    for (int32_t i = from; i < to; ++i)
    {
        // Squaring in 64 bits matters: the square of 0x7fffffff does not fit an int.
        const int64_t x = At(v, i);
        sum += static_cast<double>(x);
        squares += static_cast<double>(x * x);
    }
    const auto nd = static_cast<double>(n);
    // One pass suffices with this form. For 2, 4 and 6 the sum is 12 and the squares add to 56, so
    // the variance is (168 - 144) / 6 = 4 and the result 2.
    const double variance = (nd * squares - sum * sum) / static_cast<double>(n * (n - 1));
    // Rounding can leave a tiny negative variance for equal values.
    return static_cast<int32_t>(std::sqrt(std::max(variance, 0.0)));
}

int32_t MostFrequentValue(const std::vector<int32_t>& v, int32_t step)
{
    if (v.size() < 2 || step == 0)
        return 0;
    // The map runs through its buckets in ascending order and the test below is strict, so the
    // smallest wins a tie: 12, 15, 23 and 27 with step 10 give 10.
    std::map<int32_t, int32_t> counts;
    for (const int32_t x : v)
        ++counts[x / step];
    int32_t bestBucket = 0;
    int32_t bestCount = 0;
    for (const auto& [bucket, count] : counts)
        if (count > bestCount)
        {
            bestBucket = bucket;
            bestCount = count;
        }
    return bestBucket * step;
}

int32_t CountAbove(const std::vector<int32_t>& v, int32_t limit)
{
    return static_cast<int32_t>(std::count_if(v.begin(), v.end(), [limit](int32_t x) { return x > limit; }));
}

int32_t CountBelow(const std::vector<int32_t>& v, int32_t limit)
{
    return static_cast<int32_t>(std::count_if(v.begin(), v.end(), [limit](int32_t x) { return x < limit; }));
}

int32_t PercentDifference(int32_t a, int32_t b)
{
    const int32_t m = std::min(a, b);
    if (m == 0)
        return 0;
    return std::abs(a - b) * 100 / m;
}

int32_t UnionSpanPercent(int32_t a0, int32_t a1, int32_t b0, int32_t b1)
{
    const int32_t lo = std::min(a0, a1);
    const int32_t hi = std::max(a0, a1);
    if (b0 > b1 || lo >= b1 || hi <= b0)
        return 0;
    const int32_t united = std::max(hi, b1) - std::min(lo, b0);
    // Past the overlap test at least one span has a length, so the division below is never by 0.
    // Spans 0 to 100 and 50 to 150 give 150 * 100 / 100 = 150.
    const int32_t longer = std::max(hi - lo, b1 - b0);
    return united * 100 / longer;
}
