#include "Formatter/PageFormatter/PageDrawing.h"

#include "Vima/Core/TorbellDebugWindow.h"
#include "Vima/Core/VimaDrawStyle.h"
#include "Vima/Physical/VimaPImage.h"
#include "Vima/Physical/VimaPhysPage.h"

namespace
{
// Drawing state of a fresh page window.
constexpr MW_COLOR WINDOW_PEN = 6;
constexpr float WINDOW_TEXT_SIZE = 144.0F;
constexpr MW_COLOR WINDOW_TEXT = 3;
constexpr MW_COLOR WINDOW_BRUSH = 21;
constexpr const char* WINDOW_FACE = "Times New Roman";

// The kinds drawn in a page window, each in a layer of its own.
struct Layer
{
    tagVN type;
    const char* name;
};
constexpr Layer PAGE_LAYERS[] = {{VN_LAREA, "LArea"},       {VN_LPARA, "LPara"},
                                 {VN_LCOLUMN, "LColumn"},   {VN_LMULTICOLUMN, "LMultiColumn"},
                                 {VN_LPICTURE, "LPicture"}, {VN_LTEXTLINE, "LTextLine"}};

struct WindowSize
{
    int32_t width = 0;
    int32_t height = 0;
};

// A page of width w and height h fitted into the box, keeping its proportions. A page or box without extent
// gives the box itself.
WindowSize FitWindow(int32_t w, int32_t h, ScreenBox box)
{
    if (w <= 0 || h <= 0 || box.width <= 0 || box.height <= 0)
        return {box.width, box.height};
    if (static_cast<double>(h) / box.height < static_cast<double>(w) / box.width)
        return {box.width, static_cast<int32_t>(int64_t{h} * box.width / w)};
    return {static_cast<int32_t>(int64_t{w} * box.height / h), box.height};
}
} // namespace

ScreenBox& PageScreenBox()
{
    static ScreenBox box;
    return box;
}

std::unique_ptr<TorbellDebugWindow> OpenPageWindow(const VimaPhysPage& page, ScreenBox box)
{
    const VimaTypedPtr<VimaPImage> image = page.FindChildByType(VN_PIMAGE);
    const WindowSize size = FitWindow(page.m_PageSize.width, page.m_PageSize.height, box);
    auto window = TorbellDebugWindow::Create(image ? image->m_ImageFileName.c_str() : "",
                                             static_cast<float>(page.m_PageSize.width),
                                             static_cast<float>(page.m_PageSize.height), size.width, size.height);
    if (!window || !image)
        return window;
    if (const L_HIMG handle = image->GetHImg())
        window->DrawPageImage(handle);
    window->pen_color(WINDOW_PEN);
    window->text_size(WINDOW_TEXT_SIZE);
    window->text_color(WINDOW_TEXT);
    window->brush_color(WINDOW_BRUSH);
    window->text_font(WINDOW_FACE);
    window->update();
    return window;
}

void DrawPageWindow(const VimaPtr& physicalPage, std::list<VimaPtr>& areas)
{
    const auto window = OpenPageWindow(static_cast<const VimaPhysPage&>(*physicalPage), PageScreenBox());
    if (!window)
        return;
    // Without a main window every kind starts without a window: only the layers below are drawn.
    VimaDrawStyle style;
    for (const Layer& layer : PAGE_LAYERS)
        style.SetWindow(layer.type, window->clone_window(layer.name));
    int32_t index = 0;
    for (const VimaPtr& area : areas)
        area->Draw(style, 0, index++);
    window->update();
}

void DrawPageIfEnabled(std::list<VimaPtr>& areas, bool flag, const VimaPtr& physicalPage)
{
    if (flag && physicalPage)
        DrawPageWindow(physicalPage, areas);
}
