// Whole pages through detection and the article builder, as the page formatter runs them: the groups that come
// out, pages with page objects beside their sections, and seeded random pages checked against the invariants that
// every page must keep.
#include "Formatter/ReadOrder/RodDriver.h"
#include "Formatter/ReadOrder/RodLayoutRecords.h"
#include "Formatter/ReadOrder/RodSteps.h"
#include "LoggedEntries.h"
#include "SketchedPage.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLColumn.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Vima/Logical/VimaLMultiColumn.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Zelto/ZeltoLog.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>

namespace
{

// Detection and article building both run in the constructor, so a test must set up fonts and
// areas on the page before it declares one of these. The lists outlive the two calls and can be
// inspected afterwards.
struct FullRun
{
    std::list<VimaPtr> headerObjects;
    std::list<VimaPtr> footerObjects;
    std::list<VimaPtr> ruleLines;
    std::list<VimaPtr> frames;

    explicit FullRun(SketchedPage& page, std::list<VimaPtr> lines = {}) : ruleLines(std::move(lines))
    {
        // Detection comes first because the builder below is given the same header, footer and
        // frame lists. The page's own text area list is passed by pointer, not a copy of it, and
        // the rule lines go to detection only.
        DoRod(page.m_header, nullptr, nullptr, 65, 95, &headerObjects, &footerObjects, &page.m_textAreas, &ruleLines,
              &frames);
        VimaPtr logPage = page.LogPage();
        BuildArticles(logPage, headerObjects, footerObjects, frames);
    }
};

// The result is null when the page got no article, and both users test for that before they ask
// for its children.
VimaPtr ArticleOf(const SketchedPage& page)
{
    return page.LogPage()->FindChildByType(VN_LARTICLE);
}

// The article's groups, one line each: "type/level" and, for a group of lines, the text it lists.
std::string Groups(const VimaPtr& group, int depth = 0)
{
    std::string out;
    const VimaTypedPtr<VimaLGroup> g(group);
    // Only the text of direct members is gathered here, as nested groups print theirs on lines of
    // their own. Nothing is put between two text lines, so the gaps in the expected strings are
    // letters of the lines themselves.
    std::string text;
    for (const VimaPtr& member : g->m_grouplikes)
        if (member->GetType() != VN_LGROUP)
            for (const _ZS_LETTER& letter : RodTextLineOf(member)->RodLetters())
                text += static_cast<char>(letter.code);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    // Each depth indents by two spaces: type 18, level 0 at depth 1 gives "  18/0" and then the
    // quoted text. A group without text of its own prints no quotes, as in "17/1".
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + std::to_string(g->m_groupType) + "/" +
           std::to_string(g->m_level) + (text.empty() ? "" : " \"" + text + "\"") + "\n";
    // Nested groups follow in a second pass, after the group's own text, so the outline does not
    // show where they stood among the lines.
    for (const VimaPtr& member : g->m_grouplikes)
        if (member->GetType() == VN_LGROUP)
            out += Groups(member, depth + 1);
    return out;
}

// Top groups are printed in child order, which makes a comparison of outlines a check of the
// reading order too. A missing article gets words of its own, since an article without groups
// already yields an empty string.
std::string ArticleOutline(const SketchedPage& page)
{
    const VimaPtr article = ArticleOf(page);
    if (!article)
        return "no article\n";
    std::string out;
    for (const VimaPtr& group : article->Children())
        out += Groups(group);
    return out;
}

// The first newline only ends the row it is appended to: Rows(27) after the paragraph leaves 26
// empty rows before the page number.
std::string Rows(int count)
{
    return std::string(static_cast<size_t>(count), '\n');
}

const std::string HEADER_BODY_FOOTER = R"(
Monthly Report

The body of the page is a paragraph
of several lines that reads on and
on down the page.)" + Rows(27) + "                 12";

TEST(Article, RunningHeaderAndPageNumberGetGroupsOfTheirOwnAroundTheBody)
{
    SketchedPage page(HEADER_BODY_FOOTER);
    // Declared ahead of the run so that whatever the steps log is there for the check at the end.
    LoggedEntries log;
    FullRun run(page);
    EXPECT_EQ(ArticleOutline(page), "17/1\n"
                                    "  18/0 \"Monthly Report\"\n"
                                    "4/0\n"
                                    "  17/1 \"The body of the page is a paragraph of several lines that reads on "
                                    "and on down the page.\"\n"
                                    "17/1\n"
                                    "  19/0 \"12\"\n");
    // Nothing may remain in either list after the run; the title and the number are expected in
    // the article's groups instead.
    EXPECT_TRUE(run.headerObjects.empty());
    EXPECT_TRUE(run.footerObjects.empty());
    // No separator of the header or footer is left on the page to be saved.
    for (const VimaPtr& child : page.LogPage()->Children())
        EXPECT_NE(child->GetType(), VN_LRULELINE);
    EXPECT_EQ(log.All(), "");
}

