/*
 * Connects the font mapper to the mirror tree. MapPage and MapAreaRealTime wrap a page or an area
 * in a page object and pass it to Run, which reads letters, zones and fonts from it and hands back
 * logical fonts and text runs. Fonts are known to the mapper by handles, which are indexes into a
 * list kept by the shared base class, so a font has to be made before a run can name it. The two
 * derived classes decide where the new nodes hang.
 */
#include "Formatter/FontMapper/FontMapMirror.h"

#include "Formatter/FontMapper/FontMapLog.h"
#include "Formatter/FontMapper/FontMapper.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLFont.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPFont.h"
#include "Vima/Physical/VimaPZone.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace fontmap
{
namespace
{

PhysFontRecord RecordOf(const _ZS_PFONT& font)
{
    PhysFontRecord record;
    record.smallCaps = font.smallCaps;
    record.style = font.style;
    record.highLetterNumber = font.highLetterNumber;
    record.highLetterSize = font.highLetterSize;
    record.lowLetterNumber = font.lowLetterNumber;
    record.lowLetterSize = font.lowLetterSize;
    record.width = font.width;
    record.backgroundColor = font.backgroundColor;
    record.foregroundColor = font.foregroundColor;
    record.slant = font.slant;
    record.boldness = static_cast<int8_t>(font.boldness);
    record.underline = font.underline;
    record.strikethrough = font.strikethrough;
    record.subSuperScript = font.subSuperScript;
    record.invertedText = font.invertedText;
    record.language = font.language;
    return record;
}

// The font under the number, else the one with the smallest number; entries that are no fonts are passed over.
const VimaPFont* FindInFontMap(const FontMap& fonts, uint32_t number)
{
    // The type check is what makes the static_cast valid; an entry of another type under this
    // number falls through to the search below.
    if (auto it = fonts.find(number); it != fonts.end() && it->second && it->second->GetType() == VN_PFONT)
        return static_cast<const VimaPFont*>(it->second.Get());
    for (const auto& [key, font] : fonts)
        if (font && font->GetType() == VN_PFONT)
            return static_cast<const VimaPFont*>(font.Get());
    return nullptr;
}

std::vector<_ZS_RECT> RectsOf(const VimaShape& shape)
{
    const auto rects = shape.Rects();
    // A shape without rectangles yields its bounding one, so the caller gets at least one.
    if (rects.empty())
        return {shape.GetBoundingRect()};
    return {rects.begin(), rects.end()};
}

LetterSpan SpanOf(const LetterArray& letters)
{
    // The span borrows the array's storage, so it holds only as long as the letters are neither
    // moved nor freed.
    return {letters.Data(), letters.NumberOfLetters()};
}

void FillRun(VimaTextRun& node, const TextRunRecord& run, const VimaPtr& font)
{
    node.m_Range = run.range;
    // Assigns through the _ZS_CHARFORMAT base, because the run record carries just that part of
    // the node's format.
    static_cast<_ZS_CHARFORMAT&>(node.m_charFormat) = run.charFormat;
    node.m_font = font;
    node.m_cellHeight = run.cellHeight;
    node.m_expand2up = run.expand2up;
    node.m_expand2left = run.expand2left;
    node.m_expand2down = run.expand2down;
    node.m_expand2right = run.expand2right;
}

VimaLArea& AreaOf(const VimaPtr& area)
{
    // The type has to be checked before the cast; a null or different node throws
    // std::invalid_argument.
    if (!area || area->GetType() != VN_LAREA)
        throw std::invalid_argument("the font mapper's area is no logical area");
    return static_cast<VimaLArea&>(*area);
}

} // namespace

// The font map is kept by reference, so the caller's map must outlive this object.
MirrorFontMapPage::MirrorFontMapPage(const FontMap& fonts, VimaPtr fontParent, VimaPtr defaultRun)
    : m_defaultRun(std::move(defaultRun)), m_fonts(fonts), m_fontParent(std::move(fontParent))
{
}

const PhysFontRecord* MirrorFontMapPage::FindPFontOrFirst(uint32_t number) const
{
    const VimaPFont* font = FindInFontMap(m_fonts, number);
    if (!font)
        return nullptr;
    // Stored under the number asked for, not that of the font found: if 7 is missing and font 3 is
    // used, the record goes under 7. Map nodes do not move, so earlier pointers stay valid as
    // records are added; asking for the same number again rewrites its record in place.
    return &(m_records[number] = RecordOf(font->m_pFont));
}

LFontHandle MirrorFontMapPage::AddLogicalFont(const FontAttrRecord& attr)
{
    VimaPtr font(new VimaLFont(VimaPtr()));
    auto& face = static_cast<VimaLFont&>(*font).m_fontAttr;
    // A name that fills all 34 characters has no terminator; find then returns the end of the
    // array and the whole name is taken.
    const auto* const end = std::find(attr.faceName.begin(), attr.faceName.end(), u'\0');
    face.name.assign(attr.faceName.begin(), end);
    face.family = attr.family;
    face.pitch = attr.pitch;
    m_fontParent->AddChild(font);
    m_logicalFonts.push_back(font);
    // The handle is the position in m_logicalFonts, so the list may only grow: removing or
    // reordering entries would make earlier handles name other fonts.
    return static_cast<LFontHandle>(m_logicalFonts.size() - 1);
}

LFontHandle MirrorFontMapPage::MakeEmptyFont()
{
    // Shares the numbering with AddLogicalFont but skips AddChild, so the font is held by this
    // list and by the runs that use it.
    m_logicalFonts.push_back(VimaPtr(new VimaLFont(VimaPtr())));
    return static_cast<LFontHandle>(m_logicalFonts.size() - 1);
}

void MirrorFontMapPage::AddRunUnder(const VimaPtr& node, const TextRunRecord& run, LFontHandle font)
{
    VimaPtr child(new VimaTextRun(VimaPtr()));
    // A handle outside the list, whether negative or too large, gives the run an empty font
    // pointer.
    FillRun(static_cast<VimaTextRun&>(*child), run,
            font >= 0 && static_cast<size_t>(font) < m_logicalFonts.size() ? m_logicalFonts[font] : VimaPtr());
    node->AddChild(child);
}

void MirrorFontMapPage::FillDefaultRun(const TextRunRecord& run, LFontHandle font)
{
    // The cast is unchecked, so the default run given to the constructor must be a text run.
    FillRun(static_cast<VimaTextRun&>(*m_defaultRun), run,
            font >= 0 && static_cast<size_t>(font) < m_logicalFonts.size() ? m_logicalFonts[font] : VimaPtr());
}

PageFontMapPage::PageFontMapPage(VimaPhysPage& physPage, const FontMap& fonts, VimaPtr logPage, VimaPtr defaultRun)
    : MirrorFontMapPage(fonts, std::move(logPage), std::move(defaultRun)), m_physPage(physPage)
{
    // Zones are collected once, and their position here is the index that Zones reports and AddRun
    // takes. With children zone, other, zone, the second zone has index 1, and runs added later do
    // not shift it.
    for (const VimaPtr& child : physPage.Children())
        if (child && child->GetType() == VN_PZONE)
            m_zones.push_back(child);
}

LetterSpan PageFontMapPage::Letters() const
{
    return SpanOf(m_physPage.m_letterArray);
}

std::vector<ZoneView> PageFontMapPage::Zones() const
{
    std::vector<ZoneView> views;
    for (const VimaPtr& zone : m_zones)
        views.push_back({static_cast<const VimaPZone&>(*zone).m_zoneType, zone->m_Range, RectsOf(zone->m_shape)});
    return views;
}

void PageFontMapPage::AddRun(size_t zone, const TextRunRecord& run, LFontHandle font)
{
    // An index past the last zone throws std::out_of_range.
    AddRunUnder(m_zones.at(zone), run, font);
}

void PageFontMapPage::SetDefaultRun(const TextRunRecord& run, LFontHandle font)
{
    // The run is filled before the physical page receives it, so the page gets it complete.
    FillDefaultRun(run, font);
    m_physPage.SetDefaultLFontAttr(m_defaultRun);
}

// The base class is initialised before the members, so it copies the area pointer before the move
// into m_area empties the parameter.
AreaFontMapPage::AreaFontMapPage(VimaPtr area, const FontMap& fonts, VimaPtr defaultRun)
    : MirrorFontMapPage(fonts, area, std::move(defaultRun)), m_area(std::move(area))
{
}

LetterSpan AreaFontMapPage::Letters() const
{
    return SpanOf(AreaOf(m_area).m_letters);
}

std::vector<ZoneView> AreaFontMapPage::Zones() const
{
    // The area counts as one text zone, which is why AddRun can ignore its index.
    return {{L_ZT_TEXT, m_area->m_Range, RectsOf(m_area->m_shape)}};
}

void AreaFontMapPage::AddRun(size_t, const TextRunRecord& run, LFontHandle font)
{
    AddRunUnder(m_area, run, font);
}

void AreaFontMapPage::SetDefaultRun(const TextRunRecord& run, LFontHandle font)
{
    FillDefaultRun(run, font);
    m_area->AddChild(m_defaultRun);
}

void FontMapper::MapPage(VimaPtr* pageHeader)
{
    auto& header = static_cast<VimaPageHeader&>(**pageHeader);
    VimaPtr physical;
    VimaPtr logical;
    header.GetPhysPage(physical);
    header.GetLogPage(logical);
    const VimaTypedPtr<VimaPhysPage> physPage(physical);
    // Stops before any run or font is created.
    if (!physPage)
        throw std::invalid_argument("the mapped page header has no physical page");
    // A copy, which the page object refers to during the whole run; it is declared before the page
    // so that it is destroyed after it.
    const FontMap fonts = static_cast<VimaPhysPage&>(*physPage).m_fontMap;
    const VimaPtr defaultRun(new VimaTextRun(VimaPtr()));
    FONTMAP_LOG("BeginMap ");
    PageFontMapPage page(static_cast<VimaPhysPage&>(*physPage), fonts, logical, defaultRun);
    Run(page);
    FONTMAP_LOG("EndMap ");
}

void FontMapper::MapAreaRealTime(const VimaPtr& area, FontMap* fontMap, VimaPtr* defaultRun)
{
    // A default run passed in is reused and overwritten; otherwise a new one is made and handed
    // back through the pointer.
    if (!*defaultRun)
    {
        VimaPtr fresh(new VimaTextRun(VimaPtr()));
        if (fresh->GetType() == VN_TEXTRUN)
            *defaultRun = fresh;
    }
    FONTMAP_LOG("BeginRTMap ");
    // Unlike in MapPage, the caller's font map is used directly, so it must stay alive and
    // unchanged until Run returns.
    AreaFontMapPage page(area, *fontMap, *defaultRun);
    Run(page);
    FONTMAP_LOG("EndRTMap ");
}

} // namespace fontmap
