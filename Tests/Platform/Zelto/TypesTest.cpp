/*
 * Only an id with every part zero counts as null; one nonzero part is enough.
 */
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

TEST(ZeltoTypes, NullIdIsAllZero)
{
    EXPECT_TRUE(IsNullId(L_NULL_ID));
    EXPECT_FALSE(IsNullId(_ZS_OBJID{0, 0, 1}));
}
