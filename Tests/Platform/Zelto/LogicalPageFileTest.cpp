// The logical half of a page file: a page with every kind of logical object saves and loads without loss, and a
// logical half that breaks its rules is refused whole.
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{

// Builds a richly linked page, closes it into a file and opens that file again, both as written
// and with its text altered. Build supplies the same content to each test, and the tests depend on
// its exact values: they search the saved text for its ranges, kinds and ids. A changed number or
// a new object in Build can therefore break a search or an expected run further down. Files live
// in a folder of the test's own, which is emptied before the test and removed after it.
class LogicalPageFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep the folders of tests that run at the same time
        // apart.
        m_folder =
            std::filesystem::temp_directory_path() / ("zelto-logical-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string File(const std::string& name) const { return (m_folder / name).string(); }
    static std::string Read(const std::string& file)
    {
        // A file that cannot be opened reads as an empty text, with no error of its own.
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A page with every kind of logical object, links between them and formatted letters.
    static void Build(_ZS_OBJID header)
    {
        // The order of the calls matters: a later test looks for the text line under id 10, so an
        // object added ahead of that line can shift its id and break the search.
        const _ZS_OBJID physical = L_PGAddEmptyPhysicalPage(header);
        const _ZS_OBJID page = L_PGAddLogicalPage(header);
        // The codes run from a to l, which is the text read back from the paragraph after loading.
        std::vector<_ZS_LETTER> letters(12);
        for (size_t i = 0; i < letters.size(); ++i)
            letters[i].code = static_cast<uint16_t>(u'a' + i);
        letters[5].makeUp = L_MAKEUP_LINE_END;
        ASSERT_EQ(L_LPGAddLetters(page, letters.data(), 12), ZE_OK);
        ASSERT_EQ(L_LPGSetPageSize(page, {11906, 16838}), ZE_OK);
        ASSERT_EQ(L_LPGSetMargin(page, {700, 800, 900, 1000}), ZE_OK);

        const _ZS_OBJID font = L_LPGAddLFont(page);
        ASSERT_EQ(L_LFSetFontName(font, u"Garamond \u00e9"), ZE_OK);
        ASSERT_EQ(L_LFSetFamily(font, L_FF_ROMAN), ZE_OK);
        const _ZS_OBJID charStyle = L_LPGAddLCharStyle(page);
        _ZS_CHARFORMAT charFormat{};
        charFormat.set = L_CF_FONTSIZE | L_CF_FOREGROUNDCOLOR;
        charFormat.fontSize = 1100;
        charFormat.foregroundColor = 0x0000FF;
        ASSERT_EQ(L_LCSSetCharFormat(charStyle, charFormat), ZE_OK);
        ASSERT_EQ(L_LCSSetLFontId(charStyle, font), ZE_OK);
        ASSERT_EQ(L_LCSSetStyleName(charStyle, u"Body"), ZE_OK);
        const _ZS_OBJID paraStyle = L_LPGAddLParaStyle(page);
        _ZS_PARAFORMAT paraFormat{};
        // The format holds only a pointer to this tab, so the tab has to live until the last call
        // that takes paraFormat, the one on the paragraph below.
        _ZS_TABSTOP tab{720, L_ALIGN_DECIMAL, L_LEADER_DOTTED};
        paraFormat.set = L_PF_LEFTINDENT | L_PF_TABS;
        paraFormat.leftIndent = 360;
        paraFormat.tabs = &tab;
        paraFormat.numberOfTab = 1;
        ASSERT_EQ(L_LPSSetParFormat(paraStyle, paraFormat), ZE_OK);
        ASSERT_EQ(L_LPSSetLCharStyle(paraStyle, charStyle), ZE_OK);

        const _ZS_OBJID column = L_LPGAddLColumn(page);
        // The bounding box passed with these encloses both: left 100, top 100, right 5000 from the
        // first and bottom 6000 from the second.
        _ZS_RECT rects[2] = {{100, 100, 5000, 3000}, {100, 3000, 4000, 6000}};
        ASSERT_EQ(L_LCOLSetShape(column, {{100, 100, 5000, 6000}, 2, rects}), ZE_OK);
        const _ZS_OBJID area = L_LCOLAddLArea(column);
        ASSERT_EQ(L_LASetShape(area, {{-1, -1, -1, -1}, 0, nullptr}), ZE_OK);
        ASSERT_EQ(L_LASetDistanceFromText(area, {1, 2, 3, 4}), ZE_OK);
        const _ZS_OBJID para = L_LAAddLPara(area);
        ASSERT_EQ(L_LPSetTextRegion(para, {0, 12}), ZE_OK);
        ASSERT_EQ(L_LPSetParFormat(para, paraFormat), ZE_OK);
        ASSERT_EQ(L_LPSetLParaStyle(para, paraStyle), ZE_OK);
        ASSERT_EQ(L_LPGSetCharFormat(page, {0, 12}, charFormat), ZE_OK);
        // This range and the style's {4, 8} below overlap on letter 4 on purpose, so that the
        // paragraph has a run carrying both.
        ASSERT_EQ(L_LPSetFontId(para, {2, 5}, font), ZE_OK);
        ASSERT_EQ(L_LPSetLCharStyle(para, {4, 8}, charStyle), ZE_OK);
        const _ZS_OBJID line = L_LPAddLTextLine(para);
        // Ranges leave out their high end: {0, 6} covers letters 0 to 5, and letter 5 is the one
        // marked as the line end.
        ASSERT_EQ(L_LTLSetRange(line, {0, 6}), ZE_OK);
        ASSERT_EQ(L_LTLSetBoundingRect(line, {100, 100, 900, 300}), ZE_OK);
        const _ZS_OBJID field = L_LPAddLFieldCode(para, {6, 8});
        ASSERT_EQ(L_LFCSetType(field, L_FC_PAGENUMBER), ZE_OK);
        const _ZS_OBJID ref = L_LPAddLCrossRef(para);
        ASSERT_EQ(L_LCRSetURL(ref, u"mail@example.org"), ZE_OK);
        ASSERT_EQ(L_LCRSetRange(ref, {8, 12}), ZE_OK);

        const _ZS_OBJID table = L_LAAddLTable(area);
        const int32_t heights[] = {300, 400};
        const int32_t widths[] = {1000, 1200, 800};
        ASSERT_EQ(L_LTSetRows(table, 2, heights), ZE_OK);
        ASSERT_EQ(L_LTSetCols(table, 3, widths), ZE_OK);
        // The merged cell spans rows 0 to 1 and columns 1 to 2, four of the six places in the
        // grid. Its saved row span is what the broken-file test pushes outside the table.
        const _ZS_OBJID merged = L_LTMergeLCells(table, 0, 1, 1, 2);
        ASSERT_EQ(L_LCSetType(merged, 4, u"#,##0"), ZE_OK);
        L_LCAddLPara(merged);
        const _ZS_LINEATTR solid{L_LS_SOLID, 15, 0};
        ASSERT_EQ(L_LTSetBorderStyle(table, {0, 1}, {0, 0}, {solid, solid, solid, solid, solid, {}}), ZE_OK);
        const _ZS_OBJID picture = L_LAAddLPic(area);
        ASSERT_EQ(L_LPISetAppIds(picture, 3, 9), ZE_OK);

        const _ZS_OBJID multi = L_LPGAddLMultiColumn(page);
        L_LMCOLAddLColumn(multi);
        const _ZS_OBJID rule = L_LMCOLAddLRuleLine(multi);
        ASSERT_EQ(L_LRLSetPosition(rule, {10, 20}, {10, 900}), ZE_OK);
        // The anchors here and on the extra frame name objects that stand elsewhere in the page,
        // so loading has to restore links that cross the containment tree.
        ASSERT_EQ(L_LRLSetAnchor(rule, {1, area}), ZE_OK);
        const _ZS_OBJID frame = L_LPGAddLFramed(page);
        ASSERT_EQ(L_LFRSetBorder(frame, {solid, solid, {}, solid}), ZE_OK);
        L_LFRAddLArea(frame);
        const _ZS_OBJID extra = L_LPGAddExtraLFramed(page);
        ASSERT_EQ(L_LFRSetAnchor(extra, {2, para}), ZE_OK);

        const _ZS_OBJID article = L_LPGAddLArticle(page);
        L_LARTAddLArticle(article);
        const _ZS_OBJID group = L_LARTAddLGroup(article);
        ASSERT_EQ(L_LGSetType(group, L_GT_BODY), ZE_OK);
        // The group gets the table, then the nested group, then the paragraph; the mix of listed
        // ids and an owned group checks that one order is kept across a save.
        ASSERT_EQ(L_LGAddLTableId(group, table), ZE_OK);
        const _ZS_OBJID nested = L_LGAddLGroup(group);
        ASSERT_EQ(L_LGSetType(nested, L_GT_AREA), ZE_OK);
        ASSERT_EQ(L_LGAddLParaId(group, para), ZE_OK);
        ASSERT_EQ(L_LGAddLPictureId(nested, picture), ZE_OK);
        (void)physical;
    }

    std::filesystem::path m_folder;
};

TEST_F(LogicalPageFile, APageWithEveryLogicalKindSavesAndLoadsWithoutLoss)
{
    const std::string first = File("first.lff");
    const std::string second = File("second.lff");
    const _ZS_OBJID built = L_NewZeltoPage(first.c_str(), L_ZP_CREATE);
    ASSERT_FALSE(IsNullId(built));
    Build(built);
    // Nothing has saved the page by name before this point; closing it is what leaves first.lff
    // for the open below.
    ASSERT_EQ(L_CloseZeltoPage(built), ZE_OK);

    const _ZS_OBJID loaded = L_NewZeltoPage(first.c_str(), L_ZP_OPEN);
    ASSERT_FALSE(IsNullId(loaded));
    ASSERT_EQ(L_PGSavePageFile(loaded, second.c_str()), ZE_OK);
    // Equal texts show that loading lost nothing the writer puts out. Something the writer left
    // out would be missing from both files, which is why the checks below read values through the
    // calls.
    EXPECT_EQ(Read(first), Read(second));

    // Spot checks through the calls: links, the grid, run attributes.
    _ZS_OBJID page{};
    ASSERT_EQ(L_PGGetLogicalPage(loaded, &page), ZE_OK);
    ASSERT_EQ(L_LPGInitArticleIterator(page, nullptr, L_FALSE), ZE_OK);
    _ZS_OBJID article{};
    ASSERT_EQ(L_LPGNextArticleId(page, &article, nullptr), ZE_OK);
    ASSERT_EQ(L_LARTInitLGrouplikeIterator(article, nullptr, L_FALSE), ZE_OK);
    _ZS_OBJID group{};
    ASSERT_EQ(L_LARTNextLGrouplikeId(article, &group, nullptr, nullptr), ZE_OK);
    // The article holds its nested article first and the group second, so the second call leaves
    // the group in the variable.
    ASSERT_EQ(L_LARTNextLGrouplikeId(article, &group, nullptr, nullptr), ZE_OK);
    std::vector<L_OBJTYPE> kinds;
    ASSERT_EQ(L_LGInitLGrouplikeIterator(group, nullptr, L_FALSE), ZE_OK);
    // A failing call ends this loop just as the null id does; the list is then short and the
    // comparison below fails.
    for (_ZS_OBJID member{}; L_LGNextLGrouplikeId(group, &member, nullptr, nullptr) == ZE_OK && !IsNullId(member);)
        kinds.push_back(L_GetObjType(member));
    EXPECT_EQ(kinds, (std::vector<L_OBJTYPE>{L_OT_LTABLE, L_OT_LGROUP, L_OT_LPARA}));

    _ZS_OBJID para{};
    ASSERT_EQ(L_LGInitLGrouplikeIterator(group, nullptr, L_FALSE), ZE_OK);
    // The paragraph is the third member; the table and the nested group pass through the same
    // variable and are overwritten.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(L_LGNextLGrouplikeId(group, &para, nullptr, nullptr), ZE_OK);
    ASSERT_EQ(L_LPInitTextRunIterator(para), ZE_OK);
    std::vector<L_COUNTRANGE> runs;
    L_COUNTRANGE range{};
    // The flag starts at 1 only to enter the loop; the call clears it when no run is left, and the
    // range is then not recorded.
    for (int32_t isRun = 1; L_LPNextTextRun(para, &range, &isRun) == ZE_OK && isRun != 0;)
        runs.push_back(range);
    // The font on {2, 5} and the style on {4, 8} cut the twelve letters at 2, 4, 5 and 8. The
    // field code on {6, 8} makes no cut at 6, so {5, 8} stays whole.
    EXPECT_EQ(runs, (std::vector<L_COUNTRANGE>{{0, 2}, {2, 4}, {4, 5}, {5, 8}, {8, 12}}));
    const char16_t* text = nullptr;
    ASSERT_EQ(L_LPGetText(para, &text), ZE_OK);
    EXPECT_EQ(std::u16string(text), u"abcdefghijkl");
    ASSERT_EQ(L_CloseZeltoPage(loaded), ZE_OK);
}

TEST_F(LogicalPageFile, ABrokenLogicalHalfIsRefusedWhole)
{
    const std::string good = File("good.lff");
    const _ZS_OBJID built = L_NewZeltoPage(good.c_str(), L_ZP_CREATE);
    Build(built);
    ASSERT_EQ(L_CloseZeltoPage(built), ZE_OK);
    const std::string text = Read(good);

    // Each case breaks one rule of the half: a cell outside its grid, a run past the letters, a kind that cannot
    // stand in its list, a member id that is not a number, a
    // paragraph region that is not a range.
    const std::vector<std::pair<std::string, std::string>> breaks = {
        {"\"rows\":[0,1]", "\"rows\":[0,5]"},
        {"[8,12,", "[8,99,"},
        {"\"kind\":\"multiColumn\"", "\"kind\":\"cell\""},
        {"\"members\":[", "\"members\":[\"x\","},
        {"\"region\":[0,12]", "\"region\":[0]"},
    };
    // The patterns match the saved text character for character, so they depend on Build's values
    // and on the writer's spacing. Row 5 lies outside a table of two rows, and a run ending at 99
    // lies past the twelve letters.
    for (const auto& [from, to] : breaks)
    {
        const size_t at = text.find(from);
        // Stops the test when a pattern is no longer in the file; replace would otherwise throw on
        // a position past the end.
        ASSERT_NE(at, std::string::npos) << from;
        std::string broken = text;
        broken.replace(at, from.size(), to);
        const std::string file = File("broken.lff");
        // The temporary stream is destroyed at the end of this statement, which writes out and
        // closes the file before it is opened as a page.
        std::ofstream(file) << broken;
        const _ZS_OBJID page = L_NewZeltoPage(file.c_str(), L_ZP_OPEN);
        EXPECT_TRUE(IsNullId(page)) << to;
        if (!IsNullId(page))
            L_CloseZeltoPage(page);
    }
}

// A paragraph that has no lines keeps the empty box of a shape; its page saves and loads again. A box that only
// looks like the empty one is still a length beyond the page.
TEST_F(LogicalPageFile, AShapeWithTheEmptyBoxSavesAndLoads)
{
    const std::string saved = File("empty-shape.lff");
    const _ZS_OBJID built = L_NewZeltoPage(saved.c_str(), L_ZP_CREATE);
    Build(built);
    _ZS_OBJID page{};
    ASSERT_EQ(L_PGGetLogicalPage(built, &page), ZE_OK);
    const _ZS_OBJID para = L_LAAddLPara(L_LPGAddLArea(page));
    // Left and top at the largest value with right and bottom at 0 make a box that holds nothing;
    // taking the minimum and maximum with a real box of lengths from 0 up yields that box.
    const _ZS_RECT empty{INT32_MAX, INT32_MAX, 0, 0};
    _ZS_RECT rects[] = {empty};
    ASSERT_EQ(L_LPSetShape(para, {empty, 1, rects}), ZE_OK);
    ASSERT_EQ(L_CloseZeltoPage(built), ZE_OK);

    const _ZS_OBJID loaded = L_NewZeltoPage(saved.c_str(), L_ZP_OPEN);
    ASSERT_FALSE(IsNullId(loaded));
    _ZS_SHAPE shape{};
    // Local ids survive the file, while section and page are taken from the newly opened page,
    // whose handle need not equal the old one.
    ASSERT_EQ(L_LPGetShape({loaded.section, loaded.page, para.localId}, &shape), ZE_OK);
    EXPECT_EQ(shape.boundingBox, empty);
    ASSERT_EQ(shape.numberOfRects, 1);
    EXPECT_EQ(shape.rects[0], empty);
    ASSERT_EQ(L_CloseZeltoPage(loaded), ZE_OK);

    std::string text = Read(saved);
    const std::string box = "[2147483647,2147483647,0,0]";
    const size_t at = text.find(box);
    ASSERT_NE(at, std::string::npos);
    // Only the first match is altered, and only its last number: one box that is almost the empty
    // one is enough to have the page refused.
    text.replace(at, box.size(), "[2147483647,2147483647,0,1]");
    std::ofstream(saved) << text;
    const _ZS_OBJID refused = L_NewZeltoPage(saved.c_str(), L_ZP_OPEN);
    EXPECT_TRUE(IsNullId(refused));
}

// A file may give an object any unused id; one far past the others is found, saved and followed by new ids.
TEST_F(LogicalPageFile, AnIdFarPastTheOthersIsKeptAndFollowed)
{
    const std::string near = File("near.lff");
    const _ZS_OBJID built = L_NewZeltoPage(near.c_str(), L_ZP_CREATE);
    Build(built);
    ASSERT_EQ(L_CloseZeltoPage(built), ZE_OK);
    std::string text = Read(near);
    const std::string line = R"("id":10,"kind":"textLine")";
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos);
    // The value lies above the signed 32-bit limit of 2147483647 and below the unsigned limit of
    // 4294967295, so it needs unsigned handling and still leaves room for ids after it.
    constexpr uint32_t FAR_ID = 4000000000u;
    // Build neither lists nor anchors anything to the text line, so no group member or anchor has
    // to change along with its id.
    text.replace(at, line.size(), R"("id":)" + std::to_string(FAR_ID) + R"(,"kind":"textLine")");
    const std::string far = File("far.lff");
    std::ofstream(far) << text;

    const _ZS_OBJID loaded = L_NewZeltoPage(far.c_str(), L_ZP_OPEN);
    ASSERT_FALSE(IsNullId(loaded));
    EXPECT_EQ(L_GetObjType({loaded.section, loaded.page, FAR_ID}), L_OT_LTEXTLINE);
    EXPECT_EQ(L_GetObjType({loaded.section, loaded.page, 10}), L_OT_NONE);
    _ZS_OBJID page{};
    ASSERT_EQ(L_PGGetLogicalPage(loaded, &page), ZE_OK);
    const _ZS_OBJID font = L_LPGAddLFont(page);
    // A new id follows the highest one in use and does not fill the gap left at 10.
    EXPECT_GT(font.localId, FAR_ID);
    EXPECT_EQ(L_GetObjType(font), L_OT_LFONT);
    EXPECT_EQ(L_LFDeleteLFont(font), ZE_OK);
    EXPECT_EQ(L_GetObjType(font), L_OT_NONE);
    const std::string again = File("again.lff");
    ASSERT_EQ(L_PGSavePageFile(loaded, again.c_str()), ZE_OK);
    EXPECT_NE(Read(again).find(R"("id":)" + std::to_string(FAR_ID) + R"(,"kind":"textLine")"), std::string::npos);
    ASSERT_EQ(L_CloseZeltoPage(loaded), ZE_OK);
    // Closing the page ends its ids: the line that was found above now has no type.
    EXPECT_EQ(L_GetObjType({loaded.section, loaded.page, FAR_ID}), L_OT_NONE);
}

} // namespace
