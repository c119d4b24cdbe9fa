// Bottom-up clustering of weighted paragraph formats: the engine behind the page style finder and the document
// style consolidation.
//
// Elements are added one by one; an element whose snapped format is at distance 0 from an existing cluster joins
// it at once, any other starts a cluster of its own, up to CLUSTER_LIMIT clusters (a further one is dropped with
// a warning). The run then merges the closest pair of clusters, the earlier absorbing the later, until no pair is
// closer than the threshold. All distances are measured between the clusters' representatives, so they change as
// the clusters grow. Members and survivors are ordered by the order of adding, so a run repeats exactly.
//
// A clusterer belongs to one finder and is used by one thread at a time.
#pragma once

#include "Formatter/DFormat/Styles/ClusterRepresentative.h"
#include "Formatter/DFormat/Styles/StyleFormatElement.h"
#include "Vima/Core/DFError.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// The most clusters a clusterer keeps.
inline constexpr std::size_t CLUSTER_LIMIT = 250;

// The distance and the threshold constant of each element type.
template <class T>
struct ClusterTraits;

template <>
struct ClusterTraits<CParaFormatElement>
{
    static constexpr float THRESHOLD = 3.0F;
    static float Distance(const CParaFormatElement& a, const CParaFormatElement& b) { return a.Diff(b); }
};

template <>
struct ClusterTraits<CStyleFormatElement>
{
    static constexpr float THRESHOLD = 4.0F;
    static float Distance(const CStyleFormatElement& a, const CStyleFormatElement& b) { return a.StyleDiff(b); }
};

template <class T>
class CCluster
{
public:
    struct Member
    {
        uint64_t order; // the element's place in the order of adding
        const T* element;
    };

    CCluster() = default;
    CCluster(const T* element, uint64_t order)
    {
        m_members.push_back({order, element});
        m_tally.Add(*element, order);
    }

    // Takes in every member of the other cluster, which is left empty.
    void Merge(CCluster& other)
    {
        m_valid = false;
        const auto middle = m_members.insert(m_members.end(), other.m_members.begin(), other.m_members.end());
        std::inplace_merge(m_members.begin(), middle, m_members.end(),
                           [](const Member& a, const Member& b) { return a.order < b.order; });
        m_tally.Absorb(other.m_tally);
        other.m_members.clear();
        other.m_valid = false;
    }

    // The representative, built on the first call after a change; null for a cluster without members.
    const T* Representative() const
    {
        if (!m_valid)
        {
            m_hasRepresentative = m_tally.WriteRepresentative(m_representative);
            m_valid = true;
        }
        return m_hasRepresentative ? &m_representative : nullptr;
    }

    // Copies the representative into out; false (out untouched) when there is none.
    bool GetRepresentative(T& out) const
    {
        const T* representative = Representative();
        if (!representative)
            return false;
        out = *representative;
        return true;
    }

    // The members in the order they were added.
    const std::vector<Member>& Members() const { return m_members; }
    bool Empty() const { return m_members.empty(); }

private:
    std::vector<Member> m_members;
    ParaFormatTally m_tally;
    // The representative keeps the key, style id and character style it was made with: none.
    mutable T m_representative;
    mutable bool m_valid = false;
    mutable bool m_hasRepresentative = false;
};

template <class T>
class CClusterer
{
public:
    CClusterer() = default;
    virtual ~CClusterer() = default;
    CClusterer(const CClusterer&) = delete;
    CClusterer& operator=(const CClusterer&) = delete;

    // Folds a copy of the element into the first cluster at distance 0 from it, or starts a cluster with it.
    // With CLUSTER_LIMIT clusters already, posts "Too Much Element !" and adds nothing.
    void AddElement(const T& element)
    {
        if (m_clusters.size() >= CLUSTER_LIMIT)
        {
            DF_WARNING(DF_STEP_FAILED, "Too Much Element !");
            return;
        }
        const uint64_t order = m_elements.size();
        const T* added = m_elements.emplace_back(std::make_unique<T>(element)).get();
        CCluster<T> single(added, order);
        const T* fresh = single.Representative();
        for (CCluster<T>& cluster : m_clusters)
        {
            const T* representative = cluster.Representative();
            if (representative && fresh && ClusterTraits<T>::Distance(*representative, *fresh) == 0.0F)
            {
                cluster.Merge(single);
                return;
            }
        }
        m_active.push_back(static_cast<int>(m_clusters.size()));
        m_clusters.push_back(std::move(single));
    }

    // Prepares the run: the distance matrix and the pairs by distance.
    virtual void Init() { InitDiffs(); }
    // The closest pair (i < j, the first entered among equal distances); false when there is none.
    virtual bool GetNearestPair(int& i, int& j)
    {
        if (m_pairs.empty())
            return false;
        std::tie(i, j) = m_pairs.begin()->second;
        return true;
    }

