// Every store call of a run failed in turn: the page formatter, the document formatter and an editing command on a
// small page, each run once to count its store calls and then once for each call, failing that one. Every run
// ends with a failure code or a logged failure, leaves nothing open, and keeps the source page's letters and zones
// as they were. The leak check of the sanitizer build covers what the runs allocate.
#include "Tests/Formatter/RTPageFormatter/RTEditorPage.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/StoredPages.h"
#include "Vima/Geometry/Rects.h"
#include "Vima/Physical/VimaPZone.h"

#include "Formatter/DFormat/DocFormatter/DFPageRecord.h"
#include "Formatter/DocumentFunctions.h"
#include "Formatter/Formatter.h"
#include "Zelto/ZeltoTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// A running head, two text zones side by side, and from the store's own calls a table zone, frames, a rule line,
// a word with alternatives and a picture.
constexpr const char* SMALL_PAGE = R"(
                                  Page 3 Running Head


    First paragraph runs on       The second column
    to its second line.           starts here.)";

void AddPicture(_ZS_OBJID header)
{
    _ZS_OBJID page{};
    ASSERT_EQ(L_PGGetPhysicalPage(header, &page), ZE_OK);
    const _ZS_OBJID zone = L_PPGAddPZone(page);
    ASSERT_FALSE(IsNullId(zone));
    ASSERT_EQ(L_PZSetType(zone, L_ZT_GRAPHIC), ZE_OK);
    _ZS_RECT rect{6000, 8000, 8000, 9500};
    ASSERT_EQ(L_PZSetShape(zone, {rect, 1, &rect}), ZE_OK);
    ASSERT_EQ(L_PZClosePZone(zone), ZE_OK);
}

void AddObjects(_ZS_OBJID header)
{
    AddPhysicalObjects(header);
    AddPicture(header);
}

_ZS_OBJID SmallPage()
{
    const _ZS_OBJID page = PageFromSketch(SMALL_PAGE);
    AddObjects(page);
    return page;
}

// The physical page of a page header as the store holds it: letters, zones and the rest. The logical page is not
// loaded.
bool PhysicalOnly(L_OBJTYPE parentType, L_OBJTYPE childType)
{
    return parentType != L_OT_PAGEHEADER || childType != L_OT_LOGPAGE;
}

std::string PhysicalOutline(_ZS_OBJID header)
{
    const LoadedPage loaded(header, PhysicalOnly);
    return loaded.header->m_physicalPage ? TreeOutline(*loaded.header->m_physicalPage) : "no physical page";
}

// What one run under a failed call gave.
struct Outcome
{
    bool reportedFailure = false; // a failure code, or an error in the store's log
    bool callFailed = false;      // the chosen call was made and failed
    int32_t closeFailed = 0;      // 1 when the failed call was a close, which leaves its object open
};

// Counts the store calls of a run that fails none of them, and records the count under `what`.
uint64_t CountCalls(const char* what, const std::function<bool()>& run)
{
    const LogCapture log;
    ZeltoFailCall(0);
    const bool succeeded = run();
    const uint64_t calls = ZeltoStopCounting();
    ::testing::Test::RecordProperty(std::string("store calls of ") + what, std::to_string(calls));
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(log.m_errors.empty()) << log.m_errors.front().text;
    return calls;
}

// Runs once with call `failAt` failed; `run` answers whether it reported success.
Outcome RunFailing(uint64_t failAt, const std::function<bool()>& run)
{
    const LogCapture log;
    ZeltoFailCall(failAt);
    const bool succeeded = run();
    ZeltoStopCounting();
    const bool closeFailed =
        std::any_of(log.m_errors.begin(), log.m_errors.end(),
                    [](const LoggedError& error) { return error.text.find("Close") != std::string::npos; });
    return {!succeeded || !log.m_errors.empty(), ZeltoChosenCallFailed(), closeFailed ? 1 : 0};
}

// Nothing is left open, but for the object of a failed close.
void ExpectOpenAsBefore(int32_t before, const Outcome& outcome)
{
    const int32_t open = ZeltoOpenObjectCount();
    EXPECT_GE(open, before) << "an object was closed that the run had not opened";
    EXPECT_LE(open, before + outcome.closeFailed) << "the run left an object open";
}

