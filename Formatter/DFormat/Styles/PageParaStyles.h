// The paragraph styles of a page from a plain list of paragraphs: what the page formatter's style step needs of
// the finder, over its paragraphs in page order.
//
// Paragraph n of the list is keyed n + 1. Each paragraph that gets a style receives the style's index and its
// format relative to the style; each style index met has its format once.
#pragma once

#include "Formatter/DFormat/Styles/PreferredParaFormats.h"

#include <map>
#include <optional>
#include <span>
#include <vector>

// One paragraph of the page: its format and how much it counts.
struct PageParaItem
{
    const _ZS_PARAFORMAT* format = nullptr;
    uint32_t weight = 1;
};

struct PageParaStyle
{
    int styleIndex = 0;
    ParaFormatRecord difference; // the paragraph's format once the style applies
};

struct PageParaStyles
{
    // One entry per paragraph, in list order; none for a paragraph without a style.
    std::vector<std::optional<PageParaStyle>> paragraphs;
    // The format of every style index that a paragraph uses.
    std::map<int, ParaFormatRecord> styleFormats;
};

// A paragraph without a format is skipped: it takes no part in the clustering and gets no style.
PageParaStyles FindPageParaStyles(std::span<const PageParaItem> paragraphs, const ParaFormatElementSet& preferred);
