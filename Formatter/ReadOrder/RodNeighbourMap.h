// The neighbour map of one page: shaped items, the free distance around each of their rectangles and, for each
// item, the items beside, above, below and overlapping it.
//
// A step (or a command of the real-time formatter) owns one map for its duration. It adds items, calls Rebuild
// once, then asks. Rebuild takes a snapshot of every item's rectangles and bounding box; the answers describe the
// items as they were at that snapshot, so a caller that changes item shapes in place takes a new one with
// RecomputeFreeDistances (rectangles) and BuildNeighbourLists (boxes), and after adding or removing items calls
// Rebuild. Free distances and neighbour lists are worked out only for the item asked about, on first asking, and
// kept until the next snapshot: a rebuild costs one pass over the rectangles; the free distances are found through
// an index of the snapshot's rectangles, made on the first question, and a neighbour list takes one pass over the
// other items.
//
// Free distances are the gap to the nearest other rectangle (or the page bound) minus 4, so that growth keeps 4
// units between objects; a rectangle overlapping another object reads -5 on every side, and -1 is also the answer
// for an item without rectangles in the table.
//
// Two rectangles share columns when max(left) <= min(right) (touching counts) and rows when max(top) < min(bottom)
// (touching does not). The same tests serve free distances, neighbour lists and FindOverlappingItems.
//
// Item positions, and with them neighbour lists and FindOverlappingItems output, stay valid until the next AddItem
// or RemoveItem. RemoveItem drops the snapshot: until the next Rebuild every question answers as for an empty
// table, so nothing can read a removed item.
//
// Threads: used by one thread at a time. Failure: only allocation failure, which propagates.
#pragma once

#include "Vima/Core/VimaNode.h"

class RodRectIndex;

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// Item kinds: every reading-order step adds plain items; the real-time formatter re-adds an area it has extended
// as adjusted. Any matches both in searches.
inline constexpr int ROD_ITEM_ANY = 0;
inline constexpr int ROD_ITEM_ADJUSTED = 1;
inline constexpr int ROD_ITEM_PLAIN = 2;

// The free distance of an item (or rectangle) without rectangles in the table.
inline constexpr int32_t ROD_NO_FREE_DISTANCE = -1;

// The page size of a map built without bounds: 999 below the largest int.
inline constexpr int32_t ROD_UNBOUNDED_EXTENT = 0x7ffffc18;

struct RODMapItem
{
    VimaShape m_shape;
    VimaPtr m_node;
    int m_kind = ROD_ITEM_PLAIN;
};

// One rectangle of one item, with its free distances.
struct RODRectEntry
{
    RODMapItem* m_item = nullptr;
    int m_rectIndex = 0;
    // The rectangle inside the item's shape; valid while the item lives and its shape keeps its rectangle count.
    const _ZS_RECT* m_rect = nullptr;
    int32_t m_freeAbove = 0;
    int32_t m_freeBelow = 0;
    int32_t m_freeRight = 0;
    int32_t m_freeLeft = 0;
    VimaPtr m_node;
};

class RODNeighbourMap
{
public:
    using Items = std::vector<std::unique_ptr<RODMapItem>>;
    using ItemPos = Items::const_iterator;
    using ItemList = std::vector<ItemPos>;

    enum class Relation
    {
        LeftOf,      // items sharing its rows whose left edge lies further left
        RightOf,     // items sharing its rows whose right edge lies further right
        Above,       // items sharing its columns whose top lies higher
        Below,       // items sharing its columns whose bottom lies lower
        Overlapping, // items sharing both its columns and its rows
        SameColumn,  // items sharing its columns
        SameRow,     // items sharing its rows
    };

    // Note the order. A right or bottom of 0 makes the map unbounded: (0, 0, ROD_UNBOUNDED_EXTENT, ...).
    RODNeighbourMap(int32_t left, int32_t right, int32_t top, int32_t bottom);
    virtual ~RODNeighbourMap();
    RODNeighbourMap(const RODNeighbourMap&) = delete;
    RODNeighbourMap& operator=(const RODNeighbourMap&) = delete;

    // Refused (false, nothing changes) when the bounding box leaves the bounds or an item has the same box (as the
    // items' shapes stood at the last snapshot or removal). The kind is ROD_ITEM_ADJUSTED when given so, else
    // ROD_ITEM_PLAIN. Takes no snapshot.
    bool AddItem(const VimaShape& shape, const VimaPtr& node, int kind);
    bool AddItemAndRebuild(const VimaShape& shape, const VimaPtr& node, int kind);
    // Deletes the first item of that very node; true whether or not one was found.
    bool RemoveItem(const VimaPtr& node);
    // False when no item holds the node.
    bool RemoveItemAndRebuild(const VimaPtr& node);

