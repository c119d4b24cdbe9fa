// A display context in twips and the three stand-in faces, for the tests of the face layer.
#pragma once

#include "Gdi/Gdi.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

inline constexpr LONG TWELVE_POINTS = 240; // twips

inline LOGFONTA Font(const std::string& name, LONG height, LONG weight = FW_NORMAL, bool italic = false,
                     BYTE charset = ANSI_CHARSET)
{
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    font.lfCharSet = charset;
    font.lfOutPrecision = OUT_TT_PRECIS;
    std::strncpy(font.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    return font;
}

// One display context in MM_TWIPS that measures one font at a time and puts back what it found.
class Display
{
public:
    Display() : m_dc(CreateDCA("DISPLAY", nullptr, nullptr, nullptr))
    {
        SetMapMode(m_dc, MM_TWIPS);
        m_stock = GetCurrentObject(m_dc, OBJ_FONT);
    }
    ~Display()
    {
        Select(nullptr);
        DeleteDC(m_dc);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    HDC dc() const { return m_dc; }

    std::optional<TEXTMETRICA> Metrics(const LOGFONTA& font)
    {
        Select(CreateFontIndirectA(&font));
        TEXTMETRICA metrics{};
        if (!GetTextMetricsA(m_dc, &metrics))
            return std::nullopt;
        return metrics;
    }

    std::optional<std::array<ABC, 256>> Widths(const LOGFONTA& font)
    {
        Select(CreateFontIndirectA(&font));
        std::array<ABC, 256> widths{};
        if (!GetCharABCWidthsA(m_dc, 0, 255, widths.data()))
            return std::nullopt;
        return widths;
    }

private:
    void Select(HFONT font)
    {
        SelectObject(m_dc, font != nullptr ? font : m_stock);
        if (m_font != nullptr)
            DeleteObject(m_font);
        m_font = font;
    }

    HDC m_dc;
    HGDIOBJ m_stock = nullptr;
    HFONT m_font = nullptr;
};

inline int Advance(const ABC& abc)
{
    return abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
}

// Lists only the stand-ins for the test's life, so that it does not depend on what else the machine has.
class StandInFaces : public ::testing::Test
{
protected:
    void SetUp() override { gdi::ListOnlyFaces({"Arial", "Times New Roman", "Courier New"}); }
    void TearDown() override { gdi::ListAllFaces(); }
};

struct Listed
{
    std::string name;
    BYTE charset;
    BYTE pitchAndFamily;
    LONG height;
    DWORD fontType;
};

inline std::vector<Listed> Enumerate(HDC dc, BYTE charset, const std::string& name = "")
{
    std::vector<Listed> listed;
    LOGFONTA request = Font(name, 0, FW_DONTCARE, false, charset);
    EnumFontFamiliesExA(
        dc, &request,
        [](const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM data)
        {
            reinterpret_cast<std::vector<Listed>*>(data)->push_back(
                {font->lfFaceName, font->lfCharSet, font->lfPitchAndFamily, font->lfHeight, type});
            return 1;
        },
        reinterpret_cast<LPARAM>(&listed), 0);
    return listed;
}
