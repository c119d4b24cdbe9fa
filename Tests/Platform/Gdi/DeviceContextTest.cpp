#include "GdiTestSupport.h"

#include <thread>

// Only the display can be opened; it starts in MM_TEXT with 96 pixels an inch.
TEST(DeviceContext, DisplayOnly)
{
    const HDC byDriver = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    const HDC byDevice = CreateDCA(nullptr, "DISPLAY", nullptr, nullptr);
    ASSERT_NE(byDriver, nullptr);
    ASSERT_NE(byDevice, nullptr);
    EXPECT_NE(byDriver, byDevice);
    EXPECT_EQ(GetDeviceCaps(byDriver, LOGPIXELSX), 96);
    EXPECT_EQ(SetMapMode(byDriver, MM_TWIPS), MM_TEXT);
    EXPECT_EQ(SetMapMode(byDriver, MM_TWIPS), MM_TWIPS);
    EXPECT_EQ(SetMapMode(byDriver, 7), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(DeleteDC(byDriver));
    EXPECT_TRUE(DeleteDC(byDevice));

    for (const char* device : {"PRINTER", "display", ""})
    {
        EXPECT_EQ(CreateDCA(device, nullptr, nullptr, nullptr), nullptr) << device;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    EXPECT_EQ(CreateDCA(nullptr, nullptr, nullptr, nullptr), nullptr);
}

// The font of creation comes back from selection; a font still selected is not deleted; a deleted context or
// font is refused by every call instead of being followed.
TEST(DeviceContext, SelectionAndStaleHandles)
{
    gdi::ListAllFaces();
    const HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    const HGDIOBJ stock = GetCurrentObject(dc, OBJ_FONT);
    ASSERT_NE(stock, nullptr);
    const LOGFONTA record = Font("Arial", -TWELVE_POINTS);
    const HFONT font = CreateFontIndirectA(&record);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(SelectObject(dc, font), stock);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_EQ(SelectObject(dc, stock), font);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SelectObject(dc, font), nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), stock);
    EXPECT_TRUE(DeleteObject(stock)); // the stock font stays
    EXPECT_EQ(SelectObject(dc, stock), stock);

    // The stock font names no face, so there is nothing to measure until a font is selected.
    TEXTMETRICA metrics{};
    EXPECT_FALSE(GetTextMetricsA(dc, &metrics));
    EXPECT_EQ(GetLastError(), ERROR_NOT_FOUND);

    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(SetMapMode(dc, MM_TWIPS), 0);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 0);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), nullptr);
    EXPECT_FALSE(GetTextMetricsA(dc, &metrics));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(stock), stock), nullptr); // a font is no context
}

// Records that would overflow or overrun are refused or cut: a face name that fills its field is read to the
// field's end only.
TEST(DeviceContext, RecordsAreReadSafely)
{
    LOGFONTA huge = Font("Arial", -2'000'000'000);
    EXPECT_EQ(CreateFontIndirectA(&huge), nullptr);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    LOGFONTA unterminated = Font("Arial", -TWELVE_POINTS);
    std::memset(unterminated.lfFaceName, 'A', LF_FACESIZE);
    Display display;
    EXPECT_FALSE(display.Metrics(unterminated));
    EXPECT_EQ(Enumerate(display.dc(), ANSI_CHARSET, std::string(LF_FACESIZE, 'A')).size(), 0u);
}

// Command threads map fonts while the page thread does: each thread's context measures what one alone would.
TEST(DeviceContext, ThreadsMeasureAlike)
{
    gdi::ListOnlyFaces({"Arial", "Times New Roman", "Courier New"});
    const auto measure = []
    {
        Display display;
        long sum = 0;
        for (const char* face : {"Arial", "Times New Roman", "Courier New"})
            for (LONG em = 100; em < 3000; em += 211)
            {
                const auto widths = display.Widths(Font(face, -em, em % 2 ? FW_BOLD : FW_NORMAL));
                const auto metrics = display.Metrics(Font(face, -em));
                if (!widths || !metrics)
                    return -1L;
                sum += metrics->tmAscent;
                for (const ABC& abc : *widths)
                    sum += Advance(abc);
            }
        return sum;
    };
    const long alone = measure();
    ASSERT_GT(alone, 0);
    std::vector<long> sums(4);
    std::vector<std::thread> threads;
    for (long& sum : sums)
        threads.emplace_back([&sum, &measure] { sum = measure(); });
    for (std::thread& thread : threads)
        thread.join();
    for (const long sum : sums)
        EXPECT_EQ(sum, alone);
    gdi::ListAllFaces();
}
