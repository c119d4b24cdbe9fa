/*
 * Clusters the paragraphs of a logical page by format and gives each one the style of its cluster.
 * The work runs in a fixed order: collect, key, compute, apply. The key written into a paragraph's
 * m_continues is what links it to the finder's answer, so that field must not change between
 * keying and applying. Style nodes are made during the last pass, and rounding comes after
 * clustering, so the finder sees the unrounded formats.
 */
#include "Formatter/PageFormatter/PageParaStyles.h"

#include "Formatter/DFormat/Styles/DFParaStyleFinder.h"
#include "Formatter/DFormat/Styles/FormattingSteps.h"
#include "Formatter/DFormat/Styles/PreferredParaFormats.h"
#include "Vima/Logical/VimaLParaStyle.h"
#include "Vima/Logical/VimaLogPage.h"

#include <map>

namespace
{
// The weight of one paragraph in the clustering.
constexpr uint32_t PARA_WEIGHT = 1;

using Paragraphs = std::vector<VimaTypedPtr<VimaLPara>>;
using StyleMap = std::map<int, VimaPtr>;

VimaLPara& ParaOf(const VimaTypedPtr<VimaLPara>& para)
{
    return static_cast<VimaLPara&>(*para);
}

bool EntersForParagraphs(tagVN type)
{
    return type == VN_LFRAMED || type == VN_LCOLUMN || type == VN_LMULTICOLUMN || type == VN_LAREA;
}

void Snap(int32_t& value, int32_t step)
{
    if (step != 0)
        value = SnapToStep(value, step);
}

// A paragraph of at least a few letters gets the next key, kept in its working field, and joins the clustering;
// the others keep what their working field held, which no paragraph is keyed by.
void KeyParagraphs(const Paragraphs& paragraphs, DFParaStyleFinder& finder)
{
    // Keys start at 1 and leave no gaps: of three paragraphs with letter spans 10, 3 and 4, the
    // first gets 1, the second none and the third 2.
    int key = 0;
    for (const auto& para : paragraphs)
    {
        VimaLPara& p = ParaOf(para);
        if (p.m_Range.high - p.m_Range.low < STYLE_MIN_PARA_LETTERS)
            continue;
        p.m_continues = ++key;
        const VimaParaFormat format(p.m_Format);
        finder.AddParaFormat(key, format, PARA_WEIGHT);
    }
}

// The logical page's style of the finder's index, made on first use; it is stored without a name.
VimaPtr StyleOfIndex(int styleIndex, VimaNode& logPage, const DFParaStyleFinder& finder, StyleMap& styles)
{
    // Paragraphs with the same index share one node through the map; without it each of them would
    // add its own copy of the style to the page.
    if (auto found = styles.find(styleIndex); found != styles.end())
        return found->second;
    VimaPtr style = logPage.CreateChild(VN_LPARASTYLE, L_NULL_ID);
    auto& paraStyle = static_cast<VimaLParaStyle&>(*style);
    ParaFormatRecord format;
    finder.GetStyleFormat(styleIndex, format);
    // The style keeps the finder's format as it is; ApplyStyle rounds only the paragraph's own.
    paraStyle.m_paraFormat = format;
    paraStyle.m_charStyle.Reset();
    paraStyle.m_styleName = std::u16string(1, u'\0');
    styles.emplace(styleIndex, style);
    return style;
}

void ApplyStyle(VimaLPara& para, VimaNode& logPage, const DFParaStyleFinder& finder, StyleMap& styles)
{
    int styleIndex = 0;
    ParaFormatRecord format;
    // A paragraph the finder has no answer for loses any style it had but keeps its format, which
    // is still rounded below.
    if (finder.GetStyleOfPara(para.m_continues, styleIndex, format))
    {
        para.m_paraStyle = StyleOfIndex(styleIndex, logPage, finder, styles);
        para.m_Format = format;
    }
    else
        para.m_paraStyle.Reset();
    const FormattingSteps steps = CurrentFormattingSteps();
    // Rounding must follow the assignment above, which would overwrite it. Tab positions share the
    // indent step.
    RoundParaFormat(para.m_Format, steps.indent, steps.space, steps.lineSpacing, steps.extra, steps.indent);
}

void FindStyles(VimaNode& logPage)
{
    DFParaStyleFinder finder;
    StyleMap styles;
    Paragraphs paragraphs;
    // The list is complete before the first style is made, because applying styles adds children
    // to the page.
    CollectParagraphs(VimaPtr(&logPage), paragraphs);
    KeyParagraphs(paragraphs, finder);
    finder.Compute(g_preferredParaFormats);
    for (const auto& para : paragraphs)
        ApplyStyle(ParaOf(para), logPage, finder, styles);
}
} // namespace

void FindPageParaStyles(const VimaPageHeaderPtr& page)
{
    VimaPtr logical;
    page->GetLogPage(logical);
    const VimaTypedPtr<VimaLogPage> logPage(logical);
    if (!logPage)
        return;
    // Only the style finding is guarded; a failure while fetching the logical page reaches the
    // caller.
    try
    {
        FindStyles(*logPage);
    }
    catch (...) // the page keeps the styles and formats set so far
    {
    }
}

void CollectParagraphs(const VimaPtr& node, std::vector<VimaTypedPtr<VimaLPara>>& out)
{
    // Adds to out without clearing it, and does not look inside a paragraph once found.
    for (const VimaPtr& child : node->Children())
    {
        if (!child)
            continue;
        if (child->GetType() == VN_LPARA)
            out.emplace_back(child);
        else if (EntersForParagraphs(child->GetType()))
            CollectParagraphs(child, out);
    }
}

void RoundParaFormat(VimaParaFormat& format, int32_t indentStep, int32_t spaceStep, int32_t lineSpacingStep,
                     int32_t extraStep, int32_t tabStep)
{
    if (format.set & L_PF_FIRSTLINEINDENT)
        Snap(format.firstLineIndent, indentStep);
    if (format.set & L_PF_LEFTINDENT)
        Snap(format.leftIndent, indentStep);
    if (format.set & L_PF_RIGHTINDENT)
        Snap(format.rightIndent, indentStep);
    if (format.set & L_PF_SPACEBEFORE)
        Snap(format.spaceBefore, spaceStep);
    if (format.set & L_PF_SPACEAFTER)
        Snap(format.spaceAfter, spaceStep);
    if (format.set & L_PF_LINESPACING)
        Snap(format.lineSpacing, lineSpacingStep);
    if (format.set & L_PF_DROPCAP)
        Snap(format.dropCapDistance, extraStep);
    // The flag alone is not enough, as the positions are rounded in place in the array.
    if ((format.set & L_PF_TABS) && format.tabs)
        for (int32_t t = 0; t < format.numberOfTab; ++t)
            Snap(format.tabs[t].position, tabStep);
}
