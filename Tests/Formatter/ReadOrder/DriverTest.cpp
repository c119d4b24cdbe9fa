// Whole pages through the driver: sketched pages from the real store, the logical page built as the page formatter
// builds it, reading-order detection run on it, and the result read as an outline.
#include "Formatter/ReadOrder/RodDriver.h"
#include "Formatter/ReadOrder/RodLayoutRecords.h"
#include "Formatter/ReadOrder/RodMainPage.h"
#include "LoggedEntries.h"
#include "SketchedPage.h"
#include "Vima/Core/DebugWindow.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Zelto/ZeltoLog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace
{

// Blank rows, so that a line can be drawn at the foot of the page.
std::string Rows(int count)
{
    return std::string(static_cast<size_t>(count), '\n');
}

int g_reported[2];
int g_reports = 0;
int Report(int percent)
{
    if (g_reports < 2)
        g_reported[g_reports] = percent;
    ++g_reports;
    return 0;
}
int Cancel(int percent)
{
    return Report(percent) + 1;
}

struct RodRun
{
    std::list<VimaPtr> headerObjects;
    std::list<VimaPtr> footerObjects;
    std::list<VimaPtr> ruleLines;
    std::list<VimaPtr> frames;

    explicit RodRun(SketchedPage& page, RodProgress progress = nullptr, IDebugWindow* window = nullptr)
    {
        g_reports = 0;
        DoRod(page.m_header, window, progress, 65, 95, &headerObjects, &footerObjects, &page.m_textAreas, &ruleLines,
              &frames);
    }
};

const char* const TITLE_OVER_COLUMNS = R"(
                 A Large Title Over Both

Left column text that runs         The right column starts
on for a few lines, like a         here and goes on for
paragraph of a newspaper           a few lines as well, to
page does.                         balance the other one.)";

TEST(Driver, TitleOverTwoShuffledColumnsMakesTwoSectionsInReadingOrder)
{
    SketchedPage page(TITLE_OVER_COLUMNS, {2, 0, 1});
    page.Area(0)->m_mostAreaFontSize = 2000; // a large title is no page header
    LoggedEntries log;
    RodRun run(page, Report);
    EXPECT_EQ(page.Outline(), "section | \"A Large Title Over Both\"\n"
                              "section | \"Left column text that runs on for a few lines, like a paragraph of a "
                              "newspaper page does.\" | \"The right column starts here and goes on for a few lines "
                              "as well, to balance the other one.\"\n");
    EXPECT_TRUE(run.headerObjects.empty());
    EXPECT_TRUE(run.footerObjects.empty());
    EXPECT_EQ(g_reports, 2);
    EXPECT_EQ(g_reported[0], 65);
    EXPECT_EQ(g_reported[1], 95);
    EXPECT_TRUE(log.m_entries.empty()) << log.m_entries.front();
}

const std::string HEADER_BODY_FOOTER = R"(
Monthly Report

The body of the page is a paragraph
of several lines that reads on and
on down the page.)" + Rows(27) + "                 12";

TEST(Driver, SmallTopLineAndPageNumberBecomeHeaderAndFooter)
{
    SketchedPage page(HEADER_BODY_FOOTER);
    LoggedEntries log;
    RodRun run(page);
    EXPECT_EQ(run.headerObjects, (std::list<VimaPtr>{page.Area(0)}));
    EXPECT_EQ(run.footerObjects, (std::list<VimaPtr>{page.Area(2)}));
    for (size_t zone : {0u, 2u})
        EXPECT_TRUE(page.Area(zone)->m_rodFlags & ROD_FLAG_HEADER_FOOTER);
    // The header and footer stay loose on the page, and no separator line is left to be saved.
    EXPECT_EQ(page.Outline(), "area \"Monthly Report\"\n"
                              "area \"12\"\n"
                              "section | \"The body of the page is a paragraph of several lines that reads on and "
                              "on down the page.\"\n");
    EXPECT_TRUE(log.m_entries.empty()) << log.m_entries.front();
}

TEST(Driver, LargeTopLineStaysInTheBody)
{
    SketchedPage page(HEADER_BODY_FOOTER);
    page.Area(0)->m_mostAreaFontSize = 2400;
    LoggedEntries log;
    RodRun run(page);
    EXPECT_TRUE(run.headerObjects.empty());
    EXPECT_EQ(run.footerObjects, (std::list<VimaPtr>{page.Area(2)}));
    EXPECT_EQ(page.Outline(), "area \"12\"\n"
                              "section | \"Monthly Report\" \"The body of the page is a paragraph of several lines "
                              "that reads on and on down the page.\"\n");
    EXPECT_TRUE(log.m_entries.empty()) << log.m_entries.front();
}

const std::string LETTER_BODY = Rows(26) + R"(The body of the letter runs on
for a few lines of ordinary
type, as letters do, and ends
with a closing.
)";

// A closing line under a letter's body, low on the page. A one-line band of few letters in ordinary type is a
// footer however close it sits; a longer one only when it stands more than two line heights off the text.
TEST(Driver, ShortLineUnderTheBodyIsAFooterAndALongerOneOnlyWhenSetApart)
{
    struct Case
    {
        const char* line;
        int blankRows;
        bool footer;
    };
    for (const Case& c : {Case{"Oscar Whitlock", 2, true}, Case{"Oscar Whitlock, Headmaster", 3, true},
                          Case{"Oscar Whitlock, Headmaster", 2, false}})
    {
        SCOPED_TRACE(std::string(c.line) + ", " + std::to_string(c.blankRows) + " blank rows");
        SketchedPage page(LETTER_BODY + Rows(c.blankRows) + c.line);
        LoggedEntries log;
        RodRun run(page);
        EXPECT_TRUE(run.headerObjects.empty());
        EXPECT_EQ(run.footerObjects, c.footer ? std::list<VimaPtr>{page.Area(1)} : std::list<VimaPtr>{});
        EXPECT_EQ((page.Area(1)->m_rodFlags & ROD_FLAG_HEADER_FOOTER) != 0, c.footer);
        // A one-line candidate that no rule takes is marked for the page formatter.
        EXPECT_EQ((page.Area(1)->m_rodFlags & ROD_FLAG_FOOTER_CANDIDATE) != 0, !c.footer);
        EXPECT_TRUE(log.m_entries.empty()) << log.m_entries.front();
    }
}

