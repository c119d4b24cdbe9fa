// Whole pages through the real store: loaded into the mirror, saved under another page header, loaded again.
#include "Tests/Support/LoadedPage.h"
#include "Tests/Support/PageSketch.h"
#include "Tests/Support/StoredPages.h"
#include "Torbell/TorbellWindow.h"
#include "Vima/Core/VimaDumps.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Physical/VimaPFont.h"
#include "Vima/Physical/VimaPFrame.h"
#include "Vima/Physical/VimaPRuleLine.h"
#include "Vima/Physical/VimaPTable.h"
#include "Vima/Physical/VimaPWordInfo.h"
#include "Vima/Physical/VimaPZone.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

_ZS_RECT Rect(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return {l, t, r, b};
}

// The wide gap in the body lines sets two blocks of text side by side.
const char* const SKETCH = R"(
Title
Body text runs on     Second block
to a second line.     beside it.)";

// The font record a letter names, through the page's font map.
_ZS_PFONT FontOf(const VimaPhysPage& page, const _ZS_LETTER& letter)
{
    // Looks the key up in the page the letter came from, as font keys hold only within one page. A
    // key that is not found fails the test, yet an empty record is returned so that the caller can
    // go on with the next letter.
    VimaPtr font;
    page.FindPFont(font, letter.font);
    EXPECT_TRUE(font) << "letter '" << char(letter.code) << "' names font " << letter.font;
    return font ? VimaTypedPtr<VimaPFont>(font)->m_pFont : _ZS_PFONT{};
}
} // namespace

