// Putting an area's rebuilt text back into the page: its letters appended to the page's letters and text, its
// ranges moved into the page's numbering, its fonts and word information placed on the pages.
//
// The page's letter array only grows: the letters an area held before stay where they are, and its ranges point
// at the new letters at the end.
#include "Formatter/RTPageFormatter/RTPageFormatter.h"

#include "Formatter/RTPageFormatter/RTShapes.h"
#include "Formatter/RTPageFormatter/RTUndoEntries.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLFont.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPFont.h"
#include "Zelto/ZeltoLogicalLayout.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace
{

bool HasRange(const _ZS_RANGE& range)
{
    return range.low != -1 && range.high != -1;
}

// Adds delta to the range of the node and of its whole subtree, wherever one is set.
void ShiftNodeRanges(const VimaPtr& node, int32_t delta)
{
    if (HasRange(node->m_Range))
    {
        node->m_Range.low += delta;
        node->m_Range.high += delta;
    }
    for (const VimaPtr& child : node->Children())
        ShiftNodeRanges(child, delta);
}

// Puts the node under the parent after the last child of its own kind or of a kind loaded before it, so that the
// mirror lists the parent's children as a fresh load of the page does. The caller holds a count on the node.
void AddInLoadOrder(const VimaPtr& parent, const VimaPtr& node)
{
    if (node->m_Parent)
        node->Detach();
    const int rank = LoadRank(parent->GetType(), node->GetType());
    VimaPtr after;
    for (const VimaPtr& child : parent->Children())
        if (LoadRank(parent->GetType(), child->GetType()) <= rank)
            after = child;
    if (after)
        parent->InsertChildAfter(after, node);
    else
        parent->InsertChildAt(parent->BeginChildren(), node);
}

// Moves the node under the new parent, out of its old parent's list; the registry stays, as the node stays in the
// same page tree.
void MoveNodeToParent(const VimaPtr& node, const VimaPtr& newParent)
{
    AddInLoadOrder(newParent, node);
}

// Old physical-font key to the key of its copy on the target page, built afresh for each call.
using FontRemap = std::map<uint32_t, uint32_t>;

enum class RecordFonts
{
    No,
    Yes,
};

} // namespace

void CRTPageFormatter::CheckLetterRange(L_COUNTRANGE range)
{
    if (range.high > m_physPage->m_letterArray.NumberOfLetters())
        RT_CHECK_FAILED(Log(), "range.high <= m_physPage->m_letterArray.m_numberOfLetters");
    if (range.low < 0)
        RT_CHECK_FAILED(Log(), "range.low >= 0");
    if (range.high <= range.low)
        RT_CHECK_FAILED(Log(), "range.high > range.low");
}

// Points the letters from first to last at copies of their source-page fonts made on the target page; a letter
// whose font the source page does not hold gets no font.
void CRTPageFormatter::CopyLetterFonts(LetterArray& letters, int32_t first, int32_t last,
                                       const VimaTypedPtr<VimaPhysPage>& from, const VimaTypedPtr<VimaPhysPage>& to)
{
    FontRemap remap;
    for (int32_t i = std::max(first, 0); i < std::min(last, letters.NumberOfLetters()); ++i)
    {
        _ZS_LETTER& letter = letters[i];
        if (const auto known = remap.find(letter.font); known != remap.end())
        {
            letter.font = known->second;
            continue;
        }
        VimaPtr found;
        from->FindPFont(found, letter.font);
        const VimaTypedPtr<VimaPFont> source(found);
        if (!source)
        {
            letter.font = 0;
            continue;
        }
        const VimaTypedPtr<VimaPFont> copy(VimaFactory::Create(VN_PFONT));
        AddInLoadOrder(to, copy);
        copy->m_pFont = source->m_pFont;
        copy->Save(to->m_ownID, to->GetType());
        AddModification(copy, MI_NewObject, true);
        // The copies are not recorded for undo: letters that stay in the page after an undo still name them.
        to->m_fontMap[copy->m_fontKey] = copy;
        remap[letter.font] = copy->m_fontKey;
        letter.font = copy->m_fontKey;
    }
}

