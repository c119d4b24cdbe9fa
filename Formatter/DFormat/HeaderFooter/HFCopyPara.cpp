// Copying a line of a page onto the virtual page, as a paragraph of a document header or footer.
//
// The copy owns everything it shows: letters appended to the virtual page's letter array, its field codes, cross
// references, text lines, word infos, character formats and fonts, and an attribute of its own, so that removing
// it takes nothing from the page it came from. Ranges that count in the page's letter array move to the new
// letters; ranges that count from the paragraph's first letter stay. The format loses the spacing and the
// pagination that placed the line on its page, and the shape moves by the caller's offset (a footer is placed
// from the page's bottom).
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/HeaderFooter/HFStoreCalls.h"

#include <map>

namespace
{
// Set-mask bits of the format fields a copy resets.
constexpr uint32_t RESET_FORMAT_BITS = L_PF_SPACEBEFORE | L_PF_SPACEAFTER | L_PF_PAGINATION;
// Runs end only where the letters' formats change.
constexpr uint16_t NO_RUN_END_BITS = 0x00;

L_COUNTRANGE Shifted(L_COUNTRANGE range, int32_t by)
{
    return {range.low + by, range.high + by};
}

// A child made in a pass that fails is closed as the failure leaves.
using HeldChild = std::optional<HeldOpen>;

// Where the copy's letters stand: the source's text region, and the virtual page's letter count before the copy,
// where the copied letters begin.
struct CopiedText
{
    L_COUNTRANGE source{};
    int32_t firstLetter = 0;
    int32_t length = 0;
};

// The store appends the letters at the end of the virtual page's array, where the copy's region starts.
CopiedText CopyLetters(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID paraId, _ZS_OBJID newParaId,
                       _ZS_OBJID physPageId, _ZS_OBJID logPageId)
{
    CopiedText text;
    DF_MUST(op, lastError, L_LPGetTextRegion(paraId, &text.source));
    DF_MUST(op, lastError, L_PPGGetNumberOfLetters(physPageId, &text.firstLetter));
    text.length = text.source.high - text.source.low;
    L_COUNTRANGE region{0, text.length};
    const _ZS_LETTER* letters = nullptr;
    DF_MUST(op, lastError, L_LPGetLetters(paraId, &letters, region));
    DF_MUST(op, lastError, L_LPGAddLetters(logPageId, letters, text.length));
    region = {text.firstLetter, text.firstLetter + text.length};
    DF_MUST(op, lastError, L_LPSetTextRegion(newParaId, region));
    return text;
}

// The source's format without the spacing and the pagination that placed the line on its page.
void CopyFormat(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID paraId, _ZS_OBJID newParaId)
{
    _ZS_PARAFORMAT parFormat{};
    DF_MUST(op, lastError, L_LPGetParFormat(paraId, &parFormat, L_FALSE));
    parFormat.set |= RESET_FORMAT_BITS;
    parFormat.spaceBefore = 0;
    parFormat.spaceAfter = 0;
    parFormat.pagination = L_SP_CONTINUE;
    parFormat.keepWithNext = 0;
    parFormat.keepTogether = 0;
    DF_MUST(op, lastError, L_LPSetParFormat(newParaId, parFormat));
}

// The shape the store hands out stays the store's: the offset is added to a copy of it.
void CopyShape(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID paraId, _ZS_OBJID newParaId, int xOffset,
               int yOffset)
{
    _ZS_SHAPE storeShape{};
    DF_MUST(op, lastError, L_LPGetShape(paraId, &storeShape));
    VimaShape shape(storeShape);
    if (xOffset != 0 || yOffset != 0)
    {
        const auto move = [&](_ZS_RECT& r)
        {
            r.left += xOffset;
            r.right += xOffset;
            r.top += yOffset;
            r.bottom += yOffset;
        };
        move(shape.BoundingRect());
        for (_ZS_RECT& r : shape.MutableRects())
            move(r);
    }
    DF_MUST(op, lastError, L_LPSetShape(newParaId, shape.AsStoreShape()));
}

// The field codes keep their ranges, which count from the paragraph's first letter.
void CopyFieldCodes(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID paraId, _ZS_OBJID newParaId,
                    HeldChild& child)
{
    L_COUNTRANGE region{};
    _ZS_OBJID objId{};
    DF_MUST(op, lastError, L_LPInitLFieldCodeIterator(paraId, nullptr, L_FALSE));
    DF_MUST(op, lastError, L_LPNextLFieldCode(paraId, &region, &objId, nullptr));
    while (!IsNullId(objId))
    {
        const _ZS_OBJID fieldCodeId = DF_MUST_ADD(op, lastError, L_LPAddLFieldCode(newParaId, region));
        child.emplace(fieldCodeId, L_LFCCloseLFieldCode);
        uint32_t fieldCodeType = 0;
        DF_MUST(op, lastError, L_LFCGetType(objId, &fieldCodeType));
        DF_MUST(op, lastError, L_LFCSetType(fieldCodeId, fieldCodeType));
        child->Release();
        DF_MUST(op, lastError, L_LFCCloseLFieldCode(fieldCodeId));
        DF_MUST(op, lastError, L_LPNextLFieldCode(paraId, &region, &objId, nullptr));
    }
}

// A cross reference points at its object, or else at its address.
void CopyCrossRefs(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID paraId, _ZS_OBJID newParaId,
                   const CopiedText& text, HeldChild& child)
{
    L_COUNTRANGE region{};
    _ZS_OBJID objId{};
    DF_MUST(op, lastError, L_LPInitLCrossRefIterator(paraId, nullptr, L_FALSE));
    DF_MUST(op, lastError, L_LPNextLCrossRefId(paraId, &region, &objId, nullptr));
    while (!IsNullId(objId))
    {
        const _ZS_OBJID CrossRefId = DF_MUST_ADD(op, lastError, L_LPAddLCrossRef(newParaId));
        child.emplace(CrossRefId, L_LCRCloseLCrossRef);
        DF_MUST(op, lastError, L_LCRSetRange(CrossRefId, Shifted(region, text.firstLetter)));
        _ZS_OBJID refId{};
        DF_MUST(op, lastError, L_LCRGetObjectId(objId, &refId));
        if (IsNullId(refId))
        {
            const char16_t* url = nullptr;
            DF_MUST(op, lastError, L_LCRGetURL(objId, &url));
            DF_MUST(op, lastError, L_LCRSetURL(CrossRefId, url));
        }
        else
            DF_MUST(op, lastError, L_LCRSetObjectId(CrossRefId, refId));
        child->Release();
        DF_MUST(op, lastError, L_LCRCloseLCrossRef(CrossRefId));
        DF_MUST(op, lastError, L_LPNextLCrossRefId(paraId, &region, &objId, nullptr));
    }
}

// A text line's range counts in the page's letter array: it moves with the letters.
void CopyTextLines(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID paraId, _ZS_OBJID newParaId,
                   const CopiedText& text, HeldChild& child)
{
    L_COUNTRANGE region{};
    _ZS_OBJID objId{};
    DF_MUST(op, lastError, L_LPInitLTextLineIterator(paraId, nullptr, L_FALSE));
    DF_MUST(op, lastError, L_LPNextLTextLine(paraId, &objId, nullptr));
    while (!IsNullId(objId))
    {
        const _ZS_OBJID TextLineId = DF_MUST_ADD(op, lastError, L_LPAddLTextLine(newParaId));
        child.emplace(TextLineId, L_LTLCloseLTextLine);
        DF_MUST(op, lastError, L_LTLGetRange(objId, &region));
        region = Shifted(region, text.firstLetter - text.source.low);
        DF_MUST(op, lastError, L_LTLSetRange(TextLineId, region));
        _ZS_RECT rect{};
        DF_MUST(op, lastError, L_LTLGetBoundingRect(objId, &rect));
        DF_MUST(op, lastError, L_LTLSetBoundingRect(TextLineId, rect));
        child->Release();
        DF_MUST(op, lastError, L_LTLCloseLTextLine(TextLineId));
        DF_MUST(op, lastError, L_LPNextLTextLine(paraId, &objId, nullptr));
    }
}

// The word infos go to the virtual page's physical page, with their alternatives and flags.
void CopyWordInfos(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID paraId, _ZS_OBJID physPageId,
                   const CopiedText& text, HeldChild& child)
{
    L_COUNTRANGE region{};
    _ZS_OBJID objId{};
    DF_MUST(op, lastError, L_LPInitPWordInfoIterator(paraId));
    DF_MUST(op, lastError, L_LPNextPWordInfoId(paraId, &objId, &region));
    while (!IsNullId(objId))
    {
        const _ZS_OBJID WordInfoId = DF_MUST_ADD(op, lastError, L_PPGAddPWordInfo(physPageId));
        child.emplace(WordInfoId, L_PWIClosePWordInfo);
        _ZS_SHAPE wordShape{};
        DF_MUST(op, lastError, L_PWIGetShape(objId, &wordShape));
        DF_MUST(op, lastError, L_PWISetShape(WordInfoId, wordShape));
        const char16_t* alternative = nullptr;
        DF_MUST(op, lastError, L_PWIInitAlternativeWordIterator(objId));
        DF_MUST(op, lastError, L_PWINextAlternativeWord(objId, &alternative));
        while (alternative != nullptr)
        {
            DF_MUST(op, lastError, L_PWIAddAlternativeWord(WordInfoId, alternative));
            DF_MUST(op, lastError, L_PWINextAlternativeWord(objId, &alternative));
        }
        DF_MUST(op, lastError, L_PWISetRange(WordInfoId, Shifted(region, text.firstLetter)));
        uint32_t Flags = 0;
        DF_MUST(op, lastError, L_PWIGetFlags(objId, &Flags));
        DF_MUST(op, lastError, L_PWISetFlags(WordInfoId, Flags));
        child->Release();
        DF_MUST(op, lastError, L_PWIClosePWordInfo(WordInfoId));
        DF_MUST(op, lastError, L_LPNextPWordInfoId(paraId, &objId, &region));
    }
}

// Each font of the source's runs gets one new font on the virtual page, shared by the copy's runs and entered in
// the logical document.
void CopyRuns(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID paraId, _ZS_OBJID newParaId, _ZS_OBJID logPageId,
              const CLogDocPtr& logDoc, HeldChild& child)
{
    std::map<_ZS_OBJID, _ZS_OBJID, ObjIdOrder> fonts;
    L_COUNTRANGE region{};
    int32_t isValid = 0;
    DF_MUST(op, lastError, L_LPInitTextRunIterator(paraId));
    DF_MUST(op, lastError, L_LPSetEndOfTextRun(paraId, NO_RUN_END_BITS, L_FALSE));
    DF_MUST(op, lastError, L_LPNextTextRun(paraId, &region, &isValid));
    while (isValid != 0)
    {
        _ZS_CHARFORMAT cf{};
        DF_MUST(op, lastError, L_LPGetTextRunFormat(paraId, &cf, L_FALSE));
        DF_MUST(op, lastError, L_LPSetCharFormat(newParaId, region, cf));
        _ZS_OBJID fontId{};
        DF_MUST(op, lastError, L_LPGetTextRunLFontId(paraId, &fontId, L_FALSE));
        // A run without a font keeps none.
        if (!IsNullId(fontId))
        {
            auto font = fonts.find(fontId);
            if (font == fonts.end())
            {
                const _ZS_OBJID newFontId = DF_MUST_ADD(op, lastError, L_LPGAddLFont(logPageId));
                child.emplace(newFontId, L_LFCloseLFont);
                _ZS_FONTATTR fontAttr{};
                DF_MUST(op, lastError, L_LFGetAttr(fontId, &fontAttr));
                DF_MUST(op, lastError, L_LFSetAttr(newFontId, fontAttr));
                logDoc->AddFont(newFontId);
                child->Release();
                DF_MUST(op, lastError, L_LFCloseLFont(newFontId));
                font = fonts.emplace(fontId, newFontId).first;
            }
            // The copy goes on without the run's font, but says so.
            if (L_LPSetFontId(newParaId, region, font->second) != ZE_OK)
                op.Warn(op.Text("a copied run keeps no font").c_str());
        }
        DF_MUST(op, lastError, L_LPNextTextRun(paraId, &region, &isValid));
    }
}
} // namespace

