#include "Formatter/ReadOrder/RodLayout.h"

#include "Formatter/ReadOrder/RodLayoutRules.h"
#include "Vima/Core/DebugWindow.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/VimaPhysPage.h"
#include "Zelto/ZeltoPhysical.h"

#include <algorithm>

namespace
{

// Objects smaller than this ((height / 10) x (width / 10)) never seed a column.
constexpr int SEED_MIN_SIZE = 2500;
// Object sizes are weighed in steps of this many page units.
constexpr int64_t SIZE_STEP = 10;
// Two widths are similar when they differ by less than this share of the smaller plus this many units.
constexpr double SIMILAR_WIDTH_SHARE = 0.007;
constexpr double SIMILAR_WIDTH_SLACK = 62.0;
// An object taller than this share of the page seeds a column of its own.
constexpr double TALL_OBJECT_SHARE = 0.35;

// Pen colours of the debugging windows.
constexpr MW_COLOR FRAME_NODE_COLOUR = 13;
constexpr MW_COLOR SECTION_COLOUR = 6;
constexpr MW_COLOR COLUMN_COLOUR = 7;
constexpr MW_COLOR COLUMN_OBJECT_COLOUR = 5;

int64_t Width(const VimaPtr& node)
{
    const _ZS_RECT box = RodBox(node);
    return int64_t{box.right} - box.left;
}

int64_t Height(const VimaPtr& node)
{
    const _ZS_RECT box = RodBox(node);
    return int64_t{box.bottom} - box.top;
}

int64_t BoxArea(const VimaPtr& node)
{
    return PositiveArea(RodBox(node));
}

bool IsTaken(const VimaPtr& node)
{
    return (node->m_rodFlags & ROD_FLAG_TAKEN) != 0;
}

bool Contains(const _ZS_RECT& band, int32_t left, int32_t top)
{
    return left >= band.left && top >= band.top && left < band.right && top < band.bottom;
}

void Widen(_ZS_RECT& rect, const _ZS_RECT& box)
{
    rect.left = std::min(rect.left, box.left);
    rect.top = std::min(rect.top, box.top);
    rect.right = std::max(rect.right, box.right);
    rect.bottom = std::max(rect.bottom, box.bottom);
}

int32_t ZoneTypeOf(const VimaPtr& node)
{
    const VimaTypedPtr<VimaLArea> area(node);
    return area ? area->m_srcZoneType : -1;
}

bool IsTextOrTable(const VimaPtr& node)
{
    const int32_t zoneType = ZoneTypeOf(node);
    return zoneType == L_ZT_TEXT || zoneType == L_ZT_TABLE;
}

// Only areas large enough, graphics aside, seed columns.
bool MaySeed(const VimaPtr& node)
{
    return node->GetType() == VN_LAREA && !IsSmallObject(node, SEED_MIN_SIZE) && ZoneTypeOf(node) != L_ZT_GRAPHIC;
}

// Widths are compared in floating point.
bool HaveSimilarWidths(const VimaPtr& a, const VimaPtr& b)
{
    const int64_t wa = Width(a);
    const int64_t wb = Width(b);
    return static_cast<double>(std::abs(wa - wb)) <
           static_cast<double>(std::min(wa, wb)) * SIMILAR_WIDTH_SHARE + SIMILAR_WIDTH_SLACK;
}

} // namespace

bool RODColumnRecord::AddNode(const VimaPtr& node)
{
    m_nodes.push_back(node);
    RectUnion(m_rect, RodBox(node));
    node->m_rodFlags |= ROD_FLAG_TAKEN;
    return true;
}

bool IsSmallObject(const VimaPtr& node, int limit)
{
    return (Height(node) / SIZE_STEP) * (Width(node) / SIZE_STEP) < limit;
}

RODLayout::RODLayout(const VimaPtr& physPage, const _ZS_RECT& pageRect) : m_page(physPage), m_pageRect(pageRect)
{
    m_pageBand.m_rect = pageRect;
}

RODLayout::~RODLayout() = default;

RODColumnRecord* RODLayout::NewRecord()
{
    m_recordStore.push_back(std::make_unique<RODColumnRecord>());
    return m_recordStore.back().get();
}

