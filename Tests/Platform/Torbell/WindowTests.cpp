/*
 * Checks that debug drawing ends up as SVG files in the chosen folder. create_window opens a page
 * with its own logical extent, clone_window adds a named layer to the same file, and drawing calls
 * use the pen and text settings of the window they are made on. The tests call update or
 * FlushDebugWindows before they look at a file, then compare its text with numbers worked out from
 * the input. A title affects the file name but not the folder.
 */
#include "Torbell/TorbellSettingNames.h"
#include "Torbell/TorbellWindow.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{

using namespace torbell;

// A file that cannot be opened gives an empty text, so a search in it finds nothing.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WindowTest : public ::testing::Test
{
protected:
    // m_folder is built before this body runs and destroyed after the destructor's body, so the
    // window folder is reset before the directory is deleted.
    WindowTest() { SetDebugWindowFolder(m_folder.Path().string()); }
    ~WindowTest() override { SetDebugWindowFolder(""); }
    TempFolder m_folder;
};

// What the page header's debug drawing does: the page, its image, layers by kind, outlines and labels.
TEST_F(WindowTest, APageIsOneFileWithTheImageBeneathOneGroupPerLayer)
{
    // The page measures 12240 by 15840 units, 8.5 by 11 inches at 1440 to the inch. With a window
    // size of 0 it is fitted into the screen box: 1150 x 12240 / 15840 = 888.6, which gives the
    // 888 checked below.
    MANWIN* page = MANWIN::create_window("Before PF", 0, 0, 0, 0, 0.0, 0.0, 12240.0, 15840.0, 0x11);
    ASSERT_NE(page, nullptr);
    const unsigned char pixels[] = {0, 255, 255, 0}; // 2 x 2 grey
    page->image(0.0, 0.0, 2, 2, 2, 8, pixels, false, 1440.0 / 300);
    page->pen_color(MW_MAGENTA);
    page->text_size(144.0f);
    page->text_color(MW_GREEN);
    page->brush_color(MW_LIGHT_YELLOW);
    page->text_font("Times New Roman");
    page->update();

    MANWIN* areas = page->clone_window("LArea");
    MANWIN* paragraphs = page->clone_window("LParagraph");
    ASSERT_NE(areas, nullptr);
    EXPECT_EQ(areas->FileName(), page->FileName());
    areas->pen_color(MW_LIME);
    // move starts a path and each draw extends it from the last point, so these three calls come
    // out as one path element.
    areas->move(100, 200);
    areas->draw(100, 900);
    areas->draw(700.5, 900);
    areas->text_size(120.0f);
    areas->text(100, 200, "VimaLArea : 1, 0 <&>");
    // The arguments are two corners, here with the larger values first; the file must hold the
    // sorted box, x 100 and y 200, 600 wide and 700 high.
    areas->rectangle(700, 900, 100, 200);
    // The box from (0, 0) to (50, 20) becomes a centre at (25, 10) with radii 25 and 10.
    areas->ellipse(0, 0, 50, 20);
    paragraphs->move(10, 10);
    paragraphs->draw(20, 10);
    areas->update();
    FlushDebugWindows();

    EXPECT_EQ(std::filesystem::path(page->FileName()).parent_path(), m_folder.Path());
    EXPECT_NE(page->FileName().find("-Before_PF.svg"), std::string::npos);
    const std::string svg = ReadFile(page->FileName());
    // SVG paints in document order, so the position in the text is the stacking order: the image,
    // the page's own group, then the layers as they were cloned.
    const auto image = svg.find("<image ");
    const auto main = svg.find("data-name=\"page\"");
    const auto areaLayer = svg.find("data-name=\"LArea\"");
    const auto paraLayer = svg.find("data-name=\"LParagraph\"");
    ASSERT_NE(image, std::string::npos);
    ASSERT_NE(paraLayer, std::string::npos);
    EXPECT_LT(image, main);
    EXPECT_LT(main, areaLayer);
    EXPECT_LT(areaLayer, paraLayer);
    EXPECT_NE(svg.find("viewBox=\"0 0 12240 15840\""), std::string::npos);
    EXPECT_NE(svg.find("width=\"888\" height=\"1150\""), std::string::npos); // fitted into the screen box
    EXPECT_NE(svg.find("width=\"9.6\" height=\"9.6\""), std::string::npos);  // two pixels at 300 dpi in twips
    EXPECT_NE(svg.find("d=\"M100 200 L100 900 L700.5 900\""), std::string::npos);
    EXPECT_NE(svg.find("&lt;&amp;&gt;</text>"), std::string::npos);
    EXPECT_NE(svg.find("font-size=\"120\""), std::string::npos);
    EXPECT_NE(svg.find("<rect class=\"outline\" x=\"100\" y=\"200\" width=\"600\" height=\"700\" stroke=\"#32cd32\""),
              std::string::npos);
    EXPECT_NE(svg.find("<ellipse class=\"outline\" cx=\"25\" cy=\"10\" rx=\"25\" ry=\"10\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(page->FileName()).replace_extension(".png")));

    // A layer starts with the pen of the window it was cloned from and then keeps its own: the paragraph layer
    // draws in the page's pen, not in the pen the area layer took later.
    const std::string paragraphGroup = svg.substr(paraLayer);
    EXPECT_NE(paragraphGroup.find("stroke=\"#ff00ff\" d=\"M10 10 L20 10\""), std::string::npos);
    EXPECT_NE(svg.find("font-family=\"Times New Roman\" font-size=\"120\" fill=\"#00c000\" stroke=\"#ffffe0\""),
              std::string::npos); // the label keeps the page's text colour, font and halo
}

TEST_F(WindowTest, ATitleNeverDecidesTheFolder)
{
    for (const char* title : {"../../etc/passwd", "/tmp/evil", "..", "a\\b:c*d", ""})
    {
        SCOPED_TRACE(title);
        MANWIN* window = MANWIN::create_window(title, 0, 0, 100, 100, 0, 0, 10, 10, 17);
        ASSERT_NE(window, nullptr);
        window->update();
        EXPECT_EQ(std::filesystem::path(window->FileName()).parent_path(), m_folder.Path());
        EXPECT_TRUE(std::filesystem::exists(window->FileName()));
    }
    // Separators and spaces become underscores, leading dots and dashes go, bytes outside ASCII
    // are dropped, and the stem is held to 64 characters. When nothing is left, window stands in.
    const std::vector<std::pair<std::string, std::string>> stems{
        {"../../etc/passwd", "etc_passwd"},
        {"scan 01.tif", "scan_01.tif"},
        {"..", "window"},
        {"", "window"},
        {"-rf", "rf"},
        {"My - Frames", "My_-_Frames"},
        {std::string(100, 'x'), std::string(64, 'x')},
        {"\xc3\xa9t\xc3\xa9", "t"},
    };
    for (const auto& [title, stem] : stems)
        EXPECT_EQ(WindowFileStem(title), stem) << title;
}

TEST_F(WindowTest, BadArgumentsDrawNothingAndNeverCrash)
{
    // An extent of zero width leaves nothing to scale by, so no window is made.
    EXPECT_EQ(MANWIN::create_window("empty", 0, 0, 0, 0, 0, 0, 0, 100, 17), nullptr);
    MANWIN* window = MANWIN::create_window(nullptr, 0, 0, 0, 0, 0, 0, 100, 100, 17);
    ASSERT_NE(window, nullptr);
    const unsigned char pixels[4] = {};
    window->image(0, 0, 2, 2, 1, 8, pixels, false, 1.0);  // rows too short for their width
    window->image(0, 0, 2, 2, 2, 12, pixels, false, 1.0); // no such depth
    window->image(0, 0, 2, 2, 2, 8, nullptr, false, 1.0);
    // The array holds 4 bytes, so this call has to be turned down before a pixel is read.
    window->image(0, 0, 70000, 1, 70000, 8, pixels, false, 1.0);
    window->text(0, 0, nullptr);
    // The two bytes ahead of ok are not valid SVG text; together they come out as one question
    // mark.
    window->text(0, 0, "\xff\x01ok");
    window->pen_color(-5);
    // With no move before it the line starts at (0, 0), and the colour -5 comes out as black.
    window->draw(1, 1);
    window->text_font(nullptr);
    MANWIN* layer = window->clone_window(nullptr);
    ASSERT_NE(layer, nullptr);
    FlushDebugWindows();
    const std::string svg = ReadFile(window->FileName());
    EXPECT_EQ(svg.find("<image "), std::string::npos);
    EXPECT_NE(svg.find(">?ok</text>"), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#000000\" d=\"M0 0 L1 1\""), std::string::npos);
}

TEST(Window, TheFolderComesFromTheSettingsRelativeToTheirFolder)
{
    TempFolder config;
    config.Write(SETTINGS_FILE, "[PageFormatter]\nDebug_Window_Folder = windows\n");
    ConfigFolderScope scope(config.Path());
    // No call sets the folder here, so the settings decide, and the relative name windows resolves
    // against the configuration folder. The test does not create that folder, so it has to exist
    // by the time update returns.
    MANWIN* window = MANWIN::create_window("t", 0, 0, 10, 10, 0, 0, 1, 1, 17);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::filesystem::path(window->FileName()).parent_path(), config.Path() / "windows");
    window->update();
    EXPECT_TRUE(std::filesystem::exists(window->FileName()));
}

} // namespace
