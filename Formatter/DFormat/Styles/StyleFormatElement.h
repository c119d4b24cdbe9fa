// A document paragraph style as the document consolidation clusters it: its format, its object id and its
// character style.
#pragma once

#include "Formatter/DFormat/Styles/ParaFormatElement.h"
#include "Vima/Core/VimaNode.h" // VimaPtr and its inline members

class CStyleFormatElement : public CParaFormatElement
{
public:
    CStyleFormatElement() = default;
    // Keeps the character style only when it is a document character style; anything else is held as none.
    CStyleFormatElement(const _ZS_PARAFORMAT& format, uint32_t weight, _ZS_OBJID styleId, const VimaPtr& charStyle);

    // Diff when both elements name the same character style (two without one count as the same),
    // DF_NO_DISTANCE otherwise.
    float StyleDiff(const CStyleFormatElement& other) const;

    _ZS_OBJID m_styleId{};
    VimaPtr m_charStyle;
};