void RODLayout::DropRecord(RODColumnRecord* record)
{
    std::erase(m_records, record);
}

int RODLayout::Run(const std::list<VimaPtr>& areasAndLines, const std::list<VimaPtr>& ruleLines,
                   const std::list<VimaPtr>& pageObjects, std::list<VimaPtr>& outFrameNodes,
                   RODColumnGroupList& outGroups, IDebugWindow* window)
{
    m_nodes = areasAndLines;
    m_ruleLines = ruleLines;
    m_pageObjects = pageObjects;
    m_frameNodes.clear();
    Prepare();
    MakeSingleStackRecords();
    for (auto& band : m_bands)
        GrowColumns(*band, false);
    GrowColumns(m_pageBand, true);
    for (auto& band : m_bands)
        MergeColumnsInBand(*band);
    MergeColumnsOnPage(m_pageBand);
    RemoveOverlappingRecords();
    BuildMultiColumns();
    CollectFrameNodes();
    DrawDebugWindows(window);
    outFrameNodes = m_frameNodes;
    outGroups = std::move(m_groups);
    m_groups.clear();
    return 1;
}

int RODLayout::Prepare()
{
    SortNodeListByCoord(m_nodes, NODE_COORD_WIDTH);
    SeedRecords();
    CutIntoBands();
    AssignRecordsToBands(false);
    AssignNodesToBands();
    return 1;
}

RODColumnRecord* RODLayout::Seed(const VimaPtr& node, RODColumnRecord* prev)
{
    RODColumnRecord* record = NewRecord();
    AddSeedRecord(node, record, prev);
    return record;
}

// Walks the nodes by width: neighbours of similar width seed a chain of records, a tall object seeds a record of
// its own, and the biggest text or table area seeds one when nothing else took it.
void RODLayout::SeedRecords()
{
    VimaPtr previous;
    RODColumnRecord* chain = nullptr;
    VimaPtr biggest;
    for (const VimaPtr& node : m_nodes)
    {
        if (!MaySeed(node))
            continue;
        if (IsTextOrTable(node) && (!biggest || BoxArea(node) > BoxArea(biggest)))
            biggest = node;
        if (previous && HaveSimilarWidths(node, previous))
        {
            if (!IsTaken(previous))
                chain = Seed(previous, chain);
            if (!IsTaken(node))
            {
                chain = Seed(node, chain);
                previous = node;
                continue;
            }
        }
        chain = nullptr;
        // The walk seeds no node before its own turn, so a node found taken here carries an earlier pass's bit
        // and has no record yet: a tall one still gets its own.
        if (static_cast<double>(Height(node)) > TALL_OBJECT_SHARE * m_pageRect.bottom)
            Seed(node, nullptr);
        previous = node;
    }
    if (biggest && !IsTaken(biggest))
        Seed(biggest, nullptr);
}

// The page band is cut into bands by its nodes; the bands keep only their rectangles.
void RODLayout::CutIntoBands()
{
    m_bands.clear();
    m_pageBand.m_nodes = m_nodes;
    m_pageBand.m_records = m_records;
    RODBandList scratch;
    SplitIntoBands(m_pageBand, scratch, GraphicAreas::Ignored);
    for (auto& band : scratch)
    {
        band->m_nodes.clear();
        band->m_records.clear();
        m_bands.push_back(std::move(band));
    }
}

// A node lies in every band that holds its top-left corner, unless it seeds a record of that band.
void RODLayout::AssignNodesToBands()
{
    for (auto& band : m_bands)
        for (const VimaPtr& node : m_nodes)
        {
            const _ZS_RECT box = RodBox(node);
            if (!Contains(band->m_rect, box.left, box.top))
                continue;
            const bool seedOfBand =
                std::any_of(band->m_records.begin(), band->m_records.end(),
                            [&node](const RODColumnRecord* r) { return r->m_nodes.front() == node; });
            if (!seedOfBand)
                band->m_nodes.push_back(node);
        }
}

void RODLayout::AssignRecordsToBands(bool setBand)
{
    for (auto& band : m_bands)
        band->m_records.clear();
    for (RODColumnRecord* record : m_records)
        for (auto& band : m_bands)
            if (Contains(band->m_rect, record->m_rect.left, record->m_rect.top))
            {
                band->m_records.push_back(record);
                if (setBand)
                    record->m_band = band.get();
            }
}

