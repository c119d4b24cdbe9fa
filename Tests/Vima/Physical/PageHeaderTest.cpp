// Whole pages through the real store: loaded into the mirror, saved under another page header, loaded again.
#include "Tests/Support/PageSketch.h"
#include "Torbell/TorbellWindow.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Physical/VimaPFont.h"
#include "Vima/Physical/VimaPFrame.h"
#include "Vima/Physical/VimaPRuleLine.h"
#include "Vima/Physical/VimaPTable.h"
#include "Vima/Physical/VimaPWordInfo.h"
#include "Vima/Physical/VimaPZone.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace
{
// One page tree with its registry, released as the page formatter releases it.
struct LoadedPage
{
    std::unique_ptr<VimaObjectRegistry> registry = std::make_unique<VimaObjectRegistry>();
    VimaPageHeaderPtr header;
    int32_t failures = 0;

    explicit LoadedPage(_ZS_OBJID id, VimaLoadFilter filter = nullptr)
    {
        header = VimaPageHeader::OpenPage(id, registry.get(), filter);
        failures = header->OpenFailures();
    }
    ~LoadedPage()
    {
        header->SetRegistry(nullptr);
        registry.reset();
        header->ReleaseTree();
    }
    VimaPhysPage& Page() const { return *header->m_physicalPage; }
    template <class T>
    std::vector<VimaTypedPtr<T>> All(const VimaNode& parent) const
    {
        std::vector<VimaTypedPtr<T>> out;
        for (const VimaPtr& child : parent.Children())
            if (const VimaTypedPtr<T> typed = child)
                out.push_back(typed);
        return out;
    }
};

_ZS_RECT Rect(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return {l, t, r, b};
}

void SetShape(_ZE_ERROR (*set)(_ZS_OBJID, _ZS_SHAPE), _ZS_OBJID id, _ZS_RECT rect)
{
    ASSERT_EQ(set(id, {rect, 1, &rect}), ZE_OK);
}

// Adds to the sketched page what a sketch cannot draw: a table zone with a merged cell, nested frames, a rule
// line, a word with alternatives, and a second font added late, so that its key is far from where a fresh save
// puts it; the title's letters use it.
void AddPhysicalObjects(_ZS_OBJID header)
{
    _ZS_OBJID page{};
    ASSERT_EQ(L_PGGetPhysicalPage(header, &page), ZE_OK);
    ASSERT_EQ(L_PPGOpenLPhysicalPage(page), ZE_OK);

    const _ZS_OBJID zone = L_PPGAddPZone(page);
    ASSERT_EQ(L_PZSetType(zone, L_ZT_TABLE), ZE_OK);
    ASSERT_EQ(L_PZSetRange(zone, {0, 5}), ZE_OK);
    SetShape(L_PZSetShape, zone, Rect(1440, 8000, 4440, 9000));
    const _ZS_OBJID table = L_PZAddPTable(zone);
    const int32_t heights[] = {500, 500};
    const int32_t widths[] = {1000, 1000, 1000};
    ASSERT_EQ(L_PTSetRows(table, 2, heights), ZE_OK);
    ASSERT_EQ(L_PTSetCols(table, 3, widths), ZE_OK);
    SetShape(L_PTSetShape, table, Rect(1440, 8000, 4440, 9000));
    const _ZS_OBJID merged = L_PTMergeCells(table, 0, 1, 1, 1);
    ASSERT_FALSE(IsNullId(merged));
    ASSERT_EQ(L_PCSetBackgroundColor(merged, 0xFF), ZE_OK);
    ASSERT_EQ(L_PCClosePCell(merged), ZE_OK);
    const _ZS_LINEATTR solid{L_LS_SOLID, 20, 0};
    ASSERT_EQ(L_PTSetBorderStyle(table, {0, 1}, {0, 2}, {solid, solid, solid, solid, {}, {}}), ZE_OK);
    ASSERT_EQ(L_PTClosePTable(table), ZE_OK);
    ASSERT_EQ(L_PZClosePZone(zone), ZE_OK);

    const _ZS_OBJID outer = L_PPGAddPFrame(page);
    SetShape(L_PFRSetShape, outer, Rect(1000, 7000, 6000, 10000));
    ASSERT_EQ(L_PFRSetBorder(outer, {solid, solid, solid, solid}), ZE_OK);
    const _ZS_OBJID inner = L_PFRAddPFrame(outer);
    SetShape(L_PFRSetShape, inner, Rect(1200, 7200, 5000, 9500));
    ASSERT_EQ(L_PFRSetFrameType(inner, 1), ZE_OK);
    ASSERT_EQ(L_PFRClosePFrame(inner), ZE_OK);
    ASSERT_EQ(L_PFRClosePFrame(outer), ZE_OK);

    const _ZS_OBJID line = L_PPGAddPRuleLine(page);
    ASSERT_EQ(L_PRLSetPosition(line, {1440, 7600}, {6000, 7620}), ZE_OK);
    ASSERT_EQ(L_PRLSetLineAttr(line, solid), ZE_OK);
    ASSERT_EQ(L_PRLClosePRuleLine(line), ZE_OK);

    const _ZS_OBJID word = L_PPGAddPWordInfo(page);
    ASSERT_EQ(L_PWISetRange(word, {0, 5}), ZE_OK);
    ASSERT_EQ(L_PWIAddAlternativeWord(word, u"Tit1e"), ZE_OK);
    ASSERT_EQ(L_PWIAddAlternativeWord(word, u"TitIe"), ZE_OK);
    ASSERT_EQ(L_PWIClosePWordInfo(word), ZE_OK);

    const _ZS_OBJID bold = L_PPGAddPFont(page);
    _ZS_PFONT record{};
    record.boldness = 1;
    record.highLetterSize = 200;
    ASSERT_EQ(L_PFSetPFont(bold, record), ZE_OK);
    ASSERT_EQ(L_PFClosePFont(bold), ZE_OK);
    _ZS_LETTER* letters = nullptr;
    int32_t count = 0;
    ASSERT_EQ(L_PPGGetLetters(page, &letters, &count), ZE_OK);
    std::vector<_ZS_LETTER> copy(letters, letters + count);
    for (int32_t i = 0; i < 5; ++i)
        copy[static_cast<size_t>(i)].font = bold.localId;
    ASSERT_EQ(L_PPGSetLetters(page, copy.data(), count), ZE_OK);
    ASSERT_EQ(L_PPGCloseLPhysicalPage(page), ZE_OK);
}

const char* const SKETCH = R"(
Title
Body text runs on     Second block
to a second line.     beside it.)";

