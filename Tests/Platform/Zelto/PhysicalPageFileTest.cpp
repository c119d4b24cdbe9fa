// The physical half of a page file: a recognised page as the format gives it, a page saved and loaded without
// loss, and files that break the rules refused whole with their key named.
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{

// The documented example, with a word, a rule line, a frame and a table zone added.
const std::string EXAMPLE = R"({"format": "zelto-page", "version": 1,
 "physical": {
   "size": [11906, 16838],
   "image": {"file": "page-01.png", "page": 0, "dpi": 300},
   "fonts": [{"style": 1, "highLetterNumber": 1, "highLetterSize": 146, "lowLetterNumber": 1, "lowLetterSize": 101},
             {"style": 2, "boldness": 1}],
   "letters": [[73, 1444, 1500, 1508, 1646, 146, 1, 0], [110, 1515, 1545, 1620, 1646, 101, 2, 0, 111, 0, 9, 0],
               [32, 0, 0, 0, 0, 0, 0, 1]],
   "zones": [{"type": 0, "rects": [[1430, 1490, 1640, 1660]], "range": [0, 3]},
             {"type": 1, "rects": [[0, 2000, 400, 2200]], "range": [3, 3],
              "table": {"rect": [0, 2000, 400, 2200], "rows": [100, 100], "cols": [200, 200],
                        "cells": [{"rows": [0, 1], "cols": [0, 0], "rect": [0, 2000, 200, 2200],
                                   "border": [[3, 15, 0], [3, 15, 0], [3, 15, 0], [3, 15, 0]]}]}}],
   "words": [{"rect": [1444, 1500, 1620, 1646], "range": [0, 2], "flags": 4, "alternatives": ["In", "ln"]}],
   "ruleLines": [{"start": [100, 3000], "end": [9000, 3000], "line": [3, 15, 0]}],
   "frames": [{"rect": [50, 50, 9950, 9950], "border": [[3, 1, 0], [3, 1, 0], [0, 1, 0], [3, 1, 0]],
               "background": 255}]}})";

// Tests here write a page text into a folder of their own and open it as a page. Good pages are
// read back through the physical calls, either value by value or as one long string from Outline,
// which makes two pages comparable at once. Refused pages are judged by the errors gathered in
// m_errors, which must name the file and the key. The page text is mostly EXAMPLE, as it stands or
// with one piece replaced.
class PhysicalPageFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder =
            std::filesystem::temp_directory_path() / ("zelto-physical-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        // The receiver refers to this fixture, so TearDown takes it away before the object is
        // gone. It gathers errors and passes over other events, so that m_errors can be searched
        // for a key or printed when a load fails unexpectedly.
        ZeltoSetLogReceiver(
            [this](const ZeltoLogRecord& record)
            {
                if (record.event == ZeltoLogEvent::Error)
                    m_errors += std::string(record.text) + "\n";
            });
    }

    void TearDown() override
    {
        ZeltoSetLogReceiver({});
        std::filesystem::remove_all(m_folder);
    }

    std::string File(const std::string& name) const { return (m_folder / name).string(); }

    // Gives the null id when the file is refused; otherwise the caller closes the page. The image
    // that EXAMPLE names is not written, so its pages load with the image file missing.
    _ZS_OBJID Load(const std::string& text, const std::string& name = "page.lff")
    {
        std::ofstream(File(name)) << text;
        return L_NewZeltoPage(File(name).c_str(), L_ZP_OPEN);
    }

    static _ZS_OBJID Physical(_ZS_OBJID header)
    {
        _ZS_OBJID page{};
        EXPECT_EQ(L_PGGetPhysicalPage(header, &page), ZE_OK);
        return page;
    }

    // Takes a matching pair of init and next calls and gathers the ids in the order the store
    // gives them. The walk ends at the null id or at a call that fails. Words do not fit in here,
    // because their init call takes two arguments instead of three.
    template <class Init, class Next>
    static std::vector<_ZS_OBJID> Children(_ZS_OBJID owner, Init init, Next next)
    {
        EXPECT_EQ(init(owner, nullptr, L_FALSE), ZE_OK);
        std::vector<_ZS_OBJID> ids;
        for (_ZS_OBJID id{}; next(owner, &id, nullptr) == ZE_OK && !IsNullId(id);)
            ids.push_back(id);
        return ids;
    }

    std::filesystem::path m_folder;
    std::string m_errors;
};

