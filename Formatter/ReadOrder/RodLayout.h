// The layout pass: which areas of the page form columns, and which columns stand side by side as multi-column
// sections.
//
// The pass builds column records (vertical stacks of areas that read as one column) from seeds of similar width
// and from bands that are one stack, grows them into the free space around them and along their column, merges
// records that continue each other, drops records that overlap, groups the records of each horizontal strip into
// multi-column groups and lists as frame nodes the objects that lie level with a section without belonging to it.
// It changes nothing in the mirror tree but the taken bit of the objects' reading-order flags; SaveToVima turns its
// groups into sections and columns.
//
// The layout object owns every record it makes until it is destroyed; the groups it hands out point to them, so
// they are used (by SaveToVima) while the layout object lives. A failure (allocation, or a mirror operation) leaves
// Run unfinished; the driver handles it. Used on the driver's thread.
#pragma once

#include "Formatter/ReadOrder/RodLayoutRecords.h"
#include "Formatter/ReadOrder/RodStepHelpers.h"

#include <list>
#include <memory>
#include <vector>

class IDebugWindow;
class VimaPhysPage;
class RODNeighbourMap;

class RODLayout
{
public:
    RODLayout(const VimaPtr& physPage, const _ZS_RECT& pageRect);
    virtual ~RODLayout();
    RODLayout(const RODLayout&) = delete;
    RODLayout& operator=(const RODLayout&) = delete;

    // The whole pass. The frame nodes and the groups are handed out; the groups point to records of this object.
    int Run(const std::list<VimaPtr>& areasAndLines, const std::list<VimaPtr>& ruleLines,
            const std::list<VimaPtr>& pageObjects, std::list<VimaPtr>& outFrameNodes, RODColumnGroupList& outGroups,
            IDebugWindow* window);

    // ---- The sub-passes, in the order Run calls them -------------------------------------------------------------
    // Seed records, the page's bands, and which records and nodes lie in each band.
    int Prepare();
    int AddSeedRecord(const VimaPtr& node, RODColumnRecord* record, RODColumnRecord* prev);
    // Whether the band's objects, pictures, frames and rule lines aside, stand one below the other.
    static bool IsSingleStack(RODBand& band);
    // Widens each record's slot into the free space beside it, then lets it take the areas above and below it.
    int GrowColumns(RODBand& band, bool wholePage);
    // Whether the record grown by rect would overlap a record of the page other than itself and except.
    bool OverlapsOtherRecord(const RODColumnRecord* record, const RODColumnRecord* except, const _ZS_RECT& rect) const;
    // Joins records stacked one above the other in a column.
    int MergeColumnsInBand(RODBand& band);
    int MergeColumnsOnPage(RODBand& pageBand);
    void RemoveOverlappingRecords();
    // Whether the text of the upper record reads on into the lower one.
    static bool TextFlowAllowsMerge(const RODColumnRecord& upper, const RODColumnRecord& lower);
    // Cuts the records into strips and makes a group of each strip, or of its dominant width.
    int BuildMultiColumns();
    int GroupStrip(std::vector<RODColumnRecord*>& strip);
    // The objects level with a run of groups and in none of them.
    int CollectFrameNodes();
    int MoveNodesLevelWith(int32_t top, int32_t bottom);
    // Outlines of frame nodes, columns and sections in three windows cloned from window; 0 without a window.
    int DrawDebugWindows(IDebugWindow* window);

    VimaTypedPtr<VimaPhysPage> m_page;
    _ZS_RECT m_pageRect{};
    // The working node list: the areas and rule lines, sorted by width; later also the objects of records that end
    // in no group.
    std::list<VimaPtr> m_nodes;
    std::list<VimaPtr> m_ruleLines;
    std::list<VimaPtr> m_pageObjects;
    std::list<VimaPtr> m_frameNodes;
    // Every live record.
    std::vector<RODColumnRecord*> m_records;
    RODColumnGroupList m_groups;
    // The whole page as one band, holding every node and every record.
    RODBand m_pageBand;
    RODBandList m_bands;

private:
    RODColumnRecord* NewRecord();
    RODColumnRecord* Seed(const VimaPtr& node, RODColumnRecord* prev);
    void SeedRecords();
    void CutIntoBands();
    void AssignNodesToBands();
    // Takes the record out of the live list; its memory goes with the layout object.
    void DropRecord(RODColumnRecord* record);
    void MakeSingleStackRecords();
    void AssignRecordsToBands(bool setBand);
    void RefreshAfterMerges(bool wholePage);
    void DropMarkedRecords();
    void GrowUpwards(RODColumnRecord& record, RODNeighbourMap& map);
    void GrowDownwards(RODColumnRecord& record, RODNeighbourMap& map, bool wholePage);
    enum class Walk
    {
        Upwards,
        Downwards,
    };
    bool TryAbsorb(RODColumnRecord& record, const VimaPtr& candidate, RODNeighbourMap& map, Walk walk) const;
    int MergeColumns(RODBand& band, bool wholePage);
    bool AcceptsMerge(const RODColumnRecord& upper, const RODColumnRecord& lower, bool wholePage) const;

    std::vector<std::unique_ptr<RODColumnRecord>> m_recordStore;
};

// Whether (height / 10) x (width / 10) of the node's box is below limit.
bool IsSmallObject(const VimaPtr& node, int limit);

// How the last line of an area ends and how its first line starts, for the text continuity of merging.
enum RodTextKind : int
{
    ROD_TEXT_NONE = 0,
    ROD_TEXT_INDENTED = 1,  // the first line is indented
    ROD_TEXT_LOWER = 2,     // the first character reads on from a previous line
    ROD_TEXT_UPPER = 3,     // the first character starts a sentence (upper case or digit)
    ROD_TEXT_FULL_STOP = 4, // the last character ends a sentence
    ROD_TEXT_RUNS_ON = 5,   // the last character leads on
    ROD_TEXT_FULL_LINE = 6, // the last line reaches the right edge
};
int TextEndKind(const VimaPtr& area);
int TextStartKind(const VimaPtr& area);
