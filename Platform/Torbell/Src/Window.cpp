// The debug windows of the process: where their files go, and the MANWIN calls on a page's layers.
#include "Torbell/TorbellImage.h"
#include "Torbell/TorbellSettingNames.h"
#include "Torbell/TorbellSettings.h"
#include "Torbell/TorbellWindow.h"

#include "Failure.h"
#include "Owners.h"
#include "WindowPage.h"

#include <allheaders.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace torbell
{
namespace
{

constexpr int SCREEN_BOX_WIDTH = 1600;  // pixels, the box a window without a size is fitted into
constexpr int SCREEN_BOX_HEIGHT = 1150; // pixels
constexpr size_t MAX_STEM_LENGTH = 64;
constexpr const char* DEFAULT_STEM = "window";
constexpr const char* MAIN_LAYER_NAME = "page";

struct WindowTable
{
    std::mutex lock;
    std::string folderOverride;
    int lastNumber = 0;
    std::vector<std::shared_ptr<WindowPage>> pages;
    std::vector<std::unique_ptr<MANWIN>> windows;

    ~WindowTable()
    {
        for (const auto& page : pages)
        {
            const std::lock_guard guard(page->lock);
            page->WriteIfDirty();
        }
    }
};

WindowTable& Windows()
{
    static WindowTable table;
    return table;
}

std::filesystem::path CacheFolder()
{
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "formatter" / "windows";
    const char* home = std::getenv("HOME");
    if (home != nullptr && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".cache" / "formatter" / "windows";
    return {};
}

std::filesystem::path ConfiguredFolder(const std::string& folderOverride)
{
    if (!folderOverride.empty())
        return folderOverride;
    const SettingsLocation settings(SETTINGS_FILE);
    const std::filesystem::path configured = GetDefaultValue(PAGE_FORMATTER_SECTION, DEBUG_WINDOW_FOLDER.key,
                                                             DEBUG_WINDOW_FOLDER.defaultValue, settings.Id());
    if (configured.empty())
        return CacheFolder();
    return configured.is_absolute() ? configured : std::filesystem::path(ConfigFolder()) / configured;
}

// The window's pixel size: as asked, or the world fitted into the screen box.
void FitWindow(int width, int height, const WorldBox& world, WindowPage& page)
{
    if (width > 0 && height > 0)
    {
        page.pixelWidth = width;
        page.pixelHeight = height;
        return;
    }
    const double w = world.Width();
    const double h = world.Height();
    if (h / SCREEN_BOX_HEIGHT < w / SCREEN_BOX_WIDTH)
    {
        page.pixelWidth = SCREEN_BOX_WIDTH;
        page.pixelHeight = static_cast<int>(h * SCREEN_BOX_WIDTH / w);
    }
    else
    {
        page.pixelHeight = SCREEN_BOX_HEIGHT;
        page.pixelWidth = static_cast<int>(w * SCREEN_BOX_HEIGHT / h);
    }
}

int PixDepthFor(int depth)
{
    return depth == 1 || depth == 8 ? depth : 32;
}

// The caller's rows as a Leptonica image; null for a depth or row size that does not describe the rows.
PixPtr RowsToPix(int width, int height, int bytesPerLine, int depth, const unsigned char* pixels, bool bottomUp)
{
    const int bytesPerPixel = depth / 8;
    const bool known = depth == 1 || depth == 8 || depth == 24 || depth == 32;
    if (!known || pixels == nullptr || width <= 0 || height <= 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE ||
        static_cast<int64_t>(width) * height > MAX_IMAGE_PIXELS ||
        bytesPerLine < (depth == 1 ? (width + 7) / 8 : width * bytesPerPixel))
        return nullptr;
    PixPtr pix(pixCreate(width, height, PixDepthFor(depth)));
    if (pix == nullptr)
        return nullptr;
    l_uint32* data = pixGetData(pix.get());
    const l_int32 wordsPerLine = pixGetWpl(pix.get());
    for (int y = 0; y < height; ++y)
    {
        const unsigned char* row = pixels + static_cast<ptrdiff_t>(bottomUp ? height - 1 - y : y) * bytesPerLine;
        l_uint32* line = data + static_cast<ptrdiff_t>(y) * wordsPerLine;
        for (int x = 0; x < width; ++x)
            if (depth == 1)
            {
                if ((row[x / 8] >> (7 - x % 8)) & 1)
                    SET_DATA_BIT(line, x);
            }
            else if (depth == 8)
                SET_DATA_BYTE(line, x, row[x]);
            else
            {
                const unsigned char* p = row + static_cast<ptrdiff_t>(x) * bytesPerPixel;
                l_uint32 colour = 0;
                composeRGBPixel(p[0], p[1], p[2], &colour);
                line[x] = colour;
            }
    }
    return pix;
}

} // namespace

void SetDebugWindowFolder(const std::string& folder)
{
    WindowTable& table = Windows();
    const std::lock_guard guard(table.lock);
    table.folderOverride = folder;
}

void FlushDebugWindows()
{
    WindowTable& table = Windows();
    const std::lock_guard guard(table.lock);
    for (const auto& page : table.pages)
    {
        const std::lock_guard pageGuard(page->lock);
        page->WriteIfDirty();
    }
}

std::string WindowFileStem(const std::string& title)
{
    std::string stem;
    for (const char c : title)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        const char kept = plain ? c : '_';
        if (kept == '_' && !stem.empty() && stem.back() == '_')
            continue;
        stem.push_back(kept);
    }
    // No hidden files, no "." or "..", and no name that reads as an option.
    const size_t first = stem.find_first_not_of("._-");
    stem = first == std::string::npos ? std::string() : stem.substr(first);
    if (stem.size() > MAX_STEM_LENGTH)
        stem.resize(MAX_STEM_LENGTH);
    while (!stem.empty() && (stem.back() == '_' || stem.back() == '.'))
        stem.pop_back();
    return stem.empty() ? DEFAULT_STEM : stem;
}

} // namespace torbell