TEST(Driver, CancelAtTheStartRunsNoStep)
{
    SketchedPage page(TITLE_OVER_COLUMNS);
    LoggedEntries log;
    RodRun run(page, Cancel);
    EXPECT_EQ(g_reports, 1);
    EXPECT_EQ(page.Outline().find("section"), std::string::npos);
    EXPECT_TRUE(log.m_entries.empty());
}

// A window whose drawing the layout pass reaches; the zone class that carries its outlines fails to build.
class NullWindow final : public IDebugWindow
{
public:
    IDebugWindow* clone_window(const char*) override { return this; }
    void pen_color(MW_COLOR) override {}
    void text_color(MW_COLOR) override {}
    void brush_color(MW_COLOR) override {}
    void text_font(const char*) override {}
    void text_size(float) override {}
    void text(float, float, const char*) override {}
    void move(float, float) override {}
    void draw(float, float) override {}
    void update() override {}
};

VimaPtr FailToBuild()
{
    throw std::runtime_error("no node");
}

// Fails the first rule line that any step asks for; later ones are built.
bool g_ruleLineFailed = false;
VimaPtr FailFirstRuleLine()
{
    if (!std::exchange(g_ruleLineFailed, true))
        throw std::runtime_error("no rule line");
    return VimaPtr(new VimaLRuleLine(nullptr));
}

TEST(Driver, FailedLayoutStillHandsBackHeaderAndFooterAndRemovesTemporaryLines)
{
    SketchedPage page(HEADER_BODY_FOOTER);
    NullWindow window;
    LoggedEntries log;
    {
        const VimaFactory::ScopedClass failingZones(VN_PZONE, FailToBuild);
        RodRun run(page, nullptr, &window);
        EXPECT_EQ(run.headerObjects, (std::list<VimaPtr>{page.Area(0)}));
        EXPECT_EQ(run.footerObjects, (std::list<VimaPtr>{page.Area(2)}));
    }
    EXPECT_EQ(log.m_entries, (std::vector<std::string>{"PF: Error in DoRod function!"}));
    EXPECT_EQ(("\n" + page.Outline()).find("\nline "), std::string::npos) << page.Outline();
    EXPECT_EQ(page.Outline().find("section"), std::string::npos) << page.Outline();
}

TEST(Driver, FailedStepIsLoggedOnceAndTheRunGoesOn)
{
    SketchedPage page(TITLE_OVER_COLUMNS);
    page.Area(0)->m_mostAreaFontSize = 2000;
    // A dissolved frame: its areas are on the page, the frame itself is not.
    const VimaPtr frame = VimaFactory::Create(VN_LFRAMED);
    frame->m_shape.SetRect(100, 100, 200, 200);
    LoggedEntries log;
    std::list<VimaPtr> none, frames{frame};
    {
        g_ruleLineFailed = false;
        const VimaFactory::ScopedClass failingLines(VN_LRULELINE, FailFirstRuleLine);
        g_reports = 0;
        DoRod(page.m_header, nullptr, Report, 65, 95, &none, &none, &page.m_textAreas, &none, &frames);
    }
    EXPECT_EQ(log.m_entries, (std::vector<std::string>{"ROD: Error in CreateEFrameRuleLines function!"}));
    EXPECT_EQ(g_reports, 2);
    EXPECT_NE(page.Outline().find("section | \"A Large Title Over Both\"\n"), std::string::npos);
}

TEST(Driver, FrameEdgesAreMadeAndTakenOffAgain)
{
    SketchedPage page(TITLE_OVER_COLUMNS);
    VimaPtr frame = page.LogPage()->CreateChild(VN_LFRAMED, L_NULL_ID);
    frame->m_shape.SetRect(100, 100, 300, 100);
    std::list<VimaPtr> out;
    CreateEFrameRuleLines(page.LogPage(), {frame, page.Area(0)}, out);
    ASSERT_EQ(out.size(), 4u);
    const std::vector<std::pair<_ZS_POINT, _ZS_POINT>> ends{
        {{100, 100}, {100, 100}}, {{300, 100}, {300, 100}}, {{100, 100}, {300, 100}}, {{100, 100}, {300, 100}}};
    size_t i = 0;
    for (const VimaPtr& node : out)
    {
        const VimaTypedPtr<VimaLRuleLine> line(node);
        EXPECT_EQ(line->m_statusBits, ROD_LINE_FRAME_EDGE);
        EXPECT_EQ(line->m_startPosition.x, ends[i].first.x);
        EXPECT_EQ(line->m_endPosition.x, ends[i].second.x);
        EXPECT_EQ(line->m_Parent, page.LogPage());
        ++i;
    }
    out.push_back(out.front()); // listed twice: removed once
    RemoveLines(page.LogPage(), out, ROD_LINE_TABLE);
    EXPECT_EQ(page.LogPage()->CountChildrenOfType(VN_LRULELINE), 4);
    RemoveLines(page.LogPage(), out, ROD_LINE_FRAME_EDGE);
    EXPECT_EQ(page.LogPage()->CountChildrenOfType(VN_LRULELINE), 0);
}

} // namespace
