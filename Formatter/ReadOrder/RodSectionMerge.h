// Sections stacked on one another with the same left and right edges, and their merge; shared by the section
// adjustments and the margins step.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <list>

// Whether the section stands directly under the target (a gap or an overlap of at most 4 units) with the same
// left and right edges, both holding one child.
bool SectionsStack(const VimaPtr& target, const VimaPtr& section);
// Walks the sections (ordered by top); each one that stacks under the current target gives its column's children
// to the target's column and leaves the page and the list; any other becomes the target.
void MergeStackedSections(VimaNode& page, std::list<VimaPtr>& sections);
// Cuts a section taken off the page loose: its overlap list emptied (those are live page objects) and its parent
// link broken, so that nothing keeps it alive.
void DropSection(const VimaPtr& section);