// An outline of everything the physical calls read back, with ids as local ids of the page.
std::string Outline(_ZS_OBJID header)
{
    // The text holds local ids and leaves out the other parts of an id, so the outlines of two
    // pages that are open at the same time can be equal. It also means that a page must come back
    // with the same local ids, not just with the same contents.
    std::ostringstream out;
    _ZS_OBJID page{};
    L_PGGetPhysicalPage(header, &page);
    // The box is printed apart from the rectangles, because a shape without rectangles still has
    // one that must be kept.
    const auto shape = [&](const _ZS_SHAPE& s)
    {
        out << " box " << s.boundingBox.left << "," << s.boundingBox.top << "," << s.boundingBox.right << ","
            << s.boundingBox.bottom << " rects";
        for (int32_t i = 0; i < s.numberOfRects; ++i)
            out << " " << s.rects[i].left << "," << s.rects[i].top << "," << s.rects[i].right << ","
                << s.rects[i].bottom;
    };
    const auto line = [&](const _ZS_LINEATTR& l)
    { out << " [" << l.lineStyle << " " << l.width << " " << l.color << "]"; };
    _ZS_SIZE size{};
    _ZS_MARGIN margin{};
    L_PPGGetPageSize(page, &size);
    L_PPGGetMargin(page, &margin);
    out << "page " << size.width << "x" << size.height << " margin " << margin.top << " " << margin.bottom << " "
        << margin.right << " " << margin.left << "\n";
    _ZS_LETTER* letters = nullptr;
    int32_t count = 0;
    L_PPGGetLetters(page, &letters, &count);
    for (int32_t i = 0; i < count; ++i)
    {
        const _ZS_LETTER& l = letters[i];
        // The int{...} around the small fields makes them print as numbers; a character type would
        // go out as a character.
        out << "letter " << l.code << " " << l.left << " " << l.top << " " << l.right << " " << l.bottom << " "
            << l.baseline << " font " << l.font << " " << l.makeUp << " " << l.alt1 << " " << l.alt2 << " "
            << int{l.susp1} << " " << int{l.susp2} << "\n";
    }
    L_PPGInitPFontIterator(page, nullptr, L_FALSE);
    for (_ZS_OBJID id{}; L_PPGNextPFontId(page, &id, nullptr) == ZE_OK && !IsNullId(id);)
    {
        _ZS_PFONT f{};
        L_PFGetPFont(id, &f);
        out << "font " << id.localId << " " << int{f.style} << " " << f.highLetterSize << " " << f.lowLetterSize << " "
            << f.width << " " << int{f.slant} << " " << int{f.boldness} << " " << f.underline << " " << f.subSuperScript
            << " " << f.language << " " << f.foregroundColor << " " << f.backgroundColor << "\n";
    }
    L_PPGInitPImageIterator(page, nullptr, L_FALSE);
    for (_ZS_OBJID id{}; L_PPGNextPImageId(page, &id, nullptr) == ZE_OK && !IsNullId(id);)
    {
        const char* name = nullptr;
        int32_t number = 0, app = 0;
        _ZS_IMGINFO info{};
        L_PIGetFileImage(id, &name, &number);
        L_PIGetAppPageId(id, &app);
        L_PIGetImgInfo(id, &info);
        out << "image " << id.localId << " " << name << " " << number << " " << app << " " << info.resolution << "\n";
    }
    L_PPGInitPZoneIterator(page, nullptr, L_FALSE);
    for (_ZS_OBJID id{}; L_PPGNextPZoneId(page, &id, nullptr) == ZE_OK && !IsNullId(id);)
    {
        int32_t type = 0, origin = 0, language = 0, contents = 0, app = 0;
        uint32_t background = 0;
        _ZS_RANGE range{};
        _ZS_OBJID image{}, area{}, table{};
        _ZS_SHAPE s{};
        L_PZGetType(id, &type);
        L_PZGetOrigin(id, &origin);
        L_PZGetLanguage(id, &language);
        L_PZGetContents(id, &contents);
        L_PZGetAppZoneId(id, &app);
        L_PZGetBackgroundColor(id, &background);
        L_PZGetRange(id, &range);
        L_PZGetPImageId(id, &image);
        L_PZGetLAreaId(id, &area);
        L_PZGetPTableId(id, &table);
        L_PZGetShape(id, &s);
        out << "zone " << id.localId << " " << type << " " << origin << " " << language << " " << contents << " " << app
            << " " << background << " [" << range.low << "," << range.high << ") image " << image.localId << " area "
            << area.localId;
        shape(s);
        out << "\n";
        // A zone without a table gives the null id here, and the grid below has nothing to read.
        if (IsNullId(table))
            continue;
        int32_t rows = 0, cols = 0, tableType = 0;
        int32_t* sizes = nullptr;
        L_PTGetTableType(table, &tableType);
        // The same pointer serves for rows and columns, so the row sizes are printed before the
        // columns are asked for.
        L_PTGetRows(table, &rows, &sizes);
        out << " table " << table.localId << " " << tableType << " rows";
        for (int32_t i = 0; i < rows; ++i)
            out << " " << sizes[i];
        L_PTGetCols(table, &cols, &sizes);
        out << " cols";
        for (int32_t i = 0; i < cols; ++i)
            out << " " << sizes[i];
        L_PTGetShape(table, &s);
        shape(s);
        out << "\n";
        // Goes over grid positions, not over cells, since borders are asked for by row and column.
        // Each position gets a line with its four border sides, even where the call gives no cell;
        // ranges, colour and shape follow when there is one.
        for (int32_t row = 0; row < rows; ++row)
            for (int32_t col = 0; col < cols; ++col)
            {
                _ZS_OBJID cell{};
                _ZS_BORDER border{};
                L_PTGetPCellInGrid(table, row, col, &cell);
                L_PTGetBorderStyle(table, row, col, &border);
                out << "  " << row << "," << col << " cell " << cell.localId;
                for (const _ZS_LINEATTR& l : {border.top, border.bottom, border.left, border.right})
                    line(l);
                if (!IsNullId(cell))
                {
                    _ZS_RANGE cellRows{}, cellCols{};
                    uint32_t color = 0;
                    L_PCGetRowRange(cell, &cellRows);
                    L_PCGetColRange(cell, &cellCols);
                    L_PCGetBackgroundColor(cell, &color);
                    L_PCGetShape(cell, &s);
                    out << " " << cellRows.low << "-" << cellRows.high << " " << cellCols.low << "-" << cellCols.high
                        << " " << color;
                    shape(s);
                }
                out << "\n";
            }
    }
    L_PPGInitPWordInfoIterator(page, nullptr);
    for (_ZS_OBJID id{}; L_PPGNextPWordInfoId(page, &id, nullptr) == ZE_OK && !IsNullId(id);)
    {
        _ZS_RANGE range{};
        uint32_t flags = 0;
        _ZS_SHAPE s{};
        L_PWIGetRange(id, &range);
        L_PWIGetFlags(id, &flags);
        L_PWIGetShape(id, &s);
        out << "word " << id.localId << " [" << range.low << "," << range.high << ") " << flags;
        shape(s);
        // The iterator belongs to the word and ends with a null text, not with an error.
        L_PWIInitAlternativeWordIterator(id);
        for (const char16_t* text = nullptr; L_PWINextAlternativeWord(id, &text) == ZE_OK && text != nullptr;)
            out << " alt " << std::u16string(text).size();
        out << "\n";
    }
    L_PPGInitPRuleLineIterator(page, nullptr, L_FALSE);
    for (_ZS_OBJID id{}; L_PPGNextPRuleLineId(page, &id, nullptr) == ZE_OK && !IsNullId(id);)
    {
        _ZS_LINEATTR attr{};
        _ZS_POINT a{}, b{}, c{}, d{};
        uint32_t status = 0;
        L_PRLGetLineAttr(id, &attr);
        // A line has two pairs of end points that can be set apart from each other, so both are
        // printed.
        L_PRLGetPosition(id, &a, &b);
        L_PRLGetOrigPosition(id, &c, &d);
        L_PRLGetStatus(id, &status);
        out << "rule " << id.localId << " " << a.x << "," << a.y << " " << b.x << "," << b.y << " orig " << c.x << ","
            << c.y << " " << d.x << "," << d.y << " " << status;
        line(attr);
        out << "\n";
    }
    // A std::function, because the body calls itself for nested frames and a lambda held by auto
    // could not name itself.
    const std::function<void(_ZS_OBJID, int)> frames = [&](_ZS_OBJID id, int depth)
    {
        _ZS_BORDER border{};
        uint32_t background = 0;
        int32_t type = 0;
        _ZS_SHAPE s{};
        L_PFRGetBorder(id, &border);
        L_PFRGetBackgroundColor(id, &background);
        L_PFRGetFrameType(id, &type);
        L_PFRGetShape(id, &s);
        out << std::string(size_t(depth), ' ') << "frame " << id.localId << " " << background << " " << type;
        for (const _ZS_LINEATTR& l : {border.top, border.bottom, border.left, border.right})
            line(l);
        shape(s);
        out << "\n";
        L_PFRInitPFrameIterator(id, nullptr, L_FALSE);
        // The nested ids are gathered first, so the walk over one frame is finished before the
        // walks over its children begin. The order of the lines and their indent of one space per
        // level together show the nesting.
        std::vector<_ZS_OBJID> nested;
        for (_ZS_OBJID n{}; L_PFRNextPFrameId(id, &n, nullptr) == ZE_OK && !IsNullId(n);)
            nested.push_back(n);
        for (const _ZS_OBJID& n : nested)
            frames(n, depth + 1);
    };
    L_PPGInitPFrameIterator(page, nullptr, L_FALSE);
    std::vector<_ZS_OBJID> top;
    for (_ZS_OBJID id{}; L_PPGNextPFrameId(page, &id, nullptr) == ZE_OK && !IsNullId(id);)
        top.push_back(id);
    for (const _ZS_OBJID& id : top)
        frames(id, 0);
    return out.str();
}

} // namespace