using namespace torbell;

MANWIN::MANWIN(std::shared_ptr<WindowPage> page, int layer, std::string layerName)
    : m_page(std::move(page)), m_layer(layer), m_layerName(std::move(layerName))
{
}

MANWIN::~MANWIN() = default;

MANWIN* MANWIN::create_window(const char* title, int, int, int width, int height, double left, double top, double right,
                              double bottom, int style)
{
    constexpr const char* place = "MANWIN::create_window";
    const WorldBox world{left, top, right, bottom};
    if (!(world.Width() > 0) || !(world.Height() > 0))
    {
        Fail(TORBELL_BAD_ARGUMENT, place, "the world rectangle is empty");
        return nullptr;
    }
    WindowTable& table = Windows();
    const std::lock_guard guard(table.lock);
    const std::filesystem::path folder = ConfiguredFolder(table.folderOverride);
    std::error_code error;
    if (folder.empty() || (std::filesystem::create_directories(folder, error), error))
    {
        Fail(TORBELL_WRITE_FAILED, place, "no folder for debug windows: " + folder.string());
        return nullptr;
    }
    const std::string titleText = title != nullptr ? title : "";
    char number[16];
    std::snprintf(number, sizeof number, "%04d-", ++table.lastNumber);
    auto page = std::make_shared<WindowPage>();
    page->file = (folder / (number + WindowFileStem(titleText) + ".svg")).string();
    page->title = titleText;
    page->style = style;
    page->world = world;
    FitWindow(width, height, world, *page);
    page->AddLayer(MAIN_LAYER_NAME, -1);
    table.pages.push_back(page);
    table.windows.push_back(std::make_unique<MANWIN>(page, 0, MAIN_LAYER_NAME));
    return table.windows.back().get();
}

MANWIN* MANWIN::clone_window(const char* name)
{
    const std::string layerName = name != nullptr ? name : "";
    int layer = 0;
    {
        const std::lock_guard guard(m_page->lock);
        layer = m_page->AddLayer(layerName, m_layer);
    }
    WindowTable& table = Windows();
    const std::lock_guard guard(table.lock);
    table.windows.push_back(std::make_unique<MANWIN>(m_page, layer, layerName));
    return table.windows.back().get();
}

void MANWIN::image(double x, double y, int width, int height, int bytesPerLine, int depth, const unsigned char* pixels,
                   bool bottomUp, double scale)
{
    const auto pix = RowsToPix(width, height, bytesPerLine, depth, pixels, bottomUp);
    if (pix == nullptr || !(scale > 0))
    {
        Fail(TORBELL_BAD_ARGUMENT, "MANWIN::image", "the pixels are not described by their arguments");
        return;
    }
    const std::lock_guard guard(m_page->lock);
    // The image is a file of its own beside the drawing, written once, so rewriting the drawing stays cheap.
    const std::filesystem::path svg = m_page->file;
    const std::filesystem::path png = std::filesystem::path(svg).replace_extension(".png");
    if (pixWrite(png.c_str(), pix.get(), IFF_PNG) != 0)
    {
        Fail(TORBELL_WRITE_FAILED, "MANWIN::image", png.string() + " cannot be written");
        return;
    }
    m_page->Image(x, y, width * scale, height * scale, png.filename().string());
}

void MANWIN::pen_color(int color)
{
    const std::lock_guard guard(m_page->lock);
    m_page->SetPen(m_layer, color);
}

void MANWIN::text_color(int color)
{
    const std::lock_guard guard(m_page->lock);
    m_page->layers[static_cast<size_t>(m_layer)].textColour = color;
}

void MANWIN::brush_color(int color)
{
    const std::lock_guard guard(m_page->lock);
    m_page->layers[static_cast<size_t>(m_layer)].brush = color;
}

void MANWIN::text_font(const char* face)
{
    const std::lock_guard guard(m_page->lock);
    m_page->layers[static_cast<size_t>(m_layer)].font = face != nullptr && face[0] != '\0' ? face : "serif";
}

void MANWIN::text_size(float size)
{
    const std::lock_guard guard(m_page->lock);
    if (size > 0)
        m_page->layers[static_cast<size_t>(m_layer)].textSize = size;
}

void MANWIN::text(double x, double y, const char* text)
{
    const std::lock_guard guard(m_page->lock);
    m_page->Text(m_layer, x, y, text != nullptr ? text : "");
}

void MANWIN::move(double x, double y)
{
    const std::lock_guard guard(m_page->lock);
    m_page->Move(m_layer, x, y);
}

void MANWIN::draw(double x, double y)
{
    const std::lock_guard guard(m_page->lock);
    m_page->Draw(m_layer, x, y);
}

void MANWIN::rectangle(double left, double top, double right, double bottom)
{
    const std::lock_guard guard(m_page->lock);
    m_page->Rectangle(m_layer, WorldBox{left, top, right, bottom});
}

void MANWIN::ellipse(double left, double top, double right, double bottom)
{
    const std::lock_guard guard(m_page->lock);
    m_page->Ellipse(m_layer, WorldBox{left, top, right, bottom});
}

void MANWIN::update()
{
    const std::lock_guard guard(m_page->lock);
    m_page->UpdateIfGrown();
}

std::string MANWIN::FileName() const
{
    return m_page->file;
}
