// One installed face as a file holds it: its names, style and metrics in font units, and the widths of the
// glyphs of each code page. Faces are read with FreeType, unhinted and unscaled.
#pragma once

#include "Gdi/Gdi.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace gdi
{

// What the metrics of a face are scaled from; every length is in font units.
struct FaceUnits
{
    int unitsPerEm = 0;
    int winAscent = 0;       // the Windows ascent, above the baseline
    int winDescent = 0;      // the Windows descent, below the baseline, as a positive length
    int externalLeading = 0; // the line gap that the Windows ascent and descent leave out
    int averageWidth = 0;    //
    int maximumAdvance = 0;  //
    int weight = FW_NORMAL;  //
    bool bold = false;       // the face is the bold style of its family
    bool italic = false;     // the face is the italic style of its family
    BYTE pitchAndFamily = 0; // as lfPitchAndFamily: pitch 1 or 2, and the family
    uint32_t codePages = 0;  // the code-page bits of the sets the face covers

    int CellHeight() const { return winAscent + winDescent; }
};

struct FaceRecord
{
    std::string path;
    long index = 0;     // the face's index in its file
    std::string family; // the legacy family name: printable ASCII, shorter than LF_FACESIZE
    std::string style;  // "Regular", "Bold", "Italic" or "Bold Italic"
    FaceUnits units;
};

// Reads what the catalogue needs of the face. Nothing for a file FreeType cannot read, a face without
// outlines, or one whose family name cannot be a face name.
std::optional<FaceRecord> DescribeFace(const std::string& path, long index);

// A glyph's A, B and C widths in font units.
struct GlyphWidths
{
    int a = 0;
    int b = 0;
    int c = 0;
};
using WidthTable = std::array<GlyphWidths, 256>;

// The widths of the glyphs of the code page's bytes in the face. Read once per face and code page and kept for
// the life of the process; safe from any thread. Null when the file cannot be read any more.
std::shared_ptr<const WidthTable> FaceWidths(const FaceRecord& record, int codePage);

} // namespace gdi
