// Pages with objects besides their text: pictures between sections, rule lines in a gutter or across a gap, boxes
// beside a column, and the flow links a join passes on.
#include "Formatter/ReadOrder/RodDriver.h"
#include "Formatter/ReadOrder/RodSteps.h"
#include "SketchedPage.h"
#include "Tests/Support/PageSketch.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLMultiColumn.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Zelto/ZeltoLog.h"

#include <gtest/gtest.h>

namespace
{

class LoggedEntries
{
public:
    LoggedEntries()
    {
        ZeltoSetLogReceiver(
            [this](const ZeltoLogRecord& record)
            {
                if (record.event == ZeltoLogEvent::Text || record.event == ZeltoLogEvent::Error)
                    m_all += std::string(record.text) + '\n';
            });
    }
    ~LoggedEntries() { ZeltoSetLogReceiver({}); }
    std::string m_all;
};

// Page units of a cell of the drawing.
int32_t X(int column)
{
    return sketch::PAGE_MARGIN + column * sketch::CELL_WIDTH;
}
int32_t Y(int row)
{
    return sketch::PAGE_MARGIN + row * sketch::LINE_HEIGHT;
}

VimaTypedPtr<VimaLRuleLine> RuleLine(const SketchedPage& page, _ZS_POINT start, _ZS_POINT end)
{
    const VimaTypedPtr<VimaLRuleLine> line(page.LogPage()->CreateChild(VN_LRULELINE, L_NULL_ID));
    line->m_startPosition = start;
    line->m_endPosition = end;
    line->m_shape.SetRect(std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x) + 1,
                          std::max(start.y, end.y) + 1);
    return line;
}

void RunRod(SketchedPage& page, std::list<VimaPtr> ruleLines = {})
{
    std::list<VimaPtr> header, footer, frames;
    DoRod(page.m_header, nullptr, nullptr, 65, 95, &header, &footer, &page.m_textAreas, &ruleLines, &frames);
}

const char* const TWO_COLUMN_BLOCKS = R"(
Left column text that runs         The right column starts
on for a few lines, like a         here and goes on for
paragraph of a newspaper           a few lines as well, to
page does.                         balance the other one.








A second pair of columns           and its right column
below a wide gap on the            that reads on for a
same page.                         line or two.)";

VimaTypedPtr<VimaLArea> Picture(const SketchedPage& page, _ZS_RECT box)
{
    const VimaTypedPtr<VimaLArea> picture(page.LogPage()->CreateChild(VN_LAREA, L_NULL_ID));
    picture->m_Type = L_AREA_PICTURE;
    picture->m_shape.SetRect(box.left, box.top, box.right, box.bottom);
    return picture;
}

TEST(PageObjects, PictureBetweenSectionsBecomesASectionOfItsOwn)
{
    SketchedPage page(TWO_COLUMN_BLOCKS);
    const auto picture = Picture(page, {X(10), Y(6), X(40), Y(11)});
    LoggedEntries log;
    RunRod(page);
    const VimaPtr section = picture->m_Parent ? picture->m_Parent->m_Parent : VimaPtr{};
    ASSERT_TRUE(section) << page.Outline();
    EXPECT_EQ(section->GetType(), VN_LMULTICOLUMN) << page.Outline();
    EXPECT_EQ(section->m_Parent, page.LogPage());
    EXPECT_EQ(section->Children().size(), 1u);
    const _ZS_RECT box = section->m_shape.GetBoundingRect();
    EXPECT_LE(box.top, Y(6));
    EXPECT_GE(box.bottom, Y(11));
    EXPECT_EQ(page.LogPage()->Children().end(),
              std::find(page.LogPage()->Children().begin(), page.LogPage()->Children().end(), picture));
    EXPECT_EQ(log.m_all, "");
}

const char* const TITLE_OVER_COLUMNS = R"(
                 A Large Title Over Both

Left column text that runs         The right column starts
on for a few lines, like a         here and goes on for
paragraph of a newspaper           a few lines as well, to
page does.                         balance the other one.)";