// The font record a letter names, through the page's font map.
_ZS_PFONT FontOf(const VimaPhysPage& page, const _ZS_LETTER& letter)
{
    VimaPtr font;
    page.FindPFont(font, letter.font);
    EXPECT_TRUE(font) << "letter '" << char(letter.code) << "' names font " << letter.font;
    return font ? VimaTypedPtr<VimaPFont>(font)->m_pFont : _ZS_PFONT{};
}
} // namespace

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
        for (const auto& [key, font] : first.Page().m_fontMap)
            oldKeys.push_back(key);
        ASSERT_EQ(oldKeys.size(), 2U);

        ASSERT_EQ(first.header->SaveToPageHeader(target), 0);
        EXPECT_EQ(ZeltoOpenObjectCount(), openPages);
        // The map and the letters carry the new keys together.
        for (const auto& [key, font] : first.Page().m_fontMap)
            EXPECT_EQ(key, VimaTypedPtr<VimaPFont>(font)->m_fontKey);
        EXPECT_NE(first.Page().m_fontMap.rbegin()->first, oldKeys.back());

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
            _ZS_LETTER x = a.m_letterArray[i];
            _ZS_LETTER y = b.m_letterArray[i];
            if (x.font || y.font)
            {
                EXPECT_EQ(FontOf(a, x), FontOf(b, y)) << "letter " << i;
            }
            x.font = y.font = 0;
            EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << "letter " << i;
        }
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
        const VimaTypedPtr<VimaPTable> table = zonesB.back()->FindChildByType(VN_PTABLE);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->m_grid.m_rows, 2);
        EXPECT_EQ(table->m_grid.m_cols, 3);
        EXPECT_EQ(table->m_grid.m_colWidths, (std::vector<int32_t>{1000, 1000, 1000}));
        ASSERT_EQ(table->m_grid.m_cells.size(), 2U);
        EXPECT_EQ(table->m_grid.m_cells[0][1], table->m_grid.m_cells[1][1]);
        EXPECT_EQ(table->m_grid.m_cells[0][1]->m_backgroundColor, 0xFFU);
        EXPECT_NE(table->m_grid.m_cells[0][0], table->m_grid.m_cells[1][0]);
        EXPECT_EQ(table->CountChildrenOfType(VN_PCELL), 5);
        EXPECT_EQ(table->m_grid.CellBorder(2, 1).right.lineStyle, L_LS_SOLID);

        const auto frames = second.All<VimaPFrame>(b);
        ASSERT_EQ(frames.size(), 1U);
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
    EXPECT_EQ(ZeltoOpenObjectCount(), 0);
}

