#include "GdiTestSupport.h"

#include <algorithm>
#include <tuple>
#include <utility>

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
// exactly fixed or variable. The metric-compatible families appear under their own names and as the stand-ins.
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
    for (const char* name : {"Arial", "Times New Roman", "Courier New", "Calibri", "Cambria", "Liberation Sans",
                             "Liberation Serif", "Liberation Mono", "Carlito", "Caladea"})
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

namespace
{
struct Twin
{
    const char* listedAs;
    const char* installed;
    BYTE pitchAndFamily;
};
constexpr Twin TWINS[] = {
    {"Arial", "Liberation Sans", FF_SWISS | VARIABLE_PITCH},
    {"Times New Roman", "Liberation Serif", FF_ROMAN | VARIABLE_PITCH},
    {"Courier New", "Liberation Mono", FF_MODERN | FIXED_PITCH},
    {"Calibri", "Carlito", FF_SWISS | VARIABLE_PITCH},
    {"Cambria", "Caladea", FF_ROMAN | VARIABLE_PITCH},
};

std::vector<std::pair<BYTE, BYTE>> SetsAndClasses(HDC dc, const char* face)
{
    std::vector<std::pair<BYTE, BYTE>> listed;
    for (const Listed& entry : Enumerate(dc, DEFAULT_CHARSET, face))
        listed.emplace_back(entry.charset, entry.pitchAndFamily);
    return listed;
}

auto MetricsTuple(const TEXTMETRICA& m)
{
    return std::tuple(m.tmHeight, m.tmAscent, m.tmDescent, m.tmInternalLeading, m.tmExternalLeading, m.tmAveCharWidth,
                      m.tmMaxCharWidth, m.tmWeight, m.tmItalic, m.tmPitchAndFamily, m.tmCharSet);
}
} // namespace

// A stand-in is its twin under the name of the face it replaces: the same class, the same character sets, and in
// every style the same metrics and glyph widths, from the family's own bold and italic faces.
TEST(EnumerationOfAll, StandInsAreTheirTwinsInEveryStyle)
{
    gdi::ListAllFaces();
    Display display;
    for (const Twin& twin : TWINS)
    {
        SCOPED_TRACE(twin.listedAs);
        const auto listed = SetsAndClasses(display.dc(), twin.listedAs);
        ASSERT_FALSE(listed.empty());
        EXPECT_EQ(listed, SetsAndClasses(display.dc(), twin.installed));
        for (const auto& [charset, pitchAndFamily] : listed)
            EXPECT_EQ(pitchAndFamily, twin.pitchAndFamily);
        EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [](const auto& e) { return e.first == ANSI_CHARSET; }));

        const auto regular = display.Widths(Font(twin.listedAs, -TWELVE_POINTS));
        ASSERT_TRUE(regular);
        for (const auto& [weight, italic] : {std::pair{FW_NORMAL, false}, std::pair{FW_BOLD, false},
                                             std::pair{FW_NORMAL, true}, std::pair{FW_BOLD, true}})
        {
            SCOPED_TRACE(std::to_string(weight) + (italic ? " italic" : ""));
            const auto metrics = display.Metrics(Font(twin.listedAs, -TWELVE_POINTS, weight, italic));
            const auto own = display.Metrics(Font(twin.installed, -TWELVE_POINTS, weight, italic));
            ASSERT_TRUE(metrics && own);
            EXPECT_EQ(MetricsTuple(*metrics), MetricsTuple(*own));
            EXPECT_EQ(metrics->tmWeight, weight);
            EXPECT_EQ(metrics->tmItalic, italic ? 1 : 0);
            const auto widths = display.Widths(Font(twin.listedAs, -TWELVE_POINTS, weight, italic));
            const auto ownWidths = display.Widths(Font(twin.installed, -TWELVE_POINTS, weight, italic));
            ASSERT_TRUE(widths && ownWidths);
            EXPECT_EQ(std::memcmp(widths->data(), ownWidths->data(), sizeof(ABC) * 256), 0);
            const bool sameAsRegular = std::memcmp(widths->data(), regular->data(), sizeof(ABC) * 256) == 0;
            EXPECT_EQ(sameAsRegular, weight == FW_NORMAL && !italic);
        }
    }
}
