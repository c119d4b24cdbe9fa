/*
 * Loads, saves and resizes a paragraph in hand-written steps; the store table supplies only
 * opening, closing, placing and removing. Loading reads attributes, child ids and text runs while
 * the paragraph is open, closes it, and then creates the mirrors of the collected ids. Saving
 * creates or opens the paragraph, writes its attributes and then its children. Text runs use page
 * letter indices in the mirror and paragraph-relative ones in the store, so m_Range must be
 * settled before runs are read or written.
 */
#include "Vima/Logical/VimaLPara.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/TextMirrorHelpers.h"
#include "Vima/Logical/VimaLParaStyle.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLPara)

namespace
{
// Equal ends pass: {5, 5} is valid, while {5, 4} and {-1, 3} are not.
bool IsValidRegion(const _ZS_RANGE& range)
{
    return range.low >= 0 && range.high >= 0 && range.low <= range.high;
}

// Grows a paragraph-format value where the paragraph's formatting of it lives. The paragraph's own value when it
// sets it; otherwise, when the paragraph has a style, the style's value plus the distance goes into the
// paragraph's own format (the style is shared by other paragraphs and stays as it is); otherwise nothing.
void GrowFormatValue(VimaLPara& para, uint32_t bit, int32_t _ZS_PARAFORMAT::*field, int32_t distance)
{
    if (para.m_Format.set & bit)
    {
        para.m_Format.*field += distance;
        return;
    }
    const VimaTypedPtr<VimaLParaStyle> style(para.m_paraStyle);
    if (!style || !(style->m_paraFormat.set & bit))
        return;
    // With a style indent of 200 and a distance of 50 the paragraph gets its own value 250.
    // Setting the bit makes that value count from now on, so a second call with 50 takes the first
    // branch and gives 300.
    para.m_Format.*field = style->m_paraFormat.*field + distance;
    para.m_Format.set |= bit;
}
} // namespace

// Closes the paragraph when a read or save ends, also when a step throws.
struct VimaLPara::CloseAtEnd
{
    // Being a reference, it reads the id at the moment of closing, so the guard is set up only
    // once the paragraph has an id.
    VimaLPara& para;
    ~CloseAtEnd() { para.CheckStoreCall(L_LPCloseLPara(para.m_ownID), "L_LPCloseLPara(m_ownID)", __FILE__, __LINE__); }
};

VimaLPara::VimaLPara(const VimaPtr& parent) : VimaStoredNode(parent)
{
    m_Format.Init();
    m_OrigFormat.Init();
}

void VimaLPara::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LPOpenLPara(m_ownID)));
    table.Close(VIMA_CALL(L_LPCloseLPara(m_ownID)));
    table.Place(VN_LAREA, VIMA_ADD(L_LAAddLPara(parentId)), VIMA_ADD(L_LAInsertLPara(parentId, afterId)),
                VIMA_PLACE_CALL(ZE_NOT_SUPPORTED));
    table.Place(VN_LCELL, VIMA_ADD(L_LCAddLPara(parentId)), VIMA_ADD(L_LCInsertLPara(parentId, afterId)),
                VIMA_PLACE_CALL(ZE_NOT_SUPPORTED));
    table.Remove(VIMA_CALL(L_LPDeleteLPara(m_ownID)));
}

void VimaLPara::Load(VimaLoadFilter filter)
{
    Read();
    // A filter that refuses paragraphs keeps the child mirrors out, but the attributes and text
    // runs have been read by then.
    if (filter && !filter(L_OT_LPARA, L_OT_NONE))
        return;
    LoadChildren(filter);
}

