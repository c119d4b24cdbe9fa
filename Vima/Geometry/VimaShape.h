// The in-memory shape of every mirror object and of the formatters' working records: a bounding rectangle and the
// rectangles it covers, owned by the shape. A value class, used by one thread at a time.
//
// The unset shape has the bounding rectangle (-1, -1, -1, -1) and no rectangles. The normal form of an area's
// shape is a vertical stack: each rectangle starts at the previous one's bottom and overlaps it horizontally.
// The operations keep the bounding rectangle covering the rectangles; callers that edit rectangles directly
// (MutableRects) restore it with NormalizeBoundingRect.
#pragma once

#include "Vima/Geometry/Rects.h"

#include <cstdio>
#include <span>
#include <vector>

class IObjDump;

// Where a shape draws its rectangles; the caller supplies it.
class IShapeCanvas
{
public:
    virtual void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;

protected:
    ~IShapeCanvas() = default;
};

class VimaShape
{
public:
    VimaShape();
    // A copy of the store's shape: bounding rectangle and its own copy of the rectangles.
    explicit VimaShape(const _ZS_SHAPE& shape);
    // One rectangle, which is also the bounding rectangle.
    explicit VimaShape(const _ZS_RECT& rect);

    VimaShape& operator=(const _ZS_SHAPE& shape);
    bool operator==(const VimaShape&) const = default;

    // The shape as the store's Set calls take it; valid while this shape is not changed.
    _ZS_SHAPE AsStoreShape() const;
    // Replaces bounding rectangle and rectangles as given.
    void Assign(const _ZS_RECT& boundingRect, std::vector<_ZS_RECT> rects);

    // The shape becomes the one rectangle.
    VimaShape& SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Appends the rectangle; the first rectangle replaces the bounding rectangle, later ones widen it.
    void AddRect(const _ZS_RECT& rect);
    // Back to the unset shape.
    void Clear();
    // Rebuilds the bounding rectangle from the rectangles; a shape with only a positive bounding rectangle gets it
    // as its one rectangle.
    void NormalizeBoundingRect();

    _ZS_RECT GetBoundingRect() const { return m_boundingRect; }
    _ZS_RECT& BoundingRect() { return m_boundingRect; }
    int32_t Count() const { return static_cast<int32_t>(m_rects.size()); }
    std::span<const _ZS_RECT> Rects() const { return m_rects; }
    std::vector<_ZS_RECT>& MutableRects() { return m_rects; }

    bool IsVerticalStack() const;
    // Removes the cut's area. With keepConnected a cut that would split the shape, or leave no stack, is refused
    // (false, unchanged). The result says whether what remains is a vertical stack.
    bool SubRect(const _ZS_RECT& cut, bool keepConnected);
    // Keeps the part below y, or above y.
    void KeepBelow(const int& y);
    void KeepAbove(const int& y);
    // Area of the shape inside r.
    double GetIntersectionArea(const _ZS_RECT& r) const;
    // Joins rectangles that continue each other downwards or to the right.
    void MergeRects();
    // With testOnly: whether the shapes meet with positive area. Without: the shape becomes the connected stack
    // of the intersections; false and unchanged when they do not meet.
    bool Intersect(const VimaShape& other, bool testOnly);

    // Moves the right edge of the bounding rectangle and of every rectangle by d.
    void ExtendRight(int32_t d);
    // Moves the top of the bounding rectangle and of the first rectangle up by d.
    void ExtendTop(int32_t d);
    // Moves the bottom of the bounding rectangle and of the last rectangle down by d.
    void ExtendBottom(int32_t d);
    // Appends the other shape's rectangles and widens the bounding rectangle over them.
    void AppendShape(const VimaShape& other);
    // Makes the rectangles a connected vertical stack unless they already are one.
    void MakeVerticalStack();
    // Snaps left edges within leftTolerance of their cluster's leftmost edge to it, and right edges likewise; a
    // limit array, when given, bounds each rectangle's move (a limit of -1 forbids it).
    void AlignRectEdges(int32_t leftTolerance, int32_t rightTolerance, const int32_t* maxLeftShift,
                        const int32_t* maxRightShift);
    // Area of the shape: the bounding rectangle's for one rectangle, the rectangles' sum for more, 0 for none;
    // computed in 64 bits and saturated to the int range.
    int32_t GetArea() const;

    void Dump(FILE* file) const;
    void Dump(IObjDump* dump) const;
    void Draw(IShapeCanvas* canvas) const;

private:
    void TakeRegion(const class CRectRegion& region);

    _ZS_RECT m_boundingRect;
    std::vector<_ZS_RECT> m_rects;
};