void ExpectFailureSeen(const Outcome& outcome)
{
    EXPECT_TRUE(outcome.callFailed) << "the chosen call was never made";
    EXPECT_TRUE(outcome.reportedFailure) << "a failed store call was reported as success";
}

} // namespace

TEST(FailureSweep, AnObjectWhoseOpenFailedIsNotClosed)
{
    // The page header's open is the first call of a load; the caller's own open of the page must survive it.
    const _ZS_OBJID page = SmallPage();
    ASSERT_EQ(ZeltoOpenCount(page), 1);
    {
        const LogCapture log;
        ZeltoFailCall(1);
        const LoadedPage loaded(page);
        ZeltoStopCounting();
        EXPECT_TRUE(ZeltoChosenCallFailed());
        EXPECT_EQ(loaded.failures, 1);
    }
    EXPECT_EQ(ZeltoOpenCount(page), 1);
    L_CloseZeltoPage(page);
}

TEST(FailureSweep, EveryFailedStoreCallOfThePageFormatterIsReported)
{
    // Every run starts from the same page, so the outline it must keep is taken once.
    uint64_t calls = 0;
    std::string before;
    {
        const _ZS_OBJID source = SmallPage();
        const _ZS_OBJID target = L_NewZeltoPage("*target", L_ZP_CREATE);
        before = PhysicalOutline(source);
        calls = CountCalls("page formatting", [&] { return DoPageFormat(source, target, nullptr) == PFORMAT_OK; });
        L_CloseZeltoPage(target);
        L_CloseZeltoPage(source);
    }
    ASSERT_GT(calls, 0u);
    const int32_t openBefore = ZeltoOpenObjectCount();
    for (uint64_t failAt = 1; failAt <= calls; ++failAt)
    {
        SCOPED_TRACE("failing store call " + std::to_string(failAt) + " of " + std::to_string(calls));
        const _ZS_OBJID source = SmallPage();
        const _ZS_OBJID target = L_NewZeltoPage("*target", L_ZP_CREATE);
        const int32_t openWithPages = ZeltoOpenObjectCount();
        const Outcome outcome = RunFailing(failAt, [&] { return DoPageFormat(source, target, nullptr) == PFORMAT_OK; });
        ExpectFailureSeen(outcome);
        ExpectOpenAsBefore(openWithPages, outcome);
        EXPECT_EQ(PhysicalOutline(source), before);
        L_CloseZeltoPage(target);
        L_CloseZeltoPage(source);
        if (HasFailure())
            break;
    }
    EXPECT_EQ(ZeltoOpenObjectCount(), openBefore);
}

namespace
{
// Two pages formatted once into page files, each a copy of the small page with its own page number in the head,
// so that the document formatter finds a running header; the folder goes when the tests end.
constexpr int DOCUMENT_PAGES = 2;

class FormattedPageFiles
{
public:
    FormattedPageFiles()
    {
        std::filesystem::create_directories(m_folder);
        for (int number = 1; number <= DOCUMENT_PAGES; ++number)
        {
            std::string drawing = SMALL_PAGE;
            drawing.replace(drawing.find("Page 3"), 6, "Page " + std::to_string(number));
            const _ZS_OBJID source = PageFromSketch(drawing);
            AddObjects(source);
            const std::string file = (m_folder / ("page" + std::to_string(number) + ".lff")).string();
            const _ZS_OBJID page = L_NewZeltoPage(file.c_str(), L_ZP_CREATE);
            m_formatted = m_formatted && DoPageFormat(source, page, nullptr) == PFORMAT_OK;
            m_formatted = m_formatted && L_CloseZeltoPage(page) == ZE_OK;
            L_CloseZeltoPage(source);
            m_files.push_back(file);
        }
    }
    ~FormattedPageFiles() { std::filesystem::remove_all(m_folder); }
    FormattedPageFiles(const FormattedPageFiles&) = delete;
    FormattedPageFiles& operator=(const FormattedPageFiles&) = delete;

