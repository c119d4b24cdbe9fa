// A chosen store call failed on purpose: counted once with the calls it makes inside itself, failed as a missing
// object fails, and changing nothing.
#include "Zelto/Zelto.h"
#include "Zelto/ZeltoTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The calls of one short sequence against a storage, each one store call; returns how many succeeded.
int RunSequence(_ZS_OBJID document, _ZS_OBJID& font)
{
    int succeeded = 0;
    font = L_DDAddDFont(document);
    succeeded += IsNullId(font) ? 0 : 1;
    succeeded += L_DFSetFontName(font, u"Serif") == ZE_OK ? 1 : 0;
    const char16_t* name = nullptr;
    succeeded += L_DFGetFontName(font, &name) == ZE_OK ? 1 : 0;
    int32_t family = 0;
    succeeded += L_DFGetFamily(font, &family) == ZE_OK ? 1 : 0;
    succeeded += L_DFCloseDFont(font) == ZE_OK ? 1 : 0;
    return succeeded;
}
} // namespace

TEST(FailedCall, EachCallOfASequenceFailsAloneAsAMissingObjectDoes)
{
    constexpr int SEQUENCE_CALLS = 5;
    for (uint64_t failAt = 0; failAt <= SEQUENCE_CALLS + 1; ++failAt)
    {
        SCOPED_TRACE("failing call " + std::to_string(failAt));
        const _ZS_OBJID storage = L_NewZeltoStorage("failed call");
        const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
        ASSERT_FALSE(IsNullId(document));

        _ZS_OBJID font{};
        ZeltoFailCall(failAt);
        const int succeeded = RunSequence(document, font);
        EXPECT_EQ(ZeltoStopCounting(), uint64_t{SEQUENCE_CALLS});
        const bool chosen = failAt >= 1 && failAt <= SEQUENCE_CALLS;
        EXPECT_EQ(ZeltoChosenCallFailed(), chosen);
        // A failed add leaves the null id, and every later call on it fails in its own right.
        EXPECT_EQ(succeeded, !chosen ? SEQUENCE_CALLS : failAt == 1 ? 0 : SEQUENCE_CALLS - 1);
        if (failAt == 2)
        {
            const char16_t* name = nullptr;
            ASSERT_EQ(L_DFGetFontName(font, &name), ZE_OK);
            EXPECT_EQ(std::u16string(name), u"") << "the failed set changed the name";
        }
        EXPECT_EQ(L_CloseZeltoStorage(storage), ZE_OK);
    }
}

TEST(FailedCall, AFailedCallReturnsTheStoresOwnFailure)
{
    const _ZS_OBJID storage = L_NewZeltoStorage("failed call");
    const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
    ZeltoFailCall(1);
    EXPECT_EQ(L_DDAddDFont(document), L_NULL_ID);
    ZeltoFailCall(1);
    EXPECT_EQ(L_DDOpenDLogicalDocument(document), ZE_STORE_ERROR);
    ZeltoFailCall(1);
    EXPECT_EQ(L_NewZeltoStorage("none"), L_NULL_ID);
    ZeltoFailCall(1);
    EXPECT_EQ(L_NewZeltoPage("*none", L_ZP_CREATE), L_NULL_ID);
    // The type of an id is a lookup that has no failure of its own: never counted, never failed.
    ZeltoFailCall(1);
    EXPECT_EQ(L_GetObjType(document), L_OT_LOGDOC);
    EXPECT_EQ(ZeltoStopCounting(), 0u);
    EXPECT_EQ(L_CloseZeltoStorage(storage), ZE_OK);
}