// Compares two mirrors, the saved one and a fresh load of the target. Ids and font keys have to
// differ from the source's, so they are checked apart from the content, and the count of open
// objects is compared at several points to catch a missing close.
TEST(PageHeader, SavedUnderAnotherHeaderReloadsEqualWithNewIdsAndFontKeys)
{
    const _ZS_OBJID source = PageFromSketch(SKETCH);
    AddPhysicalObjects(source);
    const _ZS_OBJID target = L_NewZeltoPage("*target", L_ZP_CREATE);
    // Pages in memory count as open until they are closed; nothing else may stay open.
    const int32_t openPages = ZeltoOpenObjectCount();
    {
        LoadedPage first(source);
        ASSERT_EQ(first.failures, 0);
        std::vector<uint32_t> oldKeys;
        // The keys are copied before the save because saving changes them in the loaded page
        // itself.
        for (const auto& [key, font] : first.Page().m_fontMap)
            oldKeys.push_back(key);
        ASSERT_EQ(oldKeys.size(), 2U);

        ASSERT_EQ(first.header->SaveToPageHeader(target), 0);
        EXPECT_EQ(ZeltoOpenObjectCount(), openPages);
        // The map and the letters carry the new keys together.
        for (const auto& [key, font] : first.Page().m_fontMap)
            EXPECT_EQ(key, VimaTypedPtr<VimaPFont>(font)->m_fontKey);
        // Compares the last key in map order with the last one from before. A difference shows
        // that the save gave out new keys.
        EXPECT_NE(first.Page().m_fontMap.rbegin()->first, oldKeys.back());

        // Loaded while the first mirror is still alive, so both trees can be compared node by
        // node.
        LoadedPage second(target);
        ASSERT_EQ(second.failures, 0);
        const VimaPhysPage& a = first.Page();
        const VimaPhysPage& b = second.Page();
        EXPECT_NE(a.m_ownID, L_NULL_ID);
        EXPECT_EQ(b.m_ownID.page, target.page);
        EXPECT_EQ(b.m_PageSize, a.m_PageSize);
        ASSERT_EQ(b.m_letterArray.NumberOfLetters(), a.m_letterArray.NumberOfLetters());
        for (int32_t i = 0; i < a.m_letterArray.NumberOfLetters(); ++i)
        {
            // Copies, so that the font keys can be cleared without touching the pages.
            _ZS_LETTER x = a.m_letterArray[i];
            _ZS_LETTER y = b.m_letterArray[i];
            // The keys differ between the pages, so the font records behind them are compared. If
            // just one of the letters has a font, FontOf reports the missing one. Letters without
            // a font on both sides are skipped.
            if (x.font || y.font)
            {
                EXPECT_EQ(FontOf(a, x), FontOf(b, y)) << "letter " << i;
            }
            // With the keys cleared, the rest of the letter must match byte for byte.
            x.font = y.font = 0;
            EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << "letter " << i;
        }
        // Checks a fixed value as well, since comparing the two mirrors would not notice something
        // already lost in the first load.
        EXPECT_EQ(FontOf(b, b.m_letterArray[0]).boldness, 1);

        const auto zonesA = first.All<VimaPZone>(a);
        const auto zonesB = second.All<VimaPZone>(b);
        ASSERT_EQ(zonesB.size(), zonesA.size());
        for (size_t i = 0; i < zonesA.size(); ++i)
        {
            EXPECT_EQ(zonesB[i]->m_zoneType, zonesA[i]->m_zoneType);
            EXPECT_EQ(zonesB[i]->m_Range, zonesA[i]->m_Range);
            EXPECT_EQ(zonesB[i]->m_shape, zonesA[i]->m_shape);
        }
        // The table hangs under the last zone of the page.
        const VimaTypedPtr<VimaPTable> table = zonesB.back()->FindChildByType(VN_PTABLE);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->m_grid.m_rows, 2);
        EXPECT_EQ(table->m_grid.m_cols, 3);
        EXPECT_EQ(table->m_grid.m_colWidths, (std::vector<int32_t>{1000, 1000, 1000}));
        ASSERT_EQ(table->m_grid.m_cells.size(), 2U);
        // The middle column is one cell over both rows, so both grid positions must hold the same
        // object. That leaves 2 x 3 - 1 = 5 cells as children of the table.
        EXPECT_EQ(table->m_grid.m_cells[0][1], table->m_grid.m_cells[1][1]);
        EXPECT_EQ(table->m_grid.m_cells[0][1]->m_backgroundColor, 0xFFU);
        EXPECT_NE(table->m_grid.m_cells[0][0], table->m_grid.m_cells[1][0]);
        EXPECT_EQ(table->CountChildrenOfType(VN_PCELL), 5);
        EXPECT_EQ(table->m_grid.CellBorder(2, 1).right.lineStyle, L_LS_SOLID);

        const auto frames = second.All<VimaPFrame>(b);
        ASSERT_EQ(frames.size(), 1U);
        // Asking the page for frames gave just the outer one, so the nested frame has to be asked
        // for from that frame.
        const auto nested = second.All<VimaPFrame>(*frames[0]);
        ASSERT_EQ(nested.size(), 1U);
        EXPECT_EQ(nested[0]->m_frameType, 1);
        EXPECT_EQ(frames[0]->m_border.left.lineStyle, L_LS_SOLID);

        const auto lines = second.All<VimaPRuleLine>(b);
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0]->m_shape.GetBoundingRect(), Rect(1440, 7600, 6000, 7620));
        const auto words = second.All<VimaPWordInfo>(b);
        ASSERT_EQ(words.size(), 1U);
        EXPECT_EQ(words[0]->m_alternativeWords, (std::list<std::u16string>{u"Tit1e", u"TitIe"}));
    }
    EXPECT_EQ(ZeltoOpenObjectCount(), openPages);
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
    EXPECT_EQ(L_CloseZeltoPage(target), ZE_OK);
    // The pages themselves count as open, so zero is reached only after both are closed.
    EXPECT_EQ(ZeltoOpenObjectCount(), 0);
}

// Load and save report trouble as a count instead of stopping the program. Both directions are
// tried with a page header that is gone.
TEST(PageHeader, WholePageLoadAndSaveReportFailedStoreCalls)
{
    const _ZS_OBJID source = PageFromSketch("One line");
    LoadedPage page(source);
    EXPECT_EQ(page.failures, 0);
    // Creating a page and closing it at once gives an id that was real but no longer names
    // anything.
    const _ZS_OBJID gone = L_NewZeltoPage("*gone", L_ZP_CREATE);
    ASSERT_EQ(L_CloseZeltoPage(gone), ZE_OK);
    // Nothing can be written under a page header that no longer exists: the save must not look whole.
    EXPECT_GT(page.header->SaveToPageHeader(gone), 0);
    LoadedPage missing(gone);
    EXPECT_GT(missing.failures, 0);
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}

