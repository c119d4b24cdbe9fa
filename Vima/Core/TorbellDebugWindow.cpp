#include "Vima/Core/TorbellDebugWindow.h"

#include "Vima/Core/TorbellDebugWindowCalls.h"

std::unique_ptr<TorbellDebugWindow> TorbellDebugWindow::Create(const char* title, float width, float height,
                                                               int32_t windowWidth, int32_t windowHeight)
{
    MANWIN* window = torbell_window::Create(title, windowWidth, windowHeight, width, height);
    if (!window)
        return nullptr;
    return std::unique_ptr<TorbellDebugWindow>(new TorbellDebugWindow(window));
}

TorbellDebugWindow::~TorbellDebugWindow() = default;

bool TorbellDebugWindow::DrawPageImage(uint32_t storeImageHandle)
{
    return torbell_window::DrawStoreImage(m_window, storeImageHandle);
}

IDebugWindow* TorbellDebugWindow::clone_window(const char* name)
{
    MANWIN* layer = torbell_window::Clone(m_window, name);
    if (!layer)
        return nullptr;
    m_layers.push_back(std::unique_ptr<TorbellDebugWindow>(new TorbellDebugWindow(layer)));
    return m_layers.back().get();
}

void TorbellDebugWindow::pen_color(MW_COLOR color)
{
    torbell_window::PenColor(m_window, color);
}

void TorbellDebugWindow::text_color(MW_COLOR color)
{
    torbell_window::TextColor(m_window, color);
}

void TorbellDebugWindow::brush_color(MW_COLOR color)
{
    torbell_window::BrushColor(m_window, color);
}

void TorbellDebugWindow::text_font(const char* face)
{
    torbell_window::TextFont(m_window, face);
}

void TorbellDebugWindow::text_size(float size)
{
    torbell_window::TextSize(m_window, size);
}

void TorbellDebugWindow::text(float x, float y, const char* text)
{
    torbell_window::Text(m_window, x, y, text);
}

void TorbellDebugWindow::move(float x, float y)
{
    torbell_window::Move(m_window, x, y);
}

void TorbellDebugWindow::draw(float x, float y)
{
    torbell_window::Draw(m_window, x, y);
}

void TorbellDebugWindow::update()
{
    torbell_window::Update(m_window);
}
