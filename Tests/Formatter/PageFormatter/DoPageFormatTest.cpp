// Whole pages through the store: formatted, saved under a new page header, read back.
#include "Formatter/Formatter.h"
#include "Tests/Support/PageSketch.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace
{
// Collects the store's error entries while it lives.
class ErrorLog
{
public:
    ErrorLog()
    {
        ZeltoSetLogReceiver(
            [this](const ZeltoLogRecord& record)
            {
                if (record.event == ZeltoLogEvent::Error)
                    m_errors.emplace_back(record.text);
            });
    }
    ~ErrorLog() { ZeltoSetLogReceiver({}); }
    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    std::vector<std::string> m_errors;
};

// A page in memory, closed at the end of the test.
class MemoryPage
{
public:
    explicit MemoryPage(_ZS_OBJID id) : m_id(id) {}
    MemoryPage() : m_id(L_NewZeltoPage("*target", L_ZP_CREATE)) {}
    ~MemoryPage() { L_CloseZeltoPage(m_id); }
    _ZS_OBJID Id() const { return m_id; }

private:
    _ZS_OBJID m_id;
};

int CountAreas(_ZS_OBJID page)
{
    VimaObjectRegistry registry;
    const VimaPageHeaderPtr header = VimaPageHeader::OpenPage(page, &registry, nullptr);
    int areas = 0;
    if (header && header->m_logicalPage)
    {
        // Reading order places the areas in sections and columns.
        std::list<VimaPtr> found;
        header->m_logicalPage->CollectOfType(VN_LAREA, found);
        areas = static_cast<int>(found.size());
    }
    header->SetRegistry(nullptr);
    header->ReleaseTree();
    return areas;
}

constexpr const char* TWO_COLUMNS = R"(
    First paragraph runs on      The second column
    to its second line.          starts here.)";
} // namespace

TEST(DoPageFormat, SavesTheAreasOfASmallPageWithoutErrorAndLeavesNothingOpen)
{
    const ErrorLog log;
    {
        const MemoryPage source(PageFromSketch(TWO_COLUMNS));
        const MemoryPage target;
        EXPECT_EQ(DoPageFormat(source.Id(), target.Id(), nullptr), PFORMAT_OK);
        EXPECT_EQ(CountAreas(target.Id()), 2);
        // Formatting the same source again starts from an empty logical page: still two areas.
        const MemoryPage again;
        EXPECT_EQ(DoPageFormat(target.Id(), again.Id(), nullptr), PFORMAT_OK);
        EXPECT_EQ(CountAreas(again.Id()), 2);
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(ZeltoOpenObjectCount(), 0);
}

TEST(DoPageFormat, ReportsARefusedSaveAndAMissingPage)
{
    const ErrorLog log;
    {
        const MemoryPage source(PageFromSketch(TWO_COLUMNS));
        const _ZS_OBJID noPage{};
        EXPECT_EQ(DoPageFormat(source.Id(), noPage, nullptr), PFORMAT_NOT_DONE);
        const MemoryPage target;
        EXPECT_EQ(DoPageFormat(noPage, target.Id(), nullptr), PFORMAT_NOT_DONE);
    }
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(ZeltoOpenObjectCount(), 0);
}

TEST(DoPageFormat, ReportsAPageFileThatCannotBeWrittenAfterFormatting)
{
    const MemoryPage source(PageFromSketch(TWO_COLUMNS));
    // The store keeps a page it could not write in memory; formatting and saving into it took place.
    EXPECT_EQ(DoPageFormat(source.Id(), "/nonexistent-folder/page.json", nullptr), PFORMAT_NOT_DONE);
}