void VimaLPara::Read()
{
    // The id lists are appended to below; without clearing, a second load would create each line,
    // field code and cross reference twice.
    m_textLineIds.clear();
    m_fieldCodeIds.clear();
    m_crossRefIds.clear();
    // A paragraph that fails to open is still read call by call, as every mirror of the page is.
    VIMA_CHECK(L_LPOpenLPara(m_ownID));
    if (IsNullId(m_ownID))
        return;
    const CloseAtEnd close{*this};
    RegisterInPage();
    // Read ahead of the text runs, whose stored ranges are shifted by m_Range.low.
    if (VIMA_CHECK(L_LPGetTextRegion(m_ownID, &m_Range)) && m_registry != nullptr)
        m_registry->ParagraphRanges().insert(m_Range);
    _ZS_PARAFORMAT format{};
    if (VIMA_CHECK(L_LPGetOrigParFormat(m_ownID, &format)))
        m_OrigFormat = format;
    // The record is reset before its second use, so that nothing of the original format carries
    // over into the current one.
    format = _ZS_PARAFORMAT{};
    if (VIMA_CHECK(L_LPGetParFormat(m_ownID, &format, L_FALSE)))
        m_Format = format;
    VIMA_CHECK(L_LPGetDParaAttrId(m_ownID, &m_dParaAttrId));
    _ZS_OBJID paraStyleId{};
    // The style is looked up, not created, so the styles have to be loaded before the paragraphs.
    if (VIMA_CHECK(L_LPGetLParaStyle(m_ownID, &paraStyleId)))
        m_paraStyle = FindInRegistry(*this, paraStyleId);
    ReadIds();
    _ZS_SHAPE shape{};
    if (VIMA_CHECK(L_LPGetShape(m_ownID, &shape)))
        m_shape = shape;
    ReadTextRuns();
}

// Only collects ids, in three walks that each end at a failed call or a null id. The mirrors are
// created in LoadChildren, after the paragraph has been closed.
void VimaLPara::ReadIds()
{
    if (VIMA_CHECK(L_LPInitLTextLineIterator(m_ownID, nullptr, L_FALSE)))
        for (;;)
        {
            _ZS_OBJID textLineId{};
            if (!VIMA_CHECK(L_LPNextLTextLine(m_ownID, &textLineId, nullptr)) || IsNullId(textLineId))
                break;
            m_textLineIds.emplace_back(L_OT_LTEXTLINE, textLineId);
        }
    if (VIMA_CHECK(L_LPInitLFieldCodeIterator(m_ownID, nullptr, L_FALSE)))
        for (;;)
        {
            _ZS_RANGE textRange{};
            _ZS_OBJID fieldCodeId{};
            if (!VIMA_CHECK(L_LPNextLFieldCode(m_ownID, &textRange, &fieldCodeId, nullptr)) || IsNullId(fieldCodeId))
                break;
            m_fieldCodeIds.emplace_back(L_OT_LFIELDCODE, fieldCodeId);
        }
    if (VIMA_CHECK(L_LPInitLCrossRefIterator(m_ownID, nullptr, L_FALSE)))
        for (;;)
        {
            _ZS_RANGE textRange{};
            _ZS_OBJID crossRefId{};
            if (!VIMA_CHECK(L_LPNextLCrossRefId(m_ownID, &textRange, &crossRefId, nullptr)) || IsNullId(crossRefId))
                break;
            m_crossRefIds.emplace_back(L_OT_LCROSSREF, crossRefId);
        }
}

void VimaLPara::ReadTextRuns()
{
    // Loading again reflects the store again: the children of the earlier load go first.
    for (const VimaPtr& child : Children())
        child->ReleaseTree();
    RemoveAllChildren();
    AppendStoredTextRuns();
}

// Replaces the text runs by the stored ones and keeps the other children as the nodes they are.
// The kept ones are added again behind the new runs, which is the order a load produces.
void VimaLPara::ReadBackTextRuns()
{
    if (IsNullId(m_ownID) || !VIMA_CHECK(L_LPOpenLPara(m_ownID)))
        return;
    const CloseAtEnd close{*this};
    std::vector<VimaPtr> others;
    // Detaching changes the child list, so the loop needs its own copy; the copy also holds each
    // child while it is between lists.
    for (const VimaPtr& child : std::vector<VimaPtr>(Children().begin(), Children().end()))
    {
        child->Detach();
        if (child->GetType() == VN_TEXTRUN)
            child->ReleaseTree();
        else
            others.push_back(child);
    }
    AppendStoredTextRuns();
    for (const VimaPtr& child : others)
        AddChild(child);
}

