/*
 * Gathers the paragraphs of the areas, has FindParagraphCrossRefs search their letter ranges, and
 * adds each address found as a child node of its paragraph. Nodes are made only after the whole
 * search has returned. The paragraph list and the range list run in parallel, and a result refers
 * to its paragraph by index.
 */
#include "Formatter/DFormat/Tokens/DFPageCrossrefs.h"

#include "Formatter/DFormat/Tokens/DFCrossref.h"
#include "Formatter/DFormat/Tokens/DFTokenErrors.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLCrossRef.h"
#include "Vima/Logical/VimaLPara.h"
#include "Vima/Physical/VimaPhysPage.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace
{

// The letters the paragraphs' ranges index: the physical page's or the area's own.
std::optional<std::span<const _ZS_LETTER>> OwnerLetters(const VimaPtr& owner)
{
    if (const VimaTypedPtr<VimaPhysPage> page(owner); page)
        return page->m_letterArray.Letters();
    if (const VimaTypedPtr<VimaLArea> area(owner); area)
        return area->m_letters.Letters();
    // Nothing is returned for other owners, which differs from an empty span: FindPageCrossRefs
    // stops at the former but would go on with the latter.
    return std::nullopt;
}

// The topmost paragraphs of each area, areas in list order; paragraphs inside paragraphs are the outer one's.
std::vector<VimaTypedPtr<VimaLPara>> TopParagraphs(const std::list<VimaPtr>& areas)
{
    std::vector<VimaTypedPtr<VimaLPara>> paragraphs;
    for (const VimaPtr& area : areas)
    {
        if (!area)
            continue;
        std::list<VimaPtr> found;
        area->CollectOfType(VN_LPARA, found);
        for (const VimaPtr& node : found)
            if (const VimaTypedPtr<VimaLPara> paragraph(node); paragraph)
                paragraphs.push_back(paragraph);
    }
    return paragraphs;
}

void AddCrossRef(const VimaTypedPtr<VimaLPara>& paragraph, const ParagraphCrossRef& found)
{
    try
    {
        const VimaTypedPtr<VimaLCrossRef> crossRef(paragraph->CreateChild(VN_LCROSSREF, L_NULL_ID));
        // A missing node takes the same way out as a store error raised while the node is made or
        // filled: one warning, after which the caller goes on with the next result.
        if (!crossRef)
            throw ZE_NOT_SUPPORTED;
        crossRef->m_Range = found.range;
        crossRef->m_URL = found.url;
    }
    catch (const _ZE_ERROR&)
    {
        WarnSkipped("FindPageCrossRefs : no cross reference could be made for letters " +
                        std::to_string(found.range.low) + " to " + std::to_string(found.range.high),
                    __FILE__, __LINE__);
    }
}
} // namespace

void FindPageCrossRefs(const VimaPtr& owner, const std::list<VimaPtr>* areas)
{
    const auto letters = OwnerLetters(owner);
    if (!letters || !areas)
        return;
    const std::vector<VimaTypedPtr<VimaLPara>> paragraphs = TopParagraphs(*areas);
    std::vector<ParagraphLetters> ranges;
    ranges.reserve(paragraphs.size());
    // No paragraph may be left out or moved here, since found.paragraph, an index into ranges, is
    // also used on paragraphs.
    for (const auto& paragraph : paragraphs)
        ranges.push_back({paragraph->m_Range, LineEndRuleOf(paragraph->m_Format)});
    for (const ParagraphCrossRef& found : FindParagraphCrossRefs(*letters, ranges))
        AddCrossRef(paragraphs[found.paragraph], found);
}
