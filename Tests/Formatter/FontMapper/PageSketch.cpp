/*
 * Builds pages of letters from measured glyph widths and records what is done to them. Sketch
 * moves a pen along numbered lines and appends one box per character; its letters can then be
 * handed to a RecordingPage, which answers lookups from its own containers and appends the logical
 * fonts and runs it receives. Handles are indexes into those fonts, which FaceOf and
 * ExpectValidRuns rely on.
 */
#include "PageSketch.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace fontmap::test
{
namespace
{
struct Face
{
    std::array<ABC, 256> widths{};
    TEXTMETRICA metrics{};
};

Face Measure(const Setting& setting)
{
    HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    SetMapMode(dc, MM_TWIPS);
    HGDIOBJ stock = GetCurrentObject(dc, OBJ_FONT);
    LOGFONTA lf{};
    // A negative height asks for the em size rather than the cell height; with MM_TWIPS set, 240
    // means 12 points.
    lf.lfHeight = -setting.em;
    lf.lfWeight = setting.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = setting.italic ? 1 : 0;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    // Copies at most LF_FACESIZE - 1 characters, so the zeroed struct still supplies the
    // terminator.
    std::strncpy(lf.lfFaceName, setting.face.c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectA(&lf);
    SelectObject(dc, font);
    Face face;
    EXPECT_TRUE(GetTextMetricsA(dc, &face.metrics)) << setting.face;
    EXPECT_TRUE(GetCharABCWidthsA(dc, 0, 255, face.widths.data())) << setting.face;
    // A font must not be deleted while it is selected, so the stock font goes back in first.
    SelectObject(dc, stock);
    DeleteObject(font);
    DeleteDC(dc);
    return face;
}
} // namespace

Sketch& Sketch::Text(const std::string& text, const Setting& setting)
{
    const Face face = Measure(setting);
    const int32_t baseline = m_line * LINE_PITCH + face.metrics.tmAscent - setting.raise;
    const int32_t capHeight = setting.em * 72 / 100;
    for (const char c : text)
    {
        // Where char is signed, a byte above 127 would give a negative index without the cast.
        const ABC& abc = face.widths[static_cast<uint8_t>(c)];
        const int32_t advance = abc.abcA + static_cast<int32_t>(abc.abcB) + abc.abcC;
        // Breaks at any character, not between words: at pen 8950 an advance of 120 would reach
        // 9070, past 9000. A space never breaks the line and may run over the edge.
        if (c != ' ' && m_pen + advance > LINE_WIDTH)
            NewLine();
        _ZS_LETTER letter;
        letter.code = static_cast<uint8_t>(c);
        if (c == ' ')
        {
            letter.left = m_pen;
            letter.right = m_pen + advance;
        }
        else
        {
            letter.left = m_pen + abc.abcA;
            letter.right = letter.left + static_cast<int32_t>(abc.abcB);
            letter.font = setting.font;
        }
        letter.top = m_line * LINE_PITCH + (baseline - m_line * LINE_PITCH) - capHeight;
        letter.bottom = baseline;
        m_letters.push_back(letter);
        m_pen += advance;
    }
    return *this;
}

Sketch& Sketch::NewLine()
{
    // An empty sketch has no letter to mark, but the line still advances.
    if (!m_letters.empty())
        m_letters.back().makeUp |= L_MAKEUP_LINE_END;
    ++m_line;
    m_pen = 0;
    return *this;
}

// Needs no face: each box is 100 by 170 with a gap of 20 after it, and the line width is not
// checked.
Sketch& Sketch::Letter(uint16_t code, uint32_t font)
{
    _ZS_LETTER letter;
    letter.code = code;
    letter.font = font;
    letter.left = m_pen;
    letter.right = m_pen + 100;
    letter.top = m_line * LINE_PITCH;
    letter.bottom = letter.top + 170;
    m_letters.push_back(letter);
    m_pen += 120;
    return *this;
}

PhysFontRecord RecognisedFont(int8_t style, bool fixedPitch, LONG em)
{
    PhysFontRecord font;
    font.style = style;
    font.width = fixedPitch ? 1 : 0;
    font.highLetterNumber = 40;
    // Integer division rounds down: an em of 240 gives 172 here and 124 for the small letters.
    font.highLetterSize = static_cast<uint16_t>(em * 72 / 100);
    font.lowLetterNumber = 300;
    font.lowLetterSize = static_cast<uint16_t>(em * 52 / 100);
    return font;
}

RecordingPage::RecordingPage(std::vector<_ZS_LETTER> letters, std::map<uint32_t, PhysFontRecord> fonts, bool wholePage)
    : m_letters(std::move(letters)), m_fonts(std::move(fonts)), m_wholePage(wholePage)
{
    ZoneView zone;
    // Counts the member because the parameter has already been moved from.
    zone.range = {0, static_cast<int32_t>(m_letters.size())};
    m_zones.push_back(zone);
}

const PhysFontRecord* RecordingPage::FindPFontOrFirst(uint32_t number) const
{
    if (m_fonts.empty())
        return nullptr;
    const auto found = m_fonts.find(number);
    // An unknown number falls back to the lowest one: with fonts 2 and 5, asking for 3 gives font
    // 2.
    return found != m_fonts.end() ? &found->second : &m_fonts.begin()->second;
}

LFontHandle RecordingPage::AddLogicalFont(const FontAttrRecord& attr)
{
    // Both vectors must grow together, here and in MakeEmptyFont, so that one handle indexes both.
    m_made.push_back(attr);
    m_parentless.push_back(false);
    return static_cast<LFontHandle>(m_made.size() - 1);
}

LFontHandle RecordingPage::MakeEmptyFont()
{
    m_made.push_back({});
    m_parentless.push_back(true);
    return static_cast<LFontHandle>(m_made.size() - 1);
}

void RecordingPage::AddRun(size_t zone, const TextRunRecord& run, LFontHandle font)
{
    m_runs.push_back({zone, run, font});
}

void RecordingPage::SetDefaultRun(const TextRunRecord& run, LFontHandle font)
{
    m_default = RecordedRun{0, run, font};
}

std::string RecordingPage::FaceOf(LFontHandle font) const
{
    // The sign is tested before the cast, which would turn a negative handle into a huge index.
    if (font < 0 || static_cast<size_t>(font) >= m_made.size())
        return "<none>";
    std::string name;
    for (const char16_t c : m_made[font].faceName)
    {
        if (c == 0)
            break;
        name.push_back(static_cast<char>(c));
    }
    return name;
}

// Ranges are half-open: with 5 letters, {0, 5} passes while {5, 5} and {4, 6} fail.
void ExpectValidRuns(const RecordingPage& page)
{
    const auto n = static_cast<int32_t>(page.m_letters.size());
    for (const auto& recorded : page.m_runs)
    {
        EXPECT_LE(0, recorded.run.range.low);
        EXPECT_LT(recorded.run.range.low, recorded.run.range.high);
        EXPECT_LE(recorded.run.range.high, n);
        EXPECT_LT(recorded.zone, page.m_zones.size());
        EXPECT_LT(recorded.font, static_cast<LFontHandle>(page.m_made.size()));
    }
}

} // namespace fontmap::test
