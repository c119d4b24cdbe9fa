// What the header/footer code tells apart in a candidate line.
#pragma once

#include "Formatter/DFormat/DocFormatter/DFPageRecord.h"

#include <algorithm>
#include <iterator>

// The store's group types of header and footer groups, the page's own and the document's.
inline constexpr int HEADER_FOOTER_GROUP_TYPES[] = {5, 6, L_GT_DOC_HEADER, L_GT_DOC_FOOTER, 18, 19};

// A marked line lies in a header or footer group of its logical page; any other candidate line is a possible
// line, proposed by its geometry alone.
inline bool IsHeaderFooterGroupType(int groupType)
{
    return std::find(std::begin(HEADER_FOOTER_GROUP_TYPES), std::end(HEADER_FOOTER_GROUP_TYPES), groupType) !=
           std::end(HEADER_FOOTER_GROUP_TYPES);
}

inline bool IsMarkedLine(const CDFParaRecord& line)
{
    return IsHeaderFooterGroupType(line.groupType);
}

// The page formatter's own header and footer lines; a line of a document header or footer, one that an earlier
// run built or the editor put there, is not.
inline bool IsPagesOwnMark(const CDFParaRecord& line)
{
    return IsMarkedLine(line) && line.groupType != L_GT_DOC_HEADER && line.groupType != L_GT_DOC_FOOTER;
}
