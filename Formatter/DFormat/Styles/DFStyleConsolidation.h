// The paragraph styles of a whole document brought together.
//
// The document formatter's style step adds the formats of the page paragraph styles and of the document's own
// paragraph styles, each under its object id with a weight (its text length) and its character style, runs
// Compute once, and then asks which cluster each style fell into and what a cluster's format is. Every cluster
// counts as a consolidated style.
//
// Character styles: two styles are never the same cluster when they are added with different character styles,
// but clusters are compared by their representatives, which name none; so styles with different character
// styles do merge when their formats are close enough, and the caller allows for it.
//
// One consolidation per style step, used by one thread. Compute raises the clusterer's out-of-memory error;
// the destructor never throws.
#pragma once

#include "Formatter/DFormat/Styles/Clusterer.h"
#include "Vima/Geometry/ObjectIds.h"

#include <map>
#include <memory>

class DFStyleConsolidation
{
public:
    DFStyleConsolidation();
    ~DFStyleConsolidation();
    DFStyleConsolidation(const DFStyleConsolidation&) = delete;
    DFStyleConsolidation& operator=(const DFStyleConsolidation&) = delete;

    // Adds one style. The character style is kept only when it is a document character style. Past
    // CLUSTER_LIMIT distinct formats the style is dropped with a warning and gets no index. Always 0.
    int AddParaFormat(_ZS_OBJID styleId, const _ZS_PARAFORMAT& format, uint32_t weight, const VimaPtr& charStyle);

    // Clusters the styles added and gives every style its cluster's index. Always 0.
    int Compute();

    // The index of the style's cluster; false (index untouched) for an id never added or dropped at the limit.
    bool GetStyleIndex(_ZS_OBJID styleId, int& styleIndex) const;

    // The cluster's format; the output is left as it was for an index that names no cluster or a cluster
    // without a format.
    void GetStyleFormat(int styleIndex, ParaFormatRecord& format) const;

private:
    std::unique_ptr<CThresholdClusterer<CStyleFormatElement>> m_clusterer;
    std::map<_ZS_OBJID, int, ObjIdOrder> m_styleOfId;
};
