// Pages of letters laid out from a face's own glyph widths, and a page that records what the mapper makes of
// them.
#pragma once

#include "Formatter/FontMapper/FontMapPage.h"

#include "Gdi/Gdi.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fontmap::test
{

inline constexpr LONG TWELVE_POINTS = 240;  // twips
inline constexpr int32_t LINE_WIDTH = 9000; // twips
inline constexpr int32_t LINE_PITCH = 300;  // twips

// How a stretch of text is set: the installed face it is drawn with and the recognised font it is given.
struct Setting
{
    std::string face;
    uint32_t font = 1; // physical font number of its letters
    bool bold = false;
    bool italic = false;
    LONG em = TWELVE_POINTS;
    int32_t raise = 0; // moves the letters up, for superscripts
};

// Lays out text line by line: every letter box spans its glyph's ink (A to A + B) on the pen line; spaces have no
// font; the last letter of a line carries the line-end make-up bit.
class Sketch
{
public:
    Sketch& Text(const std::string& text, const Setting& setting);
    Sketch& NewLine();
    Sketch& Letter(uint16_t code, uint32_t font);
    std::vector<_ZS_LETTER> Letters() const { return m_letters; }

private:
    std::vector<_ZS_LETTER> m_letters;
    int32_t m_pen = 0;
    int32_t m_line = 0;
};

// A recognised font as recognition would report the face at its em: capitals 0.72 em high, small letters
// 0.52 em.
PhysFontRecord RecognisedFont(int8_t style, bool fixedPitch, LONG em = TWELVE_POINTS);

struct RecordedRun
{
    size_t zone = 0;
    TextRunRecord run;
    LFontHandle font = NO_FONT;
};

class RecordingPage : public FontMapPage
{
public:
    RecordingPage(std::vector<_ZS_LETTER> letters, std::map<uint32_t, PhysFontRecord> fonts, bool wholePage = true);

    LetterSpan Letters() const override { return {m_letters.data(), static_cast<int32_t>(m_letters.size())}; }
    const PhysFontRecord* FindPFontOrFirst(uint32_t number) const override;
    bool WholePage() const override { return m_wholePage; }
    std::vector<ZoneView> Zones() const override { return m_zones; }
    LFontHandle AddLogicalFont(const FontAttrRecord& attr) override;
    LFontHandle MakeEmptyFont() override;
    void AddRun(size_t zone, const TextRunRecord& run, LFontHandle font) override;
    void SetDefaultRun(const TextRunRecord& run, LFontHandle font) override;

    // The face name of a logical font made here ("" for the empty font).
    std::string FaceOf(LFontHandle font) const;

    std::vector<_ZS_LETTER> m_letters;
    std::map<uint32_t, PhysFontRecord> m_fonts;
    bool m_wholePage;
    std::vector<ZoneView> m_zones;
    std::vector<FontAttrRecord> m_made; // logical fonts, by handle
    std::vector<bool> m_parentless;     // the empty fonts
    std::vector<RecordedRun> m_runs;
    std::optional<RecordedRun> m_default;
};

// Every run lies within the letters and holds at least one.
void ExpectValidRuns(const RecordingPage& page);

} // namespace fontmap::test
