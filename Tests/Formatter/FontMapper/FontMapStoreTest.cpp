// Recognised pages put in the store go through the font mapper on their mirror tree: the runs it hangs under the
// zones, the default run it gives the page, and the logical fonts that are saved with the page and read back.
#include "PageSketch.h"
#include "StandInFaces.h"

#include "Formatter/FontMapper/FontMapper.h"
#include "Formatter/FontMapper/FontNames.h"
#include "Tests/Support/LoadedPage.h"
#include "Vima/Logical/VimaLFont.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPZone.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace fontmap::test
{
namespace
{
constexpr const char* PROSE = "The quick brown fox jumps over the lazy dog while seven wizards quietly judge "
                              "boxing matches and grumpy jackdaws love my big sphinx of quartz every morning";
// The stand-in faces give 12 points at an em of 240 twips; the size correction takes 50 from it.
constexpr int32_t CORRECTED_TWELVE_POINTS = 1150;
constexpr LONG SUPERSCRIPT_EM = 140;     // twips
constexpr int32_t SUPERSCRIPT_RISE = 80; // twips
constexpr _ZS_SIZE A4{11906, 16838};     // twips

void Check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("stored page: ") + what);
}

std::string Narrow(const std::u16string& text)
{
    return {text.begin(), text.end()};
}

// A recognised page being written to the store: its physical fonts first, then the letters that name them in one
// text zone around them all. Closed at the end of the test.
class StoredPage
{
public:
    StoredPage()
    {
        static int pages = 0;
        const std::string name = "*fontmap-" + std::to_string(++pages);
        m_header = L_NewZeltoPage(name.c_str(), L_ZP_CREATE);
        Check(!IsNullId(m_header), "no page");
        m_page = L_PGAddEmptyPhysicalPage(m_header);
        Check(!IsNullId(m_page) && L_PPGSetPageSize(m_page, A4) == ZE_OK, "no physical page");
    }
    ~StoredPage()
    {
        L_CloseZeltoPage(m_header);
        for (const _ZS_OBJID saved : m_saved)
            L_CloseZeltoPage(saved);
    }
    StoredPage(const StoredPage&) = delete;
    StoredPage& operator=(const StoredPage&) = delete;

    // The key that the font's letters carry.
    uint32_t AddFont(const PhysFontRecord& record)
    {
        const _ZS_OBJID font = L_PPGAddPFont(m_page);
        Check(!IsNullId(font), "no font");
        _ZS_PFONT stored;
        stored.smallCaps = record.smallCaps;
        stored.style = record.style;
        stored.highLetterNumber = record.highLetterNumber;
        stored.highLetterSize = record.highLetterSize;
        stored.lowLetterNumber = record.lowLetterNumber;
        stored.lowLetterSize = record.lowLetterSize;
        stored.width = record.width;
        stored.slant = record.slant;
        stored.boldness = static_cast<uint8_t>(record.boldness);
        stored.subSuperScript = record.subSuperScript;
        Check(L_PFSetPFont(font, stored) == ZE_OK && L_PFClosePFont(font) == ZE_OK, "font not written");
        return font.localId;
    }

    // Writes the letters and their zone and closes the physical page.
    _ZS_OBJID Finish(const std::vector<_ZS_LETTER>& letters)
    {
        const auto count = static_cast<int32_t>(letters.size());
        Check(L_PPGSetLetters(m_page, letters.data(), count) == ZE_OK, "no letters");
        _ZS_RECT box{0, 0, 1, 1};
        if (!letters.empty())
            box = {letters[0].left, letters[0].top, letters[0].right, letters[0].bottom};
        for (const _ZS_LETTER& letter : letters)
            box = {std::min(box.left, letter.left), std::min(box.top, letter.top), std::max(box.right, letter.right),
                   std::max(box.bottom, letter.bottom)};
        const _ZS_OBJID zone = L_PPGAddPZone(m_page);
        const _ZS_SHAPE shape{box, 1, &box};
        Check(!IsNullId(zone) && L_PZSetType(zone, L_ZT_TEXT) == ZE_OK && L_PZSetShape(zone, shape) == ZE_OK &&
                  L_PZSetRange(zone, {0, count}) == ZE_OK && L_PZClosePZone(zone) == ZE_OK,
              "zone not written");
        Check(L_PPGCloseLPhysicalPage(m_page) == ZE_OK, "physical page not closed");
        return m_header;
    }

