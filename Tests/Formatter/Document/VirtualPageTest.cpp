// The virtual page that holds a storage's document headers and footers: completed where a part is missing, and a
// store failure on the way told apart by where it happened.
#include "../DFormat/DocFormatter/DocFormatterFixture.h"

#include "Formatter/DocumentFunctions.h"
#include "Zelto/ZeltoTesting.h"

namespace
{
struct VirtualParts
{
    _ZS_OBJID page{};
    _ZS_OBJID physical{};
    _ZS_OBJID logical{};
};

VirtualParts PartsOf(_ZS_OBJID storage)
{
    VirtualParts parts;
    const char* stream = nullptr;
    EXPECT_EQ(L_SGetVirtualPage(storage, &parts.page, &stream), ZE_OK);
    if (IsNullId(parts.page))
        return parts;
    EXPECT_EQ(L_PGOpenPage(parts.page), ZE_OK);
    EXPECT_EQ(L_PGGetPhysicalPage(parts.page, &parts.physical), ZE_OK);
    EXPECT_EQ(L_PGGetLogicalPage(parts.page, &parts.logical), ZE_OK);
    EXPECT_EQ(L_PGClosePage(parts.page), ZE_OK);
    return parts;
}
} // namespace

class VirtualPageTest : public DocFormatterFixture
{
};

TEST_F(VirtualPageTest, AVirtualPageWithoutItsLogicalPageGetsOnlyThat)
{
    const _ZS_OBJID page = L_SAddNewVirtualPage(m_storage, "*virtual");
    ASSERT_FALSE(IsNullId(page));
    const _ZS_OBJID physical = L_PGAddEmptyPhysicalPage(page);
    ASSERT_FALSE(IsNullId(physical));
    L_PPGCloseLPhysicalPage(physical);
    L_PGClosePage(page);

    EXPECT_EQ(DocFormatter(m_storage, 0, nullptr), DF_SUCCESS);
    const VirtualParts parts = PartsOf(m_storage);
    EXPECT_EQ(parts.page, page);
    EXPECT_EQ(parts.physical, physical);
    EXPECT_FALSE(IsNullId(parts.logical));
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

// Reading the page's id fails as a store error; completing the page fails as an internal one, warned about by the
// check and by the document function, and the failed create is made once.
TEST_F(VirtualPageTest, AFailureWhileCompletingThePageIsInternalWhileReadingItsIdIsAStoreError)
{
    // Every failed call is posted with its text, and every failure is warned about.
    m_expected = {"L_", "Error !"};
    size_t idFailures = 0;
    size_t completionFailures = 0;
    for (uint64_t failAt = 1;; ++failAt)
    {
        const _ZS_OBJID storage = L_NewZeltoStorage("virtual page check");
        const size_t errorsBefore = m_log.m_errors.size();
        ZeltoFailCall(failAt);
        const DFORMAT_ERROR result = DocFormatter(storage, 0, nullptr);
        ZeltoStopCounting();
        const bool failed = ZeltoChosenCallFailed();
        L_CloseZeltoStorage(storage);
        if (!failed)
            break;
        ASSERT_GT(m_log.m_errors.size(), errorsBefore);
        const std::string& posted = m_log.m_errors[errorsBefore].text;
        SCOPED_TRACE(posted);
        const auto warnings = [&](const std::string& text)
        {
            size_t count = 0;
            for (size_t i = errorsBefore; i < m_log.m_errors.size(); ++i)
                count += m_log.m_errors[i].text.find(text) != std::string::npos;
            return count;
        };
        if (posted.find("L_SGetVirtualPage") != std::string::npos)
        {
            ++idFailures;
            EXPECT_EQ(result, DF_STORE_FAILED);
        }
        else if (posted.find("CheckVirtualPage calling") != std::string::npos)
        {
            ++completionFailures;
            EXPECT_EQ(result, DF_INTERNAL_FAILED);
            EXPECT_EQ(warnings("CheckVirtualPage : Zelto Error !"), 1u);
            EXPECT_EQ(warnings("DocFormatter Internal Error !!!"), 2u);
            EXPECT_EQ(warnings("L_SAddNewVirtualPage"), posted.find("L_SAddNewVirtualPage") != std::string::npos);
        }
    }
    // The check reads the id, and so does the run for its formatter.
    EXPECT_EQ(idFailures, 2u);
    // Create the page, then get, create and close each of its two parts, then close the page.
    EXPECT_EQ(completionFailures, 8u);
}
