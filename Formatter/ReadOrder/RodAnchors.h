// Anchors of the page objects that stand beside the sections, set while the page's article is built.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <list>

// Anchors every unanchored text area, rule line across the page and framed object to the text area of a column
// near which it belongs; objects already anchored keep their anchor. The frames are not used.
void AnchorPageObjects(const VimaPtr& logPage, std::list<VimaPtr>& frames);
// An anchor at an area that begins with a drop cap takes the second type.
void NormalizePageAnchors(const VimaPtr& logPage);
