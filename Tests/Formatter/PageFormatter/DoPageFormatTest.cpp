// Whole pages through the store: formatted, saved under a new page header, read back.
#include "Formatter/Formatter.h"
#include "Tests/Formatter/PageFormatter/KeptLetters.h"
#include "Tests/Support/PageSketch.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <random>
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

namespace
{
// A page of one to three columns of paragraphs, made from the seeded sequence: words of varying length, ragged
// and indented lines, blank lines between paragraphs, bullet items and a heading now and then.
std::string RandomSketch(std::mt19937& random)
{
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int columns = pick(1, 3);
    const int width = 60 / columns - 4;
    std::vector<std::vector<std::string>> cols(static_cast<size_t>(columns));
    for (auto& lines : cols)
    {
        const int rows = pick(3, 14);
        while (static_cast<int>(lines.size()) < rows)
        {
            if (pick(0, 4) == 0)
            {
                lines.emplace_back(""); // a blank line between paragraphs
                continue;
            }
            std::string line = pick(0, 5) == 0 ? "- " : std::string(static_cast<size_t>(pick(0, 1) * 2), ' ');
            const int length = pick(width / 2, width);
            while (static_cast<int>(line.size()) < length)
            {
                std::string word(static_cast<size_t>(pick(1, 8)), 'a');
                for (char& c : word)
                    c = static_cast<char>(pick(0, 9) == 0 ? pick('0', '9') : pick('a', 'z'));
                if (pick(0, 6) == 0)
                    word[0] = static_cast<char>(word[0] - 'a' + 'A');
                line += word + (pick(0, 9) == 0 ? "," : "") + " ";
            }
            line.pop_back();
            lines.push_back(line.substr(0, static_cast<size_t>(width)));
        }
    }
    size_t rows = 0;
    for (const auto& lines : cols)
        rows = std::max(rows, lines.size());
    std::string sketch = "\n";
    for (size_t r = 0; r < rows; ++r)
    {
        std::string row;
        for (const auto& lines : cols)
        {
            std::string cell = r < lines.size() ? lines[r] : "";
            cell.resize(static_cast<size_t>(width + 4), ' ');
            row += cell;
        }
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        sketch += "    " + row + "\n";
    }
    return sketch;
}

} // namespace

TEST(DoPageFormat, SeededPagesFormatWithoutErrorKeepEveryLetterOnceAndLeaveNothingOpen)
{
    constexpr unsigned SEED = 20240611;
    constexpr int PAGES = 16;
    std::mt19937 random(SEED);
    // Pages other tests of this process left open are not this test's.
    const auto openBefore = ZeltoOpenObjectCount();
    for (int n = 0; n < PAGES; ++n)
    {
        const std::string sketch = RandomSketch(random);
        const ErrorLog log;
        {
            const MemoryPage source(PageFromSketch(sketch));
            const MemoryPage target;
            ASSERT_EQ(DoPageFormat(source.Id(), target.Id(), nullptr), PFORMAT_OK) << sketch;
            ExpectEveryLetterOnceInTiledParagraphs(source.Id(), target.Id(), sketch);
        }
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front() << sketch;
        EXPECT_EQ(ZeltoOpenObjectCount(), openBefore) << sketch;
    }
}

namespace
{
void AddFrame(_ZS_OBJID page, _ZS_RECT rect)
{
    const _ZS_OBJID frame = L_PPGAddPFrame(page);
    ASSERT_FALSE(IsNullId(frame));
    ASSERT_EQ(L_PFRSetShape(frame, {rect, 1, &rect}), ZE_OK);
    ASSERT_EQ(L_PFRClosePFrame(frame), ZE_OK);
}

// How often the node stands among the members of the groups under the node below, nested groups included.
size_t GroupMemberships(const VimaPtr& below, const VimaPtr& node)
{
    size_t count = 0;
    if (below->GetType() == VN_LGROUP)
        for (const VimaPtr& member : static_cast<const VimaLGroup&>(*below).m_grouplikes)
            count += member == node;
    for (const VimaPtr& child : below->Children())
        count += GroupMemberships(child, node);
    return count;
}
} // namespace

// A text zone inside a frame that lies inside another: the inner framed object goes under the outer one, and
// the zone's paragraph still reaches the article, once, and is saved once.
TEST(DoPageFormat, AZoneInsideNestedFramesReachesTheArticleOnce)
{
    const ErrorLog log;
    const _ZS_OBJID source = PageFromSketch(R"(
    A boxed note inside two frames, one
    drawn within the other, runs on over
    three lines of its own.)");
    {
        _ZS_OBJID page{};
        ASSERT_EQ(L_PGGetPhysicalPage(source, &page), ZE_OK);
        ASSERT_EQ(L_PPGOpenLPhysicalPage(page), ZE_OK);
        AddFrame(page, {1000, 1000, 7500, 3000});
        AddFrame(page, {1200, 1200, 7000, 2600});
        ASSERT_EQ(L_PPGCloseLPhysicalPage(page), ZE_OK);
    }
    const _ZS_OBJID target = L_NewZeltoPage("*target", L_ZP_CREATE);
    ASSERT_EQ(DoPageFormat(source, target, nullptr), PFORMAT_OK);
    {
        VimaObjectRegistry registry;
        const VimaPageHeaderPtr header = VimaPageHeader::OpenPage(target, &registry, nullptr);
        const VimaPtr& logical = header->m_logicalPage;
        const VimaPtr outer = logical->FindChildByType(VN_LFRAMED);
        ASSERT_TRUE(outer);
        const VimaPtr inner = outer->FindChildByType(VN_LFRAMED);
        ASSERT_TRUE(inner) << "the inner framed object lies under the outer one";
        std::vector<VimaPtr> paras;
        logical->CollectOfTypeToVector(VN_LPARA, paras);
        ASSERT_EQ(paras.size(), 1u);
        EXPECT_EQ(paras[0]->m_Parent->m_Parent, inner) << "the zone's area lies in the inner framed object";
        EXPECT_EQ(GroupMemberships(logical, paras[0]), 1u);
        header->SetRegistry(nullptr);
        header->ReleaseTree();
    }
    EXPECT_TRUE(log.Errors().empty());
    L_CloseZeltoPage(target);
    L_CloseZeltoPage(source);
}
