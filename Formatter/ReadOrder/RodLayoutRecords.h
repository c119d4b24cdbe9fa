// The records of the layout pass: column records (vertical stacks of objects that read as one column) and the
// multi-column groups made of them, which SaveToVima turns into sections and columns of the mirror tree.
//
// The layout object (RodLayout.h) owns every record for its whole life; lists of records, the bands' among them,
// only point to them. A group lists its member records and is owned by whoever holds it (the driver, until
// SaveToVima has used it), so it must not outlive the layout object that made its members.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <list>
#include <memory>
#include <vector>

struct RODBand;

struct RODColumnRecord
{
    // Appends the node, grows the rectangle by its box (an all-zero rectangle takes the box whole) and marks the
    // node taken. The width and the slot are left as they are.
    bool AddNode(const VimaPtr& node);

    std::list<VimaPtr> m_nodes;
    _ZS_RECT m_rect{INT32_MAX, INT32_MAX, 0, 0};
    // Width of the widest object put in when the record was made.
    int32_t m_maxWidth = 0;
    // The column slot: how far sideways the record may grow.
    int32_t m_left = 0;
    int32_t m_right = 0;
    RODBand* m_band = nullptr;
    // Neighbours in a chain of seed records of similar width.
    RODColumnRecord* m_prev = nullptr;
    RODColumnRecord* m_next = nullptr;
    // Merged into another record (while merging), or a member of a group (while grouping).
    bool m_marked = false;
    // Merged into its left neighbour inside a group.
    bool m_emptied = false;
};

struct RODColumnGroup
{
    std::vector<RODColumnRecord*> m_members;
    _ZS_RECT m_rect{INT32_MAX, INT32_MAX, 0, 0};
};

using RODColumnGroupList = std::vector<std::unique_ptr<RODColumnGroup>>;

// The bit of a node's reading-order flags that says a column record has taken it.
inline constexpr int32_t ROD_FLAG_TAKEN = 2;
// The bit of header and footer objects.
inline constexpr int32_t ROD_FLAG_HEADER_FOOTER = 4;
// The bit of a column area stretched to its column.
inline constexpr int32_t ROD_FLAG_STRETCHED = 8;
// The bit of the objects of a rejected one-line footer candidate.
inline constexpr int32_t ROD_FLAG_FOOTER_CANDIDATE = 16;
