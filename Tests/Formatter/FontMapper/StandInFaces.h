// A font-mapper test that sees only the stand-in faces and no font names added by a caller, so that it does not
// depend on what else the machine has or on what an earlier test added.
#pragma once

#include "Formatter/FontMapper/FontNames.h"

#include "Gdi/Gdi.h"

#include <gtest/gtest.h>

class StandInFacesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gdi::ListOnlyFaces({"Arial", "Times New Roman", "Courier New"});
        ClearAllFontMapFontNames();
    }
    void TearDown() override
    {
        gdi::ListAllFaces();
        ClearAllFontMapFontNames();
    }
};