// Checks the places where the store's view differs from the file's wording: fonts by id instead of
// position, zones tied to the image, and a table filled up to its whole grid.
TEST_F(PhysicalPageFileTest, RecognisedPageLoadsAsTheFormatSays)
{
    const _ZS_OBJID header = Load(EXAMPLE);
    ASSERT_FALSE(IsNullId(header)) << m_errors;
    const _ZS_OBJID page = Physical(header);
    const auto fonts = Children(page, L_PPGInitPFontIterator, L_PPGNextPFontId);
    ASSERT_EQ(fonts.size(), 2u);
    _ZS_LETTER* letters = nullptr;
    int32_t count = 0;
    ASSERT_EQ(L_PPGGetLetters(page, &letters, &count), ZE_OK);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(letters[0].font, fonts[0].localId) << "letters name fonts by position; the store by local id";
    // The second letter says font 2, counted from 1, and so gets the id of fonts[1]. Font 0 in the
    // file means no font and stays 0.
    EXPECT_EQ(letters[1].font, fonts[1].localId);
    EXPECT_EQ(letters[2].font, 0u);
    // This letter has twelve numbers; the four after the usual eight are the two alternatives and
    // their two suspicion values, here 111, 0, 9, 0.
    EXPECT_EQ(letters[1].alt1, 111);
    EXPECT_EQ(letters[1].susp1, 9);
    EXPECT_EQ(letters[2].makeUp, L_MAKEUP_LINE_END);

    const auto zones = Children(page, L_PPGInitPZoneIterator, L_PPGNextPZoneId);
    ASSERT_EQ(zones.size(), 2u);
    const auto images = Children(page, L_PPGInitPImageIterator, L_PPGNextPImageId);
    ASSERT_EQ(images.size(), 1u);
    _ZS_OBJID image{};
    ASSERT_EQ(L_PZGetPImageId(zones[0], &image), ZE_OK);
    EXPECT_EQ(image, images[0]) << "a recognised zone lies on the page image";
    _ZS_IMGINFO info{};
    ASSERT_EQ(L_PIGetImgInfo(images[0], &info), ZE_OK);
    EXPECT_EQ(info.resolution, 300) << "the image file itself is missing: tolerated";

    _ZS_OBJID table{}, cell{}, right{};
    ASSERT_EQ(L_PZGetPTableId(zones[1], &table), ZE_OK);
    // The cell is listed with rows 0 to 1 and column 0, so asking for its lower position must find
    // the same merged cell.
    ASSERT_EQ(L_PTGetPCell(table, 1, 0, &cell), ZE_OK);
    _ZS_RANGE rows{};
    ASSERT_EQ(L_PCGetRowRange(cell, &rows), ZE_OK);
    // Cell ranges include both ends, so {0, 1} covers two rows. Letter ranges leave out the upper
    // end: [0, 3] in the file takes in the three letters 0, 1 and 2. The parentheses keep the
    // comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(rows, (_ZS_RANGE{0, 1}));
    // The file lists one cell for a grid of two by two, so the whole right column has to be filled
    // in by the load.
    ASSERT_EQ(L_PTGetPCellInGrid(table, 1, 1, &right), ZE_OK);
    EXPECT_FALSE(IsNullId(right)) << "positions no cell names get single cells";
    _ZS_BORDER border{};
    ASSERT_EQ(L_PTGetBorderStyle(table, 1, 1, &border), ZE_OK);
    EXPECT_EQ(border.left.lineStyle, L_LS_SOLID) << "the merged cell's right edge is its neighbour's left";
    for (const _ZS_OBJID& loaded : {page, zones[0], table, cell, fonts[0], images[0]})
        EXPECT_EQ(ZeltoOpenCount(loaded), 0) << "loading leaves nothing open";
    EXPECT_EQ(L_CloseZeltoPage(header), ZE_OK);
}

