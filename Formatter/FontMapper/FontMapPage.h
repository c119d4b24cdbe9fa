// What the font mapper needs of the page or area it maps: the letters, the physical fonts by number, the zones
// that receive runs, and the creation of logical fonts and text runs. The mirror gives one implementation for a
// whole page and one for a single area; tests give their own.
//
// The mapper calls these on its own thread, in the order in which the objects are to appear in the tree.
#pragma once

#include "Formatter/FontMapper/FontMapTypes.h"

#include <cstdint>
#include <vector>

namespace fontmap
{

// A zone of the physical page as the run builder sees it: its type, its letter range (high -1 when it has none)
// and its shape's rectangles.
struct ZoneView
{
    int32_t type = 0;
    _ZS_RANGE range{-1, -1};
    std::vector<_ZS_RECT> rects;
};

// A logical font made by the page: an index of its own numbering; NO_FONT for none.
using LFontHandle = int32_t;
inline constexpr LFontHandle NO_FONT = -1;

class FontMapPage
{
public:
    virtual ~FontMapPage() = default;

    virtual LetterSpan Letters() const = 0;
    // The physical font under the number, else the one with the smallest number; null when there is none.
    virtual const PhysFontRecord* FindPFontOrFirst(uint32_t number) const = 0;
    // True for a whole page, false for one area.
    virtual bool WholePage() const = 0;
    // Whole page: the physical page's zones in their order. Area: one entry with the area's own range and shape.
    virtual std::vector<ZoneView> Zones() const = 0;

    // A logical font under the logical page (whole page) or the area.
    virtual LFontHandle AddLogicalFont(const FontAttrRecord& attr) = 0;
    // The empty logical font of a default-only result: it has no parent and is never saved.
    virtual LFontHandle MakeEmptyFont() = 0;
    // A run under the zone of that index (whole page) or under the area (index 0).
    virtual void AddRun(size_t zone, const TextRunRecord& run, LFontHandle font) = 0;
    // Fills the default run. Whole page: it becomes the physical page's default; area: it is also added under the
    // area.
    virtual void SetDefaultRun(const TextRunRecord& run, LFontHandle font) = 0;
};

} // namespace fontmap
