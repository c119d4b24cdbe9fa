#include "WindowPage.h"

#include "Torbell/TorbellWindow.h"

#include "Failure.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace torbell
{
namespace
{

constexpr std::array<const char*, MW_COLOR_COUNT> PALETTE{
    "#000000", "#ffffff", "#ff0000", "#00c000", "#0000ff", "#ffff00", "#ff00ff", "#00ffff",
    "#800000", "#006400", "#000080", "#808000", "#800080", "#008080", "#808080", "#c0c0c0",
    "#ff8c00", "#8b4513", "#ff69b4", "#32cd32", "#87ceeb", "#ffffe0", "#191970", "#ffd700",
};

constexpr int NUMBER_DECIMALS = 2;
constexpr double HALO_PER_TEXT_HEIGHT = 0.15; // the halo's stroke width for a text of height 1

// Valid UTF-8 stays; any other byte becomes '?', and control characters are dropped, so the file stays XML.
std::string CleanUtf8(const std::string& text)
{
    std::string clean;
    for (size_t i = 0; i < text.size();)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        const size_t length = byte < 0x80           ? 1
                              : (byte >> 5) == 0x6  ? 2
                              : (byte >> 4) == 0xE  ? 3
                              : (byte >> 3) == 0x1E ? 4
                                                    : 0;
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!valid)
        {
            clean.push_back('?');
            ++i;
            continue;
        }
        if (length > 1 || byte >= 0x20 || byte == '\t')
            clean.append(text, i, length);
        i += length;
    }
    return clean;
}

} // namespace

std::string SvgNumber(double value)
{
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, NUMBER_DECIMALS);
    if (error != std::errc())
        return "0";
    std::string text(buffer, end);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string XmlText(const std::string& text)
{
    std::string escaped;
    for (const char c : CleanUtf8(text))
        switch (c)
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            escaped.push_back(c);
        }
    return escaped;
}

const char* ColourHex(int colour)
{
    return colour >= 0 && colour < MW_COLOR_COUNT ? PALETTE[static_cast<size_t>(colour)] : PALETTE[MW_BLACK];
}

int WindowPage::AddLayer(std::string name, int from)
{
    WindowLayer layer;
    if (from >= 0 && static_cast<size_t>(from) < layers.size())
    {
        const WindowLayer& source = layers[static_cast<size_t>(from)];
        layer.pen = source.pen;
        layer.textColour = source.textColour;
        layer.brush = source.brush;
        layer.font = source.font;
        layer.textSize = source.textSize;
    }
    layer.name = std::move(name);
    layers.push_back(std::move(layer));
    dirty = true;
    return static_cast<int>(layers.size()) - 1;
}

void WindowPage::ClosePath(WindowLayer& layer)
{
    if (layer.openPath.empty())
        return;
    layer.body += "<path stroke=\"" + std::string(ColourHex(layer.pen)) + "\" d=\"" + layer.openPath + "\"/>\n";
    layer.openPath.clear();
}

void WindowPage::SetPen(int layer, int colour)
{
    WindowLayer& target = layers[static_cast<size_t>(layer)];
    if (target.pen != colour)
        ClosePath(target);
    target.pen = colour;
}

void WindowPage::Move(int layer, double x, double y)
{
    WindowLayer& target = layers[static_cast<size_t>(layer)];
    ClosePath(target);
    target.penX = x;
    target.penY = y;
}

void WindowPage::Draw(int layer, double x, double y)
{
    WindowLayer& target = layers[static_cast<size_t>(layer)];
    if (target.openPath.empty())
        target.openPath = "M" + SvgNumber(target.penX) + " " + SvgNumber(target.penY);
    target.openPath += " L" + SvgNumber(x) + " " + SvgNumber(y);
    target.penX = x;
    target.penY = y;
    ++elements;
    dirty = true;
}