    // A fresh page header to save a mapped tree under.
    _ZS_OBJID SaveTarget()
    {
        const std::string name =
            "*fontmap-saved-" + std::to_string(m_saved.size() + 1) + "-" + std::to_string(m_header.page);
        m_saved.push_back(L_NewZeltoPage(name.c_str(), L_ZP_CREATE));
        Check(!IsNullId(m_saved.back()), "no page to save to");
        return m_saved.back();
    }

private:
    _ZS_OBJID m_header{};
    _ZS_OBJID m_page{};
    std::vector<_ZS_OBJID> m_saved;
};

struct SeenRun
{
    _ZS_RANGE range{};
    _ZS_CHARFORMAT format;
    std::string face; // "<none>" for a run without a font
};

// What the mapper made of a stored page, and what of it came back from the store.
struct Mapped
{
    int32_t letters = 0;
    bool hasDefault = false;
    SeenRun defaultRun;
    std::vector<SeenRun> runs; // under the page's one zone, in order
    int32_t saveFailures = 0;
    int32_t reopenFailures = 0;
    std::vector<std::string> savedFaces; // the logical fonts of the saved page, read back
};

SeenRun Seen(const VimaTextRun& run)
{
    SeenRun seen{run.m_Range, run.m_charFormat, "<none>"};
    if (const VimaTypedPtr<VimaLFont> font = run.m_font)
        seen.face = Narrow(font->m_fontAttr.name);
    return seen;
}

// Loads the page header's tree, maps it, hands the default run to the logical page as the page builder does,
// saves the tree under a fresh page header and reads its logical fonts back.
Mapped MapThroughStore(StoredPage& stored, _ZS_OBJID header)
{
    Mapped mapped;
    const _ZS_OBJID target = stored.SaveTarget();
    {
        LoadedPage page(header);
        Check(page.failures == 0, "the stored page did not load whole");
        VimaPtr root = page.header;
        FontMapper::MapPage(&root);
        mapped.letters = page.Page().m_letterArray.NumberOfLetters();
        if (const VimaTypedPtr<VimaTextRun> defaultRun = page.Page().m_default_LFontAttr)
        {
            mapped.hasDefault = true;
            mapped.defaultRun = Seen(*defaultRun);
        }
        const auto zones = LoadedPage::All<VimaPZone>(page.Page());
        Check(zones.size() == 1, "the page has one zone");
        for (const auto& run : LoadedPage::All<VimaTextRun>(*zones[0]))
            mapped.runs.push_back(Seen(*run));
        page.LogPage()->m_default_TextRun = page.Page().m_default_LFontAttr;
        mapped.saveFailures = page.header->SaveToPageHeader(target);
    }
    LoadedPage again(target);
    mapped.reopenFailures = again.failures;
    for (const auto& font : LoadedPage::All<VimaLFont>(*again.LogPage()))
        mapped.savedFaces.push_back(Narrow(font->m_fontAttr.name));
    return mapped;
}

bool Saved(const Mapped& mapped, const std::string& face)
{
    return std::find(mapped.savedFaces.begin(), mapped.savedFaces.end(), face) != mapped.savedFaces.end();
}

// Runs lie in the letters, hold at least one, share no letter, and name a font that was saved with the page; the
// default run spans the page. The store took the whole tree. (A zone lists its bullet runs before its other runs,
// so the runs are compared in letter order.)
void ExpectSound(const Mapped& mapped)
{
    EXPECT_EQ(mapped.saveFailures, 0);
    EXPECT_EQ(mapped.reopenFailures, 0);
    ASSERT_TRUE(mapped.hasDefault);
    EXPECT_EQ(mapped.defaultRun.range, (_ZS_RANGE{0, mapped.letters}));
    std::vector<SeenRun> runs = mapped.runs;
    std::stable_sort(runs.begin(), runs.end(),
                     [](const SeenRun& a, const SeenRun& b) { return a.range.low < b.range.low; });
    int32_t end = 0;
    for (const SeenRun& run : runs)
    {
        EXPECT_LE(end, run.range.low) << "runs overlap at " << run.range.low;
        EXPECT_LT(run.range.low, run.range.high);
        EXPECT_LE(run.range.high, mapped.letters);
        end = std::max(end, run.range.high);
        if (run.face != "<none>")
        {
            EXPECT_TRUE(Saved(mapped, run.face)) << run.face;
        }
    }
    for (const std::string& face : mapped.savedFaces)
        EXPECT_FALSE(face.empty()) << "the empty font is never saved";
}

// The result of a page that cannot be matched: one default run with the empty font, no runs, no saved font.
void ExpectDefaultOnly(const Mapped& mapped)
{
    ExpectSound(mapped);
    EXPECT_EQ(mapped.defaultRun.format.set, 0U);
    EXPECT_EQ(mapped.defaultRun.face, "");
    EXPECT_TRUE(mapped.runs.empty());
    EXPECT_TRUE(mapped.savedFaces.empty());
}

