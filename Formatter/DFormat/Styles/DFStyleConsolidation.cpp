/*
 * Feeds the added styles into one threshold clusterer and, once it has run, turns its clusters
 * into a map from style id to cluster index. The index lookup reads that map, while the format
 * lookup goes back to the clusterer's own cluster list, so both must stem from the same run.
 * Styles have to be added before Compute, because the map is filled nowhere else.
 */
#include "Formatter/DFormat/Styles/DFStyleConsolidation.h"

#include "Formatter/DFormat/Styles/FinderGuard.h"

namespace
{
constexpr FinderFailureTexts FAILURE_TEXTS = {"DocFormatter - StyleFinder : Zelto Error !!!",
                                              "DocFormatter - StyleFinder : Internal Error !!!",
                                              "DocFormatter - StyleFinder : Generic Error !!!"};
} // namespace

DFStyleConsolidation::DFStyleConsolidation() : m_clusterer(std::make_unique<CThresholdClusterer<CStyleFormatElement>>())
{
}

DFStyleConsolidation::~DFStyleConsolidation()
{
    // An exception leaving a destructor would terminate the process, so the clusterer is released
    // through the guard.
    DestroyGuarded(m_clusterer, FAILURE_TEXTS);
    m_styleOfId.clear();
}

int DFStyleConsolidation::AddParaFormat(_ZS_OBJID styleId, const _ZS_PARAFORMAT& format, uint32_t weight,
                                        const VimaPtr& charStyle)
{
    m_clusterer->AddElement(CStyleFormatElement(format, weight, styleId, charStyle));
    return 0;
}

int DFStyleConsolidation::Compute()
{
    m_clusterer->Run();
    m_styleOfId.clear();
    const auto& clusters = m_clusterer->Clusters();
    // The walk goes from the last cluster to the first and try_emplace keeps an existing entry, so
    // an id with members in clusters 1 and 4 gets index 4.
    for (int index = static_cast<int>(clusters.size()) - 1; index >= 0; --index)
        for (const auto& member : clusters[index].Members())
            m_styleOfId.try_emplace(member.element->m_styleId, index);
    return 0;
}

bool DFStyleConsolidation::GetStyleIndex(_ZS_OBJID styleId, int& styleIndex) const
{
    const auto found = m_styleOfId.find(styleId);
    if (found == m_styleOfId.end())
        return false;
    styleIndex = found->second;
    return true;
}

void DFStyleConsolidation::GetStyleFormat(int styleIndex, ParaFormatRecord& format) const
{
    const auto& clusters = m_clusterer->Clusters();
    if (styleIndex < 0 || styleIndex >= static_cast<int>(clusters.size()))
        return;
    if (const CStyleFormatElement* representative = clusters[styleIndex].Representative())
        format = static_cast<const ParaFormatRecord&>(*representative);
}