int RODLayout::AddSeedRecord(const VimaPtr& node, RODColumnRecord* record, RODColumnRecord* prev)
{
    const _ZS_RECT box = RodBox(node);
    record->m_rect = box;
    record->m_maxWidth = static_cast<int32_t>(std::clamp<int64_t>(Width(node), INT32_MIN, INT32_MAX));
    record->m_left = box.left;
    record->m_right = box.right;
    record->m_prev = prev;
    node->m_rodFlags |= ROD_FLAG_TAKEN;
    record->m_nodes.push_back(node);
    m_records.push_back(record);
    if (prev)
        prev->m_next = record;
    return 1;
}

bool RODLayout::IsSingleStack(RODBand& band)
{
    SortNodeListByCoord(band.m_nodes, NODE_COORD_TOP);
    const VimaNode* kept = nullptr;
    for (const VimaPtr& node : band.m_nodes)
    {
        const VimaTypedPtr<VimaLArea> area(node);
        if ((area && area->m_Type == L_AREA_PICTURE) || node->GetType() == VN_LFRAMED ||
            node->GetType() == VN_LRULELINE)
            continue;
        if (kept && kept->m_shape.GetBoundingRect().bottom >= RodBox(node).top)
            return false;
        kept = node.Get();
    }
    return true;
}

// A band without seeds that reads as one stack becomes one record of its areas, graphics left out.
void RODLayout::MakeSingleStackRecords()
{
    for (auto& band : m_bands)
    {
        if (!band->m_records.empty())
            continue;
        band->m_singleStack = IsSingleStack(*band);
        if (!band->m_singleStack)
            continue;
        RODColumnRecord* record = nullptr;
        for (const VimaPtr& node : band->m_nodes)
        {
            if (node->GetType() != VN_LAREA || ZoneTypeOf(node) == L_ZT_GRAPHIC)
                continue;
            if (!record)
                record = NewRecord();
            record->m_nodes.push_back(node);
            Widen(record->m_rect, RodBox(node));
            node->m_rodFlags |= ROD_FLAG_TAKEN;
            record->m_maxWidth = static_cast<int32_t>(
                std::clamp<int64_t>(std::max<int64_t>(record->m_maxWidth, Width(node)), INT32_MIN, INT32_MAX));
            record->m_left = record->m_rect.left;
            record->m_right = record->m_rect.right;
        }
        if (!record)
            continue;
        m_pageBand.m_records.push_back(record);
        m_records.push_back(record);
        band->m_records.push_back(record);
    }
}

int RODLayout::DrawDebugWindows(IDebugWindow* window)
{
    if (!window)
        return 0;
    IDebugWindow* frames = window->clone_window("My - Frames");
    IDebugWindow* columns = window->clone_window("My - Columns");
    IDebugWindow* sections = window->clone_window("My - MultiColumns");
    if (frames)
        for (const VimaPtr& node : m_frameNodes)
            node->DrawShapeOutline(*frames, FRAME_NODE_COLOUR);
    // Outlines of records and groups are drawn through a zone that carries their rectangles.
    const VimaPtr carrier = VimaFactory::Create(VN_PZONE);
    const auto outline = [&carrier](IDebugWindow* into, const _ZS_RECT& r, MW_COLOR colour)
    {
        if (!into)
            return;
        carrier->m_shape.SetRect(r.left, r.top, r.right, r.bottom);
        carrier->DrawShapeOutline(*into, colour);
    };
    for (const auto& group : m_groups)
    {
        outline(sections, group->m_rect, SECTION_COLOUR);
        for (const RODColumnRecord* record : group->m_members)
        {
            outline(columns, record->m_rect, COLUMN_COLOUR);
            for (const VimaPtr& node : record->m_nodes)
                for (const _ZS_RECT& r : node->m_shape.Rects())
                    outline(columns, r, COLUMN_OBJECT_COLOUR);
        }
    }
    for (IDebugWindow* drawn : {frames, columns, sections})
        if (drawn)
            drawn->update();
    carrier->ReleaseTree();
    return 1;
}
