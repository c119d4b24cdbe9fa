/*
 * Builds style elements with a filtered character style, which then decides whether their formats
 * are compared at all.
 */
#include "Formatter/DFormat/Styles/StyleFormatElement.h"

#include "Vima/Core/VimaNode.h"

namespace
{
VimaPtr DocumentCharStyleOrNone(const VimaPtr& node)
{
    // The null test must come first, because GetType is called through the node.
    return node && node->GetType() == VN_DCHARSTYLE ? node : VimaPtr();
}
} // namespace

CStyleFormatElement::CStyleFormatElement(const _ZS_PARAFORMAT& format, uint32_t weight, _ZS_OBJID styleId,
                                         const VimaPtr& charStyle)
    : CParaFormatElement(format, 0, weight), m_styleId(styleId), m_charStyle(DocumentCharStyleOrNone(charStyle))
{
}

float CStyleFormatElement::StyleDiff(const CStyleFormatElement& other) const
{
    return m_charStyle == other.m_charStyle ? Diff(other) : DF_NO_DISTANCE;
}
