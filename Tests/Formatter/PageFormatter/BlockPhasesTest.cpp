// The phases that cut a text area into blocks: by line height, by line spacing, and by right and left space,
// with the alignment tests that decide which blocks are examined. Each case is an area of lines given by their
// measures; the result is read as the sizes of the blocks in order ("3+1").
#include "Formatter/PageFormatter/BlockAlignment.h"
#include "Formatter/PageFormatter/FmtArea.h"
#include "Formatter/PageFormatter/LineBlocks.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace
{
// A line as the phases read it: its box, baseline, cell height and spaces to its area's edges.
struct LineSpec
{
    int32_t left = 1000;
    int32_t right = 5000;
    int32_t baseline = 0;
    int32_t cellHeight = 200;
    int32_t leftSpace = 0;
    int32_t rightSpace = 0;
    bool nearDropCap = false;
    bool tab = false;
};

// A text area 1000 to 5000 wide holding the lines, in one block when asked.
class AreaOfLines
{
public:
    explicit AreaOfLines(const std::vector<LineSpec>& specs, bool asOneBlock = true)
    {
        m_area->m_shape.SetRect(1000, 0, 5000, 20000);
        const VimaPtr block = NewFmtArea();
        for (const LineSpec& spec : specs)
        {
            const VimaPtr node(new FmtTextLine());
            auto& line = static_cast<FmtTextLine&>(*node);
            line.m_shape.SetRect(spec.left, spec.baseline - spec.cellHeight, spec.right, spec.baseline);
            line.m_BaseLine = spec.baseline;
            line.m_CellHeight = spec.cellHeight;
            line.m_leftSpace = spec.leftSpace;
            line.m_rightSpace = spec.rightSpace;
            line.m_nearDropCap = spec.nearDropCap;
            if (spec.tab)
                line.m_tabs.push_back({500, L_ALIGN_LEFT, L_LEADER_NOT});
            m_area->AddChild(node);
            block->m_auxNodes.push_back(node);
            m_lines.push_back(&line);
        }
        if (asOneBlock)
            m_area->m_auxNodes.push_back(block);
        m_areas.push_back(m_area);
    }
    ~AreaOfLines() { m_area->ReleaseTree(); }
    AreaOfLines(const AreaOfLines&) = delete;
    AreaOfLines& operator=(const AreaOfLines&) = delete;

    // The sizes of the area's blocks, in order.
    std::string Blocks() const
    {
        std::string sizes;
        for (const VimaPtr& block : m_area->m_auxNodes)
            sizes += (sizes.empty() ? "" : "+") + std::to_string(block->m_auxNodes.size());
        return sizes;
    }
    const VimaPtr& Block() const { return m_area->m_auxNodes.front(); }
    int32_t Alignment() const { return static_cast<const VimaLArea&>(*Block()).m_Alignment; }

    VimaPtr m_area{new FmtArea()};
    std::list<VimaPtr> m_areas;
    std::vector<FmtTextLine*> m_lines;
};

// Lines whose baselines stand the given distances apart, starting at 1000.
std::vector<LineSpec> Spaced(const std::vector<int32_t>& distances)
{
    std::vector<LineSpec> lines(1);
    lines[0].baseline = 1000;
    for (const int32_t d : distances)
    {
        LineSpec next;
        next.baseline = lines.back().baseline + d;
        lines.push_back(next);
    }
    return lines;
}
} // namespace

TEST(BlockPhases, ALineOfAnotherHeightStartsABlock)
{
    struct Case
    {
        std::vector<int32_t> cellHeights;
        bool nearDropCap; // on the last line
        const char* blocks;
    } const cases[] = {
        {{100, 100, 116}, false, "2+1"},                                  // 16 % taller
        {{100, 100, 115}, false, "3"},   {{200, 200, 401}, false, "2+1"}, // taller than any text line
        {{200, 200, 400}, false, "2+1"},                                  // and twice as tall
        {{400, 400, 400}, false, "3"},   {{200, 200, 401}, true, "3"},    // beside a drop cap
    };
    for (const Case& c : cases)
    {
        std::vector<LineSpec> specs = Spaced(std::vector<int32_t>(c.cellHeights.size() - 1, 240));
        for (size_t i = 0; i < specs.size(); ++i)
            specs[i].cellHeight = c.cellHeights[i];
        specs.back().nearDropCap = c.nearDropCap;
        AreaOfLines area(specs, false);
        SplitAreasByLineHeight(area.m_areas);
        EXPECT_EQ(area.Blocks(), c.blocks) << c.cellHeights.back();
    }
}