void WindowPage::Text(int layer, double x, double y, const std::string& text)
{
    WindowLayer& target = layers[static_cast<size_t>(layer)];
    ClosePath(target);
    target.body += "<text x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" font-family=\"" + XmlText(target.font) +
                   "\" font-size=\"" + SvgNumber(target.textSize) + "\" fill=\"" + ColourHex(target.textColour) + "\"";
    if (target.brush >= 0)
        target.body += " stroke=\"" + std::string(ColourHex(target.brush)) + "\" stroke-width=\"" +
                       SvgNumber(target.textSize * HALO_PER_TEXT_HEIGHT) + R"(" paint-order="stroke")";
    target.body += ">" + XmlText(text) + "</text>\n";
    ++elements;
    dirty = true;
}

void WindowPage::Rectangle(int layer, const WorldBox& box)
{
    WindowLayer& target = layers[static_cast<size_t>(layer)];
    ClosePath(target);
    target.body += R"(<rect class="outline" x=")" + SvgNumber(std::min(box.left, box.right)) + "\" y=\"" +
                   SvgNumber(std::min(box.top, box.bottom)) + "\" width=\"" + SvgNumber(std::abs(box.Width())) +
                   "\" height=\"" + SvgNumber(std::abs(box.Height())) + "\" stroke=\"" + ColourHex(target.pen) +
                   "\"/>\n";
    ++elements;
    dirty = true;
}

void WindowPage::Ellipse(int layer, const WorldBox& box)
{
    WindowLayer& target = layers[static_cast<size_t>(layer)];
    ClosePath(target);
    target.body += R"(<ellipse class="outline" cx=")" + SvgNumber((box.left + box.right) / 2) + "\" cy=\"" +
                   SvgNumber((box.top + box.bottom) / 2) + "\" rx=\"" + SvgNumber(std::abs(box.Width()) / 2) +
                   "\" ry=\"" + SvgNumber(std::abs(box.Height()) / 2) + "\" stroke=\"" + ColourHex(target.pen) +
                   "\"/>\n";
    ++elements;
    dirty = true;
}

void WindowPage::Image(double x, double y, double width, double height, const std::string& href)
{
    imageElement = "<image x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" width=\"" + SvgNumber(width) +
                   "\" height=\"" + SvgNumber(height) + R"(" preserveAspectRatio="none" href=")" + XmlText(href) +
                   "\"/>\n";
    ++elements;
    dirty = true;
}

std::string WindowPage::Svg() const
{
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(pixelWidth) + "\" height=\"" + std::to_string(pixelHeight) + "\" viewBox=\"" +
                      SvgNumber(world.left) + " " + SvgNumber(world.top) + " " + SvgNumber(world.Width()) + " " +
                      SvgNumber(world.Height()) + "\" data-style=\"" + std::to_string(style) + "\">\n";
    svg += "<title>" + XmlText(title) + "</title>\n";
    svg += "<style>path, .outline { fill: none; stroke-width: 1px; vector-effect: non-scaling-stroke; }"
           " text { dominant-baseline: hanging; white-space: pre; }</style>\n";
    svg += "<g id=\"page-image\">\n" + imageElement + "</g>\n";
    for (size_t i = 0; i < layers.size(); ++i)
    {
        const WindowLayer& layer = layers[i];
        svg += "<g id=\"layer-" + std::to_string(i) + "\" data-name=\"" + XmlText(layer.name) + "\">\n" + layer.body;
        if (!layer.openPath.empty())
            svg += "<path stroke=\"" + std::string(ColourHex(layer.pen)) + "\" d=\"" + layer.openPath + "\"/>\n";
        svg += "</g>\n";
    }
    return svg + "</svg>\n";
}

void WindowPage::Write()
{
    const std::string temporary = file + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Svg();
        if (!out.flush())
        {
            Fail(TORBELL_WRITE_FAILED, "MANWIN::update", temporary + " cannot be written");
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error)
    {
        Fail(TORBELL_WRITE_FAILED, "MANWIN::update", file + ": " + error.message());
        return;
    }
    writtenElements = elements;
    dirty = false;
}

void WindowPage::UpdateIfGrown()
{
    if (!dirty)
        return;
    // Each write at least doubles what was written before, so a page costs a few rewrites, not one a node.
    if (writtenElements == 0 || elements - writtenElements >= writtenElements)
        Write();
}

void WindowPage::WriteIfDirty()
{
    if (dirty)
        Write();
}

} // namespace torbell
