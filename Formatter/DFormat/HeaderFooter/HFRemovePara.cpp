// Removing one paragraph of the virtual page with everything that hangs on it: its field codes, cross references,
// text lines, word infos, the logical fonts of its text runs and its letters. A paragraph copied onto the virtual
// page owns its fonts and its paragraph attribute, so both go with it, without asking who else names them.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/DFormat/Editing/EditStep.h"

#include <set>

namespace
{
constexpr const char* REMOVE_PARA_NAME = "CDocFormatter::RemovePara";

using FontSet = std::set<_ZS_OBJID, ObjIdOrder>;

// The distinct fonts of the paragraph's text runs, in id order. A run without a font names none.
FontSet FontsOfRuns(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID paraId)
{
    FontSet fonts;
    L_COUNTRANGE range{};
    int32_t isValid = 0;
    _ZS_OBJID fontId{};
    DF_MUST(op, lastError, L_LPInitTextRunIterator(paraId));
    DF_MUST(op, lastError, L_LPSetEndOfTextRun(paraId, 0x00, L_FALSE));
    DF_MUST(op, lastError, L_LPNextTextRun(paraId, &range, &isValid));
    while (isValid != 0)
    {
        DF_MUST(op, lastError, L_LPGetTextRunLFontId(paraId, &fontId, L_FALSE));
        if (!IsNullId(fontId))
            fonts.insert(fontId);
        DF_MUST(op, lastError, L_LPNextTextRun(paraId, &range, &isValid));
    }
    return fonts;
}
} // namespace

void CDocFormatter::RemovePara(_ZS_OBJID paraId, _ZS_OBJID physPageId)
{
    DF_OPERATION(op, REMOVE_PARA_NAME);
    DF_MUST(op, m_lastError, L_LPOpenLPara(paraId));
    HeldOpen para(paraId, L_LPCloseLPara);

    // The store's iterators step past a deleted child, so each walk deletes as it goes.
    L_COUNTRANGE region{};
    _ZS_OBJID objId{};
    DF_MUST(op, m_lastError, L_LPInitLFieldCodeIterator(paraId, nullptr, L_FALSE));
    DF_MUST(op, m_lastError, L_LPNextLFieldCode(paraId, &region, &objId, nullptr));
    while (!IsNullId(objId))
    {
        DF_MUST(op, m_lastError, L_LFCDeleteLFieldCode(objId));
        DF_MUST(op, m_lastError, L_LPNextLFieldCode(paraId, &region, &objId, nullptr));
    }

    DF_MUST(op, m_lastError, L_LPInitLCrossRefIterator(paraId, nullptr, L_FALSE));
    DF_MUST(op, m_lastError, L_LPNextLCrossRefId(paraId, &region, &objId, nullptr));
    while (!IsNullId(objId))
    {
        DF_MUST(op, m_lastError, L_LCRDeleteLCrossRef(objId));
        DF_MUST(op, m_lastError, L_LPNextLCrossRefId(paraId, &region, &objId, nullptr));
    }

    // The attribute leaves the cache only; its store object goes when the logical document is saved. An id that
    // names no attribute of the cache has nothing to withdraw.
    DF_MUST(op, m_lastError, L_LPGetDParaAttrId(paraId, &objId));
    if (!IsNullId(objId) && m_registry)
    {
        const VimaDParaAttrPtr paraAttr(m_registry->Find(objId));
        if (paraAttr)
            m_logDoc->RemoveParaAttr(paraAttr);
    }

    DF_MUST(op, m_lastError, L_LPInitLTextLineIterator(paraId, nullptr, L_FALSE));
    DF_MUST(op, m_lastError, L_LPNextLTextLine(paraId, &objId, nullptr));
    while (!IsNullId(objId))
    {
        DF_MUST(op, m_lastError, L_LTLDeleteLTextLine(objId));
        DF_MUST(op, m_lastError, L_LPNextLTextLine(paraId, &objId, nullptr));
    }

    DF_MUST(op, m_lastError, L_LPInitPWordInfoIterator(paraId));
    DF_MUST(op, m_lastError, L_LPNextPWordInfoId(paraId, &objId, &region));
    while (!IsNullId(objId))
    {
        DF_MUST(op, m_lastError, L_PWIDeleteAllAlternativeWord(objId));
        DF_MUST(op, m_lastError, L_PWIDeletePWordInfo(objId));
        DF_MUST(op, m_lastError, L_LPNextPWordInfoId(paraId, &objId, &region));
    }

    // Several runs may name one font: each font is withdrawn and deleted once.
    const FontSet fonts = FontsOfRuns(op, m_lastError, paraId);
    for (auto font : fonts)
    {
        m_logDoc->RemoveLFont(font);
        DF_MUST(op, m_lastError, L_LFDeleteLFont(font));
    }

    // The letters go after the paragraph that covered them.
    L_COUNTRANGE range{};
    DF_MUST(op, m_lastError, L_LPGetTextRegion(paraId, &range));
    para.Release();
    DF_MUST(op, m_lastError, L_LPCloseLPara(paraId));
    DF_MUST(op, m_lastError, L_LPDeleteLPara(paraId));
    DF_MUST(op, m_lastError, L_PPGDeleteLetters(physPageId, range));
    op.End();
}
