// A sum of values without the k largest and the k smallest, in one pass over two small sorted buffers, so that a
// few outliers do not decide a comparison of glyph widths with letter boxes.
#pragma once

#include <cstdint>
#include <span>

namespace fontmap
{

class TrimmedSum
{
public:
    // The buffers belong to the caller and hold k values each.
    TrimmedSum(std::span<int32_t> high, std::span<int32_t> low, int32_t k);

    void Add(int32_t v);
    // The sum of the values that have left the buffers: after more than 2k values, all but the k largest and the
    // k smallest.
    int32_t Sum() const { return m_sum; }

private:
    enum class Stage
    {
        FirstHigh,
        InsertHigh,
        FirstLow,
        InsertLow,
        Steady,
    };

    void FirstHigh(int32_t v);
    void InsertHigh(int32_t v);
    void FirstLow(int32_t v);
    void InsertLow(int32_t v);
    void Steady(int32_t v);
    // While the low buffer fills, a value above the smallest high one takes that one's place in the high buffer
    // and the smallest high value goes on to the low buffer instead.
    int32_t ExchangeWithHigh(int32_t v);

    int32_t m_sum = 0;
    std::span<int32_t> m_high; // largest values, descending
    std::span<int32_t> m_low;  // smallest values, descending
    int32_t m_kh;
    int32_t m_kl;
    int32_t m_highCount = 0;
    int32_t m_lowCount = 0;
    Stage m_stage = Stage::FirstHigh;
};

} // namespace fontmap
