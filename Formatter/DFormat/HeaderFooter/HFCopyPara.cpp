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
} // namespace

_ZS_OBJID CDocFormatter::CopyParaToThisPage(_ZS_OBJID paraId, _ZS_OBJID areaId, _ZS_OBJID physPageId,
                                            _ZS_OBJID logPageId, int xOffset, int yOffset)
{
    DF_OPERATION(op, "CDocFormatter::CopyParaToThisPage");
    DF_MUST(op, m_lastError, L_LPOpenLPara(paraId));
    HeldOpen source(paraId, L_LPCloseLPara);
    const _ZS_OBJID newParaId = DF_MUST_ADD(op, m_lastError, L_LAAddLPara(areaId));
    HeldOpen copy(newParaId, L_LPCloseLPara);
    // A child made in a pass that fails is closed as the failure leaves.
    std::optional<HeldOpen> child;
    try
    {
        L_COUNTRANGE paraRegion{};
        DF_MUST(op, m_lastError, L_LPGetTextRegion(paraId, &paraRegion));
        int32_t numberOfLetters = 0;
        DF_MUST(op, m_lastError, L_PPGGetNumberOfLetters(physPageId, &numberOfLetters));
        const int32_t textLength = paraRegion.high - paraRegion.low;
        L_COUNTRANGE region{0, textLength};
        const _ZS_LETTER* letters = nullptr;
        DF_MUST(op, m_lastError, L_LPGetLetters(paraId, &letters, region));
        // The store appends the letters at the end of the virtual page's array, where the new region starts.
        DF_MUST(op, m_lastError, L_LPGAddLetters(logPageId, letters, textLength));
        region = {numberOfLetters, numberOfLetters + textLength};
        DF_MUST(op, m_lastError, L_LPSetTextRegion(newParaId, region));

        _ZS_PARAFORMAT parFormat{};
        DF_MUST(op, m_lastError, L_LPGetParFormat(paraId, &parFormat, L_FALSE));
        parFormat.set |= RESET_FORMAT_BITS;
        parFormat.spaceBefore = 0;
        parFormat.spaceAfter = 0;
        parFormat.pagination = L_SP_CONTINUE;
        parFormat.keepWithNext = 0;
        parFormat.keepTogether = 0;
        DF_MUST(op, m_lastError, L_LPSetParFormat(newParaId, parFormat));

        // The shape the store hands out stays the store's: the offset is added to a copy of it.
        _ZS_SHAPE storeShape{};
        DF_MUST(op, m_lastError, L_LPGetShape(paraId, &storeShape));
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
        DF_MUST(op, m_lastError, L_LPSetShape(newParaId, shape.AsStoreShape()));

        _ZS_OBJID objId{};
        DF_MUST(op, m_lastError, L_LPGetDParaAttrId(paraId, &objId));
        // An attribute the cache does not hold gives the copy none.
        const VimaDParaAttrPtr attr =
            IsNullId(objId) || !m_registry ? VimaDParaAttrPtr() : VimaDParaAttrPtr(m_registry->Find(objId));
        if (attr)
        {
            ParagraphAttrValue record{attr->m_paraFormat, attr->m_paraStyle};
            const VimaDParaAttrPtr ptr = m_logDoc->AddParaAttr(record, textLength);
            DF_MUST(op, m_lastError, L_LPSetDParaAttrId(newParaId, ptr->m_ownID));
        }

        DF_MUST(op, m_lastError, L_LPInitLFieldCodeIterator(paraId, nullptr, L_FALSE));
        DF_MUST(op, m_lastError, L_LPNextLFieldCode(paraId, &region, &objId, nullptr));
        while (!IsNullId(objId))
        {
            const _ZS_OBJID fieldCodeId = DF_MUST_ADD(op, m_lastError, L_LPAddLFieldCode(newParaId, region));
            child.emplace(fieldCodeId, L_LFCCloseLFieldCode);
            uint32_t fieldCodeType = 0;
            DF_MUST(op, m_lastError, L_LFCGetType(objId, &fieldCodeType));
            DF_MUST(op, m_lastError, L_LFCSetType(fieldCodeId, fieldCodeType));
            child->Release();
            DF_MUST(op, m_lastError, L_LFCCloseLFieldCode(fieldCodeId));
            DF_MUST(op, m_lastError, L_LPNextLFieldCode(paraId, &region, &objId, nullptr));
        }

        DF_MUST(op, m_lastError, L_LPInitLCrossRefIterator(paraId, nullptr, L_FALSE));
        DF_MUST(op, m_lastError, L_LPNextLCrossRefId(paraId, &region, &objId, nullptr));
        while (!IsNullId(objId))
        {
            const _ZS_OBJID CrossRefId = DF_MUST_ADD(op, m_lastError, L_LPAddLCrossRef(newParaId));
            child.emplace(CrossRefId, L_LCRCloseLCrossRef);
            DF_MUST(op, m_lastError, L_LCRSetRange(CrossRefId, Shifted(region, numberOfLetters)));
            _ZS_OBJID refId{};
            DF_MUST(op, m_lastError, L_LCRGetObjectId(objId, &refId));
            if (IsNullId(refId))
            {
                const char16_t* url = nullptr;
                DF_MUST(op, m_lastError, L_LCRGetURL(objId, &url));
                DF_MUST(op, m_lastError, L_LCRSetURL(CrossRefId, url));
            }
            else
                DF_MUST(op, m_lastError, L_LCRSetObjectId(CrossRefId, refId));
            child->Release();
            DF_MUST(op, m_lastError, L_LCRCloseLCrossRef(CrossRefId));
            DF_MUST(op, m_lastError, L_LPNextLCrossRefId(paraId, &region, &objId, nullptr));
        }

        DF_MUST(op, m_lastError, L_LPInitLTextLineIterator(paraId, nullptr, L_FALSE));
        DF_MUST(op, m_lastError, L_LPNextLTextLine(paraId, &objId, nullptr));
        while (!IsNullId(objId))
        {
            const _ZS_OBJID TextLineId = DF_MUST_ADD(op, m_lastError, L_LPAddLTextLine(newParaId));
            child.emplace(TextLineId, L_LTLCloseLTextLine);
            DF_MUST(op, m_lastError, L_LTLGetRange(objId, &region));
            region = Shifted(region, numberOfLetters - paraRegion.low);
            DF_MUST(op, m_lastError, L_LTLSetRange(TextLineId, region));
            _ZS_RECT rect{};
            DF_MUST(op, m_lastError, L_LTLGetBoundingRect(objId, &rect));
            DF_MUST(op, m_lastError, L_LTLSetBoundingRect(TextLineId, rect));
            child->Release();
            DF_MUST(op, m_lastError, L_LTLCloseLTextLine(TextLineId));
            DF_MUST(op, m_lastError, L_LPNextLTextLine(paraId, &objId, nullptr));
        }

        DF_MUST(op, m_lastError, L_LPInitPWordInfoIterator(paraId));
        DF_MUST(op, m_lastError, L_LPNextPWordInfoId(paraId, &objId, &region));
        while (!IsNullId(objId))
        {
            const _ZS_OBJID WordInfoId = DF_MUST_ADD(op, m_lastError, L_PPGAddPWordInfo(physPageId));
            child.emplace(WordInfoId, L_PWIClosePWordInfo);
            _ZS_SHAPE wordShape{};
            DF_MUST(op, m_lastError, L_PWIGetShape(objId, &wordShape));
            DF_MUST(op, m_lastError, L_PWISetShape(WordInfoId, wordShape));
            const char16_t* text = nullptr;
            DF_MUST(op, m_lastError, L_PWIInitAlternativeWordIterator(objId));
            DF_MUST(op, m_lastError, L_PWINextAlternativeWord(objId, &text));
            while (text != nullptr)
            {
                DF_MUST(op, m_lastError, L_PWIAddAlternativeWord(WordInfoId, text));
                DF_MUST(op, m_lastError, L_PWINextAlternativeWord(objId, &text));
            }
            DF_MUST(op, m_lastError, L_PWISetRange(WordInfoId, Shifted(region, numberOfLetters)));
            uint32_t Flags = 0;
            DF_MUST(op, m_lastError, L_PWIGetFlags(objId, &Flags));
            DF_MUST(op, m_lastError, L_PWISetFlags(WordInfoId, Flags));
            child->Release();
            DF_MUST(op, m_lastError, L_PWIClosePWordInfo(WordInfoId));
            DF_MUST(op, m_lastError, L_LPNextPWordInfoId(paraId, &objId, &region));
        }

        // Each font of the source's runs gets one new font on the virtual page, shared by the copy's runs.
        std::map<_ZS_OBJID, _ZS_OBJID, ObjIdOrder> fonts;
        int32_t isValid = 0;
        DF_MUST(op, m_lastError, L_LPInitTextRunIterator(paraId));
        DF_MUST(op, m_lastError, L_LPSetEndOfTextRun(paraId, NO_RUN_END_BITS, L_FALSE));
        DF_MUST(op, m_lastError, L_LPNextTextRun(paraId, &region, &isValid));
        while (isValid != 0)
        {
            _ZS_CHARFORMAT cf{};
            DF_MUST(op, m_lastError, L_LPGetTextRunFormat(paraId, &cf, L_FALSE));
            DF_MUST(op, m_lastError, L_LPSetCharFormat(newParaId, region, cf));
            _ZS_OBJID fontId{};
            DF_MUST(op, m_lastError, L_LPGetTextRunLFontId(paraId, &fontId, L_FALSE));
            // A run without a font keeps none.
            if (!IsNullId(fontId))
            {
                auto font = fonts.find(fontId);
                if (font == fonts.end())
                {
                    const _ZS_OBJID newFontId = DF_MUST_ADD(op, m_lastError, L_LPGAddLFont(logPageId));
                    child.emplace(newFontId, L_LFCloseLFont);
                    _ZS_FONTATTR fontAttr{};
                    DF_MUST(op, m_lastError, L_LFGetAttr(fontId, &fontAttr));
                    DF_MUST(op, m_lastError, L_LFSetAttr(newFontId, fontAttr));
                    m_logDoc->AddFont(newFontId);
                    child->Release();
                    DF_MUST(op, m_lastError, L_LFCloseLFont(newFontId));
                    font = fonts.emplace(fontId, newFontId).first;
                }
                // The copy goes on without the run's font, but says so.
                if (L_LPSetFontId(newParaId, region, font->second) != ZE_OK)
                    op.Warn(op.Text("a copied run keeps no font").c_str());
            }
            DF_MUST(op, m_lastError, L_LPNextTextRun(paraId, &region, &isValid));
        }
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