TEST(BlockPhases, ABlockIsCutWhereItsLineSpacingBreaks)
{
    struct Case
    {
        std::vector<int32_t> distances;
        const char* blocks;
    } const cases[] = {
        {{240, 240, 240, 480, 240, 240}, "4+3"},
        {{240, 240, 240, 240}, "5"},
        // Two lines have no spacing to break.
        {{900}, "2"},
        // A line drawn too high between two regular ones is put back in its place and cuts nothing.
        {{240, 240, 240, 120, 360, 240, 240}, "8"},
    };
    for (const Case& c : cases)
    {
        AreaOfLines area(Spaced(c.distances));
        SplitBlocksBySpacing(area.m_areas);
        EXPECT_EQ(area.Blocks(), c.blocks) << testing::PrintToString(c.distances);
    }
    AreaOfLines repaired(Spaced({240, 240, 240, 120, 360, 240, 240}));
    SplitBlocksBySpacing(repaired.m_areas);
    EXPECT_EQ(repaired.m_lines[4]->m_BaseLine, repaired.m_lines[3]->m_BaseLine + 240);
}

TEST(BlockPhases, EvenEdgesMakeAJustifiedBlockAndOneCentredLineACentredOne)
{
    struct Case
    {
        std::vector<LineSpec> lines;
        int32_t alignment;
    } const cases[] = {
        // Three lines whose left spaces agree from the second on and right spaces up to the last but one.
        {{{.leftSpace = 360}, {}, {.rightSpace = 1800}}, L_ALIGN_JUSTIFIED},
        {{{}, {.rightSpace = 180}, {}}, 0},
        // One line whose side spaces differ by less than 100.
        {{{.left = 2000, .right = 4099}}, L_ALIGN_CENTERED},
        {{{.left = 2000, .right = 3800}}, 0},
        {{{.left = 2000, .right = 4099, .tab = true}}, 0},
        // Right edges that agree under ragged left ones.
        {{{.left = 1000}, {.left = 2000}, {.left = 1500}}, L_ALIGN_RIGHT},
    };
    for (const Case& c : cases)
    {
        AreaOfLines area(c.lines);
        DetectJustified(area.Block(), area.m_area);
        DetectCentredOrRight(area.Block(), area.m_area);
        EXPECT_EQ(area.Alignment(), c.alignment) << c.lines.size() << " lines from " << c.lines[0].left;
    }
}

TEST(BlockPhases, CentredBlocksHaveFewerThanTwentyLines)
{
    for (const size_t count : {19u, 20u})
    {
        std::vector<LineSpec> lines;
        for (size_t i = 0; i < count; ++i)
        {
            const int32_t half = i % 2 == 0 ? 1500 : 1000;
            lines.push_back(
                {.left = 3000 - half, .right = 3000 + half, .baseline = 1000 + 240 * static_cast<int32_t>(i)});
        }
        AreaOfLines area(lines);
        EXPECT_EQ(DetectCentredOrRight(area.Block(), area.m_area), count < 20) << count;
    }
}

TEST(BlockPhases, BlocksAreCutAfterALineThatEndsShortAndBeforeAnIndentedOne)
{
    struct Case
    {
        std::vector<int32_t> spaces; // the right spaces, or the left spaces
        bool right;
        bool lastNearDropCap;
        const char* blocks;
    } const cases[] = {
        // A line ending short closes its paragraph: the next line starts a block.
        {{0, 0, 2880, 0, 0}, true, false, "3+2"},
        {{0, 0, 0, 0, 2880}, true, false, "5"},
        {{0, 0, 0, 1800}, true, false, "4"},
        // An indent of more than 72 starts a block.
        {{0, 0, 0, 73}, false, false, "3+1"},
        {{0, 0, 0, 72}, false, false, "4"},
        {{0, 0, 0, 720}, false, true, "4"},
        {{0, 0, 720}, false, false, "3"},
    };
    for (const Case& c : cases)
    {
        std::vector<LineSpec> lines = Spaced(std::vector<int32_t>(c.spaces.size() - 1, 240));
        for (size_t i = 0; i < lines.size(); ++i)
        {
            (c.right ? lines[i].rightSpace : lines[i].leftSpace) = c.spaces[i];
            (c.right ? lines[i].right : lines[i].left) += c.right ? -c.spaces[i] : c.spaces[i];
            // Ragged on the other side, so that the block is not found justified.
            (c.right ? lines[i].leftSpace : lines[i].rightSpace) = i % 2 == 0 ? 0 : 360;
        }
        lines.back().nearDropCap = c.lastNearDropCap;
        AreaOfLines area(lines);
        if (c.right)
            SplitBlocksByRightSpace(area.m_areas);
        else
            SplitBlocksByLeftSpace(area.m_areas);
        EXPECT_EQ(area.Blocks(), c.blocks) << testing::PrintToString(c.spaces);
    }
}
