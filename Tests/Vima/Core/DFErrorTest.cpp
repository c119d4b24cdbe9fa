/*
 * Checks what the DF error calls post to the captured log, what they throw and which code they
 * leave behind for DFGetLastError. That last code outlives a test, so a check of it means
 * something only after a clear or a call that sets it.
 */
#include "Tests/Support/LogCapture.h"

#include "Vima/Core/DFError.h"

#include <gtest/gtest.h>

namespace
{
// Code 33 comes out as a plain int and is logged as 33; 34 comes out as a CDFError and is logged
// as 7.
struct RaiseCase
{
    int code;
    bool thrownAsInt;
    int storeCode;
};

TEST(DFError, RaiseThrowsStoreCodesAsIntAndOwnCodesAsError)
{
    for (const RaiseCase& c :
         {RaiseCase{33, true, 33}, RaiseCase{-1, true, -1}, RaiseCase{34, false, 7}, RaiseCase{39, false, 7}})
    {
        SCOPED_TRACE(c.code);
        LogCapture log;
        try
        {
            DFRaiseError(c.code, "table broke", "Formatter/DFormat/X.cpp", 12);
            // A raise that returned would reach neither handler; FAIL ends the test here.
            FAIL() << "returned";
        }
        catch (int thrown)
        {
            EXPECT_TRUE(c.thrownAsInt);
            EXPECT_EQ(thrown, c.code);
        }
        catch (const CDFError& error)
        {
            EXPECT_FALSE(c.thrownAsInt);
            EXPECT_EQ(error.m_code, c.code);
            EXPECT_EQ(error.m_message, "table broke");
            EXPECT_EQ(error.m_sourceFile, "Formatter/DFormat/X.cpp");
            EXPECT_EQ(error.m_line, 12);
        }
        ASSERT_EQ(log.m_errors.size(), 1u);
        EXPECT_EQ(log.m_errors[0].module, "DF");
        EXPECT_EQ(log.m_errors[0].text, "ERROR : table broke");
        EXPECT_EQ(log.m_errors[0].error, c.storeCode);
        EXPECT_EQ(log.m_errors[0].indent, 2);
        // The raised code is remembered as it was, 34 and not the 7 in the log.
        EXPECT_EQ(DFGetLastError(), c.code);
    }
}

TEST(DFError, WarningPostsAndReturnsAndRecordsTheCode)
{
    LogCapture log;
    DFClearLastError();
    DF_WARNING(DF_STEP_FAILED, "Internal Error - Ignored");
    ASSERT_EQ(log.m_errors.size(), 1u);
    EXPECT_EQ(log.m_errors[0].text, "WARNING: Internal Error - Ignored");
    EXPECT_EQ(log.m_errors[0].error, ZE_STORE_ERROR);
    // Renaming or moving this file changes the expected path.
    EXPECT_EQ(log.m_errors[0].sourceFile, "Tests/Vima/Core/DFErrorTest.cpp");
    EXPECT_EQ(DFGetLastError(), DF_STEP_FAILED);
}

TEST(DFError, NullMessagePostsThePrefixAlone)
{
    LogCapture log;
    EXPECT_THROW(DFRaiseError(5, nullptr, "f.cpp", 1), int);
    ASSERT_EQ(log.m_errors.size(), 1u);
    EXPECT_EQ(log.m_errors[0].text, "ERROR : ");
}

TEST(DFError, LogOpensAnEntryAndWritesTheText)
{
    LogCapture log;
    DF_LOG("CDocFormatter::Format Start");
    EXPECT_EQ(log.m_modules, std::vector<std::string>{"DF"});
    EXPECT_EQ(log.m_texts, std::vector<std::string>{"CDocFormatter::Format Start"});
}
} // namespace
