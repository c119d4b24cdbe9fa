// Joining stacked pieces of one block of text, through the whole driver on sketched pages from the real store.
#include "Formatter/ReadOrder/RodDriver.h"
#include "Formatter/ReadOrder/RodSteps.h"
#include "SketchedPage.h"
#include "Vima/Physical/VimaPZone.h"
#include "Zelto/ZeltoLog.h"

#include <gtest/gtest.h>

namespace
{

class LoggedErrors
{
public:
    LoggedErrors()
    {
        ZeltoSetLogReceiver(
            [this](const ZeltoLogRecord& record)
            {
                if (record.event == ZeltoLogEvent::Text || record.event == ZeltoLogEvent::Error)
                    m_entries.push_back(std::string(record.text));
            });
    }
    ~LoggedErrors() { ZeltoSetLogReceiver({}); }
    std::vector<std::string> m_entries;
};

// The sketch's zones come as drawn by a user; recognised zones are what the join looks at. The first piece is
// made large so that it is not taken for a running header.
void Recognised(SketchedPage& page)
{
    for (size_t zone = 0; zone < 3; ++zone)
        page.Area(zone)->m_srcZoneOrigin = L_ZO_RECOGNITION;
    page.Area(0)->m_mostAreaFontSize = 2000;
}

void RunRod(SketchedPage& page)
{
    std::list<VimaPtr> header, footer, lines, frames;
    DoRod(page.m_header, nullptr, nullptr, 65, 95, &header, &footer, &page.m_textAreas, &lines, &frames);
}

const char* const THREE_PIECES = R"(
The first piece of a paragraph
that recognition cut in three

pieces, the second of which
runs on here

and the third ends it.)";

TEST(Join, ThreeStackedAlignedPiecesBecomeOneAreaWithOneZone)
{
    SketchedPage page(THREE_PIECES);
    Recognised(page);
    LoggedErrors log;
    RunRod(page);
    EXPECT_EQ(page.Outline(), "section | \"The first piece of a paragraph that recognition cut in three pieces, the "
                              "second of which runs on here and the third ends it.\"\n");
    EXPECT_EQ(page.m_textAreas.size(), 1u);
    const auto& joined = page.Area(0)->m_joinedZones;
    EXPECT_EQ(joined.size(), 2u);
    for (const VimaPtr& zone : joined)
        EXPECT_EQ(zone->m_Parent->Children().end(),
                  std::find(zone->m_Parent->Children().begin(), zone->m_Parent->Children().end(), zone));
    EXPECT_TRUE(log.m_entries.empty()) << log.m_entries.front();
}

TEST(Join, AnotherLanguageKeepsThePiecesApart)
{
    SketchedPage page(THREE_PIECES);
    Recognised(page);
    page.Area(1)->m_zone->m_language = 7;
    LoggedErrors log;
    RunRod(page);
    EXPECT_EQ(page.m_textAreas.size(), 3u) << page.Outline();
    EXPECT_TRUE(log.m_entries.empty()) << log.m_entries.front();
}

// Two pieces in one column join only when their merged zone stays clear of every other text area that lies
// inside the merged zone's box; one reaching out of that box does not count.
TEST(Join, TextAreaInsideTheMergedZoneKeepsColumnPiecesApart)
{
    struct Case
    {
        int32_t leftReach;
        size_t areasAfter;
    };
    for (const Case c : {Case{-20, 3u}, Case{20, 2u}})
    {
        SketchedPage page(THREE_PIECES);
        Recognised(page);
        const VimaPtr section = page.LogPage()->CreateChild(VN_LMULTICOLUMN, L_NULL_ID);
        const VimaPtr column = section->CreateChild(VN_LCOLUMN, L_NULL_ID);
        column->AddChild(page.Area(0));
        column->AddChild(page.Area(1));
        const _ZS_RECT upper = page.Area(0)->m_zone->m_shape.GetBoundingRect();
        page.Area(2)->m_shape.SetRect(upper.left - c.leftReach, upper.top + 20, upper.right - 20, upper.bottom - 20);
        std::list<VimaPtr> lines;
        VimaPtr header = page.m_header;
        LoggedErrors log;
        Join(header, page.m_textAreas, lines);
        EXPECT_EQ(page.m_textAreas.size(), c.areasAfter) << c.leftReach;
        EXPECT_TRUE(log.m_entries.empty()) << log.m_entries.front();
    }
}

} // namespace

namespace
{

// A text area of a framed object with a recognised zone of its own.
void AddFramedPiece(const VimaPtr& physPage, const VimaPtr& framed, const _ZS_RECT& box)
{
    const VimaTypedPtr<VimaPZone> zone(physPage->CreateChild(VN_PZONE, L_NULL_ID));
    zone->m_shape.SetRect(box.left, box.top, box.right, box.bottom);
    zone->m_language = 0;
    const VimaTypedPtr<VimaLArea> area(framed->CreateChild(VN_LAREA, L_NULL_ID));
    area->m_shape.SetRect(box.left, box.top, box.right, box.bottom);
    area->m_srcZoneType = L_ZT_TEXT;
    area->m_srcZoneOrigin = L_ZO_RECOGNITION;
    area->m_zone = zone;
    zone->m_pArea = VimaPtr(area);
}

// Pieces in a framed object join only when they touch, as the map's 4 units of room leave them; the joined area
// covers both and carries the lower piece's zone.
TEST(Join, TouchingPiecesOfAFramedObjectBecomeOneArea)
{
    struct Case
    {
        int32_t lowerTop;
        size_t areasAfter;
    };
    for (const Case c : {Case{5000, 1u}, Case{5010, 2u}})
    {
        SketchedPage page(R"(
A page with one line of its own.)");
        const VimaPtr framed = page.LogPage()->CreateChild(VN_LFRAMED, L_NULL_ID);
        framed->m_shape.SetRect(4000, 4000, 8000, 6000);
        AddFramedPiece(page.m_header->m_physicalPage, framed, {4000, 4000, 8000, 4996});
        AddFramedPiece(page.m_header->m_physicalPage, framed, {4000, c.lowerTop, 8000, 6000});
        std::list<VimaPtr> lines;
        VimaPtr header = page.m_header;
        LoggedErrors log;
        Join(header, page.m_textAreas, lines);
        ASSERT_EQ(framed->Children().size(), c.areasAfter) << c.lowerTop;
        const VimaTypedPtr<VimaLArea> first(framed->Children().front());
        EXPECT_EQ(first->m_joinedZones.size(), c.areasAfter == 1u ? 1u : 0u) << c.lowerTop;
        const int32_t firstBottom = c.areasAfter == 1u ? 6000 : 4996;
        EXPECT_EQ(first->m_shape.GetBoundingRect().bottom, firstBottom) << c.lowerTop;
        EXPECT_TRUE(log.m_entries.empty()) << log.m_entries.front();
    }
}

} // namespace
