// The driver: ranges of one recognised font, their grouping, their formats and size correction; the matching and
// the run building follow in their own files.
#include "Formatter/FontMapper/FontMapper.h"

#include "Formatter/FontMapper/FontMapLog.h"
#include "Formatter/FontMapper/FontMapperState.h"
#include "Formatter/FontMapper/FontSizeCorrection.h"
#include "Formatter/FontMapper/PhysicalFonts.h"

#include "Torbell/TorbellQtx.h"

#include <algorithm>

namespace fontmap
{

void FontMapper::Run(FontMapPage& page)
{
    if (page.Letters().count < 1)
        return;
    MapState state(page);
    try
    {
        if (!state.FindStartLetter())
            return state.MakeDefaultOnly();
        state.FormRanges();
        state.GroupRanges();
        state.MakeRangeFormats();
        state.MatchGroups();
        state.MatchCancelledLetters();
        state.MergeEqualFormats();
        state.CorrectSizes();
        if (!state.MakeFormatPairs())
            return state.MakeDefaultOnly();
        state.InheritScriptFonts();
        state.FormatWordsAgain();
        state.CreateLogicalFonts();
        state.MakeDefaultRun();
        state.FillGaps();
        state.MakeTextRuns();
        state.MakeSpaceRuns();
    }
    catch (...)
    {
        FONTMAP_LOG("catch ....");
        FONTMAP_LOG("Set Default TextRun ");
        MapState fallback(page);
        fallback.MakeDefaultOnly();
    }
}

MapState::MapState(FontMapPage& page)
    : m_page(page), m_letters(page.Letters()), m_n(m_letters.count), m_wholePage(page.WholePage()),
      m_names(BuildFaceNameList())
{
}

bool MapState::IsPunct(int32_t i) const
{
    const auto& qtx = torbell::Qtx();
    const uint32_t code = qtx.u2i != nullptr ? qtx.u2i(m_letters[i].code) : m_letters[i].code;
    return qtx.isPunct != nullptr && qtx.isPunct(code) != 0;
}

bool MapState::IsScriptFormat(const RangeFormat& format)
{
    return IsSubOrSuperscript(format.format.subSuperScript);
}

bool MapState::HasHeightData(int32_t range) const
{
    const PhysFontRecord* font = m_rangeFonts[range];
    return font != nullptr && (font->highLetterSize != 0 || font->lowLetterSize != 0);
}

// Letters without a font and bullets before the first fonted letter belong to no range; the bullets get their
// runs. A page whose only fonted letters are bullets has no start letter.
bool MapState::FindStartLetter()
{
    m_letterFont.assign(m_n, UNMATCHED);
    m_letterRange.assign(m_n, UNMATCHED);
    m_letterFormat.assign(m_n, UNMATCHED);
    m_zones = m_page.Zones();
    int32_t i = 0;
    for (; i < m_n && (Letter(i).font == 0 || IsBullet(i)); ++i)
        if (IsBullet(i))
            BulletStep(i);
    m_start = i;
    return i < m_n;
}

// A range ends where a letter of another font begins (spaces never begin one) and around each bullet: the bullet
// and the letter after it go to the bullet's own run.
void MapState::FormRanges()
{
    for (int32_t k = m_start + 1; k < m_n; ++k)
        if (IsBullet(k))
            BulletStep(k);
    std::vector<_ZS_RANGE> formed;
    int32_t low = m_start;
    int32_t reference = m_start;
    for (int32_t k = m_start + 1; k < m_n; ++k)
    {
        const bool otherFont = Letter(k).font != 0 && Letter(k).font != Letter(reference).font && !IsSpace(k);
        if (!otherFont && !IsBullet(k))
            continue;
        FONTMAP_LOG("Range ");
        int32_t high = k;
        int32_t next = k;
        if (IsBullet(k))
        {
            high = IsSpace(k - 1) ? k - 1 : k;
            next = k + 2;
        }
        FONTMAP_LOG("", low);
        FONTMAP_LOG(" - ", high);
        formed.push_back({low, high});
        low = next;
        reference = k;
    }
    formed.push_back({low, m_n});
    // Ranges around bullets may be empty, reversed or begin past the letters: they hold no letter.
    for (const auto& range : formed)
        if (range.low < range.high && range.low < m_n)
            m_ranges.push_back(range);
}

// Ranges whose fonts look alike are moved next to each other, keeping their order otherwise. The moves chain one
// alike font to the next, so a run of moved ranges may drift from small type to large; a matching group therefore
// holds only the ranges whose fonts look like its own first range's, and the next group begins at the first that
// does not.
void MapState::GroupRanges()
{
    if (m_ranges.empty())
        return;
    int32_t chains = 1;
    for (size_t p = 1; p < m_ranges.size(); ++p)
    {
        const uint32_t before = RangeFirstFont(static_cast<int32_t>(p - 1));
        size_t found = p;
        while (found < m_ranges.size() && PFontsDiffer(m_page, before, RangeFirstFont(static_cast<int32_t>(found))))
            ++found;
        if (found < m_ranges.size())
            std::rotate(m_ranges.begin() + static_cast<std::ptrdiff_t>(p),
                        m_ranges.begin() + static_cast<std::ptrdiff_t>(found),
                        m_ranges.begin() + static_cast<std::ptrdiff_t>(found) + 1);
        else
            ++chains;
    }
    FONTMAP_LOG("nTrueRange ", chains);
    size_t groupStart = 0;
    for (size_t p = 1; p < m_ranges.size(); ++p)
        if (PFontsDiffer(m_page, RangeFirstFont(static_cast<int32_t>(groupStart)),
                         RangeFirstFont(static_cast<int32_t>(p))))
        {
            m_groups.emplace_back(groupStart, p - 1);
            groupStart = p;
        }
    m_groups.emplace_back(groupStart, m_ranges.size() - 1);
}

void FillFromPFont(RangeFormat& format, const PhysFontRecord& font)
{
    auto& f = format.format;
    f.set |= L_CF_UNDERLINE | L_CF_STRIKETHROUGH | L_CF_SUBSUPERSCRIPT | L_CF_FOREGROUNDCOLOR | L_CF_BACKGROUNDCOLOR |
             L_CF_LANGUAGE;
    f.underline = font.underline == 1 ? L_UL_SINGLE : L_UL_NONE;
    f.strikeThrough = font.strikethrough == 1 ? L_ST_SINGLE : L_ST_NONE;
    f.subSuperScript = font.subSuperScript;
    f.foregroundColor = font.foregroundColor;
    f.backgroundColor = font.backgroundColor;
    f.language = font.language;
}

void MapState::MakeRangeFormats()
{
    for (int32_t r = 0; r < static_cast<int32_t>(m_ranges.size()); ++r)
    {
        const auto [low, high] = m_ranges[r];
        int32_t fonted = low;
        while (fonted < high && Letter(fonted).font == 0)
            ++fonted;
        const uint32_t number = fonted < high ? Letter(fonted).font : 0;
        FONTMAP_LOG("Pfont Id ", static_cast<int32_t>(number));
        const PhysFontRecord* font = FontOf(number);
        // A page without physical fonts cannot be matched.
        if (font == nullptr)
            throw NoFontMap{};
        RangeFormat format;
        format.format.set = L_CF_FONTSTYLE;
        format.format.fontStyle = (IsBold(*font) ? L_FS_BOLD : 0) | (IsItalic(*font) ? L_FS_ITALIC : 0);
        FillFromPFont(format, *font);
        m_formats.push_back(format);
        m_rangeFonts.push_back(font);
        m_formatSegments.push_back(std::make_shared<SegmentList>());
        std::fill(m_letterRange.begin() + low, m_letterRange.begin() + high, r);
    }
}

std::array<int64_t, 10> FormatKey(const _ZS_CHARFORMAT& f)
{
    return {f.set,           f.fontSize,       f.fontStyle,       f.underline,
            f.strikeThrough, f.subSuperScript, f.foregroundColor, f.backgroundColor,
            f.language,      f.charSpacing};
}

// Ranges of equal formats become one: a later range takes the first equal one's index.
void MapState::MergeEqualFormats()
{
    std::map<std::array<int64_t, 10>, int32_t> firstOfFormat;
    for (int32_t j = 0; j < static_cast<int32_t>(m_ranges.size()); ++j)
    {
        const auto [it, inserted] = firstOfFormat.emplace(FormatKey(m_formats[j].format), j);
        if (inserted)
            continue;
        const int32_t i = it->second;
        const auto [low, high] = m_ranges[j];
        const auto first = std::find_if(m_letterRange.begin() + low, m_letterRange.begin() + high,
                                        [](int32_t index) { return index >= 0; });
        if (first == m_letterRange.begin() + high || *first != j)
            continue;
        for (int32_t k = low; k < high; ++k)
            if (m_letterRange[k] >= 0)
                m_letterRange[k] = i;
    }
}

void MapState::CorrectSizes()
{
    for (auto& format : m_formats)
        format.format.fontSize = CorrectFontSize(format.format.fontSize);
}

} // namespace fontmap
