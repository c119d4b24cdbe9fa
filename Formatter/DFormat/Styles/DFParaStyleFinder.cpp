#include "Formatter/DFormat/Styles/DFParaStyleFinder.h"

#include "Formatter/DFormat/Styles/FinderGuard.h"

#include <algorithm>

namespace
{
// A small cluster is still a style when its format lies this close to a preferred one.
constexpr float PREFERRED_DISTANCE = 2.0F;

constexpr FinderFailureTexts FAILURE_TEXTS = {"DocFormatter - ParaStyleFinder : Zelto Error !!!",
                                              "DocFormatter - ParaStyleFinder : Internal Error !!!",
                                              "DocFormatter - ParaStyleFinder : Generic Error !!!"};

// A cluster is a style when it holds more than a quarter of the page's paragraphs, or when its format lies near a
// preferred one.
bool IsStyle(const CCluster<CParaFormatElement>& cluster, int quarter, const ParaFormatElementSet& preferred)
{
    const CParaFormatElement* representative = cluster.Representative();
    if (!representative || representative->set == 0)
        return false;
    if (cluster.Members().size() > static_cast<std::size_t>(std::max(quarter, 0)))
        return true;
    return std::ranges::any_of(preferred, [representative](const CParaFormatElement& format)
                               { return representative->Diff(format) < PREFERRED_DISTANCE; });
}
} // namespace

DFParaStyleFinder::DFParaStyleFinder() : m_clusterer(std::make_unique<CThresholdClusterer<CParaFormatElement>>()) {}

DFParaStyleFinder::~DFParaStyleFinder()
{
    m_elementOfPara.clear();
    DestroyGuarded(m_clusterer, FAILURE_TEXTS);
    m_styleOfPara.clear();
}

int DFParaStyleFinder::AddParaFormat(int key, const _ZS_PARAFORMAT& format, uint32_t weight)
{
    ++m_paraCount;
    m_clusterer->AddElement(CParaFormatElement(format, key, weight));
    return 0;
}

int DFParaStyleFinder::Compute(const ParaFormatElementSet& preferred)
{
    m_clusterer->Run();
    m_styleOfPara.clear();
    for (const auto& element : m_clusterer->Elements())
        m_elementOfPara.try_emplace(element->m_key, element.get());
    // More than a quarter of the page: 0 for one to four paragraphs, 1 for five to eight, and so on.
    const int quarter = (m_paraCount - 1) / 4;
    const auto& clusters = m_clusterer->Clusters();
    for (int index = static_cast<int>(clusters.size()) - 1; index >= 0; --index)
    {
        if (!IsStyle(clusters[index], quarter, preferred))
            continue;
        for (const auto& member : clusters[index].Members())
            m_styleOfPara.try_emplace(member.element->m_key, index);
    }
    return 0;
}

const CParaFormatElement* DFParaStyleFinder::StyleRepresentative(int styleIndex) const
{
    const auto& clusters = m_clusterer->Clusters();
    if (styleIndex < 0 || styleIndex >= static_cast<int>(clusters.size()))
        return nullptr;
    return clusters[styleIndex].Representative();
}

bool DFParaStyleFinder::GetStyleOfPara(int key, int& styleIndex, ParaFormatRecord& format) const
{
    const auto style = m_styleOfPara.find(key);
    if (style == m_styleOfPara.end())
        return false;
    styleIndex = style->second;
    const CParaFormatElement* representative = StyleRepresentative(style->second);
    const auto element = m_elementOfPara.find(key);
    if (!representative || element == m_elementOfPara.end())
        return false;
    // The paragraph's own format is compared, not its snapped form.
    element->second->GetDifference(format, *representative);
    return true;
}

void DFParaStyleFinder::GetStyleFormat(int styleIndex, ParaFormatRecord& format) const
{
    const CParaFormatElement* representative = StyleRepresentative(styleIndex);
    format = representative ? static_cast<const ParaFormatRecord&>(*representative) : ParaFormatRecord();
}
