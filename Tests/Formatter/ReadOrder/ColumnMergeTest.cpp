// Merging column records across an object that stands out sideways: only when the upper text reads on into the
// lower one. Pages are sketched through the real store; the column parts are records of a layout pass, or the
// whole page goes through reading-order detection.
#include "Formatter/ReadOrder/RodDriver.h"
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

// Two columns broken by a block wider than both, with a side box down the margin that keeps the page one band,
// so the block stays out of every column record and the parts above and below it meet in the band's merge. Had
// the block a band of its own, it would be a column record itself; and a column part whose width chain has no
// member level with it would take in a block that fits its slot, so that the merge never asks about the text.
// Both columns end and start alike, since parts of one strip end in one column even when they are not merged.
//
//     Upper part of the left column,      The right column starts at the    A side
//     runs on for a line and then         top and runs down beside the      box runs
//     <upper end>                         <upper end>                       down the
//                                                                           margin
//     A WIDE BLOCK THAT STANDS OUT ON BOTH SIDES OF THE TWO COLUMNS         beside
//                                                                           all the
//     <lower start>                       <lower start>                     text on
//     ...
std::string BrokenColumns(const std::string& upperEnd, const std::string& lowerStart)
{
    const std::string left[] = {
        "Upper part of the left column,", "runs on for a line and then",  upperEnd, "", "", "", lowerStart,
        "and the lower part goes onward", "to its end at the foot of it."};
    const std::string right[] = {
        "The right column starts at the", "top and runs down beside the", upperEnd, "", "", "", lowerStart,
        "and the lower part goes onward", "to the foot of the page."};
    const std::string side[] = {"A side",  "box runs", "down the", "margin",  "beside",
                                "all the", "text on",  "the page", "to foot."};
    const std::string block = "A WIDE BLOCK THAT STANDS OUT ON BOTH SIDES OF THE TWO COLUMNS";
    const auto pad = [](std::string text, size_t width)
    {
        text.resize(width, ' ');
        return text;
    };
    std::string drawing = "\n";
    for (size_t row = 0; row < std::size(side); ++row)
        drawing += pad(row == 4 ? block : pad(left[row], 36) + right[row], 70) + side[row] + "\n";
    return drawing;
}

TEST(ColumnMerge, WideBlockOnAPageBreaksTheColumnsOnlyWhereTheTextStops)
{
    struct PageCase
    {
        const char* name;
        const char* upperEnd;
        const char* lowerStart;
        int32_t lowerFontSize;
        bool merged;
    };
    const std::vector<PageCase> cases{
        {"runs on into a lower-case start", "stops with and", "continues the text", SKETCH_FONT_SIZE, true},
        {"full stop before a lower-case start", "stops here.", "continues the text", SKETCH_FONT_SIZE, false},
        {"full stop before a new sentence", "stops here.", "Continues the text", SKETCH_FONT_SIZE, true},
        {"full stop before an indented start", "stops here.", "   continues the text", SKETCH_FONT_SIZE, true},
        {"another font size below", "stops with and", "continues the text", 1400, false},
    };
    for (const PageCase& c : cases)
    {
        SketchedPage page(BrokenColumns(c.upperEnd, c.lowerStart));
        for (const size_t lowerPart : {4u, 5u})
            page.Area(lowerPart)->m_mostAreaFontSize = c.lowerFontSize;
        std::list<VimaPtr> header, footer, ruleLines, frames;
        DoRod(page.m_header, nullptr, nullptr, 65, 95, &header, &footer, &page.m_textAreas, &ruleLines, &frames);
        const std::string end = c.upperEnd;
        const std::string start = std::string(c.lowerStart).substr(std::string(c.lowerStart).find_first_not_of(' '));
        const std::string upperLeft = "\"Upper part of the left column, runs on for a line and then " + end + "\"";
        const std::string upperRight = "\"The right column starts at the top and runs down beside the " + end + "\"";
        const std::string lowerLeft = "\"" + start + " and the lower part goes onward to its end at the foot of it.\"";
        const std::string lowerRight = "\"" + start + " and the lower part goes onward to the foot of the page.\"";
        const std::string loose = "area \"A side box runs down the margin beside all the text on the page to foot.\"\n"
                                  "area \"A WIDE BLOCK THAT STANDS OUT ON BOTH SIDES OF THE TWO COLUMNS\"\n";
        const std::string sections =
            c.merged ? "section | " + upperLeft + " " + lowerLeft + " | " + upperRight + " " + lowerRight + "\n"
                     : "section | " + upperLeft + " | " + upperRight + "\nsection | " + lowerLeft + " | " + lowerRight +
                           "\n";
        EXPECT_EQ(page.Outline(), loose + sections) << c.name;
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
