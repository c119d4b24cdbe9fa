#include "Vima/Core/TorbellDebugWindowCalls.h"

#include "Torbell/TorbellImage.h"
#include "Torbell/TorbellWindow.h"
#include "Zelto/ZeltoPhysical.h"

namespace
{
// The window style the page window is made with.
constexpr int PAGE_WINDOW_STYLE = 0x11;
// World units (twips) per inch.
constexpr double TWIPS_PER_INCH = 1440.0;
constexpr uint32_t DEPTH_MASK = 0xFFFF;

// The engine library's page image behind a store handle, closed when the drawing is done.
class OpenedImage
{
public:
    explicit OpenedImage(uint32_t storeHandle)
    {
        const char* path = nullptr;
        int32_t page = 0;
        if (L_PIGetHImgSource(storeHandle, &path, &page) == ZE_OK && path &&
            torbell::OpenPageImage(path, page, 0, &m_image) != 0)
            m_image = 0;
    }
    ~OpenedImage()
    {
        if (m_image)
            torbell::ClosePageImage(m_image);
    }
    OpenedImage(const OpenedImage&) = delete;
    OpenedImage& operator=(const OpenedImage&) = delete;
    HIMG Handle() const { return m_image; }

private:
    HIMG m_image = 0;
};
} // namespace

namespace torbell_window
{
MANWIN* Create(const char* title, int windowWidth, int windowHeight, double width, double height)
{
    // The page's world runs from its top left corner to its width and height.
    const double right = width;
    const double bottom = height;
    return MANWIN::create_window(title, 0, 0, windowWidth, windowHeight, 0.0, 0.0, right, bottom, PAGE_WINDOW_STYLE);
}

MANWIN* Clone(MANWIN* window, const char* name)
{
    return window ? window->clone_window(name) : nullptr;
}

void PenColor(MANWIN* window, int color)
{
    window->pen_color(color);
}

void TextColor(MANWIN* window, int color)
{
    window->text_color(color);
}

void BrushColor(MANWIN* window, int color)
{
    window->brush_color(color);
}

void TextFont(MANWIN* window, const char* face)
{
    window->text_font(face);
}

void TextSize(MANWIN* window, float size)
{
    window->text_size(size);
}

void Text(MANWIN* window, double x, double y, const char* text)
{
    window->text(x, y, text);
}

void Move(MANWIN* window, double x, double y)
{
    window->move(x, y);
}

void Draw(MANWIN* window, double x, double y)
{
    window->draw(x, y);
}

void Update(MANWIN* window)
{
    window->update();
}

bool DrawStoreImage(MANWIN* window, uint32_t storeImageHandle)
{
    const OpenedImage image(storeImageHandle);
    if (!window || !image.Handle())
        return false;
    IMG_AREA area{};
    unsigned char* pixels = nullptr;
    if (RecGetImgArea(image.Handle(), 0, 0, &area, &pixels) != 0 || !pixels)
        return false;
    // Without a resolution the image has no scale on the page: it is left out rather than divided by zero.
    const bool drawn = area.xResolution > 0;
    if (drawn)
        window->image(0.0, 0.0, area.width, area.height, area.bytesPerLine,
                      static_cast<int>(static_cast<uint32_t>(area.depth) & DEPTH_MASK), pixels, false,
                      TWIPS_PER_INCH / area.xResolution);
    RecFreeImgArea(pixels);
    return drawn;
}
} // namespace torbell_window