using FontMapStoreTest = StandInFacesTest;

TEST_F(FontMapStoreTest, LettersSetInAFaceGetThatFaceAtTwelvePoints)
{
    struct Case
    {
        const char* face;
        int8_t style;
        bool fixedPitch;
    };
    for (const Case& c : {Case{"Times New Roman", L_PFS_SERIF, false}, Case{"Arial", L_PFS_SANSSERIF, false},
                          Case{"Courier New", L_PFS_NONE, true}})
    {
        SCOPED_TRACE(c.face);
        StoredPage stored;
        const uint32_t font = stored.AddFont(RecognisedFont(c.style, c.fixedPitch));
        const Mapped mapped = MapThroughStore(stored, stored.Finish(Sketch().Text(PROSE, {c.face, font}).Letters()));
        ExpectSound(mapped);
        EXPECT_EQ(mapped.defaultRun.face, c.face);
        EXPECT_TRUE(mapped.defaultRun.format.set & L_CF_FONTSIZE);
        EXPECT_EQ(mapped.defaultRun.format.fontSize, CORRECTED_TWELVE_POINTS);
        EXPECT_EQ(mapped.savedFaces, (std::vector<std::string>{c.face}));
    }
}

TEST_F(FontMapStoreTest, ABoldWordAndASuperscriptGetRunsOfTheirOwnBitOnly)
{
    StoredPage stored;
    const uint32_t text = stored.AddFont(RecognisedFont(L_PFS_SERIF, false));
    PhysFontRecord boldRecord = RecognisedFont(L_PFS_SERIF, false);
    boldRecord.boldness = 1;
    const uint32_t bold = stored.AddFont(boldRecord);
    PhysFontRecord raisedRecord = RecognisedFont(L_PFS_SERIF, false, SUPERSCRIPT_EM);
    raisedRecord.subSuperScript = L_SU_SUPERSCRIPT;
    const uint32_t raised = stored.AddFont(raisedRecord);
    const std::string face = "Times New Roman";
    Sketch sketch;
    sketch.Text(PROSE, {face, text})
        .Text(" ", {face, text})
        .Text("important", {face, bold, true})
        .Text(" note", {face, text})
        .Text("2", {face, raised, false, false, SUPERSCRIPT_EM, SUPERSCRIPT_RISE})
        .Text(" ends here", {face, text});
    const Mapped mapped = MapThroughStore(stored, stored.Finish(sketch.Letters()));
    ExpectSound(mapped);
    EXPECT_EQ(mapped.defaultRun.face, face);
    EXPECT_EQ(mapped.savedFaces, (std::vector<std::string>{face}));

    std::vector<SeenRun> styled;
    std::vector<SeenRun> superscripts;
    for (const SeenRun& run : mapped.runs)
    {
        if (run.format.set & L_CF_FONTSTYLE)
            styled.push_back(run);
        if (run.format.set & L_CF_SUBSUPERSCRIPT)
            superscripts.push_back(run);
    }
    ASSERT_EQ(styled.size(), 1U);
    EXPECT_EQ(styled[0].format.set, L_CF_FONTSTYLE);
    EXPECT_EQ(styled[0].format.fontStyle, L_FS_BOLD);
    EXPECT_EQ(styled[0].face, "<none>") << "the bold word keeps the text's face";
    // The space after a word takes the word's format.
    const auto boldLow = static_cast<int32_t>(std::string(PROSE).size() + 1);
    EXPECT_EQ(styled[0].range, (_ZS_RANGE{boldLow, boldLow + 10}));

    ASSERT_EQ(superscripts.size(), 1U);
    EXPECT_EQ(superscripts[0].format.subSuperScript, L_SU_SUPERSCRIPT);
    EXPECT_FALSE(superscripts[0].format.set & L_CF_FONTSIZE) << "the superscript keeps the text's size";
    EXPECT_EQ(superscripts[0].format.fontSize, mapped.defaultRun.format.fontSize);
}

