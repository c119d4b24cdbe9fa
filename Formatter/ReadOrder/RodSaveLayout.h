// Turns the groups of the layout pass into the mirror tree: one multi-column per group, one column per member, the
// member's areas moved from the logical page into its column top to bottom and linked into reading-flow chains.
// Also sets the logical page's left and right margins from the sections.
//
// Uses up the groups (the vector is emptied) and the frame-node list. A failure of the mirror model leaves what was
// created or moved before it; the driver logs it.
#pragma once

#include "Formatter/ReadOrder/RodLayoutRecords.h"

#include <list>

int SaveToVima(RODColumnGroupList& groups, std::list<VimaPtr>& nodes, const VimaPtr& logPage, const _ZS_RECT& pageRect);
