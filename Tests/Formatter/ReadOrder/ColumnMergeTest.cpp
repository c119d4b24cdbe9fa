// Merging column records across an object that stands out sideways: only when the upper text reads on into the
// lower one. Pages are sketched through the real store; the two column parts are records of a layout pass.
#include "Formatter/ReadOrder/RodLayout.h"
#include "SketchedPage.h"

#include <gtest/gtest.h>

namespace
{

struct MergeCase
{
    const char* name;
    const char* upperEnd;   // the last line of the upper part
    const char* lowerStart; // the first line of the lower part
    const char* between;    // the block between the two parts
    int32_t lowerFontSize;
    bool merged;
};

constexpr const char* WIDE = "A WIDE TABLE THAT STANDS OUT ON BOTH SIDES OF THE COLUMN";
constexpr const char* NARROW = "      a narrow note inside";

std::string Drawing(const MergeCase& c)
{
    return std::string("\n") + "      The upper part of a column runs\n" + "      on for a line or two, then\n" +
           "      " + c.upperEnd + "\n\n" + c.between + "\n\n" + "      " + c.lowerStart + "\n" +
           "      and the lower part goes on\n" + "      to its end.";
}

TEST(ColumnMerge, WideBlockBetweenColumnPartsMergesOnlyWhenTheTextFlowFits)
{
    const std::vector<MergeCase> cases{
        {"runs on into a lower-case start", "stops with and", "continues the text", WIDE, SKETCH_FONT_SIZE, true},
        {"full stop before a lower-case start", "stops here.", "continues the text", WIDE, SKETCH_FONT_SIZE, false},
        {"full stop before a new sentence", "stops here.", "Next the text", WIDE, SKETCH_FONT_SIZE, true},
        {"comma before a new sentence", "stops here,", "Next the text", WIDE, SKETCH_FONT_SIZE, true},
        {"another font size", "stops with and", "continues the text", WIDE, 1400, false},
        {"nothing stands out between", "stops here.", "continues the text", NARROW, SKETCH_FONT_SIZE, true},
    };
    for (const MergeCase& c : cases)
    {
        SketchedPage page(Drawing(c));
        const VimaPtr upper = page.Area(0);
        const VimaPtr between = page.Area(1);
        const VimaPtr lower = page.Area(2);
        page.Area(2)->m_mostAreaFontSize = c.lowerFontSize;
        const _ZS_RECT pageRect{0, 0, 11906, 16838};
        RODLayout layout(page.m_header->m_physicalPage, pageRect);
        layout.m_nodes = {upper, between, lower};
        RODColumnRecord upperRecord, lowerRecord;
        layout.AddSeedRecord(upper, &upperRecord, nullptr);
        layout.AddSeedRecord(lower, &lowerRecord, &upperRecord);
        for (RODColumnRecord* record : {&upperRecord, &lowerRecord})
        {
            record->m_left = 0;
            record->m_right = pageRect.right;
        }
        RODBand band;
        band.m_rect = pageRect;
        band.m_records = layout.m_records;
        layout.MergeColumnsInBand(band);
        EXPECT_EQ(layout.m_records.size(), c.merged ? 1u : 2u) << c.name;
        if (c.merged)
        {
            EXPECT_EQ(upperRecord.m_nodes, (std::list<VimaPtr>{upper, lower})) << c.name;
        }
    }
}

TEST(ColumnMerge, TextKindsOfFirstAndLastLines)
{
    SketchedPage page(R"(
      Upper starts here and runs on
      full line reaching the right
      end of it all.   

         indented start of a block
      with a second line that is long)");
    EXPECT_EQ(TextStartKind(page.Area(0)), ROD_TEXT_UPPER);
    EXPECT_EQ(TextEndKind(page.Area(0)), ROD_TEXT_FULL_STOP) << "trailing spaces are skipped";
    EXPECT_EQ(TextStartKind(page.Area(1)), ROD_TEXT_INDENTED);
    EXPECT_EQ(TextEndKind(page.Area(1)), ROD_TEXT_FULL_LINE);
}

} // namespace