// Fonts of close heights are matched together; a chain of them, each close to the next, is not one group: a small
// running head set beside a table's type and the body's is matched with the type that looks like its own.
TEST_F(FontMapStoreTest, AFontIsMatchedOnlyWithFontsThatLookLikeIt)
{
    constexpr LONG SMALL_EM = 190;  // capitals 136 high
    constexpr LONG MIDDLE_EM = 215; // 154: alike to both neighbours
    StoredPage stored;
    const uint32_t small = stored.AddFont(RecognisedFont(L_PFS_SERIF, false, SMALL_EM));
    const uint32_t middle = stored.AddFont(RecognisedFont(L_PFS_SERIF, false, MIDDLE_EM));
    const uint32_t body = stored.AddFont(RecognisedFont(L_PFS_SERIF, false));
    const std::string face = "Times New Roman";
    const std::string head = "Kestrelton Society Annual Survey";
    const std::string table = "Site Work Estimate Canal Protect the gate";
    Sketch sketch;
    sketch.Text(head, {face, small, false, false, SMALL_EM})
        .NewLine()
        .Text(table, {face, middle, false, false, MIDDLE_EM})
        .NewLine()
        .Text(PROSE, {face, body});
    const Mapped mapped = MapThroughStore(stored, stored.Finish(sketch.Letters()));
    EXPECT_EQ(mapped.saveFailures, 0);
    EXPECT_EQ(mapped.reopenFailures, 0);
    // Spacing runs lie over the runs of the sizes; only the latter are read here.
    const auto sizeAt = [&mapped](int32_t letter)
    {
        for (const SeenRun& run : mapped.runs)
            if (run.range.low <= letter && letter < run.range.high && (run.format.set & L_CF_FONTSIZE))
                return run.format.fontSize;
        return mapped.defaultRun.format.fontSize;
    };
    const auto bodyStart = static_cast<int32_t>(head.size() + table.size());
    EXPECT_EQ(sizeAt(bodyStart), CORRECTED_TWELVE_POINTS) << "the body is matched on its own";
    EXPECT_LE(sizeAt(0), CORRECTED_TWELVE_POINTS - 100) << "the head is not matched with the body";
    EXPECT_EQ(sizeAt(0), sizeAt(static_cast<int32_t>(head.size()))) << "the head goes with the table's type";
}

TEST_F(FontMapStoreTest, BulletsAnywhereGetSoundRuns)
{
    constexpr uint16_t bullet = BULLET_CODE;
    using Letters = std::vector<_ZS_LETTER>;
    struct Case
    {
        const char* name;
        Letters (*letters)(uint32_t font);
    };
    const std::vector<Case> cases = {
        {"first",
         [](uint32_t f) {
             return Sketch().Letter(bullet, f).Text(" Items here", {"Arial", f}).Letters();
         }},
        {"last",
         [](uint32_t f) {
             return Sketch().Text("Items here ", {"Arial", f}).Letter(bullet, f).Letters();
         }},
        {"doubled",
         [](uint32_t f)
         {
             return Sketch()
                 .Text("Items ", {"Arial", f})
                 .Letter(bullet, f)
                 .Letter(bullet, f)
                 .Text(" follow", {"Arial", f})
                 .Letters();
         }},
        {"alone", [](uint32_t f) { return Sketch().Letter(bullet, f).Letter(bullet, f).Letters(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoredPage stored;
        const uint32_t font = stored.AddFont(RecognisedFont(L_PFS_SANSSERIF, false));
        const Letters letters = c.letters(font);
        const Mapped mapped = MapThroughStore(stored, stored.Finish(letters));
        ExpectSound(mapped);
        int32_t bulletsInRuns = 0;
        for (const SeenRun& run : mapped.runs)
            for (int32_t i = run.range.low; i < run.range.high; ++i)
                bulletsInRuns += letters[static_cast<size_t>(i)].code == bullet ? 1 : 0;
        const auto bullets = std::count_if(letters.begin(), letters.end(),
                                           [](const _ZS_LETTER& letter) { return letter.code == bullet; });
        EXPECT_EQ(bulletsInRuns, bullets) << "every bullet has a run";
    }
}

TEST_F(FontMapStoreTest, PagesThatCannotBeMatchedGetOnlyTheDefaultRun)
{
    {
        SCOPED_TRACE("no physical fonts");
        StoredPage stored;
        const Mapped mapped = MapThroughStore(stored, stored.Finish(Sketch().Text(PROSE, {"Arial", 0}).Letters()));
        ExpectDefaultOnly(mapped);
    }
    {
        SCOPED_TRACE("no installed face");
        StoredPage stored;
        const uint32_t font = stored.AddFont(RecognisedFont(L_PFS_SANSSERIF, false));
        const _ZS_OBJID header = stored.Finish(Sketch().Text(PROSE, {"Arial", font}).Letters());
        gdi::ListOnlyFaces({});
        ClearAllFontMapFontNames();
        const Mapped mapped = MapThroughStore(stored, header);
        ExpectDefaultOnly(mapped);
    }
}

} // namespace
} // namespace fontmap::test