// Saving a word again must replace its stored alternatives. If Save just added them, the reread
// list would hold Tit1e several times and still contain the removed TitIe.
TEST(PageHeader, SavingAWordInPlaceKeepsOneCopyOfEachAlternative)
{
    const _ZS_OBJID source = PageFromSketch("Title");
    AddPhysicalObjects(source);
    {
        LoadedPage page(source);
        const auto words = page.All<VimaPWordInfo>(page.Page());
        ASSERT_EQ(words.size(), 1U);
        // Shortens the list from Tit1e, TitIe to Tit1e, so the test also sees whether a removed
        // alternative leaves the store.
        words[0]->m_alternativeWords.pop_back();
        words[0]->Save(page.Page().m_ownID, VN_NODE);
        // The second save changes nothing in the mirror. It is there to show that repeating a save
        // adds no further copy.
        words[0]->Save(page.Page().m_ownID, VN_NODE);
        LoadedPage again(source);
        const auto reread = again.All<VimaPWordInfo>(again.Page());
        ASSERT_EQ(reread.size(), 1U);
        EXPECT_EQ(reread[0]->m_alternativeWords, (std::list<std::u16string>{u"Tit1e"}));
    }
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}

// An operation that a physical object does not offer must throw its error code before it changes
// the store. Each refusal is one row of a table, and a fresh load afterwards shows whether
// anything was added or removed.
TEST(PageHeader, PhysicalObjectsRefuseWhatTheyDoNotOfferAndTouchNoStoreObject)
{
    const _ZS_OBJID source = PageFromSketch("Title");
    AddPhysicalObjects(source);
    {
        LoadedPage page(source);
        const VimaPtr physical(&page.Page());
        const VimaPtr font = page.All<VimaPFont>(page.Page()).front();
        const VimaPtr word = page.All<VimaPWordInfo>(page.Page()).front();
        const VimaPtr zone = page.All<VimaPZone>(page.Page()).front();
        const VimaPtr frame = page.All<VimaPFrame>(page.Page()).front();
        const VimaPtr line = page.All<VimaPRuleLine>(page.Page()).front();
        const VimaPtr header(page.header.Get());
        // The calls are stored as functions and run later in the loop. They capture the node
        // pointers by reference, so they must run while those locals exist.
        const struct
        {
            const char* what;
            std::function<void()> call;
            _ZE_ERROR code;
        } refusals[] = {
            {"font DeleteChildren", [&] { font->DeleteChildren(); }, ZE_NOT_SUPPORTED},
            {"font MoveAfter", [&] { font->MoveAfter(physical, nullptr); }, ZE_REFUSED},
            {"font AddTo a header", [&] { VimaFactory::Create(VN_PFONT)->AddTo(header); }, ZE_BAD_PLACE},
            {"word DeleteChildren", [&] { word->DeleteChildren(); }, ZE_REFUSED},
            {"word InsertAfter under a zone", [&] { VimaFactory::Create(VN_PWORDINFO)->InsertAfter(zone, nullptr); },
             ZE_BAD_PLACE},
            {"zone MoveAfter", [&] { zone->MoveAfter(physical, nullptr); }, ZE_REFUSED},
            {"zone AddTo a header", [&] { VimaFactory::Create(VN_PZONE)->AddTo(header); }, ZE_BAD_PLACE},
            {"frame AddTo", [&] { VimaFactory::Create(VN_PFRAME)->AddTo(physical); }, ZE_NOT_SUPPORTED},
            {"frame DeleteChildren", [&] { frame->DeleteChildren(); }, ZE_NOT_SUPPORTED},
            {"rule line InsertAfter", [&] { VimaFactory::Create(VN_PRULELINE)->InsertAfter(physical, line); },
             ZE_NOT_SUPPORTED},
            {"image WriteAttributes", [&] { VimaFactory::Create(VN_PIMAGE)->WriteAttributes(); }, ZE_NOT_SUPPORTED},
        };
        for (const auto& refusal : refusals)
        {
            try
            {
                refusal.call();
                // Reached only if the call returned normally. It records a failure without ending
                // the test, so the remaining rows still run.
                ADD_FAILURE() << refusal.what << " was not refused";
            }
            catch (const _ZE_ERROR code)
            {
                // The code matters as well as the throw: ZE_NOT_SUPPORTED, ZE_REFUSED and
                // ZE_BAD_PLACE must not be swapped for one another.
                EXPECT_EQ(code, refusal.code) << refusal.what;
            }
        }
        // Read from the store anew, since the mirror alone would not show a font, zone or word
        // that a refused call had left there.
        LoadedPage again(source);
        EXPECT_EQ(again.All<VimaPFont>(again.Page()).size(), page.All<VimaPFont>(page.Page()).size());
        EXPECT_EQ(again.All<VimaPZone>(again.Page()).size(), page.All<VimaPZone>(page.Page()).size());
        EXPECT_EQ(again.All<VimaPWordInfo>(again.Page()).size(), 1U);
    }
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}

