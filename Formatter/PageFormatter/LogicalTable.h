// The logical table of a table zone, built from its physical table: one logical cell per physical cell, the grid's
// sizes, the cell of every grid slot and the line of every cell edge. Works on the mirror tree only; no store call.
// Nothing is caught: a failure leaves the table partly built and reaches the caller.
#pragma once

#include "Vima/Core/VimaNode.h"

// Appends a new logical table for the physical table as the parent's last child. A null or non-table physical
// table builds nothing. Cell spans reaching outside the grid are clipped to it; the cell keeps its text.
void BuildLogTable(const VimaPtr& physicalTable, const VimaPtr& parent);
