// What the command handlers find their objects with: node sets in a fixed order, the neighbour map of the page's
// objects, and the columns that a set of nodes falls into.
//
// Everything here lives for one command, on the command thread.
#pragma once

#include "Formatter/ReadOrder/RodNeighbourMap.h"
#include "Vima/Core/VimaNode.h"

#include <list>
#include <vector>

// Map item kinds of the join and resize commands: the objects the command names, and all others.
inline constexpr int RT_ITEM_LISTED = ROD_ITEM_ADJUSTED;
inline constexpr int RT_ITEM_OTHER = ROD_ITEM_PLAIN;

// Nodes held once each, in the order they were first added: a command's id list, then child order, so that a
// command walks them the same way on every run.
class RTNodeSet
{
public:
    using const_iterator = std::vector<VimaPtr>::const_iterator;

    // False when the node is held already (or null).
    bool Insert(const VimaPtr& node);
    bool Contains(const VimaPtr& node) const;
    const_iterator begin() const { return m_nodes.begin(); }
    const_iterator end() const { return m_nodes.end(); }
    bool empty() const { return m_nodes.empty(); }
    size_t size() const { return m_nodes.size(); }

private:
    std::vector<VimaPtr> m_nodes;
};

// The page's objects as a neighbour map, listed ones marked. Built unbounded on the handler's stack.
class CRTNeighbourMap : public RODNeighbourMap
{
public:
    CRTNeighbourMap() : RODNeighbourMap(0, 0, 0, 0) {}

    // The areas of the listed items in item order: an area item itself, else the topmost areas inside it.
    void CollectMarkedAreas(std::list<VimaPtr>& out) const;
};

// One column of a set of nodes: its x range and its nodes from top to bottom.
struct ColumnInfo
{
    int32_t m_beginPos = 0;
    int32_t m_endPos = 0;
    std::list<VimaPtr> m_nodes;
};

// Vertical extents overlap; bottom edges are exclusive, so boxes that only touch top to bottom do not.
bool RectsOverlapVertically(const _ZS_RECT& a, const _ZS_RECT& b);
