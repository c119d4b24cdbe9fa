// The text half of a logical page through the real store: fonts and styles, paragraphs with runs, lines, field
// codes and cross references, a table with a merged cell and a picture; saved under another page header and read
// back. Also the format records, the keyed list and the paragraph's edge extension.
#include "Tests/Support/LoadedPage.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/PageSketch.h"
#include "Tests/Support/StoredPages.h"
#include "Torbell/TorbellChars.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Geometry/CKeyedList.h"
#include "Vima/Logical/VimaLCell.h"
#include "Vima/Logical/VimaLCharStyle.h"
#include "Vima/Logical/VimaLCrossRef.h"
#include "Vima/Logical/VimaLFieldCode.h"
#include "Vima/Logical/VimaLFont.h"
#include "Vima/Logical/VimaLPara.h"
#include "Vima/Logical/VimaLParaStyle.h"
#include "Vima/Logical/VimaLPicture.h"
#include "Vima/Logical/VimaLTable.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPImage.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

namespace
{

// Holds the sketched line and the logical content that AddText puts on it. The result carries the
// page header and the ids of stored objects, such as the font that the tests compare with later.
StoredText BuildText()
{
    return AddText(PageFromSketch(R"(
    Some text on the page.)"));
}

// Tries each kind of named node in turn. A null link and a node of another kind both end at
// "none", so a run without a font prints "font none".
std::string Name(const VimaPtr& node)
{
    if (const VimaTypedPtr<VimaLFont> font(node); font)
        return torbell::Utf8(font->m_fontAttr.name);
    if (const VimaTypedPtr<VimaLCharStyle> style(node); style)
        return torbell::Utf8(style->m_styleName);
    if (const VimaTypedPtr<VimaLParaStyle> paraStyle(node); paraStyle)
        return torbell::Utf8(paraStyle->m_styleName);
    return "none";
}

// The text content of a logical page, with links shown by name, never by id.
void Describe(const VimaNode& node, std::ostringstream& out)
{
    // The typed pointers are made from a VimaPtr, which takes a non-const node, so the const is
    // cast away here. Nothing below changes the node.
    const VimaPtr self(const_cast<VimaNode*>(&node));
    // The first matching type decides the line. A node of a kind not listed, such as a font,
    // prints nothing itself, but its children are still visited at the end.
    if (const VimaTypedPtr<VimaLCharStyle> style(self); style)
        out << "charstyle " << Name(style) << " font " << Name(style->m_lFont) << "\n";
    else if (const VimaTypedPtr<VimaLParaStyle> paraStyle(self); paraStyle)
        out << "parastyle " << Name(paraStyle) << " char " << Name(paraStyle->m_charStyle) << "\n";
    else if (const VimaTypedPtr<VimaLPara> para(self); para)
        out << "para " << para->m_Range.low << "-" << para->m_Range.high << " style " << Name(para->m_paraStyle)
            << "\n";
    else if (const VimaTypedPtr<VimaTextRun> run(self); run)
        out << " run " << run->m_Range.low << "-" << run->m_Range.high << " set " << run->m_charFormat.set << " font "
            << Name(run->m_font) << " style " << Name(run->m_charStyle) << "\n";
    else if (node.GetType() == VN_LTEXTLINE)
        out << " line " << node.m_Range.low << "-" << node.m_Range.high << " top " << node.m_shape.GetBoundingRect().top
            << "\n";
    else if (const VimaTypedPtr<VimaLFieldCode> field(self); field)
        out << " field " << field->m_Range.low << "-" << field->m_Range.high << " " << field->m_fieldCodeType << "\n";
    else if (const VimaTypedPtr<VimaLCrossRef> link(self); link)
        out << " link " << link->m_Range.low << "-" << link->m_Range.high << " " << torbell::Utf8(link->m_URL) << "\n";
    else if (const VimaTypedPtr<VimaLTable> table(self); table)
    {
        // Zeroed first, so a width is printed even if GetBottomLine fills in nothing.
        _ZS_LINEATTR bottom{};
        table->m_grid.GetBottomLine(bottom, 0, 1);
        // CellAt is compared by identity: a merged cell is one object that several grid positions
        // share, so "same top cell 1" says that the top row is a single cell.
        out << "table " << table->m_grid.m_rows << "x" << table->m_grid.m_cols << " " << table->m_grid.m_rowHeights[1]
            << "," << table->m_grid.m_colWidths[1] << " bottom line " << bottom.width << " same top cell "
            << (table->m_grid.CellAt(0, 0) == table->m_grid.CellAt(0, 1)) << "\n";
    }
    else if (const VimaTypedPtr<VimaLCell> cell(self); cell)
        out << "cell " << cell->m_rowRange.low << "-" << cell->m_rowRange.high << "/" << cell->m_colRange.low << "-"
            << cell->m_colRange.high << " leader " << cell->m_leaderChar << "\n";
    // Children follow their parent in stored order, so the text is a preorder walk. A paragraph
    // inside a cell therefore appears right after that cell's line.
    for (const VimaPtr& child : node.Children())
        Describe(*child, out);
}

// Dereferences the page without a check, so callers must first assert that the logical page
// exists.
std::string Describe(const VimaPtr& page)
{
    std::ostringstream out;
    Describe(*page, out);
    return out.str();
}

// Text ranges end before their high value: runs 4-8 and 8-14 together fill paragraph 4-14 without
// sharing a letter. Cell ranges include both ends: 0-0/0-1 is row 0, columns 0 and 1, which is why
// a 2x2 table lists three cells. The order and each newline count, as the whole string is
// compared.
constexpr const char* kExpectedText = R"(charstyle Emphasis font Serif Face
parastyle Body char Emphasis
para 4-14 style Body
 run 4-8 set 2 font Serif Face style Emphasis
 run 8-14 set 0 font none style none
 line 4-14 top 200
 field 5-6 1
 link 8-12 www.example.org
table 2x2 400,2000 bottom line 20 same top cell 1
cell 0-0/0-1 leader 0
cell 1-1/0-0 leader 3
para 15-19 style none
 run 15-19 set 0 font none style none
cell 1-1/1-1 leader 0
)";

// Content and identity are checked apart. The description leaves out ids, so it must be equal
// before and after the save, while the font's id must differ from the stored one.
TEST(TextPage, SavedUnderAnotherHeaderReadsBackWithNewIds)
{
    const StoredText stored = BuildText();
    // Sketched with the same text but without AddText, so the styles, runs and table read from it
    // later can only have come from the save.
    const _ZS_OBJID copyHeader = PageFromSketch(R"(
    Some text on the page.)");
    // Lives outside the block because the first mirror is gone when the copy is loaded, and the
    // font's new id is needed for the comparison there.
    _ZS_OBJID firstFontId{};
    {
        const LoadedPage page(stored.header);
        ASSERT_TRUE(page.LogPage());
        EXPECT_EQ(Describe(page.LogPage()), kExpectedText);
        // The result counts failures, so 0 means that the whole tree was written. Saving also
        // changes the ids in the loaded tree, so the font has to be looked up after this call.
        EXPECT_EQ(page.header->SaveToPageHeader(copyHeader), 0);
        // Every font now has its new id, and the runs and styles hold those fonts.
        const VimaPtr font = page.LogPage()->FindDescendantOfType(VN_LFONT);
        ASSERT_TRUE(font);
        firstFontId = font->m_ownID;
        EXPECT_FALSE(ObjIdEqual(firstFontId, stored.font));
    }
    const LoadedPage copy(copyHeader);
    ASSERT_TRUE(copy.LogPage());
    EXPECT_EQ(Describe(copy.LogPage()), kExpectedText);
    const VimaTypedPtr<VimaLCharStyle> style(copy.LogPage()->FindDescendantOfType(VN_LCHARSTYLE));
    ASSERT_TRUE(style);
    // The style must name the font by the id it got during the save. A link still holding the
    // source page's id would fail here even if the names matched.
    EXPECT_TRUE(ObjIdEqual(style->m_fontId, firstFontId));
    EXPECT_EQ(copy.registry->StoreFailures(), 0);
}

// A failed open must not end Read or Save early: the later calls are still made and each failure
// is logged. The log entries are matched against the source text of the failing calls, so renaming
// an argument in those calls changes what this test must expect.
TEST(TextPage, ATableThatFailsToOpenIsStillReadAndWrittenCallByCall)
{
    const StoredText stored = BuildText();
    {
        const LoadedPage page(stored.header);
        const VimaTypedPtr<VimaLTable> table(page.LogPage()->FindDescendantOfType(VN_LTABLE));
        ASSERT_TRUE(table);
        // Deletes only the stored table. The mirror node keeps its m_ownID, which now names
        // nothing, and that makes the calls below fail.
        ASSERT_EQ(L_LTDeleteLTable(table->m_ownID), ZE_OK);
        // Wants an exact match of the text anywhere in the log. Order and repeats are not checked.
        const auto logged = [](const LogCapture& log, const char* text)
        {
            return std::any_of(log.m_errors.begin(), log.m_errors.end(),
                               [text](const LoggedError& e) { return e.text == text; });
        };
        {
            // Each phase has its own capture in its own block. The open call is expected in both,
            // so with a shared log the entry from Read would satisfy the check meant for Save.
            const LogCapture log;
            table->Read();
            EXPECT_TRUE(logged(log, "L_LTOpenLTable(m_ownID)"));
            EXPECT_TRUE(logged(log, "L_LTGetSpaceAfter(m_ownID, &m_spaceAfter)"));
            EXPECT_TRUE(logged(log, "L_LTGetBorderStyle(m_ownID, row, col, &cellBorder)"));
        }
        // What the store could not give keeps the values the mirror held.
        EXPECT_EQ(table->m_grid.m_rows, 2);
        EXPECT_EQ(table->m_grid.m_rowHeights[1], 400);
        {
            const LogCapture log;
            table->Save(L_NULL_ID, VN_LAREA);
            EXPECT_TRUE(logged(log, "L_LTOpenLTable(m_ownID)"));
            EXPECT_TRUE(logged(log, "L_LTSetTableType(m_ownID, m_type)"));
            // The cells are saved as well, although opening their table has already failed.
            EXPECT_TRUE(logged(log, "L_LCOpenLCell(m_ownID)"));
        }
    }
    EXPECT_EQ(L_CloseZeltoPage(stored.header), ZE_OK);
}

// The same rule as for the table, now for a paragraph, whose reading also covers its text runs.
TEST(TextPage, AParagraphThatFailsToOpenIsStillReadAndWrittenCallByCall)
{
    const StoredText stored = BuildText();
    {
        const LoadedPage page(stored.header);
        const VimaTypedPtr<VimaLPara> para(page.LogPage()->FindDescendantOfType(VN_LPARA));
        ASSERT_TRUE(para);
        // Copied before the read, because Read passes the address of m_Range to the store and
        // could overwrite it.
        const _ZS_RANGE range = para->m_Range;
        ASSERT_EQ(L_LPDeleteLPara(para->m_ownID), ZE_OK);
        const auto logged = [](const LogCapture& log, const char* text)
        {
            return std::any_of(log.m_errors.begin(), log.m_errors.end(),
                               [text](const LoggedError& e) { return e.text == text; });
        };
        {
            const LogCapture log;
            para->Read();
            EXPECT_TRUE(logged(log, "L_LPOpenLPara(m_ownID)"));
            EXPECT_TRUE(logged(log, "L_LPGetTextRegion(m_ownID, &m_Range)"));
            EXPECT_TRUE(logged(log, "L_LPInitTextRunIterator(m_ownID)"));
        }
        // What the store could not give keeps the values the mirror held.
        EXPECT_EQ(para->m_Range.low, range.low);
        EXPECT_EQ(para->m_Range.high, range.high);
        {
            const LogCapture log;
            para->Save(L_NULL_ID, VN_LAREA);
            EXPECT_TRUE(logged(log, "L_LPOpenLPara(m_ownID)"));
            EXPECT_TRUE(logged(log, "L_LPSetParFormat(m_ownID, m_Format)"));
        }
    }
    EXPECT_EQ(L_CloseZeltoPage(stored.header), ZE_OK);
}

// Guards the ownership of the tab array, which the format holds through a plain pointer and a
// count. Every copy needs an array of its own, and the pointer and count must be dropped together.
TEST(ParaFormat, CopiesOwnTheirTabsAndDropThemWithoutTheTabBit)
{
    const _ZS_TABSTOP stops[] = {{100, L_ALIGN_LEFT, L_LEADER_NOT}, {200, L_ALIGN_RIGHT, L_LEADER_DOTTED}};
    VimaParaFormat copy;
    {
        // The source dies at the end of this block. If the assignment had copied only the pointer,
        // the checks on copy below would read freed tabs.
        VimaParaFormat source;
        source.SetTabs(stops);
        copy = source;
        VimaParaFormat self = source;
        const VimaParaFormat& alias = self; // a self-assignment the compiler does not see as one
        // An assignment that released its own tabs before copying would lose them here, since both
        // sides are the same object.
        self = alias;
        EXPECT_EQ(self.Tabs().size(), 2u);
    }
    ASSERT_EQ(copy.Tabs().size(), 2u);
    EXPECT_EQ(copy.Tabs()[1], stops[1]);

    // The record has two tabs but its set mask is zero, so the tab bit is missing. The constructor
    // must then ignore the array instead of copying it.
    _ZS_PARAFORMAT stored{};
    stored.tabs = const_cast<_ZS_TABSTOP*>(stops);
    stored.numberOfTab = 2;
    const VimaParaFormat withoutBit(stored);
    EXPECT_EQ(withoutBit.numberOfTab, 0);
    EXPECT_EQ(withoutBit.tabs, nullptr);
}

// Just the groups named in the set mask may appear in the output, so an unexpected extra line
// fails the comparison as well.
TEST(ParaFormat, DumpsOnlyTheGroupsItSets)
{
    VimaParaFormat format;
    format.Init();
    format.set = L_PF_ALIGNMENT | L_PF_DROPCAP;
    // The 7 here and the 3 for the drop cap are values that the dump has no name for, so both come
    // out as its fallback text.
    format.alignment = 7;
    format.dropCapType = 3;
    char buffer[1024] = {};
    // The stream writes into the buffer. It must be closed before the comparison, as the text may
    // still sit in the stream until then.
    FILE* file = fmemopen(buffer, sizeof buffer, "w");
    format.Dump(file);
    std::fclose(file);
    EXPECT_STREQ(buffer, "      Set: 0x0201\n"
                         "      Alignment           = WHO NOWS?\n"
                         "      DropCap type       : WHO NOWS?\n"
                         "      DropCap sizeInLine : 0\n"
                         "      DropCap distance   : 0\n"
                         "      DropCap charNumber : 0\n");
}

// The value tells apart records that share an id, so a test can see which of them the list found.
struct Record
{
    _ZS_OBJID id{};
    int32_t value = 0;
};

// The list keeps each added record, but its index knows one record per key, the first. Iterators
// must stay valid through later additions and erasures, as first and fourth are used across them.
TEST(KeyedList, KeepsOrderAndIndexesTheFirstOfAKey)
{
    CKeyedList<_ZS_OBJID, Record> list;
    const _ZS_OBJID a{1, 1, 1}, b{1, 1, 2};
    list.Add({a, 1});
    list.Add({a, 2});
    list.Add({b, 3});
    EXPECT_EQ(list.Find(a)->value, 1);
    // The key b is already there, so the stored record with 3 comes back, the offered 9 is dropped
    // and the size stays 3.
    EXPECT_EQ(list.FindOrAdd({b, 9})->value, 3);
    EXPECT_EQ(list.size(), 3u);

    // A key changed in place is found again only after UpdateKey; a key that another record holds stays theirs.
    auto first = list.Find(a);
    first->id = _ZS_OBJID{2, 0, 0};
    // The record now carries a key that the index does not know, so Erase finds nothing to remove
    // and returns the end. The size check at the bottom relies on this.
    EXPECT_EQ(list.Erase(first), list.end());
    list.UpdateKey(first);
    EXPECT_EQ(list.Find(_ZS_OBJID{2, 0, 0}), first);
    auto third = list.Find(b);
    // Takes the key that first already holds. UpdateKey drops b from the index but leaves first as
    // the owner, so third stays in the list without being findable.
    third->id = _ZS_OBJID{2, 0, 0};
    list.UpdateKey(third);
    EXPECT_EQ(list.Find(_ZS_OBJID{2, 0, 0}), first);
    EXPECT_EQ(list.Find(b), list.end());

    // A record added after the first key update is updated like the others.
    const _ZS_OBJID c{1, 1, 3}, d{3, 0, 0};
    list.Add({c, 4});
    auto fourth = list.Find(c);
    fourth->id = d;
    list.UpdateKey(fourth);
    EXPECT_EQ(list.Find(d), fourth);
    EXPECT_EQ(list.Find(c), list.end());
    list.Erase(fourth);

    list.Erase(first);
    // Four records were added and two erased. Left are the second record of a and the one that
    // once had key b, both unindexed: a duplicate does not move up when the first record of its
    // key goes.
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.Find(a), list.end());
}