    // A new snapshot of rectangles and boxes: the rectangle table, free distances and neighbour lists.
    void Rebuild();
    // A new snapshot of the rectangles of the current table (after in-place shape changes); the table keeps its
    // entries.
    void RecomputeFreeDistances();
    // A new snapshot of the items' boxes for the neighbour lists. Only valid when the item count has not changed
    // since the last Rebuild; otherwise the lists stay empty.
    void BuildNeighbourLists();

    ItemPos FindItem(const VimaPtr& node) const;
    ItemPos End() const { return m_items.end(); }
    const Items& GetItems() const { return m_items; }

    // Free distance of the item's first rectangle upwards, last rectangle downwards, and the smallest over its
    // rectangles sideways; -1 when the table has no entry for the item.
    int32_t GetFreeAbove(ItemPos item);
    int32_t GetFreeBelow(ItemPos item);
    int32_t GetMinFreeLeft(ItemPos item);
    int32_t GetMinFreeRight(ItemPos item);

    // The table entry with its free distances worked out; index below RectCount().
    const RODRectEntry& RectEntry(int index);
    int RectCount() const { return static_cast<int>(m_rects.size()); }
    // Item count at the last snapshot.
    int ItemCount() const { return m_itemCount; }

    // The rectangles that the free-distance questions have looked at since the map was made: their work.
    uint64_t RectanglesExamined() const;

    // The item's neighbours of one relation, in item order.
    const ItemList& Neighbours(ItemPos item, Relation relation);

    // Empties out, then lists in item order every item of the kind (ROD_ITEM_ANY: every kind) that overlaps the
    // shape: by bounding boxes, or with exact by some pair of rectangles. Reads the items' current shapes.
    void FindOverlappingItems(const VimaShape& shape, ItemList& out, int kind, bool exact) const;

    _ZS_RECT m_bounds{};
    // Union of every rectangle ever entered into a table; never reset.
    _ZS_RECT m_extent{INT32_MAX, INT32_MAX, 0, 0};
    bool m_bounded = false;

private:
    struct BoxHash
    {
        size_t operator()(const _ZS_RECT& r) const;
    };
    struct BoxEqual
    {
        bool operator()(const _ZS_RECT& a, const _ZS_RECT& b) const;
    };
    struct ItemLists
    {
        bool m_done = false;
        ItemList m_lists[7];
    };

    void DropTable();
    void ReindexNodes();
    void RecountBoxes();
    void SnapshotRects();
    void SnapshotBoxes();
    int FirstEntryOf(ItemPos item) const;
    int EntryCountOf(int first) const;
    void ComputeFreeDistances(int index);
    RodRectIndex& RectIndex();
    void DropRectIndex();
    void ComputeNeighbourLists(int itemIndex);
    bool IsSnapshotItem(ItemPos item) const;

    Items m_items;
    // The rectangle table and its snapshot: one rectangle per entry, taken at the last snapshot, and whether the
    // entry's free distances have been worked out since.
    std::vector<RODRectEntry> m_rects;
    std::vector<_ZS_RECT> m_rectSnapshot;
    std::vector<char> m_freeDone;
    std::unique_ptr<RodRectIndex> m_rectIndex; // of the snapshot, made on the first free-distance question
    uint64_t m_examinedBefore = 0;             // by the indexes of earlier snapshots
    // Each snapshot item's first table entry by its index, -1 for an item without rectangles; items added since
    // the snapshot lie past its end.
    std::vector<int> m_firstEntry;
    // The boxes of the snapshot items, in item order, and the lists worked out from them.
    std::vector<_ZS_RECT> m_boxSnapshot;
    std::vector<ItemLists> m_lists;
    int m_itemCount = 0;
    // The first item of each node and the number of items of each box.
    std::unordered_map<const VimaNode*, size_t> m_firstItemOfNode;
    std::unordered_map<_ZS_RECT, int, BoxHash, BoxEqual> m_boxCount;
};

// The sharing tests of the map, for steps that apply them to rectangles of their own.
bool RodShareColumns(const _ZS_RECT& a, const _ZS_RECT& b);
bool RodShareRows(const _ZS_RECT& a, const _ZS_RECT& b);