_ZS_OBJID CDocFormatter::CopyParaToThisPage(_ZS_OBJID paraId, _ZS_OBJID areaId, _ZS_OBJID physPageId,
                                            _ZS_OBJID logPageId, int xOffset, int yOffset)
{
    DF_OPERATION(op, "CDocFormatter::CopyParaToThisPage");
    DF_MUST(op, m_lastError, L_LPOpenLPara(paraId));
    HeldOpen source(paraId, L_LPCloseLPara);
    const _ZS_OBJID newParaId = DF_MUST_ADD(op, m_lastError, L_LAAddLPara(areaId));
    HeldOpen copy(newParaId, L_LPCloseLPara);
    HeldChild child;
    try
    {
        const CopiedText text = CopyLetters(op, m_lastError, paraId, newParaId, physPageId, logPageId);
        CopyFormat(op, m_lastError, paraId, newParaId);
        CopyShape(op, m_lastError, paraId, newParaId, xOffset, yOffset);

        _ZS_OBJID objId{};
        DF_MUST(op, m_lastError, L_LPGetDParaAttrId(paraId, &objId));
        // An attribute the cache does not hold gives the copy none.
        const VimaDParaAttrPtr attr =
            IsNullId(objId) || !m_registry ? VimaDParaAttrPtr() : VimaDParaAttrPtr(m_registry->Find(objId));
        if (attr)
        {
            ParagraphAttrValue record{attr->m_paraFormat, attr->m_paraStyle};
            const VimaDParaAttrPtr ptr = m_logDoc->AddParaAttr(record, text.length);
            DF_MUST(op, m_lastError, L_LPSetDParaAttrId(newParaId, ptr->m_ownID));
        }

        CopyFieldCodes(op, m_lastError, paraId, newParaId, child);
        CopyCrossRefs(op, m_lastError, paraId, newParaId, text, child);
        CopyTextLines(op, m_lastError, paraId, newParaId, text, child);
        CopyWordInfos(op, m_lastError, paraId, physPageId, text, child);
        CopyRuns(op, m_lastError, paraId, newParaId, logPageId, m_logDoc, child);
    }
    catch (const _ZE_ERROR&)
    {
        op.Warn("Zelto Error - Unable to Copy a paragrapgh into an area");
    }
    catch (const CDFError&)
    {
        op.Warn("DocFormatter Internal Error - Unable to Copy a paragrapgh into an area");
    }
    catch (...)
    {
        op.Warn("Internal Error - Unable to Copy a paragrapgh into an area");
    }
    child.reset();
    source.Release();
    DF_MUST(op, m_lastError, L_LPCloseLPara(paraId));
    copy.Release();
    DF_MUST(op, m_lastError, L_LPCloseLPara(newParaId));
    op.End();
    return newParaId;
}
