// Run building: the format pairs of the matched letters, the logical fonts, the default run and the text,
// spacing, space and bullet runs under the zones or the area.
#include "Formatter/FontMapper/FontMapLog.h"
#include "Formatter/FontMapper/FontMapperState.h"
#include "Formatter/FontMapper/PhysicalFonts.h"

#include <algorithm>
#include <map>

namespace fontmap
{
namespace
{
// Zone types whose letters get runs: text zones of every kind, but no picture, rule or table zone.
bool ZoneTakesRuns(int32_t type)
{
    switch (type)
    {
    case 0:
    case 1:
    case 3:
    case 4:
    case 6:
    case 7:
        return true;
    default:
        return false;
    }
}

// Alternative codes of a space that stand for a wider gap than a plain space.
bool IsWideSpace(uint16_t alternative)
{
    return alternative >= 1 && alternative <= 3;
}

constexpr int32_t BULLET_EXPAND = 5;
constexpr int32_t BULLET_DEFAULT_SIZE = 1000; // hundredths of a point
constexpr int32_t BULLET_DEFAULT_CELL = 100;  // letter units

int64_t OverlapArea(const _ZS_RECT& a, const _ZS_RECT& b)
{
    const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return (w > 0 && h > 0) ? w * h : 0;
}

TextRunRecord SpacingOnly(int32_t low, int32_t high, int32_t spacing)
{
    TextRunRecord run;
    run.range = {low, high};
    run.charFormat.set = L_CF_CHARSPACING;
    run.charFormat.charSpacing = spacing;
    return run;
}
} // namespace

uint32_t DiffMask(const _ZS_CHARFORMAT& a, const _ZS_CHARFORMAT& b)
{
    const auto ka = FormatKey(a);
    const auto kb = FormatKey(b);
    uint32_t mask = a.set;
    for (size_t field = 1; field < ka.size(); ++field)
        if (ka[field] == kb[field])
            mask &= ~(1U << (field - 1));
    return mask;
}

void MapState::BulletStep(int32_t b)
{
    if (m_bulletFont == NO_FONT)
    {
        FontAttrRecord arial;
        const std::u16string name = u"Arial";
        std::copy(name.begin(), name.end(), arial.faceName.begin());
        arial.family = L_FF_SWISS;
        arial.pitch = L_FP_VARIABLE;
        m_bulletFont = m_page.AddLogicalFont(arial);
    }
    FONTMAP_LOG("Bullet ", b);
    const PhysFontRecord* found = FontOf(Letter(b).font);
    const PhysFontRecord font = found != nullptr ? *found : PhysFontRecord{};
    RangeFormat format;
    format.format.fontStyle = (IsBold(font) ? L_FS_BOLD : 0) | (IsItalic(font) ? L_FS_ITALIC : 0);
    // A bullet stands about 1.4 times as high as the capitals measured for its font.
    format.format.fontSize = (font.highLetterSize * 7 / 20) * 20;
    if (format.format.fontSize == 0)
        format.format.fontSize = BULLET_DEFAULT_SIZE;
    format.format.set = L_CF_FONTSIZE | L_CF_FONTSTYLE | L_CF_CHARSPACING;
    FillFromPFont(format, font);
    TextRunRecord run;
    // The run covers the bullet and the letter after it, within the letters. A bullet right after it has its own
    // run, which the two must not share.
    run.range = {b, BulletRunEnd(b)};
    run.charFormat = format.format;
    run.expand2up = -BULLET_EXPAND;
    run.expand2left = -BULLET_EXPAND;
    run.expand2down = BULLET_EXPAND;
    run.expand2right = BULLET_EXPAND;
    run.cellHeight = (font.highLetterSize / 20) * 20;
    if (run.cellHeight == 0)
        run.cellHeight = BULLET_DEFAULT_CELL;
    AddToZonesHolding(b, run, m_bulletFont);
}

int32_t MapState::BulletRunEnd(int32_t b) const
{
    if (b + 1 < m_n && IsBullet(b + 1))
        return b + 1;
    return std::min(b + 2, m_n);
}

void MapState::AddToZonesHolding(int32_t letter, const TextRunRecord& run, LFontHandle font)
{
    if (!m_wholePage)
        return m_page.AddRun(0, run, font);
    for (size_t z = 0; z < m_zones.size(); ++z)
        if (m_zones[z].range.low <= letter && letter < m_zones[z].range.high)
            m_page.AddRun(z, run, font);
}

bool MapState::MakeFormatPairs()
{
    std::map<std::pair<int32_t, int32_t>, int32_t> known;
    bool any = false;
    for (int32_t k = m_start; k < m_n; ++k)
    {
        if (m_letterRange[k] < 0)
        {
            m_letterFormat[k] = m_letterRange[k];
            continue;
        }
        any = true;
        const auto [it, inserted] =
            known.emplace(std::pair(m_letterFont[k], m_letterRange[k]), static_cast<int32_t>(m_pairs.size()));
        if (inserted)
            m_pairs.push_back({m_letterFont[k], m_letterRange[k]});
        m_letterFormat[k] = it->second;
    }
    if (!any)
        FONTMAP_LOG("No font create only default ");
    return any;
}

// Sub- and superscripts were never measured: they take the face and size of the normal text before them, or of
// the first normal text when none comes before.
void MapState::InheritScriptFonts()
{
    const auto isScriptPair = [&](int32_t pair) { return IsScriptFormat(m_formats[m_pairs[pair].format]); };
    int32_t normal = -1;
    for (int32_t k = m_start; k < m_n && normal < 0; ++k)
        if (m_letterFormat[k] >= 0 && !isScriptPair(m_letterFormat[k]))
            normal = k;
    if (normal < 0)
        return;
    for (int32_t k = m_start; k < m_n;)
    {
        const int32_t pair = m_letterFormat[k];
        if (pair < 0)
        {
            ++k;
            continue;
        }
        if (!isScriptPair(pair))
        {
            normal = k;
            ++k;
            continue;
        }
        const FormatPair& from = m_pairs[m_letterFormat[normal]];
        m_pairs[pair].font = from.font;
        auto& format = m_formats[m_pairs[pair].format].format;
        format.fontSize = m_formats[from.format].format.fontSize;
        format.set |= L_CF_FONTSIZE;
        for (++k; k < m_n && (m_letterFormat[k] == pair || m_letterFormat[k] < 0); ++k)
        {
        }
    }
}

// Underline, strike-through, sub/superscript, colours and language may change inside a word while its face and
// size stay those of the word's majority.
void MapState::AssignLetterFormat(int32_t letter, int32_t basePair)
{
    const PhysFontRecord* font = Letter(letter).font != 0 ? FontOf(Letter(letter).font) : nullptr;
    if (font == nullptr)
    {
        m_letterFormat[letter] = basePair;
        return;
    }
    const FormatPair base = m_pairs[basePair];
    RangeFormat copy = m_formats[base.format];
    FillFromPFont(copy, *font);
    if (copy == m_formats[base.format])
    {
        m_letterFormat[letter] = basePair;
        return;
    }
    const int32_t inherited = base.format;
    const auto key = std::tuple(base.font, FormatKey(copy.format));
    if (const auto found = m_pairIndex.find(key); found != m_pairIndex.end())
    {
        m_letterFormat[letter] = found->second;
        return;
    }
    m_formats.push_back(copy);
    m_formatSegments.push_back(m_formatSegments[inherited]);
    m_pairs.push_back({base.font, static_cast<int32_t>(m_formats.size() - 1)});
    m_pairIndex.emplace(key, static_cast<int32_t>(m_pairs.size() - 1));
    m_letterFormat[letter] = static_cast<int32_t>(m_pairs.size() - 1);
}

// Letters left without a format inside a word take the format of the word's majority, or of the letter before
// the word when no letter of the word has one.
void MapState::FormatWordsAgain()
{
    IndexPairs();
    int32_t k = m_start;
    while (k < m_n)
    {
        const int32_t low = k;
        while (k < m_n && !IsSpace(k) && !EndsWord(k))
            ++k;
        // The word holds a letter that ends it by its make-up; a space ends it from outside.
        const bool spaceEnds = k < m_n && IsSpace(k);
        const int32_t high = (k < m_n && !spaceEnds) ? k + 1 : k;
        if (const std::optional<WordMajority> majority = MajorityPair(low, high))
            FormatByMajority(low, high, *majority, spaceEnds);
        else
            FormatByLetterBefore(low, high, spaceEnds);
        k = high;
        while (k < m_n && IsSpace(k))
            ++k;
    }
}

void MapState::IndexPairs()
{
    m_pairIndex.clear();
    for (int32_t p = 0; p < static_cast<int32_t>(m_pairs.size()); ++p)
        m_pairIndex.emplace(std::tuple(m_pairs[p].font, FormatKey(m_formats[m_pairs[p].format].format)), p);
}

// The pair most of the word's formatted letters have, the lowest on a tie; none when no letter has one.
std::optional<MapState::WordMajority> MapState::MajorityPair(int32_t low, int32_t high) const
{
    std::map<int32_t, int32_t> counts;
    for (int32_t j = low; j < high; ++j)
        if (m_letterFormat[j] >= 0)
            ++counts[m_letterFormat[j]];
    if (counts.empty())
        return std::nullopt;
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return WordMajority{most->first, most->second};
}

// The word's unformatted letters take the majority's format; so does the space after it, unless the word is a
// drop cap.
void MapState::FormatByMajority(int32_t low, int32_t high, const WordMajority& majority, bool spaceEnds)
{
    if (majority.count != high - low)
        for (int32_t j = low; j < high; ++j)
            if (m_letterFormat[j] < 0)
                AssignLetterFormat(j, majority.pair);
    const bool dropCap = m_formats[m_pairs[majority.pair].format].format.subSuperScript == L_SU_DROPCAP;
    if (spaceEnds && !dropCap)
        m_letterFormat[high] = majority.pair;
}

// A word without a formatted letter takes the format of the letter before it, and gives it to its space.
void MapState::FormatByLetterBefore(int32_t low, int32_t high, bool spaceEnds)
{
    // Without a usable format before the word, the first pair stands in.
    const int32_t before = low > 0 ? m_letterFormat[low - 1] : 0;
    const int32_t base = before >= 0 ? before : 0;
    for (int32_t j = low; j < high; ++j)
        AssignLetterFormat(j, base);
    if (spaceEnds)
        m_letterFormat[high] = base;
}

void MapState::CreateLogicalFonts()
{
    m_pairUse.assign(m_pairs.size(), 0);
    for (int32_t k = 0; k < m_n; ++k)
        if (m_letterFormat[k] >= 0)
            ++m_pairUse[m_letterFormat[k]];
    m_faceFonts.assign(m_faces.size(), NO_FONT);
    for (int32_t face = static_cast<int32_t>(m_faces.size()) - 1; face >= 0; --face)
    {
        bool used = false;
        for (size_t p = 0; p < m_pairs.size() && !used; ++p)
            used = m_pairs[p].font == face && m_pairUse[p] > 0;
        if (!used)
            continue;
        m_faceFonts[face] = m_page.AddLogicalFont(m_faces[face]);
        FONTMAP_LOG("Add Lfont ", face);
    }
}

void MapState::MakeDefaultRun()
{
    m_defaultPair = static_cast<int32_t>(std::max_element(m_pairUse.begin(), m_pairUse.end()) - m_pairUse.begin());
    TextRunRecord run = PairRun(m_defaultPair, 0, m_n);
    run.charFormat = m_formats[m_pairs[m_defaultPair].format].format;
    const int32_t face = m_pairs[m_defaultPair].font;
    // A page of sub- and superscripts only has no face for its default run: it gets the empty font.
    const LFontHandle font = face >= 0 && m_faceFonts[face] != NO_FONT ? m_faceFonts[face] : m_page.MakeEmptyFont();
    m_page.SetDefaultRun(run, font);
    FONTMAP_LOG("Add Default Textrun ", static_cast<int32_t>(m_pairs.size()));
}

void MapState::FillGaps()
{
    for (int32_t k = 1; k < m_n; ++k)
    {
        if (m_letterFormat[k] == UNMATCHED && m_letterFormat[k - 1] >= 0)
            m_letterFormat[k] = m_letterFormat[k - 1];
        if (m_letterFormat[k] >= 0 && m_letterFormat[k - 1] >= 0 && m_pairs[m_letterFormat[k]].font == UNMATCHED)
            m_pairs[m_letterFormat[k]].font = m_pairs[m_letterFormat[k - 1]].font;
    }
}

LFontHandle MapState::PairFont(int32_t pairIndex) const
{
    const int32_t face = m_pairs[pairIndex].font;
    if (face == m_pairs[m_defaultPair].font || face < 0 || face >= static_cast<int32_t>(m_faceFonts.size()))
        return NO_FONT;
    return m_faceFonts[face];
}

TextRunRecord MapState::PairRun(int32_t pairIndex, int32_t low, int32_t high) const
{
    const RangeFormat& format = m_formats[m_pairs[pairIndex].format];
    TextRunRecord run;
    run.range = {low, high};
    run.charFormat = format.format;
    run.charFormat.set = DiffMask(format.format, m_formats[m_pairs[m_defaultPair].format].format);
    run.expand2up = -format.extents.up;
    run.expand2down = format.extents.down;
    run.expand2left = -format.extents.left;
    run.expand2right = format.extents.right;
    run.cellHeight = format.extents.cellHeight;
    return run;
}

void MapState::AddStretchRun(size_t zone, int32_t pairIndex, int32_t low, int32_t high)
{
    m_page.AddRun(zone, PairRun(pairIndex, low, high), PairFont(pairIndex));
}

void MapState::AddSpacingRuns(size_t zone, int32_t pairIndex, int32_t low, int32_t high)
{
    const RangeFormat& format = m_formats[m_pairs[pairIndex].format];
    const SharedSegments& segments = m_formatSegments[m_pairs[pairIndex].format];
    if (!segments)
        return;
    for (const auto& segment : *segments)
    {
        const int32_t from = std::max(segment.low, low);
        const int32_t to = std::min(segment.high, high);
        if (from >= to)
            continue;
        TextRunRecord run = SpacingOnly(from, to, segment.value);
        run.expand2up = -format.extents.up;
        run.expand2left = -format.extents.left;
        run.expand2down = format.extents.down;
        run.expand2right = format.extents.right + std::max(segment.value, 0);
        run.cellHeight = format.extents.cellHeight;
        m_page.AddRun(zone, run, NO_FONT);
    }
}

bool MapState::OverlapsZone(int32_t letter, const ZoneView& view) const
{
    const _ZS_LETTER& l = Letter(letter);
    const _ZS_RECT box{l.left, l.top, l.right, l.bottom};
    const int64_t area = static_cast<int64_t>(l.right - l.left) * (l.bottom - l.top);
    int64_t overlap = 0;
    for (const auto& rect : view.rects)
        overlap += OverlapArea(box, rect);
    return area > 0 && 2 * overlap > area;
}

// A zone without a letter range holds the letters that lie mostly inside its shape.
void MapState::RunsOverUnrangedZone(size_t zone, const ZoneView& view)
{
    for (int32_t k = m_start; k < m_n;)
    {
        if (!OverlapsZone(k, view))
        {
            ++k;
            continue;
        }
        int32_t end = k + 1;
        while (end < m_n && OverlapsZone(end, view))
            ++end;
        const int32_t pair = m_letterFormat[k];
        if (pair >= 0)
        {
            const bool plainDefault = pair == m_defaultPair && end < m_n && m_letterFormat[end] == pair;
            if (!plainDefault)
                AddStretchRun(zone, pair, k, end);
            AddSpacingRuns(zone, pair, k, end);
        }
        k = end;
    }
}

void MapState::RunsOverRange(size_t zone, int32_t low, int32_t high)
{
    low = std::max(low, 0);
    high = std::min(high, m_n);
    for (int32_t k = low; k < high;)
    {
        if (m_letterFormat[k] == m_defaultPair && !IsBullet(k))
        {
            ++k;
            continue;
        }
        // A bullet and the letter after it are in the bullet's run already; of bullets in a row, each has its own.
        while (k < high && IsBullet(k))
            k = BulletRunEnd(k);
        if (k >= high)
            break;
        const int32_t pair = m_letterFormat[k];
        int32_t end = k + 1;
        while (end < high && m_letterFormat[end] == pair && !IsBullet(end))
            ++end;
        const bool usable = pair >= 0 && (m_wholePage || (!IsSpace(k) && end - k > 1));
        if (usable)
        {
            AddStretchRun(zone, pair, k, end);
            AddSpacingRuns(zone, pair, k, end);
        }
        k = end;
    }
    for (int32_t k = low; k < high;)
    {
        if (m_letterFormat[k] != m_defaultPair)
        {
            ++k;
            continue;
        }
        int32_t end = k + 1;
        while (end < high && m_letterFormat[end] == m_defaultPair)
            ++end;
        AddSpacingRuns(zone, m_defaultPair, k, end);
        k = end;
    }
}

void MapState::MakeTextRuns()
{
    if (!m_wholePage)
    {
        if (!m_zones.empty())
            RunsOverRange(0, m_zones[0].range.low, m_zones[0].range.high);
        return;
    }
    for (size_t z = 0; z < m_zones.size(); ++z)
    {
        const ZoneView& view = m_zones[z];
        if (!ZoneTakesRuns(view.type))
            continue;
        if (view.range.high == -1)
            RunsOverUnrangedZone(z, view);
        else
            RunsOverRange(z, view.range.low, view.range.high);
    }
}

void MapState::MakeSpaceRuns()
{
    for (int32_t k = m_start + 1; k < m_n; ++k)
    {
        if (!IsSpace(k) || Letter(k).font != 0)
            continue;
        if (IsWideSpace(Letter(k).alt1))
            AddToZonesHolding(k, SpacingOnly(k, k + 1, 0), NO_FONT);
        const int32_t pair = m_letterFormat[k];
        if (pair < 0)
            continue;
        const RangeFormat& format = m_formats[m_pairs[pair].format];
        if ((format.format.set & L_CF_UNDERLINE) && format.format.underline != 0)
        {
            // An underline does not run on under the space after an underlined word.
            TextRunRecord run;
            run.range = {k, k + 1};
            run.charFormat = format.format;
            run.charFormat.underline = L_UL_NONE;
            run.charFormat.set |= L_CF_UNDERLINE;
            run.cellHeight = format.extents.cellHeight;
            AddToZonesHolding(k, run, NO_FONT);
        }
    }
}

void MapState::MakeDefaultOnly()
{
    TextRunRecord run;
    run.range = {0, m_n};
    run.charFormat.set = 0;
    m_page.SetDefaultRun(run, m_page.MakeEmptyFont());
}

} // namespace fontmap