// A copy has to build its index over its own records. If the index still pointed into the source,
// Find would give the changed 7 or reach a destroyed record.
TEST(KeyedList, ACopyIndexesItsOwnRecordsAndOutlivesItsSource)
{
    const _ZS_OBJID a{1, 1, 1}, b{1, 1, 2};
    CKeyedList<_ZS_OBJID, Record> copy;
    {
        CKeyedList<_ZS_OBJID, Record> source;
        source.Add({a, 1});
        source.Add({a, 2}); // a second record of a key stays unindexed
        source.Add({b, 3});
        // Taken before the source changes a value and loses b, so neither change may show up in
        // the copy.
        copy = source;
        source.Find(a)->value = 7;
        source.Erase(source.Find(b));
    }
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy.Find(a)->value, 1);
    EXPECT_EQ(copy.Find(b)->value, 3);
    // The unindexed record of a stays unindexed, so erasing by key takes the first one only.
    copy.Erase(copy.Find(a));
    EXPECT_EQ(copy.Find(a), copy.end());
    EXPECT_EQ(copy.size(), 2u);
    // Covers the copy constructor, after the assignment above, with a list that holds an unindexed
    // record: {a, 2} and {b, 3} make the size 2.
    const CKeyedList<_ZS_OBJID, Record> again(copy);
    EXPECT_EQ(again.size(), 2u);
}