TEST(PageHeader, AZoneWrittenInPlaceKeepsWhatItsNewTypeStores)
{
    const _ZS_OBJID source = PageFromSketch("Title");
    AddPhysicalObjects(source);
    {
        // The table zone becomes a text zone in place, as an undo gives a zone its old type back: its range and
        // language are written with its type, not left as the table zone had them in the store.
        LoadedPage page(source);
        // The last zone is the table zone, which the next check confirms before its type is
        // changed.
        const VimaTypedPtr<VimaPZone> zone = page.All<VimaPZone>(page.Page()).back();
        ASSERT_EQ(zone->m_zoneType, L_ZT_TABLE);
        zone->m_zoneType = L_ZT_TEXT;
        zone->m_language = 3;
        zone->m_Range = {1, 4};
        // Writes the attributes straight to the stored zone, without saving the page.
        zone->WriteAttributes();
        LoadedPage again(source);
        const VimaTypedPtr<VimaPZone> reread = again.All<VimaPZone>(again.Page()).back();
        EXPECT_EQ(reread->m_zoneType, L_ZT_TEXT);
        EXPECT_EQ(reread->m_language, 3);
        EXPECT_EQ(reread->m_Range.low, 1);
        EXPECT_EQ(reread->m_Range.high, 4);
    }
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}

// The filter is asked with the parent's and the child's type, and false leaves that child out. It
// can thus drop a kind everywhere or under one parent only.
TEST(PageHeader, FiltersLeaveOutKindsOfChildren)
{
    const _ZS_OBJID source = PageFromSketch("Title");
    AddPhysicalObjects(source);
    {
        LoadedPage noCells(source, [](L_OBJTYPE, L_OBJTYPE child) { return child != L_OT_PCELL; });
        // A table's cells are loaded whatever the filter says.
        const auto zones = noCells.All<VimaPZone>(noCells.Page());
        EXPECT_EQ(zones.back()->FindChildByType(VN_PTABLE)->CountChildrenOfType(VN_PCELL), 5);
        // Drops the physical page under the page header only. The header still loads and its
        // m_physicalPage stays null.
        LoadedPage noPhysical(source, [](L_OBJTYPE parent, L_OBJTYPE child)
                              { return !(parent == L_OT_PAGEHEADER && child == L_OT_PHYSPAGE); });
        EXPECT_FALSE(noPhysical.header->m_physicalPage);
        // Leaving out frames must not affect their neighbours, so the rule line is still expected.
        LoadedPage noFrames(source, [](L_OBJTYPE, L_OBJTYPE child) { return child != L_OT_PFRAME; });
        EXPECT_TRUE(noFrames.All<VimaPFrame>(noFrames.Page()).empty());
        EXPECT_EQ(noFrames.All<VimaPRuleLine>(noFrames.Page()).size(), 1U);
    }
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}

// Two pages are drawn but one file is expected, because the second was loaded without its physical
// page and has nothing to show.
TEST(PageHeader, DebugWindowDrawsAPageWithoutImageAndNothingWithoutPhysicalPage)
{
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vima-physical-windows-" + std::to_string(::getpid()));
    // Files left from an earlier run would be counted below, so the folder is cleared before it is
    // set.
    std::filesystem::remove_all(folder);
    torbell::SetDebugWindowFolder(folder.string());
    const _ZS_OBJID source = PageFromSketch("Title");
    {
        LoadedPage page(source);
        page.header->DrawDebug("Sketch");
        LoadedPage bare(source, [](L_OBJTYPE, L_OBJTYPE child) { return child != L_OT_PHYSPAGE; });
        bare.header->DrawDebug("Bare");
    }
    // The drawings must be written out before the files are counted. After that the folder setting
    // is taken back, so later tests do not draw into this folder.
    torbell::FlushDebugWindows();
    torbell::SetDebugWindowFolder("");
    size_t files = 0;
    // Adds 1 for each file with the .svg extension and 0 for others.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files += entry.path().extension() == ".svg";
    EXPECT_EQ(files, 1U);
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}

