#include "Formatter/DFormat/HeaderFooter/HFPageRuns.h"

#include "Vima/Core/DFError.h"

#include <array>
#include <map>
#include <set>
#include <utility>

namespace
{
// A run is an arithmetic series of positions that are all still to be placed: start, start + step, ...
struct Run
{
    int32_t start = 0;
    int32_t length = 0;
};

// The runs that one kind of scan cuts the remaining positions into. Removing positions only splits runs, so
// the runs are kept from turn to turn instead of being scanned again.
class RunScan
{
public:
    RunScan(uint32_t whereVisible, int32_t step, bool (*admits)(int32_t))
        : m_whereVisible(whereVisible), m_step(step), m_admits(admits)
    {
    }

    void Build(const std::map<int32_t, _ZS_OBJID>& positions)
    {
        bool open = false;
        Run run;
        for (const auto& entry : positions)
        {
            const int32_t position = entry.first;
            if (!m_admits(position))
                continue;
            if (open && position == run.start + run.length * m_step)
                ++run.length;
            else
            {
                if (open)
                    Insert(run);
                run = {position, 1};
                open = true;
            }
        }
        if (open)
            Insert(run);
    }

    // The longest run, the earliest among equals; none when the scan holds no position.
    const Run* Best() const
    {
        if (m_byLength.empty())
            return nullptr;
        const auto it = m_runs.find(m_byLength.begin()->second);
        return &it->second;
    }

    void Remove(int32_t position)
    {
        if (!m_admits(position))
            return;
        auto it = m_runs.upper_bound(position);
        if (it == m_runs.begin())
            return;
        --it;
        const Run run = it->second;
        const int32_t offset = position - run.start;
        if (offset % m_step != 0 || offset / m_step >= run.length)
            return;
        Erase(it);
        const int32_t before = offset / m_step;
        if (before > 0)
            Insert({run.start, before});
        if (run.length - before - 1 > 0)
            Insert({position + m_step, run.length - before - 1});
    }

    uint32_t WhereVisible() const { return m_whereVisible; }
    int32_t Step() const { return m_step; }

private:
    void Insert(const Run& run)
    {
        m_runs.emplace(run.start, run);
        m_byLength.emplace(-run.length, run.start);
    }
    void Erase(std::map<int32_t, Run>::iterator it)
    {
        m_byLength.erase({-it->second.length, it->second.start});
        m_runs.erase(it);
    }

    uint32_t m_whereVisible;
    int32_t m_step;
    bool (*m_admits)(int32_t);
    std::map<int32_t, Run> m_runs;                    // by start
    std::set<std::pair<int32_t, int32_t>> m_byLength; // (-length, start): longest first, then earliest
};

bool AnyPosition(int32_t)
{
    return true;
}
bool OddPosition(int32_t position)
{
    return position % 2 != 0;
}
bool EvenPosition(int32_t position)
{
    return position % 2 == 0;
}
} // namespace

void GetHeaderFooterType(const std::vector<const CDFPageRecord*>& pages, std::list<DF_THeaderFooterType>& runs)
{
    DF_LOG("CDocFormatter::GetHeaderFooterType : Start");
    std::map<int32_t, _ZS_OBJID> positions;
    for (const CDFPageRecord* page : pages)
        positions.emplace(page->m_pageIndex, page->m_pageId);

    std::array<RunScan, 3> scans{RunScan(L_WHERE_EVERYWHERE, 1, AnyPosition), RunScan(L_WHERE_ODDPAGE, 2, OddPosition),
                                 RunScan(L_WHERE_EVENPAGE, 2, EvenPosition)};
    for (RunScan& scan : scans)
        scan.Build(positions);

    while (!positions.empty())
    {
        const RunScan* bestScan = nullptr;
        Run best;
        for (const RunScan& scan : scans)
        {
            const Run* run = scan.Best();
            if (run != nullptr && run->length > best.length)
            {
                best = *run;
                bestScan = &scan;
            }
        }
        if (bestScan == nullptr)
            break;
        DF_THeaderFooterType& record = runs.emplace_back();
        record.whereVisible = bestScan->WhereVisible();
        const int32_t step = bestScan->Step();
        for (int32_t k = 0; k < best.length; ++k)
        {
            const int32_t position = best.start + k * step;
            record.pageIds.push_back(positions.at(position));
            positions.erase(position);
            for (RunScan& scan : scans)
                scan.Remove(position);
        }
    }
    DF_LOG("CDocFormatter::GetHeaderFooterType : End");
}
