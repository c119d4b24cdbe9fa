// The mirror's debug window over the engine library's page window. One object stands for one window of a page;
// the layers cloned from it are owned by it. The library's windows themselves live until the process ends, so
// dropping these objects never loses a drawing.
//
// Failure: a window the library cannot make is reported as null; a page image that cannot be read is left out.
// Used by one thread at a time.
#pragma once

#include "Vima/Core/DebugWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

class MANWIN;

class TorbellDebugWindow final : public IDebugWindow
{
public:
    // A page window showing the world from (0, 0) to (width, height) in windowWidth x windowHeight pixels; a size
    // of 0 fits the world into the library's default screen box. Null when none can be made.
    static std::unique_ptr<TorbellDebugWindow> Create(const char* title, float width, float height,
                                                      int32_t windowWidth = 0, int32_t windowHeight = 0);
    ~TorbellDebugWindow();
    TorbellDebugWindow(const TorbellDebugWindow&) = delete;
    TorbellDebugWindow& operator=(const TorbellDebugWindow&) = delete;

    // Draws the store's page image under every layer, one pixel covering 1440 / resolution world units. False
    // when the image cannot be read or says no resolution: the page is then drawn without it.
    bool DrawPageImage(uint32_t storeImageHandle);

    IDebugWindow* clone_window(const char* name) override;
    void pen_color(MW_COLOR color) override;
    void text_color(MW_COLOR color) override;
    void brush_color(MW_COLOR color) override;
    void text_font(const char* face) override;
    void text_size(float size) override;
    void text(float x, float y, const char* text) override;
    void move(float x, float y) override;
    void draw(float x, float y) override;
    void update() override;

private:
    explicit TorbellDebugWindow(MANWIN* window) : m_window(window) {}

    MANWIN* m_window;
    std::vector<std::unique_ptr<TorbellDebugWindow>> m_layers;
};