namespace
{
// Reads from the start wherever the stream stands. The rewind is also what allows reading right
// after writing on the same stream.
std::string ReadAll(FILE* file)
{
    std::rewind(file);
    std::string text;
    // The character is kept as an int because EOF would not be distinct from every char value.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    return text;
}

// Dumps into a temporary file that disappears when it is closed, so the text must be read before
// that.
std::string LettersOf(VimaNode& node)
{
    FILE* file = std::tmpfile();
    node.DumpLetters(file);
    std::string text = ReadAll(file);
    std::fclose(file);
    return text;
}
} // namespace

// The range ends before its high value and is cut at the end of the page. A range that makes no
// sense gives an error line in place of the letters, without the dashes.
TEST(PageHeader, LetterDumpPrintsTheRangeWithItsLineEndsAndNamesWhatItCannotPrint)
{
    // Letters: A b, the line-end space, C d, the line-end space.
    const _ZS_OBJID source = PageFromSketch("Ab\nCd");
    {
        LoadedPage page(source);
        VimaPhysPage& letters = page.Page();
        const std::string dashes = std::string(59, '-') + "\n";
        // Covers letters 0 to 4 of the six. The second line-end space at index 5 is outside, so no
        // <NL> follows "Cd".
        letters.m_Range = {0, 5};
        EXPECT_EQ(LettersOf(letters), dashes + "Ab<NL>\nCd" + dashes);
        // Starts at the d, and the cut at six letters leaves that d and its line end.
        letters.m_Range = {4, 100}; // the page ends the range
        EXPECT_EQ(LettersOf(letters), dashes + "d<NL>\n" + dashes);
        // An empty range, a negative low, a negative high and the largest 32-bit high are all
        // refused, although a high of 100 on the same page is accepted and cut.
        for (const _ZS_RANGE invalid : {_ZS_RANGE{5, 5}, _ZS_RANGE{-1, 3}, _ZS_RANGE{2, -1}, _ZS_RANGE{2, 0x7fffffff}})
        {
            letters.m_Range = invalid;
            EXPECT_EQ(LettersOf(letters), "<<<<<< ERROR: This VimaNode has an INVALID m_Range! >>>>>>\n");
        }
        // A node made on its own has no page above it, so its letters cannot be reached. The check
        // asks only that the output begins with the error text, as more may follow.
        const VimaPtr loose = VimaFactory::Create(VN_LAREA);
        EXPECT_EQ(LettersOf(*loose).rfind("<<<<<< ERROR: Can't find the Physical Page! >>>>>\n", 0), 0U);
    }
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}

// Dumps to one path collect in the same file, each under its own header text, so the phases of a
// run can be read one after another.
TEST(PageHeader, NodeListDumpsAppendUnderTheirHeadersAndAnEmptyPathWritesNothing)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vima-node-list-" + std::to_string(::getpid()) + ".txt");
    // The dumps append, so a file left from an earlier run would push "first phase" away from
    // position 0.
    std::filesystem::remove(path);
    const _ZS_OBJID source = PageFromSketch("Title");
    {
        LoadedPage page(source);
        const std::list<VimaPtr> nodes{page.header};
        DumpNodeListToFile(nodes, "", "never\n");
        DumpNodeListToFile(nodes, path.string().c_str(), "first phase\n");
        DumpNodeListToFile(nodes, path.string().c_str(), "second phase\n");
    }
    FILE* file = std::fopen(path.string().c_str(), "r");
    ASSERT_TRUE(file);
    const std::string text = ReadAll(file);
    std::fclose(file);
    // Removed as soon as the text is in memory, so a failing check below leaves no file behind.
    std::filesystem::remove(path);
    const size_t first = text.find("first phase\n");
    const size_t second = text.find("second phase\n");
    EXPECT_EQ(first, 0U);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(text.find("0, 0: PageHeader", first), std::string::npos);
    // Searching from the second header on shows that the second call wrote its nodes too, not just
    // its header line.
    EXPECT_NE(text.find("0, 0: PageHeader", second), std::string::npos);
    EXPECT_EQ(text.find("never"), std::string::npos);
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}
