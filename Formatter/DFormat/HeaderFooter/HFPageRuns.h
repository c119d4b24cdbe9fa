// Cutting the pages that share one document header or footer into runs, each with its where-visible value:
// pages that follow each other (L_WHERE_EVERYWHERE), every other page at odd positions (L_WHERE_ODDPAGE) or at
// even positions (L_WHERE_EVENPAGE). Each run gets a document header or footer of its own.
//
// Reads only the pages' ids and 1-based positions (m_pageIndex); no store call, no failure. Logs its Start and
// End lines under the document formatter's name.
#pragma once

#include "Formatter/DFormat/DocFormatter/DFPageRecord.h"

#include <cstdint>
#include <list>
#include <vector>

struct DF_THeaderFooterType
{
    uint32_t whereVisible = L_WHERE_EVERYWHERE;
    std::list<_ZS_OBJID> pageIds; // by ascending position
};

// Appends one record per run, the longest remaining run first; among runs of equal length the consecutive
// ones win over the odd ones, those over the even ones, and an earlier run over a later one. A page listed
// twice, or two pages at one position, count once (the first listed).
void GetHeaderFooterType(const std::vector<const CDFPageRecord*>& pages, std::list<DF_THeaderFooterType>& runs);