void CRTPageFormatter::RebuildAreaText(const VimaPtr& areaNode, const VimaPtr& textRunNode, const VimaPtr& sourcePage)
{
    const VimaTypedPtr<VimaLArea> area(areaNode);
    if (!area)
        return;
    LetterArray& areaLetters = area->m_letters;
    if (const VimaTypedPtr<VimaPhysPage> source(sourcePage); source)
        CopyLetterFonts(areaLetters, area->m_Range.low, area->m_Range.high, source, m_physPage);

    LetterArray& pageLetters = m_physPage->m_letterArray;
    const int32_t start = pageLetters.NumberOfLetters();
    pageLetters.Append(areaLetters.Letters());
    m_undoList.PushLetters().Set(m_physPage, area, start, CRTUndoLetters::TO_END);
    const int32_t end = pageLetters.NumberOfLetters();

    // The store appends the same letters to the page's text, so that they stand at start..end there too. The
    // rebuild goes on when the store refuses the text or its format, but the command answers that it failed.
    bool stored = L_LPGAddLetters(m_logPage->m_ownID, areaLetters.Data(), areaLetters.NumberOfLetters()) == ZE_OK;
    if (const VimaTypedPtr<VimaTextRun> run(textRunNode); run)
    {
        const L_COUNTRANGE textRegion{start, end};
        stored = L_LPGSetCharFormat(m_logPage->m_ownID, textRegion, run->m_charFormat) == ZE_OK && stored;
        if (run->m_font)
            stored = L_LPGSetLFontId(m_logPage->m_ownID, textRegion, run->m_font->m_ownID) == ZE_OK && stored;
    }
    if (!stored)
    {
        RT_LOG(Log(), RTLogKind::Error) << "\"The area's text was not stored\"";
        AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_HANDLER_FAILED));
    }

    if (HasRange(area->m_Range))
    {
        area->m_Range.low += start;
        area->m_Range.high += start;
    }
    for (const VimaPtr& child : area->Children())
        ShiftNodeRanges(child, start);

    std::list<VimaPtr> words;
    area->CollectOfType(VN_PWORDINFO, words);
    for (const VimaPtr& word : words)
    {
        AddInLoadOrder(m_physPage, word);
        word->Save(m_physPage->m_ownID, m_physPage->GetType());
        AddModification(word, MI_NewObject, true);
        m_undoList.PushNewObject().Set(word, m_physPage, ChildPredecessor(word));
    }
    // The letters now live in the page; the area keeps no copy that a fresh load would not have.
    areaLetters.Clear();
    AddModification(m_physPage, MI_ModifyObject, true);
}

void CRTPageFormatter::ImportLetterFonts(LetterArray& letters, const VimaPtr& fromPage, const VimaPtr& toPage)
{
    const VimaTypedPtr<VimaPhysPage> from(fromPage);
    const VimaTypedPtr<VimaPhysPage> to(toPage);
    if (!from || !to)
        return;
    CopyLetterFonts(letters, 0, letters.NumberOfLetters(), from, to);
}

void CRTPageFormatter::MergeAreaFonts(const VimaPtr& area, const VimaPtr& textRun)
{
    std::list<VimaPtr> fonts;
    std::list<VimaPtr> runs;
    area->CollectOfType(VN_LFONT, fonts);
    area->CollectOfType(VN_TEXTRUN, runs);
    runs.push_back(textRun);
    for (const VimaPtr& child : m_logPage->Children())
    {
        const VimaTypedPtr<VimaLFont> pageFont(child);
        if (!pageFont)
            continue;
        const auto same = std::find_if(fonts.begin(), fonts.end(),
                                       [&](const VimaPtr& font)
                                       { return VimaTypedPtr<VimaLFont>(font)->m_fontAttr == pageFont->m_fontAttr; });
        if (same == fonts.end())
            continue;
        for (const VimaPtr& node : runs)
            if (const VimaTypedPtr<VimaTextRun> run(node); run && run->m_font == *same)
                run->m_font = pageFont;
        // The area's copy of a page font is never stored: it leaves the tree, as a fresh load has it not.
        (*same)->Detach();
        fonts.erase(same);
    }
    for (const VimaPtr& font : fonts)
    {
        MoveNodeToParent(font, m_logPage);
        SaveUnderParent(font);
        AddModification(font, MI_NewObject, true);
    }
    AddModification(m_logPage, MI_ModifyObject, true);
}