// A file may give any local id: ids far beyond the page's count, next to the lowest, name their own objects, and
// objects without an id (the physical page, read first) or made afterwards get ids of their own.
TEST_F(PhysicalPageFileTest, FarLocalIdsNameTheirObjects)
{
    // 4000000000 fits in 32 unsigned bits but not in 31, so an id handled as a signed number would
    // show up here.
    const _ZS_OBJID header = Load(R"({"format": "zelto-page", "version": 1,
 "physical": {"size": [1000, 1000], "fonts": [], "letters": [], "words": [], "ruleLines": [], "frames": [],
   "zones": [{"type": 2, "id": 4000000000, "rects": [[0, 0, 10, 10]]},
             {"type": 2, "id": 2, "rects": [[0, 20, 10, 30]]},
             {"type": 2, "id": 3000000000, "rects": [[0, 40, 10, 50]]}]}})");
    ASSERT_FALSE(IsNullId(header)) << m_errors;
    const _ZS_OBJID page = Physical(header);
    const auto zones = Children(page, L_PPGInitPZoneIterator, L_PPGNextPZoneId);
    ASSERT_EQ(zones.size(), 3u);
    // The zones must come in the order of the file, not in the order of their ids.
    const uint32_t localIds[] = {4000000000u, 2u, 3000000000u};
    for (size_t i = 0; i < zones.size(); ++i)
    {
        EXPECT_EQ(zones[i].localId, localIds[i]);
        int32_t type = -1;
        EXPECT_EQ(L_PZGetType(zones[i], &type), ZE_OK);
        EXPECT_EQ(type, 2);
    }
    // Copying a real zone's id and changing just the local part gives an id that is right for this
    // page but names nothing. 3999999999, directly below the highest id, must not find a
    // neighbour.
    _ZS_OBJID next = zones[1];
    next.localId = 4000000000u - 1;
    EXPECT_EQ(L_GetObjType(next), L_OT_NONE);

    const _ZS_OBJID added = L_PPGAddPZone(page);
    ASSERT_FALSE(IsNullId(added));
    // New ids go on above the highest one the file gave, so they cannot meet an id already in use.
    EXPECT_GT(added.localId, 4000000000u);
    EXPECT_EQ(L_PZSetType(added, 2), ZE_OK);
    EXPECT_EQ(Children(page, L_PPGInitPZoneIterator, L_PPGNextPZoneId).size(), 4u);
    EXPECT_EQ(L_CloseZeltoPage(header), ZE_OK);
}

