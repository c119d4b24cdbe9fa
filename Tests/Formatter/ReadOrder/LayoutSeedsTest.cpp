// The seeds of the layout pass on a sketched page: areas of one width chained, a tall area on its own, small areas
// left out.
#include "Formatter/ReadOrder/RodLayout.h"
#include "SketchedPage.h"

#include <gtest/gtest.h>

namespace
{

// A narrow column taller than a third of the page, two blocks of one width beside it and a tiny mark.
std::string SeedPage()
{
    std::string drawing = "\n";
    for (int row = 0; row < 26; ++row)
    {
        std::string line = row % 2 ? "runs down." : "A tall one";
        if (row < 3)
            line += std::string("      ") + (row == 0 ? "A first block of one width that" : "runs on for three lines");
        if (row >= 5 && row < 8)
            line += std::string("      ") + (row == 5 ? "A second block of the same size" : "runs on for three lines");
        if (row == 10)
            line += "      ok";
        drawing += line + "\n";
    }
    return drawing;
}

TEST(LayoutSeeds, SimilarWidthsChainAndATallAreaSeedsAloneEvenWhenLeftTaken)
{
    for (const bool leftTaken : {false, true})
    {
        SketchedPage page(SeedPage());
        const VimaPtr tall = page.Area(0);
        const VimaPtr first = page.Area(1);
        const VimaPtr second = page.Area(2);
        const VimaPtr mark = page.Area(3);
        if (leftTaken)
            tall->m_rodFlags |= ROD_FLAG_TAKEN; // as an earlier pass over the page leaves it
        const _ZS_RECT pageRect{0, 0, 11906, 16838};
        RODLayout layout(page.m_header->m_physicalPage, pageRect);
        layout.m_nodes = {mark, second, tall, first};
        layout.Prepare();
        ASSERT_EQ(layout.m_records.size(), 3u) << leftTaken;
        EXPECT_EQ(layout.m_records[0]->m_nodes, std::list<VimaPtr>{tall});
        EXPECT_EQ(layout.m_records[0]->m_prev, nullptr);
        // Of equal widths the earlier in the list comes first in the chain.
        EXPECT_EQ(layout.m_records[1]->m_nodes, std::list<VimaPtr>{second});
        EXPECT_EQ(layout.m_records[2]->m_nodes, std::list<VimaPtr>{first});
        EXPECT_EQ(layout.m_records[2]->m_prev, layout.m_records[1]);
        EXPECT_EQ(layout.m_records[1]->m_next, layout.m_records[2]);
        EXPECT_FALSE(mark->m_rodFlags & ROD_FLAG_TAKEN);
    }
}

} // namespace
