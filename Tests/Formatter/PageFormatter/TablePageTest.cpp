// A recognised table through the store: a header cell spanning the grid over rows of prices comes back as cells
// that hold their own text, with the prices on a decimal tab.
#include "Formatter/Formatter.h"
#include "Tests/Support/LogCapture.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Logical/VimaLCell.h"
#include "Vima/Logical/VimaLPara.h"
#include "Vima/Logical/VimaLParaStyle.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Vima/Physical/VimaPhysPage.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr int LETTER_WIDTH = 100;  // twips
constexpr int LETTER_HEIGHT = 200; // twips
constexpr int BASELINE = 160;      // twips below a letter's top

// The letters of one line of a cell, starting at x with its top at y, as page-file letters: one space between
// words spanning the gap, and the line-end space without a box.
std::string LineLetters(const std::string& text, int x, int y)
{
    std::string json;
    for (const char c : text)
    {
        const int font = c == ' ' ? 0 : 1;
        json += "[" + std::to_string(static_cast<int>(c)) + "," + std::to_string(x) + "," + std::to_string(y) + "," +
                std::to_string(x + LETTER_WIDTH) + "," + std::to_string(y + LETTER_HEIGHT) + "," +
                std::to_string(BASELINE) + "," + std::to_string(font) + ",0],";
        x += LETTER_WIDTH;
    }
    return json + "[32,0,0,0,0,0,0,1],";
}

struct Cell
{
    int firstCol, lastCol, row;
    std::string text;
    bool rightAligned;
};

// A table zone of four rows and two columns: "Price list" spans both columns, then an article and its price in
// each row, the prices set flush right so that their decimal points line up.
std::string TablePage()
{
    constexpr int LEFT = 1440, TOP = 1440, ROW = 400, NAME = 3000, PRICE = 2000;
    const std::vector<Cell> cells{{0, 1, 0, "Price list", false}, {0, 0, 1, "Tea", false},
                                  {1, 1, 1, "12.50", true},       {0, 0, 2, "Coffee", false},
                                  {1, 1, 2, "7.25", true},        {0, 0, 3, "Cocoa beans", false},
                                  {1, 1, 3, "103.00", true}};
    std::string letters, cellJson;
    int count = 0;
    for (const Cell& c : cells)
    {
        const int left = LEFT + (c.firstCol == 0 ? 0 : NAME);
        const int right = LEFT + (c.lastCol == 0 ? NAME : NAME + PRICE);
        const int top = TOP + c.row * ROW;
        const int width = static_cast<int>(c.text.size()) * LETTER_WIDTH;
        const int x = c.rightAligned ? right - 100 - width : left + 100;
        letters += LineLetters(c.text, x, top + 100);
        count += static_cast<int>(c.text.size()) + 1;
        cellJson += "{\"rows\": [" + std::to_string(c.row) + ", " + std::to_string(c.row) + "], \"cols\": [" +
                    std::to_string(c.firstCol) + ", " + std::to_string(c.lastCol) + "], \"rect\": [" +
                    std::to_string(left) + ", " + std::to_string(top) + ", " + std::to_string(right) + ", " +
                    std::to_string(top + ROW) + "]},";
    }
    letters.pop_back();
    cellJson.pop_back();
    const std::string rect = "[" + std::to_string(LEFT) + ", " + std::to_string(TOP) + ", " +
                             std::to_string(LEFT + NAME + PRICE) + ", " + std::to_string(TOP + 4 * ROW) + "]";
    return R"({"format": "zelto-page", "version": 1, "physical": {"size": [11906, 16838],
        "fonts": [{"style": 2, "highLetterNumber": 20, "highLetterSize": 160, "lowLetterNumber": 20,
                   "lowLetterSize": 110}],
        "letters": [)" +
           letters + R"(],
        "zones": [{"type": 1, "rects": [)" +
           rect + R"(], "range": [0, )" + std::to_string(count) + R"(],
                   "table": {"rect": )" +
           rect + R"(, "rows": [400, 400, 400, 400], "cols": [3000, 2000], "cells": [)" + cellJson + "]}}]}}";
}

std::string TextOf(const LetterArray& letters, _ZS_RANGE range)
{
    std::string text;
    for (int32_t i = std::max(range.low, 0); i < range.high && i < letters.NumberOfLetters(); ++i)
        if (letters[i].code >= u' ')
            text += static_cast<char>(letters[i].code);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The cells of the formatted page as "row,col: text" with " decimal tab" when the cell's paragraph sits on one.
std::string CellOutline(_ZS_OBJID page)
{
    VimaObjectRegistry registry;
    const VimaPageHeaderPtr header = VimaPageHeader::OpenPage(page, &registry, nullptr);
    std::string outline;
    std::vector<VimaPtr> cells;
    header->m_logicalPage->CollectOfTypeToVector(VN_LCELL, cells);
    for (const VimaPtr& node : cells)
    {
        const auto& cell = static_cast<const VimaLCell&>(*node);
        outline += "\n" + std::to_string(cell.m_rowRange.low) + "," + std::to_string(cell.m_colRange.low);
        if (cell.m_colRange.high != cell.m_colRange.low)
            outline += "-" + std::to_string(cell.m_colRange.high);
        outline += ":";
        for (const VimaPtr& child : node->Children())
        {
            if (child->GetType() != VN_LPARA)
                continue;
            const auto& para = static_cast<const VimaLPara&>(*child);
            outline += " \"" + TextOf(header->m_physicalPage->m_letterArray, child->m_Range) + "\"";
            // The stored format holds only what the paragraph's style does not give.
            auto tabs = para.m_Format.Tabs();
            if (tabs.empty() && para.m_paraStyle)
                tabs = static_cast<const VimaLParaStyle&>(*para.m_paraStyle).m_paraFormat.Tabs();
            for (const _ZS_TABSTOP& tab : tabs)
                if (tab.alignment == L_ALIGN_DECIMAL)
                    outline += " decimal tab";
        }
    }
    header->SetRegistry(nullptr);
    header->ReleaseTree();
    return outline;
}

TEST(TablePage, ASpanningHeaderAndPricesGiveCellTextAndDecimalTabs)
{
    const fs::path file = fs::temp_directory_path() / ("table-page-" + std::to_string(getpid()) + ".lff");
    std::ofstream(file) << TablePage();
    const LogCapture log;
    const _ZS_OBJID source = L_NewZeltoPage(file.c_str(), L_ZP_OPEN);
    ASSERT_FALSE(IsNullId(source));
    const _ZS_OBJID target = L_NewZeltoPage("*table-target", L_ZP_CREATE);
    ASSERT_EQ(DoPageFormat(source, target, nullptr), PFORMAT_OK);
    EXPECT_EQ(CellOutline(target), R"(
0,0-1: "Price list"
1,0: "Tea"
1,1: "12.50" decimal tab
2,0: "Coffee"
2,1: "7.25" decimal tab
3,0: "Cocoa beans"
3,1: "103.00" decimal tab)");
    for (const LoggedError& error : log.m_errors)
        ADD_FAILURE() << error.text;
    L_CloseZeltoPage(target);
    L_CloseZeltoPage(source);
    fs::remove(file);
}
} // namespace