TEST(PageHeader, WholePageLoadAndSaveReportFailedStoreCalls)
{
    const _ZS_OBJID source = PageFromSketch("One line");
    LoadedPage page(source);
    EXPECT_EQ(page.failures, 0);
    const _ZS_OBJID gone = L_NewZeltoPage("*gone", L_ZP_CREATE);
    ASSERT_EQ(L_CloseZeltoPage(gone), ZE_OK);
    // Nothing can be written under a page header that no longer exists: the save must not look whole.
    EXPECT_GT(page.header->SaveToPageHeader(gone), 0);
    LoadedPage missing(gone);
    EXPECT_GT(missing.failures, 0);
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}

TEST(PageHeader, SavingAWordInPlaceKeepsOneCopyOfEachAlternative)
{
    const _ZS_OBJID source = PageFromSketch("Title");
    AddPhysicalObjects(source);
    {
        LoadedPage page(source);
        const auto words = page.All<VimaPWordInfo>(page.Page());
        ASSERT_EQ(words.size(), 1U);
        words[0]->m_alternativeWords.pop_back();
        words[0]->Save(page.Page().m_ownID, VN_NODE);
        words[0]->Save(page.Page().m_ownID, VN_NODE);
        LoadedPage again(source);
        const auto reread = again.All<VimaPWordInfo>(again.Page());
        ASSERT_EQ(reread.size(), 1U);
        EXPECT_EQ(reread[0]->m_alternativeWords, (std::list<std::u16string>{u"Tit1e"}));
    }
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}

TEST(PageHeader, FiltersLeaveOutKindsOfChildren)
{
    const _ZS_OBJID source = PageFromSketch("Title");
    AddPhysicalObjects(source);
    {
        LoadedPage noCells(source, [](L_OBJTYPE, L_OBJTYPE child) { return child != L_OT_PCELL; });
        // A table's cells are loaded whatever the filter says.
        const auto zones = noCells.All<VimaPZone>(noCells.Page());
        EXPECT_EQ(zones.back()->FindChildByType(VN_PTABLE)->CountChildrenOfType(VN_PCELL), 5);
        LoadedPage noPhysical(source, [](L_OBJTYPE parent, L_OBJTYPE child)
                              { return !(parent == L_OT_PAGEHEADER && child == L_OT_PHYSPAGE); });
        EXPECT_FALSE(noPhysical.header->m_physicalPage);
        LoadedPage noFrames(source, [](L_OBJTYPE, L_OBJTYPE child) { return child != L_OT_PFRAME; });
        EXPECT_TRUE(noFrames.All<VimaPFrame>(noFrames.Page()).empty());
        EXPECT_EQ(noFrames.All<VimaPRuleLine>(noFrames.Page()).size(), 1U);
    }
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}

TEST(PageHeader, DebugWindowDrawsAPageWithoutImageAndNothingWithoutPhysicalPage)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vima-physical-windows";
    std::filesystem::remove_all(folder);
    torbell::SetDebugWindowFolder(folder.string());
    const _ZS_OBJID source = PageFromSketch("Title");
    {
        LoadedPage page(source);
        page.header->DrawDebug("Sketch");
        LoadedPage bare(source, [](L_OBJTYPE, L_OBJTYPE child) { return child != L_OT_PHYSPAGE; });
        bare.header->DrawDebug("Bare");
    }
    torbell::FlushDebugWindows();
    torbell::SetDebugWindowFolder("");
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files += entry.path().extension() == ".svg";
    EXPECT_EQ(files, 1U);
    EXPECT_EQ(L_CloseZeltoPage(source), ZE_OK);
}