// Changes the page in many places, then compares the outline before saving with the outline of the
// copy. A new field that is to be saved needs a value here that differs from its default, and a
// place in Outline, or its loss would not be noticed.
TEST_F(PhysicalPageFileTest, PageSavesAndLoadsWithoutLoss)
{
    const _ZS_OBJID header = Load(EXAMPLE);
    ASSERT_FALSE(IsNullId(header)) << m_errors;
    const _ZS_OBJID page = Physical(header);
    // What the documented format leaves out, set through the calls.
    ASSERT_EQ(L_PPGSetMargin(page, {10, 20, 30, 40}), ZE_OK);
    const auto zones = Children(page, L_PPGInitPZoneIterator, L_PPGNextPZoneId);
    ASSERT_EQ(L_PZSetOrigin(zones[0], L_ZO_USER), ZE_OK);
    ASSERT_EQ(L_PZSetLanguage(zones[0], 9), ZE_OK);
    ASSERT_EQ(L_PZSetAppZoneId(zones[0], 77), ZE_OK);
    // A loaded zone lies on the page image by itself, so a zone without one has to be saved in a
    // way that keeps the load from tying it to the image again.
    ASSERT_EQ(L_PZSetPImageId(zones[1], L_NULL_ID), ZE_OK);
    // Two rectangles of different width, so the box {0, 0, 20, 20} is neither of them. The shape
    // points into this vector and is used again for the nested frame, so the vector must stay
    // unchanged until then.
    std::vector<_ZS_RECT> rects{{0, 0, 10, 10}, {0, 10, 20, 20}};
    _ZS_SHAPE twoRects{{0, 0, 20, 20}, 2, rects.data()};
    ASSERT_EQ(L_PZSetShape(zones[0], twoRects), ZE_OK);
    const _ZS_OBJID graphic = L_PPGAddPZone(page);
    L_PZSetType(graphic, L_ZT_GRAPHIC);
    // No rectangles, a null pointer and a box of -1: the box must come back as it was set, not
    // worked out from the rectangles or put to zero.
    _ZS_SHAPE empty{{-1, -1, -1, -1}, 0, nullptr};
    ASSERT_EQ(L_PZSetShape(graphic, empty), ZE_OK) << "empty shapes are kept too";
    const auto frames = Children(page, L_PPGInitPFrameIterator, L_PPGNextPFrameId);
    // A frame inside a frame, so the saved file has to hold more than one level.
    const _ZS_OBJID nested = L_PFRAddPFrame(frames[0]);
    L_PFRSetFrameType(nested, 3);
    L_PFRSetShape(nested, twoRects);
    const auto lines = Children(page, L_PPGInitPRuleLineIterator, L_PPGNextPRuleLineId);
    // Differs from the line's position of 100,3000 to 9000,3000, so the two pairs cannot stand in
    // for each other after the load.
    L_PRLSetOrigPosition(lines[0], {90, 2990}, {9010, 3010});
    L_PRLSetStatus(lines[0], 0x12);
    _ZS_OBJID table{};
    L_PZGetPTableId(zones[1], &table);
    const _ZS_LINEATTR dotted{L_LS_DOTTED, 5, 0xFF};
    // Takes in rows 0 and 1 of column 1, the cells that the file did not list, so their borders
    // have to survive the save as well.
    L_PTSetBorderStyle(table, {0, 1}, {1, 1}, {dotted, dotted, dotted, dotted, {L_LS_DASHED, 1, 2}, dotted});
    L_PTSetTableType(table, 4);
    // No letter uses this font; it must be kept all the same.
    const _ZS_OBJID font = L_PPGAddPFont(page);
    _ZS_PFONT record{};
    record.slant = 2;
    record.underline = 1;
    record.subSuperScript = L_SU_DROPCAP;
    // A negative width shows whether the sign survives.
    record.width = -3;
    L_PFSetPFont(font, record);
    const auto images = Children(page, L_PPGInitPImageIterator, L_PPGNextPImageId);
    L_PISetAppPageId(images[0], 5);

    // Taken after the last change and before the save, so the save itself is not allowed to alter
    // what the outline shows.
    const std::string before = Outline(header);
    // The copy lies in the folder of the first file, so an image name relative to that folder
    // still means the same file. Its own name lets it be opened while the first page stays open.
    const std::string saved = File("saved.lff");
    ASSERT_EQ(L_PGSavePageFile(header, saved.c_str()), ZE_OK);
    const _ZS_OBJID again = L_NewZeltoPage(saved.c_str(), L_ZP_OPEN);
    ASSERT_FALSE(IsNullId(again)) << m_errors;
    EXPECT_EQ(Outline(again), before);
    EXPECT_EQ(L_CloseZeltoPage(again), ZE_OK);
    EXPECT_EQ(L_CloseZeltoPage(header), ZE_OK);
}