// The drawing is the one used above and only the font size of the first area differs. That alone
// moves the title from a leading group of its own into the 4/0 group, while the page number stays
// where it was.
TEST(Article, LargeTitleIsReadInTheBody)
{
    SketchedPage page(HEADER_BODY_FOOTER);
    page.Area(0)->m_mostAreaFontSize = 2400;
    LoggedEntries log;
    FullRun run(page);
    EXPECT_EQ(ArticleOutline(page), "4/0\n"
                                    "  17/1 \"Monthly Report\"\n"
                                    "  17/1 \"The body of the page is a paragraph of several lines that reads on "
                                    "and on down the page.\"\n"
                                    "17/1\n"
                                    "  19/0 \"12\"\n");
    EXPECT_EQ(log.All(), "");
}

// The zone order given to the page does not start with zone 0, so the expected sequence of title,
// left and right column cannot simply echo the order of the input.
TEST(Article, TitleOverShuffledColumnsIsReadTitleLeftRight)
{
    SketchedPage page(R"(
                 A Large Title Over Both

Left column text that runs         The right column starts
on for a few lines, like a         here and goes on for
paragraph of a newspaper           a few lines as well, to
page does.                         balance the other one.)",
                      {2, 0, 1});
    page.Area(0)->m_mostAreaFontSize = 2000;
    LoggedEntries log;
    FullRun run(page);
    EXPECT_EQ(ArticleOutline(page), "4/0\n"
                                    "  17/1 \"A Large Title Over Both\"\n"
                                    "  17/1 \"Left column text that runs on for a few lines, like a paragraph of a "
                                    "newspaper page does.\"\n"
                                    "  17/1 \"The right column starts here and goes on for a few lines as well, to "
                                    "balance the other one.\"\n");
    EXPECT_EQ(log.All(), "");
}

// Every text line of the page, and the groups that list it.
std::map<VimaNode*, int> Listings(const VimaPtr& group)
{
    // The keys are bare pointers and hold no reference, so the nodes must outlive the map.
    std::map<VimaNode*, int> count;
    // Counts of nested groups are added to the group's own. A line listed in a group and again in
    // one nested inside it therefore comes to 2 and fails the check for exactly one.
    for (const VimaPtr& member : VimaTypedPtr<VimaLGroup>(group)->m_grouplikes)
        if (member->GetType() == VN_LGROUP)
            for (const auto& [line, n] : Listings(member))
                count[line] += n;
        else
            ++count[member.Get()];
    return count;
}

// Callers collect the lines before the run, so the list shows the page as drawn and not what
// detection made of it. The pointers are references too, and must be gone before the reference
// counts are checked.
std::vector<VimaPtr> AllTextLines(const SketchedPage& page, size_t zones)
{
    std::vector<VimaPtr> lines;
    for (size_t zone = 0; zone < zones; ++zone)
        for (const VimaPtr& child : page.Area(zone)->Children())
            lines.push_back(child);
    return lines;
}

// Every text line is listed by exactly one group of the article.
void ExpectEachLineListedOnce(const SketchedPage& page, const std::vector<VimaPtr>& lines, const std::string& where)
{
    const VimaPtr article = ArticleOf(page);
    // A failed ASSERT leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_TRUE(article) << where;
    std::map<VimaNode*, int> count;
    for (const VimaPtr& group : article->Children())
        for (const auto& [line, n] : Listings(group))
            count[line] += n;
    for (const VimaPtr& line : lines)
        EXPECT_EQ(count[line.Get()], 1) << where << ": \"" << SketchedPage::Text(line->m_Parent) << "\"";
    // Looking up a missing line above has already added it with a count of 0, so the map now holds
    // every expected line plus any foreign node. Of 10 lines with one missing and one stranger
    // listed, the size is 11, not 10.
    EXPECT_EQ(count.size(), lines.size()) << where;
}

