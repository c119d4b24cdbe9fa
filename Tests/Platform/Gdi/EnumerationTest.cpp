#include "GdiTestSupport.h"

#include <algorithm>

using Enumeration = StandInFaces;

// With the list fixed to the stand-ins, every measured set lists the three, by name, as TrueType faces of their
// class: sans 0x22, serif 0x12, mono 0x31.
TEST_F(Enumeration, StandInsForEveryMeasuredSet)
{
    Display display;
    for (const BYTE charset :
         {ANSI_CHARSET, EASTEUROPE_CHARSET, GREEK_CHARSET, TURKISH_CHARSET, BALTIC_CHARSET, RUSSIAN_CHARSET})
    {
        SCOPED_TRACE(static_cast<int>(charset));
        const std::vector<Listed> listed = Enumerate(display.dc(), charset);
        ASSERT_EQ(listed.size(), 3u);
        const std::pair<const char*, BYTE> expected[] = {
            {"Arial", 0x22}, {"Courier New", 0x31}, {"Times New Roman", 0x12}};
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(listed[i].name, expected[i].first);
            EXPECT_EQ(listed[i].pitchAndFamily, expected[i].second);
            EXPECT_EQ(listed[i].charset, charset);
            EXPECT_EQ(listed[i].fontType, TRUETYPE_FONTTYPE);
            EXPECT_GT(listed[i].height, 0);
        }
    }
}

// Every installed family is listed once per set it covers, under a name that fits the record, with a pitch of
// exactly fixed or variable. The Liberation families appear under their own names and as the stand-ins.
TEST(EnumerationOfAll, EveryFamilyOnceAndTheStandIns)
{
    gdi::ListAllFaces();
    Display display;
    const std::vector<Listed> listed = Enumerate(display.dc(), ANSI_CHARSET);
    std::vector<std::string> names;
    for (const Listed& face : listed)
    {
        SCOPED_TRACE(face.name);
        names.push_back(face.name);
        EXPECT_LT(face.name.size(), static_cast<size_t>(LF_FACESIZE));
        EXPECT_EQ(face.fontType, TRUETYPE_FONTTYPE);
        EXPECT_NE(face.height, 0);
        const int pitch = face.pitchAndFamily & 0x0F;
        EXPECT_TRUE(pitch == FIXED_PITCH || pitch == VARIABLE_PITCH);
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const char* name :
         {"Arial", "Times New Roman", "Courier New", "Liberation Sans", "Liberation Serif", "Liberation Mono"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
}

// Names match exactly: no near name, other case or substitute is ever taken for an absent face.
TEST(EnumerationOfAll, NamesMatchExactly)
{
    gdi::ListAllFaces();
    Display display;
    for (const char* absent : {"Arial Narrow", "arial", "Arial ", "Times", "Helvetica", ""})
    {
        SCOPED_TRACE(absent);
        EXPECT_FALSE(display.Metrics(Font(absent, -TWELVE_POINTS)));
        EXPECT_EQ(GetLastError(), ERROR_NOT_FOUND);
        ABC widths[256];
        EXPECT_FALSE(GetCharABCWidthsA(display.dc(), 0, 255, widths));
        if (*absent != '\0')
        {
            EXPECT_TRUE(Enumerate(display.dc(), ANSI_CHARSET, absent).empty());
        }
    }
    const std::vector<Listed> arial = Enumerate(display.dc(), ANSI_CHARSET, "Arial");
    ASSERT_EQ(arial.size(), 1u);
    EXPECT_EQ(arial[0].name, "Arial");
}

// The restriction hides what it does not name, for listing and for measuring alike; with nothing listed the
// enumeration never calls back.
TEST(EnumerationOfAll, RestrictionHidesFacesAndCanListNothing)
{
    Display display;
    gdi::ListOnlyFaces({"Arial", "Times New Roman", "Courier New"});
    EXPECT_TRUE(display.Metrics(Font("Arial", -TWELVE_POINTS)));
    EXPECT_FALSE(display.Metrics(Font("Liberation Sans", -TWELVE_POINTS)));

    gdi::ListOnlyFaces({});
    int calls = 0;
    LOGFONTA request = Font("", 0, FW_DONTCARE, false, ANSI_CHARSET);
    const int answer = EnumFontFamiliesExA(
        display.dc(), &request,
        [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM data)
        {
            ++*reinterpret_cast<int*>(data);
            return 1;
        },
        reinterpret_cast<LPARAM>(&calls), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(answer, 1);
    EXPECT_FALSE(display.Metrics(Font("Arial", -TWELVE_POINTS)));

    gdi::ListAllFaces();
    EXPECT_TRUE(display.Metrics(Font("Liberation Sans", -TWELVE_POINTS)));
}

// The callback may measure the face it is given on the same context, as the font mapper does; answering 0
// ends the listing there. Sets that are not measured list nothing; DEFAULT_CHARSET lists every measured set.
TEST_F(Enumeration, CallbackMeasuresAndStops)
{
    Display display;
    struct Visit
    {
        HDC dc;
        int calls = 0;
        LONG ascent = 0;
    } visit{display.dc()};
    LOGFONTA request = Font("", 0, FW_DONTCARE, false, ANSI_CHARSET);
    const int answer = EnumFontFamiliesExA(
        display.dc(), &request,
        [](const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data)
        {
            auto* out = reinterpret_cast<Visit*>(data);
            LOGFONTA measured = *font;
            measured.lfHeight = -TWELVE_POINTS;
            const HFONT created = CreateFontIndirectA(&measured);
            const HGDIOBJ before = SelectObject(out->dc, created);
            TEXTMETRICA metrics{};
            GetTextMetricsA(out->dc, &metrics);
            SelectObject(out->dc, before);
            DeleteObject(created);
            out->ascent = metrics.tmAscent;
            return ++out->calls < 2 ? 1 : 0;
        },
        reinterpret_cast<LPARAM>(&visit), 0);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(visit.calls, 2);
    EXPECT_GT(visit.ascent, 0);

    EXPECT_TRUE(Enumerate(display.dc(), 128).empty()); // a double-byte set
    EXPECT_EQ(Enumerate(display.dc(), DEFAULT_CHARSET).size(), 3u * 6u);
}
