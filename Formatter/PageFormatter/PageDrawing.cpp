#include "Formatter/PageFormatter/PageDrawing.h"

#include "Vima/Core/TorbellDebugWindow.h"
#include "Vima/Core/VimaDrawStyle.h"
#include "Vima/Physical/VimaPImage.h"
#include "Vima/Physical/VimaPhysPage.h"

namespace
{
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
    return page.OpenDebugWindow(image ? image->m_ImageFileName.c_str() : "", size.width, size.height);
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