// Each case breaks one rule in a page that is otherwise good, so the error must come from that
// rule and name its key.
TEST_F(PhysicalPageFileTest, BrokenFilesAreRefusedWholeWithTheirKey)
{
    struct Case
    {
        const char* what;
        // The piece of EXAMPLE to replace. The first match is taken, so it must be long enough to
        // hit the intended place: "range": [0, 3]} with its closing brace belongs to the text zone
        // alone.
        std::string from;
        // What goes in its place; an empty string takes the key out altogether.
        std::string to;
        // Indices in a key count from 0. physical.letters[1][6] is the seventh number of the
        // second letter, its font, where 3 is refused because the page has two fonts.
        const char* key;
    };
    // A range may end at the number of letters, 3, so [0, 4] is refused while the table zone's
    // empty [3, 3] passes. Letters have eight or twelve numbers, and nine is refused. 55357
    // (0xD83D) is a high surrogate put on the last letter, where no low one can follow; 56832
    // (0xDE00) is a low one put on the first, where no high one comes before. Shortening the text
    // zone to [0, 2] leaves letter 2 in no zone, so the error names the letter and not the zone.
    const std::vector<Case> cases{
        {"range beyond the letters", R"("range": [0, 3]})", R"("range": [0, 4]})", "physical.zones[0].range"},
        {"range turned round", R"("range": [0, 3]})", R"("range": [2, 1]})", "physical.zones[0].range"},
        {"word range", R"("range": [0, 2], "flags")", R"("range": [-1, 2], "flags")", "physical.words[0].range"},
        {"font not there", R"(101, 2, 0, 111)", R"(101, 3, 0, 111)", "physical.letters[1][6]"},
        {"letter of 9 numbers", R"([32, 0, 0, 0, 0, 0, 0, 1])", R"([32, 0, 0, 0, 0, 0, 0, 1, 0])",
         "physical.letters[2]"},
        {"code beyond 16 bits", R"([73, 1444)", R"([65536, 1444)", "physical.letters[0][0]"},
        {"cell outside its grid", R"("rows": [0, 1], "cols": [0, 0])", R"("rows": [0, 2], "cols": [0, 0])",
         "physical.zones[1].table.cells[0].rows"},
        {"length too far", R"([100, 3000])", R"([100, 3000000])", "physical.ruleLines[0].start[1]"},
        {"image leaves the folder", R"("page-01.png")", R"("../page-01.png")", "physical.image.file"},
        {"image by absolute path", R"("page-01.png")", R"("/etc/passwd")", "physical.image.file"},
        {"text zone without range", R"(, "range": [0, 3]})", R"(})", "physical.zones[0].range"},
        {"zone without rectangles", R"("rects": [[1430, 1490, 1640, 1660]])", R"("rects": [])",
         "physical.zones[0].rects"},
        {"font field too wide", R"("boldness": 1)", R"("boldness": 256)", "physical.fonts[1].boldness"},
        {"size missing", R"("size": [11906, 16838],)", "", "physical.size"},
        {"id given twice", R"("alternatives": ["In", "ln"]}])",
         R"("alternatives": ["In", "ln"], "id": 9}, {"rect": [1444, 1500, 1620, 1646], "range": [0, 2], "id": 9}])",
         "physical.words[1].id"},
        {"letter of code 0", R"([32, 0, 0, 0, 0, 0, 0, 1])", R"([0, 0, 0, 0, 0, 0, 0, 1])", "physical.letters[2][0]"},
        {"letter of a control code", R"([32, 0, 0, 0, 0, 0, 0, 1])", R"([7, 0, 0, 0, 0, 0, 0, 1])",
         "physical.letters[2][0]"},
        {"letter of a noncharacter", R"([32, 0, 0, 0, 0, 0, 0, 1])", R"([65535, 0, 0, 0, 0, 0, 0, 1])",
         "physical.letters[2][0]"},
        {"high surrogate alone", R"([32, 0, 0, 0, 0, 0, 0, 1])", R"([55357, 0, 0, 0, 0, 0, 0, 1])",
         "physical.letters[2][0]"},
        {"low surrogate alone", R"([73, 1444)", R"([56832, 1444)", "physical.letters[0][0]"},
        {"letter in no zone", R"("range": [0, 3]})", R"("range": [0, 2]})", "physical.letters[2]"},
        {"letters only in a graphic zone", R"({"type": 0, "rects")", R"({"type": 2, "rects")", "physical.letters[0]"},
        {"table zone without its table", R"({"type": 0, "rects")", R"({"type": 1, "rects")", "physical.zones[0].table"},
    };
    for (const Case& c : cases)
    {
        std::string text = EXAMPLE;
        const size_t at = text.find(c.from);
        // Stops the test when EXAMPLE has changed so that a case no longer finds its piece; the
        // replacement below needs a valid position.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        // Errors of the case before would otherwise satisfy the searches below.
        m_errors.clear();
        const _ZS_OBJID header = Load(text, "broken.lff");
        EXPECT_TRUE(IsNullId(header)) << c.what;
        // A page that was accepted against expectation is closed, so the count at the end reports
        // leftovers of refused loads and not this page.
        if (!IsNullId(header))
            L_CloseZeltoPage(header);
        EXPECT_NE(m_errors.find("broken.lff"), std::string::npos) << c.what << ": " << m_errors;
        // The colon marks the end of the key, so that an error at physical.letters[2][0] does not
        // pass for one at physical.letters[2].
        EXPECT_NE(m_errors.find(std::string(c.key) + ":"), std::string::npos) << c.what << ": " << m_errors;
    }
    // Many of these files fail after part of the page has been read; none of the refused loads may
    // leave an object open.
    EXPECT_EQ(ZeltoOpenObjectCount(), 0);
}
