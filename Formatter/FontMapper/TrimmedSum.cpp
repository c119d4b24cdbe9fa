/*
 * Add hands each value to the current stage's handler: the high buffer fills first, then the low
 * one, and only then does the sum grow. A handler that finds its buffer full advances the stage
 * and passes the same value on, so none is lost. No low value ever exceeds a high one.
 */
#include "Formatter/FontMapper/TrimmedSum.h"

#include <algorithm>
#include <functional>

namespace fontmap
{
namespace
{
// Inserts v into the descending buffer of count values (room for one more), before any equal value.
void InsertDescending(std::span<int32_t> buffer, int32_t count, int32_t v)
{
    const auto begin = buffer.begin();
    const auto end = begin + count;
    const auto place = std::lower_bound(begin, end, v, std::greater<>());
    // Writes one slot past end, so a full buffer is passed with k - 1 and its last value is
    // overwritten.
    std::move_backward(place, end, end + 1);
    *place = v;
}
} // namespace

TrimmedSum::TrimmedSum(std::span<int32_t> high, std::span<int32_t> low, int32_t k)
    : m_high(high), m_low(low), m_kh(k), m_kl(k)
{
}

void TrimmedSum::Add(int32_t v)
{
    switch (m_stage)
    {
    case Stage::FirstHigh:
        return FirstHigh(v);
    case Stage::InsertHigh:
        return InsertHigh(v);
    case Stage::FirstLow:
        return FirstLow(v);
    case Stage::InsertLow:
        return InsertLow(v);
    case Stage::Steady:
        return Steady(v);
    }
}

void TrimmedSum::FirstHigh(int32_t v)
{
    if (m_highCount < m_kh)
    {
        m_high[0] = v;
        ++m_highCount;
        m_stage = Stage::InsertHigh;
        return;
    }
    // With k = 0 the first value falls straight through to Steady and is summed.
    m_stage = Stage::FirstLow;
    FirstLow(v);
}

void TrimmedSum::InsertHigh(int32_t v)
{
    if (m_highCount >= m_kh)
    {
        m_stage = Stage::FirstLow;
        return FirstLow(v);
    }
    InsertDescending(m_high, m_highCount, v);
    ++m_highCount;
}

int32_t TrimmedSum::ExchangeWithHigh(int32_t v)
{
    if (m_kh <= 0 || m_high[m_kh - 1] >= v)
        return v;
    const int32_t dropped = m_high[m_kh - 1];
    InsertDescending(m_high, m_kh - 1, v);
    return dropped;
}

void TrimmedSum::FirstLow(int32_t v)
{
    if (m_kl <= m_lowCount)
    {
        m_stage = Stage::Steady;
        return Steady(v);
    }
    m_low[0] = ExchangeWithHigh(v);
    ++m_lowCount;
    m_stage = Stage::InsertLow;
}

void TrimmedSum::InsertLow(int32_t v)
{
    if (m_lowCount >= m_kl)
    {
        m_stage = Stage::Steady;
        return Steady(v);
    }
    InsertDescending(m_low, m_lowCount, ExchangeWithHigh(v));
    ++m_lowCount;
}

void TrimmedSum::Steady(int32_t v)
{
    if (m_kh > 0 && m_high[m_kh - 1] < v)
    {
        // The displaced value is at least m_low[0], so it goes to the sum unchecked. With k = 2,
        // the values 5, 1, 9, 3 leave high 9, 5 and low 3, 1; a 7 then adds 5 and makes high 9, 7.
        m_sum += m_high[m_kh - 1];
        InsertDescending(m_high, m_kh - 1, v);
    }
    else if (m_kl > 0 && v < m_low[0])
    {
        m_sum += m_low[0];
        // Dropping the largest low value from the front frees the last slot for the insertion.
        std::move(m_low.begin() + 1, m_low.begin() + m_kl, m_low.begin());
        InsertDescending(m_low, m_kl - 1, v);
    }
    else
    {
        m_sum += v;
    }
}

} // namespace fontmap
