// Pages drawn for the recognition tests: text in installed faces and ruled lines on a white 300 dpi sheet,
// written as a PNG file, and what the module makes of it read back from the store.
#pragma once

#include "Zelto/Zelto.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quibtest
{

inline constexpr int SHEET_DPI = 300;

enum class Face
{
    Serif,
    SerifBold,
    SerifItalic,
    Sans,
    SansBold,
    Mono,
    Humanist, // a sans face of narrow letters, a shallow italic and a light bold
    HumanistItalic,
    HumanistBold,
};

class DrawnPage
{
public:
    DrawnPage(int width, int height);
    ~DrawnPage();
    DrawnPage(const DrawnPage&) = delete;
    DrawnPage& operator=(const DrawnPage&) = delete;

    // Draws the text with its baseline at y, from x; size is the em in pixels; grey is the ink's level, 0 black.
    // Both return where the text ends, the x of the next letter.
    int Text(const std::string& text, Face face, int size, int x, int y, int grey = 0);
    // Paints the text's shape in the grey level over whatever the sheet holds there, as a fill inside an outline.
    int Paint(const std::string& text, Face face, int size, int x, int y, int grey);
    void Rule(int left, int top, int right, int bottom);
    // Turns the sheet about its centre, as a page laid crooked on the scanner; positive turns clockwise.
    void Turn(double degrees);
    // Spreads the ink by a pixel each way, as heavy toner or a blurred scan does.
    void Thicken();
    // Letters drawn from here on keep their outlines' own shapes and advances, unhinted and at fractions of a pixel,
    // as a laid-out document is printed; otherwise type is fitted to the pixel grid, which draws it crisper and
    // bolder than a print.
    void DrawAsPrinted();
    // Makes the sheet black and white as a black-and-white scan is: black where it is darker than the share of
    // white (0 to 1), white elsewhere.
    void Threshold(double share);
    // Draws a filled disc about the centre in the grey level, black unless given; radius in pixels.
    void Disc(int x, int y, int radius, int grey = 0);
    // Paints the rectangle in one grey level, 0 black.
    void Fill(int left, int top, int right, int bottom, int grey);
    // Writes the sheet as a PNG file and returns its path.
    std::filesystem::path Save(const std::string& name) const;

private:
    enum class Ink
    {
        Darken,
        Replace,
    };
    int Draw(const std::string& text, Face face, int size, int x, int y, int grey, Ink ink);
    struct Sheet;
    std::unique_ptr<Sheet> m_sheet;
};

struct ReadTable
{
    int rows = 0;
    int cols = 0;
    int cells = 0;
};

struct ReadZone
{
    int32_t type = 0;
    _ZS_RANGE range{};
    _ZS_RECT box{};
    ReadTable table;
};

// What a temporary page holds after the module worked on it.
struct ReadPage
{
    int32_t result = -1;
    std::vector<_ZS_LETTER> letters;
    std::vector<ReadZone> zones;
    std::vector<_ZS_PFONT> fonts; // by font key - 1
    std::vector<_ZS_RANGE> words;
    std::vector<_ZS_RECT> rules; // each rule line's box, page twips
    std::vector<int32_t> progress;

    // The text, one string a line.
    std::vector<std::u16string> Lines() const;
    const _ZS_PFONT* FontOf(const _ZS_LETTER& letter) const;
    std::vector<uint32_t> fontKeys; // in the order of `fonts`
};

// Recognises the image inside one zone as the real-time formatter does: a temporary page with one zone of the
// type over the rectangle (page twips), the page image's store handles, the formatter's flags.
ReadPage RecognizeZone(const std::filesystem::path& image, int32_t zoneType, _ZS_RECT zone);
// The same over a zone of several rectangles.
ReadPage RecognizeShape(const std::filesystem::path& image, int32_t zoneType, const std::vector<_ZS_RECT>& rects);

// Parses the table of a zone whose letters are given, as the real-time formatter does.
ReadPage ParseTableOf(const std::filesystem::path& image, _ZS_RECT zone, const std::vector<_ZS_LETTER>& letters);

std::string Narrow(const std::u16string& text);

} // namespace quibtest
