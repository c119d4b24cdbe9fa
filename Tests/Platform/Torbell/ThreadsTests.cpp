/*
 * Reads settings, a tunable and page images on six threads at once and counts the wrong answers.
 * The file, the page and the tunable are set up before the threads start. Each round then makes
 * its own location, image handle and pixel buffer, so apart from the counter the threads share
 * only what they read. The count is checked once all have joined.
 */
#include "Torbell/TorbellImage.h"
#include "Torbell/TorbellSettingNames.h"
#include "Torbell/TorbellSettings.h"
#include "Torbell/TorbellTunables.h"

#include "TempFolder.h"

#include <allheaders.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

using namespace torbell;

// Commands run on worker threads: settings, tunables and page images are read from several at once.
TEST(Threads, SettingsTunablesAndImagesServeManyThreads)
{
    TempFolder folder;
    folder.Write(SETTINGS_FILE, "[PageFormatter]\nScreenHeight = 900\n[Tunables]\nShared = 7\n");
    ConfigFolderScope scope(folder.Path());
    ReloadTunables();
    const std::string page = (folder.Path() / "page.png").string();
    PIX* pix = pixCreate(64, 32, 8);
    ASSERT_EQ(pixWrite(page.c_str(), pix, IFF_PNG), 0);
    pixDestroy(&pix);
    const INT_THRESHOLD shared("Shared", 0, nullptr, nullptr);

    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 20; ++i)
                {
                    const SettingsLocation location(SETTINGS_FILE);
                    if (GetDefaultValue(PAGE_FORMATTER_SECTION, SCREEN_HEIGHT.key, SCREEN_HEIGHT.defaultValue,
                                        location.Id()) != 900 ||
                        static_cast<int>(shared) != 7)
                        ++wrong;
                    HIMG image = 0;
                    IMG_AREA area{};
                    unsigned char* pixels = nullptr;
                    // Runs left to right and stops at the first failure; the pixels are freed
                    // before the image they came from is closed.
                    if (OpenPageImage(page, 0, 0, &image) != TORBELL_OK ||
                        RecGetImgArea(image, 0, 0, &area, &pixels) != TORBELL_OK || area.width != 64 ||
                        RecFreeImgArea(pixels) != TORBELL_OK || ClosePageImage(image) != TORBELL_OK)
                        ++wrong;
                }
            });
    // The threads hold references to locals of this test, so they must end before those go out of
    // scope.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
