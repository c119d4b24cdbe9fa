// The debug drawing window as the mirror draws into it: the calls of the shared engine library's page window that
// the drawing uses. The platform's window is connected behind this interface; the mirror never owns a window.
#pragma once

#include <cstdint>

// A colour of the debug window's palette.
using MW_COLOR = int32_t;

class IDebugWindow
{
public:
    // A further named window (a layer) of the same page, or null; owned by the page's window.
    virtual IDebugWindow* clone_window(const char* name) = 0;
    virtual void pen_color(MW_COLOR color) = 0;
    virtual void text_color(MW_COLOR color) = 0;
    virtual void brush_color(MW_COLOR color) = 0;
    virtual void text_font(const char* face) = 0;
    virtual void text_size(float size) = 0;
    virtual void text(float x, float y, const char* text) = 0;
    virtual void move(float x, float y) = 0;
    virtual void draw(float x, float y) = 0;
    virtual void update() = 0;

protected:
    ~IDebugWindow() = default;
};