void VimaLPara::AppendStoredTextRuns()
{
    if (!VIMA_CHECK(L_LPInitTextRunIterator(m_ownID)))
        return;
    for (;;)
    {
        _ZS_RANGE textRange{};
        int32_t isTextRun = 0;
        // A zero isTextRun marks the end of the runs.
        if (!VIMA_CHECK(L_LPNextTextRun(m_ownID, &textRange, &isTextRun)) || isTextRun == 0)
            return;
        VimaCharFormat charFormat;
        // The record starts from the default character format, and a failed read leaves the run
        // with those defaults.
        _ZS_CHARFORMAT stored = charFormat;
        if (VIMA_CHECK(L_LPGetTextRunFormat(m_ownID, &stored, L_FALSE)))
            charFormat = stored;
        _ZS_OBJID fontId{};
        VIMA_CHECK(L_LPGetTextRunLFontId(m_ownID, &fontId, L_FALSE));
        _ZS_OBJID charStyleId{};
        VIMA_CHECK(L_LPGetTextRunLCharStyle(m_ownID, &charStyleId));
        const VimaTypedPtr<VimaTextRun> run(CreateChild(VN_TEXTRUN, L_NULL_ID));
        // In a paragraph starting at letter 120, a stored run of 0 to 9 becomes 120 to 129 in the
        // mirror.
        run->Set(textRange.low + m_Range.low, textRange.high + m_Range.low, charFormat, fontId, charStyleId);
    }
}

void VimaLPara::LoadChildren(VimaLoadFilter filter)
{
    LoadIdList(m_textLineIds, L_OT_LTEXTLINE, filter);
    LoadIdList(m_fieldCodeIds, L_OT_LFIELDCODE, filter);
    LoadIdList(m_crossRefIds, L_OT_LCROSSREF, filter);
}

void VimaLPara::LoadIdList(const IdList& ids, L_OBJTYPE childType, VimaLoadFilter filter)
{
    if (filter && !filter(L_OT_LPARA, childType))
        return;
    // The given childType serves the filter only; the mirror's type follows from the type stored
    // beside each id.
    for (const auto& [storeType, id] : ids)
        CreateChild(StoreTypeToVNType(storeType), id)->Load(filter);
}

void VimaLPara::Save(_ZS_OBJID parentId, tagVN parentType)
{
    const bool isNew = IsNullId(m_ownID);
    if (isNew)
    {
        // Each parent type other than an area is handled as a cell. A new paragraph is written
        // straight after the add call without a separate open, and both paths end in the same
        // close.
        m_ownID =
            parentType == VN_LAREA ? VIMA_CHECK_ADD(L_LAAddLPara(parentId)) : VIMA_CHECK_ADD(L_LCAddLPara(parentId));
        if (IsNullId(m_ownID))
            return;
        RegisterInPage();
    }
    else
        VIMA_CHECK(L_LPOpenLPara(m_ownID));
    const CloseAtEnd close{*this};
    // Comes before the children because it may reset m_Range, from which the run ranges are
    // computed.
    WriteAttributes();
    for (const VimaPtr& child : std::vector<VimaPtr>(Children().begin(), Children().end()))
    {
        switch (child->GetType())
        {
        case VN_LTEXTLINE:
        case VN_LFIELDCODE:
        case VN_LCROSSREF:
            child->Save(m_ownID, VN_LPARA);
            break;
        case VN_TEXTRUN:
            // A run has no store object of its own; it is written as formatting over a range of
            // the open paragraph.
            SaveTextRun(static_cast<const VimaTextRun&>(*child));
            break;
        default:
            break;
        }
    }
}

void VimaLPara::SaveTextRun(const VimaTextRun& textRun)
{
    // Undoes the shift made on reading: with the paragraph at 120, a run of 120 to 129 is written
    // as 0 to 9.
    const _ZS_RANGE textRange{textRun.m_Range.low - m_Range.low, textRun.m_Range.high - m_Range.low};
    VIMA_CHECK(L_LPSetCharFormat(m_ownID, textRange, textRun.m_charFormat));
    // The held font and style are written with the ids they have now: a page saved under a new header renews
    // them before its paragraphs.
    if (textRun.m_font)
        VIMA_CHECK(L_LPSetFontId(m_ownID, textRange, textRun.FontId()));
    if (textRun.m_charStyle)
        VIMA_CHECK(L_LPSetLCharStyle(m_ownID, textRange, textRun.CharStyleId()));
}