// The order of the two ids is part of the key, so {a, b} and {b, a} are different entries. The
// flag returned by Add tells whether the key was new to the index.
TEST(KeyedList, PairKeysOrderByBothIds)
{
    struct Pair
    {
        _ZS_OBJID first{}, second{};
    };
    CKeyedList<ObjIdPair, Pair> list;
    const _ZS_OBJID a{0, 0, 1}, b{0, 0, 2};
    EXPECT_TRUE(list.Add({a, b}).second);
    EXPECT_TRUE(list.Add({b, a}).second);
    EXPECT_FALSE(list.Add({a, b}).second);
    EXPECT_NE(list.Find({b, a}), list.end());
}

// A value that comes from the style is copied into the paragraph's own format before it changes,
// since other paragraphs may share the style. Left indent goes from 100 to 110, first line indent
// from the style's 50 to 60, and space before from 7 to 12.
TEST(Paragraph, ExtendingAStyledValueLeavesTheStyleAlone)
{
    const VimaTypedPtr<VimaLParaStyle> style(new VimaLParaStyle(nullptr));
    style->m_paraFormat.set = L_PF_FIRSTLINEINDENT | L_PF_SPACEBEFORE;
    style->m_paraFormat.firstLineIndent = 50;
    style->m_paraFormat.spaceBefore = 7;
    const VimaTypedPtr<VimaLPara> para(new VimaLPara(nullptr));
    para->m_paraStyle = style;
    // The paragraph itself sets just the left indent. The first line indent and space before are
    // found through the style.
    para->m_Format.set = L_PF_LEFTINDENT;
    para->m_Format.leftIndent = 100;
    para->m_shape.SetRect(1000, 1000, 2000, 2000);

    para->ExtendLeft(10);
    para->ExtendTop(5);
    para->ExtendRight(10);
    EXPECT_EQ(para->m_Format.leftIndent, 110);
    EXPECT_EQ(para->m_Format.firstLineIndent, 60);
    EXPECT_EQ(para->m_Format.spaceBefore, 12);
    // Neither the paragraph nor the style sets a right indent, so ExtendRight must not create one.
    // The box still grows, from 2000 to 2010.
    EXPECT_EQ(para->m_Format.set & L_PF_RIGHTINDENT, 0u);
    EXPECT_EQ(style->m_paraFormat.firstLineIndent, 50);
    EXPECT_EQ(style->m_paraFormat.spaceBefore, 7);
    const _ZS_RECT box = para->m_shape.GetBoundingRect();
    EXPECT_EQ(box.left, 990);
    EXPECT_EQ(box.top, 995);
    EXPECT_EQ(box.right, 2010);
    para->m_paraStyle.Reset();
}
} // namespace

