// Paragraph intake: a paragraph's record, and the letters by which the style step weighs styles and attributes.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Vima/Document/VimaDParaAttr.h"
#include "Vima/Document/VimaDParaStyle.h"

#include <utility>

namespace
{
// Make-up bits of a run that starts a line or a paragraph.
constexpr uint16_t RUN_OPENING_BITS = 0x3;
constexpr uint16_t RUN_END_MASK = 3;

// The runs that open a line or the paragraph, at least 1. A store call that fails here does not end the intake,
// but the count may be short, so it is warned about.
uint16_t CountRuns(const DFOperation& op, _ZS_OBJID paraId)
{
    bool failed = false;
    const auto note = [&failed](_ZE_ERROR result)
    {
        failed = failed || result != ZE_OK;
        return result;
    };
    uint16_t runCount = 0;
    note(L_LPSetEndOfTextRun(paraId, RUN_END_MASK, L_FALSE));
    note(L_LPInitTextRunIterator(paraId));
    L_COUNTRANGE range{};
    int32_t isValid = 0;
    note(L_LPNextTextRun(paraId, &range, &isValid));
    while (isValid != 0)
    {
        uint16_t bits = 0;
        note(L_LPGetTextRunMakeUpBits(paraId, &bits));
        if (bits & RUN_OPENING_BITS)
            ++runCount;
        if (note(L_LPNextTextRun(paraId, &range, &isValid)) != ZE_OK)
            break;
    }
    if (failed)
        op.Warn(op.Text("the paragraph's text runs could not be counted").c_str());
    return runCount == 0 ? 1 : runCount;
}

// The attribute's weight becomes the letters, and its style's weight follows.
void Reweigh(VimaDParaAttr& attr, int letters)
{
    if (attr.m_paraStyle)
        attr.m_paraStyle->m_weight += letters - attr.m_weight;
    attr.m_weight = letters;
}
} // namespace

void CDocFormatter::AddParagraph(_ZS_OBJID pageId, _ZS_OBJID paraId, _ZS_OBJID groupId, int groupType)
{
    DF_OPERATION(op,
                 "CDocFormatter::AddParagraph(const L_OBJID\tpageId,const L_OBJID paraId, const L_COUNTRANGE range)");
    CDFPageRecord* const pageRecord = FindPageRecord(pageId);
    if (pageRecord == nullptr)
    {
        op.End();
        return;
    }
    CDFPageRecord& page = *pageRecord;

    CDFParaRecord paraInfo;
    _ZS_SHAPE aShape{};
    DF_MUST(op, m_lastError, L_LPGetShape(paraId, &aShape));
    DF_MUST(op, m_lastError, L_LPGetDParaAttrId(paraId, &paraInfo.dParaAttrId));
    DF_MUST(op, m_lastError, L_LPGetLParaStyle(paraId, &paraInfo.lParaStyleId));
    paraInfo.id = paraId;
    paraInfo.groupType = groupType;
    paraInfo.rect = aShape.boundingBox;
    paraInfo.groupId = groupId;
    const char16_t* text = nullptr;
    DF_MUST(op, m_lastError, L_LPGetText(paraId, &text));
    if (text)
        paraInfo.text = text;
    paraInfo.runCount = CountRuns(op, paraId);
    L_COUNTRANGE textRange{};
    DF_MUST(op, m_lastError, L_LPGetTextRegion(paraId, &textRange));
    paraInfo.textRange = textRange;

    // A shapeless paragraph stands just below the one read before it.
    if (paraInfo.rect.bottom == 0)
    {
        paraInfo.rect = m_lastParaRect;
        ++paraInfo.rect.top;
        ++paraInfo.rect.bottom;
    }
    m_lastParaRect = paraInfo.rect;

    const _ZS_OBJID attrId = paraInfo.dParaAttrId;
    const _ZS_OBJID styleId = paraInfo.lParaStyleId;
    page.m_paragraphs.FindOrAdd(std::move(paraInfo));
    const int letters = textRange.high - textRange.low;
    if (IsNullId(attrId))
    {
        if (!IsNullId(styleId))
            page.m_paraStyleTextLength[styleId] += letters;
        op.End();
        return;
    }
    const VimaDParaAttrPtr attr = m_registry ? VimaDParaAttrPtr(m_registry->Find(attrId)) : nullptr;
    if (attr)
    {
        page.m_paraAttrTextLength.emplace(attr, letters);
        page.m_attributedParas.insert(paraId);
        Reweigh(*attr, letters);
    }
    else
    {
        // An id that names no attribute set at all is a broken reference: it is cleared in the store.
        if (L_GetObjType(attrId) != L_OT_DPARAATTR)
            DF_MUST(op, m_lastError, L_LPSetDParaAttrId(paraId, L_NULL_ID));
        op.Warn("Can't found dparaAttr ptr!");
    }
    op.End();
}
