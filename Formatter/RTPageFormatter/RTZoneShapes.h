// Geometry of the zone commands: the emptiness of a shape, a region cut into vertical stacks, the shape of a list
// of nodes and the page image a new zone lies on. Values only; nothing here logs or reports.
#pragma once

#include "Formatter/RTPageFormatter/RTChangeCollector.h"
#include "Formatter/RTPageFormatter/RTUndoList.h"
#include "Vima/Core/VimaNode.h"
#include "Vima/Geometry/CRectRegion.h"
#include "Vima/Geometry/VimaShape.h"

#include <list>

// No rectangle, or no bounding coordinate above 0.
bool ShapeIsEmpty(const VimaShape& shape);

// Appends one shape per vertical stack of the region's rectangles, in the order the stacks were opened. A
// rectangle joins the first open stack that ends on its top and overlaps it horizontally, so two stacks that both
// end there stay apart.
void GetVerticalStacks(const CRectRegion& region, std::list<VimaShape>& out);
// The shape's rectangles made disjoint and cut into vertical stacks, one piece per stack with its rectangles joined
// where they continue each other.
std::list<VimaShape> VerticalPieces(const VimaShape& shape);

// The rectangles of each node's shape in list order, bounded by their union; the unset shape for none.
void GetNodesShape(const std::list<VimaPtr>& nodes, VimaShape& out);

// The first page image of the physical page, or null.
VimaPtr GetPageImage(const VimaPtr& physPage);

// Whether the two shapes meet with positive area.
bool ShapesOverlap(const VimaShape& a, const VimaShape& b);

// A new zone and its area name each other; when neither reached the page the two links are dropped, so that
// neither keeps the other alive.
void UnlinkUnplaced(const VimaPtr& zone, const VimaPtr& area);

// The new zones and areas of the records that did not reach the page are unlinked on every way out of a change,
// unless an undo entry holds them.
class UnplacedGuard
{
public:
    UnplacedGuard(CRTZoneChangeList& records, const CRTUndoList& undo) : m_records(records), m_undo(undo) {}
    ~UnplacedGuard();
    UnplacedGuard(const UnplacedGuard&) = delete;
    UnplacedGuard& operator=(const UnplacedGuard&) = delete;

private:
    void Unlink(const VimaPtr& zone) const;

    CRTZoneChangeList& m_records;
    const CRTUndoList& m_undo;
};