// A null m_image in the mirror can mean that images were filtered out when loading, not that the
// picture has none. Saving such a node must leave the stored link as it is.
TEST(Picture, RewrittenInATreeLoadedWithoutImagesKeepsItsImageLink)
{
    const _ZS_OBJID header = PageFromSketch("A picture page.");
    _ZS_OBJID physical{};
    ASSERT_EQ(L_PGGetPhysicalPage(header, &physical), ZE_OK);
    ASSERT_EQ(L_PPGOpenLPhysicalPage(physical), ZE_OK);
    const _ZS_OBJID image = L_PPGAddPImage(physical);
    // Added objects come back open, so each is closed after use, the inner ones before the page or
    // area that holds them.
    ASSERT_EQ(L_PICloseImage(image), ZE_OK);
    ASSERT_EQ(L_PPGCloseLPhysicalPage(physical), ZE_OK);
    const _ZS_OBJID page = L_PGAddLogicalPage(header);
    const _ZS_OBJID area = L_LPGAddLArea(page);
    const _ZS_OBJID picture = L_LAAddLPic(area);
    _ZS_RECT box{1440, 3000, 4000, 6000};
    ASSERT_EQ(L_LPISetImage(picture, image, {box, 1, &box}), ZE_OK);
    ASSERT_EQ(L_LPICloseLPicture(picture), ZE_OK);
    ASSERT_EQ(L_LACloseLArea(area), ZE_OK);

    const auto pictureOf = [](const LoadedPage& loaded)
    { return VimaTypedPtr<VimaLPicture>(loaded.LogPage()->FindDescendantOfType(VN_LPICTURE)); };
    {
        // The real-time formatter's trees leave out page images.
        const LoadedPage noImages(header, [](L_OBJTYPE, L_OBJTYPE child) { return child != L_OT_PIMAGE; });
        const VimaTypedPtr<VimaLPicture> unlinked = pictureOf(noImages);
        ASSERT_TRUE(unlinked);
        EXPECT_FALSE(unlinked->m_image);
        // A changed attribute proves that the save reached the stored picture, so the kept link is
        // not just the result of a save that did nothing.
        unlinked->m_spaceBefore = 120;
        // Saves under the area the picture already belongs to, so the stored object is rewritten
        // in place.
        unlinked->Save(area, VN_LAREA);
        EXPECT_EQ(noImages.registry->StoreFailures(), 0);
    }
    // Loads without a filter, so the image is in the tree and the picture's link can be resolved
    // again.
    const LoadedPage all(header);
    const VimaTypedPtr<VimaLPicture> linked = pictureOf(all);
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->m_spaceBefore, 120);
    ASSERT_TRUE(linked->m_image);
    EXPECT_TRUE(ObjIdEqual(linked->m_image->m_ownID, image));
    EXPECT_EQ(L_CloseZeltoPage(header), ZE_OK);
}
