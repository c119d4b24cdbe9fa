// The paragraph styles of one page.
//
// The page formatter hands the finder the format of each paragraph under a key of its own, runs Compute once,
// and then asks for each paragraph whether it has a style, which one, and what is left of its format once the
// style applies. A style is a cluster of like formats that holds more than about a quarter of the page's
// paragraphs, or that lies near one of the logical document's paragraph styles (the preferred formats).
//
// One finder per page, used by one thread. Queries before Compute find nothing. Compute raises the clusterer's
// out-of-memory error; nothing else here throws, and the destructor never does.
#pragma once

#include "Formatter/DFormat/Styles/Clusterer.h"
#include "Formatter/DFormat/Styles/PreferredParaFormats.h"

#include <map>
#include <memory>

class DFParaStyleFinder
{
public:
    DFParaStyleFinder();
    ~DFParaStyleFinder();
    DFParaStyleFinder(const DFParaStyleFinder&) = delete;
    DFParaStyleFinder& operator=(const DFParaStyleFinder&) = delete;

    // Adds one paragraph's format. Past CLUSTER_LIMIT distinct formats the paragraph is dropped with a warning
    // (it still counts among the page's paragraphs) and gets no style. Always 0.
    int AddParaFormat(int key, const _ZS_PARAFORMAT& format, uint32_t weight);

    // Clusters the formats added and settles which clusters are styles. Always 0.
    int Compute(const ParaFormatElementSet& preferred);

    // The paragraph's style index and its format relative to that style; false (outputs untouched) when the
    // paragraph has no style.
    bool GetStyleOfPara(int key, int& styleIndex, ParaFormatRecord& format) const;

    // The style's format; the empty record for an index that names no cluster or a cluster without one.
    void GetStyleFormat(int styleIndex, ParaFormatRecord& format) const;

private:
    const CParaFormatElement* StyleRepresentative(int styleIndex) const;

    std::unique_ptr<CThresholdClusterer<CParaFormatElement>> m_clusterer;
    std::map<int, int> m_styleOfPara;
    std::map<int, const CParaFormatElement*> m_elementOfPara;
    int m_paraCount = 0;
};