void VimaLPara::WriteAttributes()
{
    // The mirror's own range is replaced too, so {7, 3} is {0, 0} for the style test below and for
    // the runs saved afterwards.
    if (!IsValidRegion(m_Range))
        m_Range = {0, 0};
    VIMA_CHECK(L_LPSetTextRegion(m_ownID, m_Range));
    VIMA_CHECK(L_LPSetOrigParFormat(m_ownID, m_OrigFormat));
    VIMA_CHECK(L_LPSetParFormat(m_ownID, m_Format));
    if (!IsNullId(m_dParaAttrId))
        VIMA_CHECK(L_LPSetDParaAttrId(m_ownID, m_dParaAttrId));
    // The style is not written for the range {0, 0}; with {0, 4} it is.
    if (m_paraStyle && !(m_Range.low == 0 && m_Range.high == 0))
        VIMA_CHECK(L_LPSetLParaStyle(m_ownID, m_paraStyle->m_ownID));
    VIMA_CHECK(L_LPSetShape(m_ownID, m_shape.AsStoreShape()));
}

void VimaLPara::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    const VimaTypedPtr<VimaLPara> para(source);
    // A source of another type, or the paragraph itself, ends the copy here. The text range and
    // the collected ids are never taken over.
    if (!para || para.Get() == this)
        return;
    m_OrigFormat = para->m_OrigFormat;
    m_Format = para->m_Format;
    m_dParaAttrId = para->m_dParaAttrId;
    m_paraStyle = para->m_paraStyle;
}

void VimaLPara::DeleteChildren()
{
    throw ZE_NOT_SUPPORTED;
}

void VimaLPara::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}

// A positive distance moves the left edge outwards: 300 with a distance of 50 becomes 250, in the
// bounding rectangle and in each single rectangle, since the two are held separately. Only the
// mirror changes; the next save writes shape and format.
void VimaLPara::ExtendLeft(int32_t distance)
{
    m_shape.BoundingRect().left -= distance;
    for (_ZS_RECT& rect : m_shape.MutableRects())
        rect.left -= distance;
    // The two indents are handled apart: each grows only if the paragraph or its style sets it.
    GrowFormatValue(*this, L_PF_LEFTINDENT, &_ZS_PARAFORMAT::leftIndent, distance);
    GrowFormatValue(*this, L_PF_FIRSTLINEINDENT, &_ZS_PARAFORMAT::firstLineIndent, distance);
}

void VimaLPara::ExtendRight(int32_t distance)
{
    m_shape.ExtendRight(distance);
    GrowFormatValue(*this, L_PF_RIGHTINDENT, &_ZS_PARAFORMAT::rightIndent, distance);
}

void VimaLPara::ExtendTop(int32_t distance)
{
    // The shape and the space before change by the same distance, and must be kept in step by
    // anyone changing one of them.
    m_shape.ExtendTop(distance);
    GrowFormatValue(*this, L_PF_SPACEBEFORE, &_ZS_PARAFORMAT::spaceBefore, distance);
}

void VimaLPara::ExtendBottom(int32_t distance)
{
    m_shape.ExtendBottom(distance);
    GrowFormatValue(*this, L_PF_SPACEAFTER, &_ZS_PARAFORMAT::spaceAfter, distance);
}

void VimaLPara::DumpNode(FILE* file)
{
    VimaNode::DumpNode(file);
    std::fprintf(file, " VimaLPara\n");
    m_Format.Dump(file);
    if (m_paraStyle)
    {
        std::fprintf(file, "** Begin style **\n");
        m_paraStyle->DumpNode(file);
        std::fprintf(file, "** End style **\n");
    }
    std::fprintf(file, "  Most Font Size: %d\n", m_mostFontSize);
    DumpLetters(file);
}
