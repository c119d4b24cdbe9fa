/*
 * Runs one finder over the list: it adds the formats, computes, then queries each paragraph and
 * gathers the formats of the styles in use.
 */
#include "Formatter/DFormat/Styles/PageParaStyles.h"

#include "Formatter/DFormat/Styles/DFParaStyleFinder.h"

PageParaStyles FindPageParaStyles(std::span<const PageParaItem> paragraphs, const ParaFormatElementSet& preferred)
{
    DFParaStyleFinder finder;
    // Keys come from the list position, so a skipped paragraph leaves a gap and the later lookups
    // still match.
    for (std::size_t n = 0; n < paragraphs.size(); ++n)
        if (paragraphs[n].format)
            finder.AddParaFormat(static_cast<int>(n + 1), *paragraphs[n].format, paragraphs[n].weight);
    finder.Compute(preferred);

    PageParaStyles styles;
    styles.paragraphs.resize(paragraphs.size());
    for (std::size_t n = 0; n < paragraphs.size(); ++n)
    {
        PageParaStyle style;
        if (!finder.GetStyleOfPara(static_cast<int>(n + 1), style.styleIndex, style.difference))
            continue;
        // Paragraphs can share a style, so its format is fetched only when its index first turns
        // up.
        if (!styles.styleFormats.contains(style.styleIndex))
            finder.GetStyleFormat(style.styleIndex, styles.styleFormats[style.styleIndex]);
        styles.paragraphs[n] = std::move(style);
    }
    return styles;
}