    static const FormattedPageFiles& Get()
    {
        static const FormattedPageFiles files;
        return files;
    }
    bool Formatted() const { return m_formatted; }
    const std::vector<std::string>& Files() const { return m_files; }

private:
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("failure-sweep-" + std::to_string(getpid()));
    std::vector<std::string> m_files;
    bool m_formatted = true;
};

// A storage of the formatted pages, read from their files.
class StoredDocument
{
public:
    StoredDocument()
    {
        m_storage = L_NewZeltoStorage("failure sweep");
        m_document = L_SAddNewLogicalDocument(m_storage);
        L_DDCloseDLogicalDocument(m_document);
        m_formatted = FormattedPageFiles::Get().Formatted();
        for (const std::string& file : FormattedPageFiles::Get().Files())
        {
            const _ZS_OBJID page = L_DDAddPage(m_document, file.c_str());
            m_formatted = m_formatted && !IsNullId(page);
            L_PGClosePage(page);
            m_pages.push_back(page);
        }
    }
    ~StoredDocument() { L_CloseZeltoStorage(m_storage); }
    StoredDocument(const StoredDocument&) = delete;
    StoredDocument& operator=(const StoredDocument&) = delete;

    bool Formatted() const { return m_formatted; }
    _ZS_OBJID Storage() const { return m_storage; }
    // The document's headers and footers.
    int HeadersAndFooters() const
    {
        int count = 0;
        L_DDOpenDLogicalDocument(m_document);
        L_DDInitDHdrFooterIterator(m_document, nullptr, L_FALSE);
        for (_ZS_OBJID id{}; L_DDNextDHdrFooterId(m_document, &id, nullptr) == ZE_OK && !IsNullId(id);)
            ++count;
        L_DDCloseDLogicalDocument(m_document);
        return count;
    }
    std::string PhysicalPages() const
    {
        std::string out;
        for (const _ZS_OBJID& page : m_pages)
            out += PhysicalOutline(page);
        return out;
    }

private:
    _ZS_OBJID m_storage{};
    _ZS_OBJID m_document{};
    std::vector<_ZS_OBJID> m_pages;
    bool m_formatted = false;
};

constexpr DFOptions STYLES_HEADERS_AND_FOOTERS = DF_OPTION_STYLES | DF_OPTION_HDRFTR;
} // namespace

TEST(FailureSweep, EveryFailedStoreCallOfTheDocumentFormatterIsReported)
{
    uint64_t calls = 0;
    std::string before;
    {
        const StoredDocument document;
        ASSERT_TRUE(document.Formatted());
        before = document.PhysicalPages();
        calls =
            CountCalls("document formatting", [&]
                       { return DocFormatter(document.Storage(), STYLES_HEADERS_AND_FOOTERS, nullptr) == DF_SUCCESS; });
        // The runs below go through the making of a document header too.
        EXPECT_EQ(document.HeadersAndFooters(), 1);
    }
    ASSERT_GT(calls, 0u);
    const int32_t openBefore = ZeltoOpenObjectCount();
    for (uint64_t failAt = 1; failAt <= calls; ++failAt)
    {
        SCOPED_TRACE("failing store call " + std::to_string(failAt) + " of " + std::to_string(calls));
        const StoredDocument document;
        ASSERT_TRUE(document.Formatted());
        const int32_t openWithDocument = ZeltoOpenObjectCount();
        const Outcome outcome =
            RunFailing(failAt, [&]
                       { return DocFormatter(document.Storage(), STYLES_HEADERS_AND_FOOTERS, nullptr) == DF_SUCCESS; });
        ExpectFailureSeen(outcome);
        ExpectOpenAsBefore(openWithDocument, outcome);
        EXPECT_EQ(document.PhysicalPages(), before);
        if (HasFailure())
            break;
    }
    EXPECT_EQ(ZeltoOpenObjectCount(), openBefore);
}