    void InitDiffs()
    {
        FreeDiffs();
        try
        {
            m_size = static_cast<int>(m_clusters.size());
            m_diffs.assign(static_cast<std::size_t>(m_size) * m_size, 0.0F);
            m_pairOf.assign(static_cast<std::size_t>(m_size) * m_size, m_pairs.end());
            for (int i = 0; i < m_size; ++i)
                for (int j = i + 1; j < m_size; ++j)
                {
                    const float d = ClusterDistance(i, j);
                    At(i, j) = d;
                    At(j, i) = d;
                    m_pairOf[Index(i, j)] = m_pairs.insert({d, {i, j}});
                }
        }
        catch (const std::bad_alloc&)
        {
            FreeDiffs();
            DF_RAISE_ERROR(DF_INTERNAL_ERROR, "CClusterer<T>::InitDiffs : There is not enough memory!");
        }
    }

    // Brings the distances up to date after cluster j was merged into cluster i and left the active list.
    void Cluster(int i, int j)
    {
        for (int k : m_active)
            SetDistance(i, k, ClusterDistance(i, k));
        for (int k : m_active)
            SetDistance(j, k, DF_NO_DISTANCE);
    }

    void SetDistance(int a, int b, float value)
    {
        if (At(a, b) == value)
            return;
        if (a == b)
        {
            At(a, a) = 0.0F;
            return;
        }
        const int lo = std::min(a, b);
        const int hi = std::max(a, b);
        auto& entry = m_pairOf[Index(lo, hi)];
        m_pairs.erase(entry);
        At(a, b) = value;
        At(b, a) = value;
        entry = m_pairs.insert({value, {lo, hi}});
    }

    // Merges until no pair is close enough, then drops the emptied clusters: a cluster's index from then on is
    // its place among the survivors.
    void Run()
    {
        Init();
        int i = 0;
        int j = 0;
        while (GetNearestPair(i, j))
        {
            m_clusters[i].Merge(m_clusters[j]);
            m_active.erase(std::find(m_active.begin(), m_active.end(), j));
            Cluster(i, j);
        }
        FreeDiffs();
        std::erase_if(m_clusters, [](const CCluster<T>& cluster) { return cluster.Empty(); });
        m_active.clear();
        for (int k = 0; k < static_cast<int>(m_clusters.size()); ++k)
            m_active.push_back(k);
    }

    const std::vector<CCluster<T>>& Clusters() const { return m_clusters; }
    // Every element added, in the order added.
    const std::vector<std::unique_ptr<T>>& Elements() const { return m_elements; }

protected:
    using Pairs = std::multimap<float, std::pair<int, int>>;

    float ClusterDistance(int a, int b) const
    {
        const T* first = m_clusters[a].Representative();
        const T* second = m_clusters[b].Representative();
        return first && second ? ClusterTraits<T>::Distance(*first, *second) : DF_NO_DISTANCE;
    }

    std::size_t Index(int a, int b) const { return static_cast<std::size_t>(a) * m_size + b; }
    float& At(int a, int b) { return m_diffs[Index(a, b)]; }

    void FreeDiffs()
    {
        m_pairs.clear();
        m_diffs.clear();
        m_diffs.shrink_to_fit();
        m_pairOf.clear();
        m_pairOf.shrink_to_fit();
        m_size = 0;
    }

    // Indices of the clusters not merged away, in the order they were made.
    std::list<int> m_active;
    std::vector<std::unique_ptr<T>> m_elements;
    std::vector<CCluster<T>> m_clusters;
    // The distances, m_size rows of m_size.
    std::vector<float> m_diffs;
    // One entry per pair (i < j) by distance; equal distances keep the order they were entered in.
    Pairs m_pairs;
    // Where each pair (i < j) stands in m_pairs.
    std::vector<typename Pairs::iterator> m_pairOf;
    int m_size = 0;
};

// The clusterer the finders use: merges only pairs closer than the threshold, min(C, half the largest distance).
template <class T>
class CThresholdClusterer : public CClusterer<T>
{
public:
    void Init() override
    {
        this->InitDiffs();
        constexpr float C = ClusterTraits<T>::THRESHOLD;
        if (this->m_pairs.empty())
            m_threshold = C;
        else
            m_threshold = std::min(C, 0.5F * this->m_pairs.rbegin()->first);
    }

    bool GetNearestPair(int& i, int& j) override
    {
        if (this->m_pairs.empty() || !(this->m_pairs.begin()->first < m_threshold))
            return false;
        return CClusterer<T>::GetNearestPair(i, j);
    }

    float Threshold() const { return m_threshold; }

private:
    float m_threshold = ClusterTraits<T>::THRESHOLD;
};
