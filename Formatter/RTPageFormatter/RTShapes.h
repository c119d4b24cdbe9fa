// Shape and node operations that the zone and area commands share: how much of a rectangle a shape covers,
// cutting one shape out of another, and saving a node where it stands. Values only; nothing here logs or reports.
#pragma once

#include "Vima/Core/VimaNode.h"
#include "Vima/Geometry/CRectRegion.h"
#include "Vima/Geometry/VimaShape.h"

// The share of the rectangle that the shape covers goes into fraction; true only at full coverage. A rectangle of
// no height or no width is measured as a segment along its one extent. The shape's rectangles must not overlap.
bool CoversRect(const VimaShape& shape, const _ZS_RECT& rect, float& fraction);

// Cuts every rectangle of other out of the shape. With keepConnected the first cut that would split the shape or
// leave no vertical stack puts the shape back as it was and answers false; without, the answer says whether
// every cut left a vertical stack.
bool SubtractShape(VimaShape& shape, const VimaShape& other, bool keepConnected);

// With testOnly: whether some rectangle of the shape meets r with positive area. Without: the shape becomes the
// pieces of its rectangles inside r (false and unchanged when there are none).
bool IntersectRect(VimaShape& shape, const _ZS_RECT& r, bool testOnly);

// Paragraphs, tables and pictures: an area's content, which the store keeps in one list.
bool IsAreaContent(tagVN type);

// Saves the node under its parent (adding it to the store when it is new); a node without parent stays unsaved.
void SaveUnderParent(const VimaPtr& node);

// Saves an area the area formatter filled and gives its paragraphs the text runs the store made of theirs, so
// that the open page holds what a fresh load of the page gives.
void SaveFormattedArea(const VimaPtr& area);
