// The preferred paragraph formats: the formats of the logical document's paragraph styles.
//
// One set for the process, empty from library load. The logical-document cache refills it whenever it sets its
// preferred styles, the document formatter empties it when a new document formatter starts and when an
// incremental section ends, and the library empties it at process detach. The page style finder reads it: a
// small cluster of a page becomes a style only when it lies near one of these. No lock: it is written only while
// no page is formatted.
#pragma once

#include "Formatter/DFormat/Styles/ParaFormatElement.h"

#include <set>

// Orders elements by their formats, so that two equal formats are held once.
struct ParaFormatElementOrder
{
    bool operator()(const CParaFormatElement& a, const CParaFormatElement& b) const { return ParaFormatLess(a, b); }
};

using ParaFormatElementSet = std::set<CParaFormatElement, ParaFormatElementOrder>;

extern ParaFormatElementSet g_preferredParaFormats;

// Adds a copy of the format (own tab stops); a format equal to one held already is not added again.
void AddParaFormatElement(ParaFormatElementSet& formats, const _ZS_PARAFORMAT& format);
