// MANWIN, the debug window: a page drawn into an SVG file. A window made by create_window is one file; each
// window made from it by clone_window is a layer of that file, one SVG group, drawn over the page image and over
// the layers made before it. Coordinates are world coordinates (the page's units), mapped onto the window.
//
// Files go into the debug-window folder: the one set by SetDebugWindowFolder, else the setting
// "Debug_Window_Folder" of section "PageFormatter" of "Formatter.ini" (relative to the settings folder), else
// $XDG_CACHE_HOME/formatter/windows (or ~/.cache/formatter/windows). A title only names the file inside that
// folder, "0001-Before_PF.svg", and never decides the folder itself.
//
// The library owns every window; callers never delete one, and a window lives until the process ends. update
// writes the file as drawn so far (rewrites are spaced out as a file grows); FlushDebugWindows and the end of the
// process write whatever is left. One window may be drawn by one thread at a time; different windows by any.
#pragma once

#include "Torbell/TorbellApi.h"

#include <memory>
#include <string>

// Pen, text and brush colours. Callers rely on no particular colour, only on different values looking different.
enum MW_COLOR : int
{
    MW_BLACK = 0,
    MW_WHITE = 1,
    MW_RED = 2,
    MW_GREEN = 3,
    MW_BLUE = 4,
    MW_YELLOW = 5,
    MW_MAGENTA = 6,
    MW_CYAN = 7,
    MW_DARK_RED = 8,
    MW_DARK_GREEN = 9,
    MW_DARK_BLUE = 10,
    MW_OLIVE = 11,
    MW_PURPLE = 12,
    MW_TEAL = 13,
    MW_GREY = 14,
    MW_LIGHT_GREY = 15,
    MW_ORANGE = 16,
    MW_BROWN = 17,
    MW_PINK = 18,
    MW_LIME = 19,
    MW_SKY_BLUE = 20,
    MW_LIGHT_YELLOW = 21,
    MW_NAVY = 22,
    MW_GOLD = 23,
    MW_COLOR_COUNT // values from here on, and negative ones, draw in black
};

namespace torbell
{
struct WindowPage;
} // namespace torbell

class TORBELL_API MANWIN
{
public:
    // A new page window of width x height pixels at (x, y) on the screen, showing the world rectangle from
    // (left, top) to (right, bottom). A width or height of 0 fits the world into the default screen box. Null when
    // the folder cannot be made or the world rectangle is empty. The style is kept in the file, not interpreted.
    static MANWIN* create_window(const char* title, int x, int y, int width, int height, double left, double top,
                                 double right, double bottom, int style);
    // A further window of the same page: a new layer named name. It starts with this window's pen, text and brush
    // and keeps its own from then on.
    MANWIN* clone_window(const char* name);

    // Draws a page image at world point (x, y), one pixel covering scale world units: pixels of depth 1, 8
    // (grey) or 24 or 32 (R, G, B[, A] bytes), rows of bytesPerLine bytes, top row first unless bottomUp. The
    // image lies beneath every layer of the page; a second image replaces the first.
    void image(double x, double y, int width, int height, int bytesPerLine, int depth, const unsigned char* pixels,
               bool bottomUp, double scale);

    void pen_color(int color);
    void text_color(int color);
    // The colour of the halo around text written from now on, which keeps labels legible over the image.
    void brush_color(int color);
    void text_font(const char* face);
    // The height of text in world units.
    void text_size(float size);
    void text(double x, double y, const char* text);
    // Moves the pen without drawing; draw draws a line from the pen to (x, y) and moves it there.
    void move(double x, double y);
    void draw(double x, double y);
    // The outline, in the pen colour, of the rectangle or of the ellipse inside it.
    void rectangle(double left, double top, double right, double bottom);
    void ellipse(double left, double top, double right, double bottom);
    // Shows what was drawn: writes the page's file.
    void update();

    // The file this window draws into, and the name of its layer.
    std::string FileName() const;
    const std::string& LayerName() const { return m_layerName; }

    ~MANWIN();
    MANWIN(const MANWIN&) = delete;
    MANWIN& operator=(const MANWIN&) = delete;

    // Used by the library only: a window is made through create_window or clone_window.
    MANWIN(std::shared_ptr<torbell::WindowPage> page, int layer, std::string layerName);

private:
    std::shared_ptr<torbell::WindowPage> m_page;
    int m_layer;
    std::string m_layerName;
};

namespace torbell
{
// Sets the folder for windows made from now on; an empty path goes back to the settings' folder.
TORBELL_API void SetDebugWindowFolder(const std::string& folder);
// Writes every window's file that has changed since it was last written.
TORBELL_API void FlushDebugWindows();
// The file name a title gives, without the sequence number: letters, digits, '.', '-' and '_' only.
TORBELL_API std::string WindowFileStem(const std::string& title);
} // namespace torbell
