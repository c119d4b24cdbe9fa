// The rule lines of a page placed in its flow: a horizontal rule between two paragraphs becomes a border of the
// nearer one, so that it moves with the text when the text reflows; one much shorter than that paragraph's border
// is drawn, held by it; a rule that no paragraph can carry is drawn, held by the paragraph above it.
#pragma once

#include "Placed/FlowObject.h"

#include <vector>

namespace trazeq
{

// Places `rules` (those outside every multi-column, and not carried by a header or footer) in the flow, in the
// flow's order; `framedPictures` are the boxes of the pictures written in frames, which a rule across cannot be a
// border. Decides the borders, the room they take from the spacing, the right indents moved and the lines drawn.
void PlaceRules(const std::vector<Rule>& rules, std::vector<FlowObject>& flow,
                const std::vector<_ZS_RECT>& framedPictures);

// The distance in points that a border keeps from its text `gap` twips away.
int32_t BorderSpace(int32_t gap);

} // namespace trazeq