TEST(PageObjects, LineInTheGutterBecomesTheColumnSeparator)
{
    SketchedPage page(TITLE_OVER_COLUMNS);
    page.Area(0)->m_mostAreaFontSize = 2000;
    const auto gutter = RuleLine(page, {X(30), Y(2) + 40}, {X(30), Y(6) - 40});
    LoggedEntries log;
    RunRod(page, std::list<VimaPtr>{gutter});
    ASSERT_TRUE(gutter->m_Parent);
    EXPECT_EQ(gutter->m_Parent->GetType(), VN_LMULTICOLUMN) << page.Outline();
    // The separator stands between the section's two columns.
    std::vector<tagVN> children;
    for (const VimaPtr& child : gutter->m_Parent->Children())
        children.push_back(child->GetType());
    EXPECT_EQ(children, (std::vector<tagVN>{VN_LCOLUMN, VN_LRULELINE, VN_LCOLUMN}));
    EXPECT_EQ(log.m_all, "");
}

const char* const THREE_PIECES = R"(
The first piece of a paragraph
that recognition cut in three

pieces, the second of which
runs on here

and the third ends it.)";

void Recognised(SketchedPage& page)
{
    for (size_t zone = 0; zone < 3; ++zone)
        page.Area(zone)->m_srcZoneOrigin = L_ZO_RECOGNITION;
    page.Area(0)->m_mostAreaFontSize = 2000;
}

TEST(PageObjects, RuleLineBetweenStackedPiecesKeepsThemApart)
{
    SketchedPage page(THREE_PIECES);
    Recognised(page);
    const auto rule = RuleLine(page, {X(0), Y(2) + sketch::LINE_HEIGHT / 2}, {X(30), Y(2) + sketch::LINE_HEIGHT / 2});
    LoggedEntries log;
    RunRod(page, std::list<VimaPtr>{rule});
    // The second and third pieces still join; the first stays apart.
    ASSERT_EQ(page.m_textAreas.size(), 2u) << page.Outline();
    EXPECT_EQ(page.m_textAreas.front(), page.Area(0));
    EXPECT_TRUE(page.Area(0)->m_joinedZones.empty());
    EXPECT_EQ(log.m_all, "");
}

TEST(PageObjects, JoinPassesTheFlowOnWithoutLinkingBackFromASection)
{
    SketchedPage page(THREE_PIECES);
    Recognised(page);
    const VimaPtr section = page.LogPage()->CreateChild(VN_LMULTICOLUMN, L_NULL_ID);
    const VimaPtr column = section->CreateChild(VN_LCOLUMN, L_NULL_ID);
    column->AddChild(page.Area(0));
    column->AddChild(page.Area(1));
    const VimaPtr next = page.LogPage()->CreateChild(VN_LMULTICOLUMN, L_NULL_ID);
    page.Area(0)->m_nextArea = page.Area(1);
    page.Area(1)->m_prevArea = page.Area(0);
    page.Area(1)->m_nextArea = next;
    std::list<VimaPtr> lines;
    VimaPtr header = page.m_header;
    LoggedEntries log;
    Join(header, page.m_textAreas, lines);
    EXPECT_EQ(page.Area(0)->m_nextArea, next);
    EXPECT_FALSE(page.Area(1)->m_prevArea);
    EXPECT_FALSE(page.Area(1)->m_nextArea);
    EXPECT_EQ(column->Children().size(), 1u);
    EXPECT_EQ(log.m_all, "");
}

const char* const COLUMN_WITH_A_GAP = R"(
The left column opens          The right column reads
with a short paragraph.        on and on beside the
                               left one, line after
                               line, down to where
                               the left column picks
                               up its text again and
                               further still, until
                               the two end at about
The left column goes on        the same height as
here after the box.            each other.)";

TEST(PageObjects, BoxBesideAColumnIsAnchoredToTheTextBeforeIt)
{
    SketchedPage page(COLUMN_WITH_A_GAP);
    const VimaTypedPtr<VimaLFramed> box(page.LogPage()->CreateChild(VN_LFRAMED, L_NULL_ID));
    box->m_shape.SetRect(X(2), Y(3), X(20), Y(6));
    LoggedEntries log;
    std::list<VimaPtr> header, footer, frames, lines;
    DoRod(page.m_header, nullptr, nullptr, 65, 95, &header, &footer, &page.m_textAreas, &lines, &frames);
    ASSERT_EQ(page.Area(0)->m_Parent, page.Area(2)->m_Parent) << page.Outline();
    EXPECT_EQ(box->m_Parent, page.LogPage());
    VimaPtr logPage = page.LogPage();
    BuildArticles(logPage, header, footer, frames);
    EXPECT_EQ(box->m_anchor.m_node, page.Area(0));
    EXPECT_EQ(box->m_anchor.m_type, 1);
    EXPECT_EQ(log.m_all, "");
}

} // namespace
