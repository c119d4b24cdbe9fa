// A recognised page in page twips, ready to be written into the store.
#pragma once

#include "Quib/Quib.h"
#include "TextLines.h"
#include "Zelto/ZeltoPhysical.h"

namespace quib
{

struct OutZone
{
    int32_t type = L_ZT_TEXT;
    _ZS_RECT box{};
    std::vector<TextLine> lines; // letters name fonts by index into PageResult::fonts, from 1
    std::optional<TwipsGrid> grid;
};

struct OutRule
{
    _ZS_POINT start{};
    _ZS_POINT end{};
    int32_t width = 0;
};

struct PageResult
{
    std::vector<OutZone> zones;
    std::vector<_ZS_PFONT> fonts;
    std::vector<OutRule> ruleLines;
    std::vector<_ZS_RECT> frames;
};

// Writes the result into the physical page. The page's zone `given` becomes the first zone found, or is removed
// when none is; later zones follow it with its origin and contents. Fonts are added and the letters' font
// indices become the new fonts' keys; without QUIB_FONTS letters name no font, without QUIB_WORDS no word
// information is written.
QuibResult WritePage(_ZS_OBJID physicalPage, _ZS_OBJID given, PageResult result, uint32_t flags);

// Writes the table of the grid under the zone, replacing any it had.
QuibResult WriteTable(_ZS_OBJID zone, const TwipsGrid& grid);

} // namespace quib
