/*
 * Turns dump calls into indented lines of text and lists of rectangles into SVG files. The dump
 * writers go through Line, which indents by a depth that BeginObject raises and EndObject lowers,
 * so the two belong in pairs. A drawing collects rectangles in memory, and EndDrawing alone
 * touches the disk.
 */
#include "Dump.h"

#include "Torbell/TorbellChars.h"

#include <algorithm>
#include <fstream>

namespace rekmon
{
namespace
{

constexpr int INDENT_WIDTH = 2; // spaces a nesting level

std::string Text(const char* text)
{
    return text ? text : "";
}

// Wide texts are written as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Text(const char16_t* text)
{
    return text ? torbell::Utf8(text) : std::string();
}

} // namespace

void ObjDump::Line(const std::string& text)
{
    // With two objects open the indent is 2 * 2 = 4 spaces. The text is passed as an argument, so
    // braces in it are not read as format fields.
    m_output->info("{}{}", std::string(static_cast<size_t>(std::max(m_depth, 0) * INDENT_WIDTH), ' '), text);
}

void ObjDump::BeginObject(const char* className)
{
    Line(Text(className) + " {");
    ++m_depth;
}

void ObjDump::WriteString(const char* key, const char* value)
{
    Line(Text(key) + ": " + Text(value));
}

void ObjDump::WriteWString(const char* key, const char16_t* value)
{
    Line(Text(key) + ": " + Text(value));
}

void ObjDump::WriteShort(const char* key, int16_t value)
{
    Line(Text(key) + ": " + std::to_string(value));
}

void ObjDump::WriteInt(const char* key, int32_t value)
{
    Line(Text(key) + ": " + std::to_string(value));
}

void ObjDump::WriteBool(const char* key, bool value)
{
    Line(Text(key) + (value ? ": true" : ": false"));
}

void ObjDump::EndObject()
{
    // The depth drops first, which puts the brace level with the object's opening line; a surplus
    // call leaves it at 0.
    if (m_depth > 0)
        --m_depth;
    Line("}");
}

void ObjDump::EndLine()
{
    m_output->flush();
}

void ObjDump::Release()
{
    delete this;
}

void Drawing::BeginDrawing(int number)
{
    m_number = number;
    m_drawing = true;
    m_rects.clear();
}

void Drawing::DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (m_drawing)
        m_rects.push_back({left, top, right, bottom});
}

void Drawing::EndDrawing()
{
    if (!m_drawing)
        return;
    m_drawing = false;
    // Starting from 1 keeps the view box from being empty when there are no rectangles.
    int32_t width = 1;
    int32_t height = 1;
    for (const auto& rect : m_rects)
    {
        width = std::max(width, rect.right);
        height = std::max(height, rect.bottom);
    }

    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    const auto path = m_folder / (m_name + '-' + std::to_string(m_number) + ".svg");
    const auto temporary = std::filesystem::path(path).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 )" << width << ' ' << height << "\">\n";
        for (const auto& rect : m_rects)
            out << "  <rect x=\"" << rect.left << "\" y=\"" << rect.top << "\" width=\"" << rect.right - rect.left
                << "\" height=\"" << rect.bottom - rect.top << "\" fill=\"none\" stroke=\"black\"/>\n";
        out << "</svg>\n";
        if (!out)
            return;
    }
    // The block above has closed the stream by now, so the final name is not given to a file still
    // being written.
    std::filesystem::rename(temporary, path, error);
}

void Drawing::Release()
{
    delete this;
}

} // namespace rekmon
