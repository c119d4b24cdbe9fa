// What a debug window has drawn, kept as SVG text per layer, and the writing of its file.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace torbell
{

struct WorldBox
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

struct WindowLayer
{
    std::string name;
    std::string body; // finished SVG elements
    std::string openPath;
    int pen = 0;
    int textColour = 0;
    int brush = -1; // no halo
    std::string font = "serif";
    double textSize = 12;
    double penX = 0;
    double penY = 0;
};

struct WindowPage
{
    std::mutex lock;
    std::string file; // the SVG file
    std::string title;
    int style = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    WorldBox world;
    std::string imageElement;
    std::vector<WindowLayer> layers;
    size_t elements = 0;
    size_t writtenElements = 0;
    bool dirty = false;

    // Every call below is made with the lock held.
    // A new layer that starts with the pen, text and brush of layer `from`.
    int AddLayer(std::string name, int from);
    void SetPen(int layer, int colour);
    void Move(int layer, double x, double y);
    void Draw(int layer, double x, double y);
    void Text(int layer, double x, double y, const std::string& text);
    void Rectangle(int layer, const WorldBox& box);
    void Ellipse(int layer, const WorldBox& box);
    void Image(double x, double y, double width, double height, const std::string& href);
    // Writes the file when enough was drawn since the last write, so that a page drawn node by node is not
    // rewritten once a node.
    void UpdateIfGrown();
    void WriteIfDirty();

private:
    static void ClosePath(WindowLayer& layer);
    std::string Svg() const;
    void Write();
};

// Number and text forms that SVG accepts, the same on every machine and locale.
std::string SvgNumber(double value);
std::string XmlText(const std::string& text);
const char* ColourHex(int colour);

} // namespace torbell