// A page of random blocks of words: blocks never touch, so each is one zone.
std::string RandomDrawing(std::mt19937& random, size_t& zones)
{
    constexpr int ROWS = 60;
    constexpr int COLUMNS = 90;
    std::vector<std::string> grid(ROWS, std::string(COLUMNS, ' '));
    std::vector<std::vector<bool>> taken(ROWS, std::vector<bool>(COLUMNS, false));
    zones = 0;
    // This is the number of attempts, 1 to 12. Blocks that land too close to another are dropped,
    // but the first always fits, so a drawing has at least one zone.
    const int blocks = 1 + static_cast<int>(random() % 12);
    for (int b = 0; b < blocks; ++b)
    {
        // Widths run from 8 to 37 and heights from 1 to 5, well below the grid's size, so the
        // remainders taken for row and column never divide by zero.
        const int width = 8 + static_cast<int>(random() % 30);
        const int height = 1 + static_cast<int>(random() % 5);
        const int row = static_cast<int>(random() % (ROWS - height));
        const int column = static_cast<int>(random() % (COLUMNS - width));
        bool free = true;
        // One row above and below and two columns on either side must be free as well. A block at
        // row 10, column 20, 10 wide and 3 high looks at rows 9 to 13 and columns 18 to 31,
        // clipped to the grid.
        for (int r = std::max(0, row - 1); r <= std::min(ROWS - 1, row + height) && free; ++r)
            for (int c = std::max(0, column - 2); c <= std::min(COLUMNS - 1, column + width + 1); ++c)
                free = free && !taken[static_cast<size_t>(r)][static_cast<size_t>(c)];
        if (!free)
            continue;
        for (int r = row; r < row + height; ++r)
            for (int c = column; c < column + width; ++c)
            {
                // The whole rectangle is marked, gaps between words included, which the characters
                // in the grid alone would not show.
                taken[static_cast<size_t>(r)][static_cast<size_t>(c)] = true;
                // Words of four letters, a single space between them; no line ends in a space.
                const int inWord = (c - column) % 5;
                // With a width of 10, offsets 4 and 9 would both be gaps; offset 9 is the last
                // column and gets a letter, so the block keeps its full width.
                const bool last = c == column + width - 1;
                grid[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                    inWord == 4 && !last ? ' ' : static_cast<char>('a' + random() % 26);
            }
        ++zones;
    }
    std::string drawing = "\n";
    for (std::string& line : grid)
    {
        // Rows left empty still give a newline, which keeps the vertical distances between blocks.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        drawing += line + '\n';
    }
    return drawing;
}

std::vector<size_t> Shuffled(std::mt19937& random, size_t zones)
{
    std::vector<size_t> order(zones);
    for (size_t i = 0; i < zones; ++i)
        order[i] = i;
    // The standard fixes the generator's numbers but not how shuffle uses them, so orders, and the
    // pages drawn after them, can differ between standard libraries.
    std::shuffle(order.begin(), order.end(), random);
    return order;
}

size_t CountZones(const SketchedPage& page)
{
    size_t zones = 0;
    for (const VimaPtr& child : page.m_header->m_physicalPage->Children())
        zones += child->GetType() == VN_PZONE ? 1 : 0;
    return zones;
}

// Every node of the page's logical tree, the areas it started with and their zones. Once the page is closed,
// the caller's reference must be the only one left to each: a link that the tree's release misses keeps a node
// alive for ever.
std::vector<VimaPtr> HeldNodes(const SketchedPage& page, size_t zones)
{
    std::vector<VimaPtr> nodes;
    std::list<VimaPtr> pending{page.LogPage()};
    for (size_t zone = 0; zone < zones; ++zone)
    {
        pending.push_back(page.Area(zone));
        pending.push_back(page.Area(zone)->m_zone);
    }
    while (!pending.empty())
    {
        const VimaPtr node = pending.front();
        pending.pop_front();
        // A node can be reached in more than one way, and a second entry would be a second
        // reference, failing the count of 1 expected later. Null links, such as an area without a
        // zone, are skipped here too.
        if (!node || std::find(nodes.begin(), nodes.end(), node) != nodes.end())
            continue;
        nodes.push_back(node);
        pending.insert(pending.end(), node->Children().begin(), node->Children().end());
    }
    return nodes;
}

void ExpectNothingLeftHolding(const std::vector<VimaPtr>& nodes, const std::string& where)
{
    // The one reference allowed is the vector's own, and the loop binds by reference so as not to
    // add another. It holds only after the block that owns the page, its lines and the run has
    // ended.
    for (const VimaPtr& node : nodes)
        EXPECT_EQ(node->RefCount(), 1) << where << ": a node of type " << node->GetType() << " is still held";
}

TEST(Article, RandomPagesListEveryLineOnceAndRepeat)
{
    std::mt19937 random(20240515);
    for (int n = 0; n < 40; ++n)
    {
        size_t blocks = 0;
        const std::string drawing = RandomDrawing(random, blocks);
        // This page serves only to count the zones, because the order must have its full length
        // before the shuffled page can be built.
        SketchedPage first(drawing);
        const size_t zones = CountZones(first);
        const std::vector<size_t> order = Shuffled(random, zones);
        const std::string where = "page " + std::to_string(n) + drawing;
        std::vector<VimaPtr> held;
        {
            SketchedPage page(drawing, order);
            const auto lines = AllTextLines(page, zones);
            LoggedEntries log;
            FullRun run(page);
            ExpectEachLineListedOnce(page, lines, where);
            EXPECT_EQ(log.All(), "") << where;
            // The same page in the same order gives the same result.
            SketchedPage again(drawing, order);
            FullRun second(again);
            EXPECT_EQ(page.Outline(), again.Outline()) << where;
            EXPECT_EQ(ArticleOutline(page), ArticleOutline(again)) << where;
            held = HeldNodes(page, zones);
        }
        ExpectNothingLeftHolding(held, where);
    }
}

TEST(Article, BlankPageGetsAnEmptyBody)
{
    std::vector<VimaPtr> held;
    {
        SketchedPage page("");
        LoggedEntries log;
        FullRun run(page);
        EXPECT_EQ(ArticleOutline(page), "4/0\n");
        // The typed pointer is a temporary that ends with this statement; the reference stays
        // valid because the page still holds the node.
        const VimaLogPage& logPage = *VimaTypedPtr<VimaLogPage>(page.LogPage());
        for (int32_t margin :
             {logPage.m_Margin.top, logPage.m_Margin.bottom, logPage.m_Margin.left, logPage.m_Margin.right})
            EXPECT_EQ(margin, 0);
        EXPECT_EQ(log.All(), "");
        held = HeldNodes(page, 0);
    }
    ExpectNothingLeftHolding(held, "blank page");
}

// Fails the Nth node of one kind that any step asks the factory for; the ones before and after are built.
int g_failAt = 0;
// Counts the requests of one run and goes back to 0 before the next. It lives outside the function
// because the factory takes a plain function, which can carry no state.
int g_built = 0;
template <tagVN Type, class Node>
VimaPtr FailNth()
{
    // Counting comes before the comparison, so 1 fails the very first request, and counting goes
    // on past the failure.
    if (++g_built == g_failAt)
        throw std::runtime_error("no node");
    return VimaPtr(new Node(nullptr));
}

template <tagVN Type, class Node>
void SweepFailures(const char* what)
{
    const std::string drawing = R"(
                 A Large Title Over Both

Left column text that runs         The right column starts
on for a few lines, like a         here and goes on for
paragraph of a newspaper           a few lines as well, to
page does.                         balance the other one.

A closing line across the page under both columns.)";
    // Each round fails a later node until a run asks for fewer than that. If runs ask for three
    // nodes, rounds 1 to 3 fail one each, and round 4 sees 3 < 4 and ends the sweep as a run
    // without failure.
    for (g_failAt = 1;; ++g_failAt)
    {
        std::vector<VimaPtr> held;
        std::string where;
        bool done = false;
        {
            SketchedPage page(drawing, {3, 1, 0, 2});
            page.Area(0)->m_mostAreaFontSize = 2000;
            const auto lines = AllTextLines(page, 4);
            LoggedEntries log;
            g_built = 0;
            {
                // The replacement lasts for the inner block only, so the factory is back to normal
                // before the checks.
                const VimaFactory::ScopedClass failing(Type, FailNth<Type, Node>);
                FullRun run(page);
            }
            where = std::string(what) + " " + std::to_string(g_failAt) + "\n" + log.All();
            ExpectEachLineListedOnce(page, lines, where);
            // A round that reached its failing node must leave exactly one log entry, and the
            // closing round none.
            done = g_built < g_failAt;
            if (done)
                EXPECT_EQ(log.All(), "") << where;
            else
                EXPECT_EQ(log.m_entries.size(), 1u) << where;
            held = HeldNodes(page, 4);
        }
        ExpectNothingLeftHolding(held, where);
        // Leaving only here lets the closing round go through the reference check as well.
        if (done)
            break;
    }
}

TEST(Article, FailedStepsStillListEveryLineOnce)
{
    // The node type and the class must belong together, as the replacement builds that class for
    // every request it does not fail.
    SweepFailures<VN_LMULTICOLUMN, VimaLMultiColumn>("section");
    SweepFailures<VN_LCOLUMN, VimaLColumn>("column");
    SweepFailures<VN_LRULELINE, VimaLRuleLine>("rule line");
}

} // namespace