namespace
{
const _ZS_OBJID EDITED_STORAGE{0x71u, 0, 1};

// The running head's multi-column made a header area: the physical page is not touched.
ZFMMessage HeadToHeader(EditorOnPage& page)
{
    const VimaPtr head = page.PageObjects(VN_LMULTICOLUMN).front();
    constexpr int32_t HEADER_AREA = 5;
    return WithIntAttr(WithIdList(Command(MI_ChangeAreaType, page.Page()), {head->m_ownID}), 1, HEADER_AREA);
}

// The left text zone cut down to its first line, from the letters the page holds: the zone changes, the letters
// stay.
ZFMMessage FirstLineOnly(EditorOnPage& page)
{
    VimaTypedPtr<VimaPZone> left;
    for (const VimaPtr& child : page.formatter->PhysPage()->Children())
        if (const VimaTypedPtr<VimaPZone> zone(child); zone && zone->m_zoneType == L_ZT_TEXT)
            if (!left || zone->m_shape.GetBoundingRect().left < left->m_shape.GetBoundingRect().left)
                left = zone;
    const _ZS_RECT box = left->m_shape.GetBoundingRect();
    VimaShape shape;
    shape.AddRect(MakeRect(box.left, box.top, box.right, box.top + sketch::LINE_HEIGHT));
    ZFMMessage message = Command(MI_ChangeZoneShape, left->m_ownID);
    message.AddAttr(0u, std::make_unique<ZFMShapeMsgAttr>(shape.AsStoreShape()));
    return message;
}

// The letters of the page, code and box of each, in order; the fonts a command writes anew are left out.
std::vector<std::string> LetterList(_ZS_OBJID header)
{
    const LoadedPage loaded(header);
    std::vector<std::string> letters;
    for (const _ZS_LETTER& letter : loaded.Page().m_letterArray.Letters())
        letters.push_back(std::to_string(letter.code) + "@" + std::to_string(letter.left) + "," +
                          std::to_string(letter.top) + "," + std::to_string(letter.right) + "," +
                          std::to_string(letter.bottom));
    return letters;
}

// Whether the page still holds the letters it held, in their places: a command that reads a zone again adds
// the zone's letters at the end of the array and leaves the others as they were.
bool KeepsLetters(const std::vector<std::string>& before, _ZS_OBJID header)
{
    const std::vector<std::string> now = LetterList(header);
    return now.size() >= before.size() && std::equal(before.begin(), before.end(), now.begin());
}

bool AllOk(const std::vector<int>& codes)
{
    return !codes.empty() && std::all_of(codes.begin(), codes.end(), [](int code) { return code == RT_OK; });
}

struct EditingCase
{
    const char* what;
    ZFMMessage (*command)(EditorOnPage& page);
    bool changesZones; // the physical page may change, its letters may not; otherwise it stays as it was
};
} // namespace

TEST(FailureSweep, EveryFailedStoreCallOfAnEditingCommandIsReported)
{
    const EditingCase cases[] = {
        {"area kind", HeadToHeader, false},
        // A handler that fails part-way keeps what it changed, undoable; the letters are never lost.
        {"zone shape", FirstLineOnly, true},
    };
    for (const EditingCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        uint64_t calls = 0;
        std::string before;
        std::vector<std::string> letters;
        {
            EditorOnPage page(SMALL_PAGE, EDITED_STORAGE, AddObjects);
            ASSERT_TRUE(page.Ready());
            const ZFMMessage command = c.command(page);
            before = PhysicalOutline(page.Page());
            letters = LetterList(page.Page());
            calls = CountCalls(c.what, [&] { return AllOk(page.Codes(command)); });
        }
        ASSERT_GT(calls, 0u);
        for (uint64_t failAt = 1; failAt <= calls; ++failAt)
        {
            SCOPED_TRACE("failing store call " + std::to_string(failAt) + " of " + std::to_string(calls));
            EditorOnPage page(SMALL_PAGE, EDITED_STORAGE, AddObjects);
            ASSERT_TRUE(page.Ready());
            const ZFMMessage command = c.command(page);
            const int32_t openBefore = ZeltoOpenObjectCount();
            const Outcome outcome = RunFailing(failAt, [&] { return AllOk(page.Codes(command)); });
            ExpectFailureSeen(outcome);
            ExpectOpenAsBefore(openBefore, outcome);
            if (c.changesZones)
                EXPECT_TRUE(KeepsLetters(letters, page.Page())) << "a letter was lost or moved";
            else
                EXPECT_EQ(PhysicalOutline(page.Page()), before);
            if (HasFailure())
                break;
        }
    }
}
