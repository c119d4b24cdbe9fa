// The letters of the paragraphs written back into the owner's letter array.
#include "Formatter/PageFormatter/LetterArrayRebuild.h"

#include "Formatter/PageFormatter/IntStatistics.h"
#include "Formatter/PageFormatter/TextPassHelpers.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPhysPage.h"

using namespace pftext;

namespace
{
// The size of every letter with no run of its own, counted in steps of one.
constexpr int32_t FONT_SIZE_STEP = 1;

// Every field besides the code and the make-up bits stays value-initialised, so an added mark
// brings no position or font data of its own.
_ZS_LETTER ControlLetter(uint16_t code, uint16_t makeUp)
{
    _ZS_LETTER l{};
    l.code = code;
    l.makeUp = makeUp;
    return l;
}

// A letter that a line-end mark may take the place of: a space, a tab or a control code. Any other letter is
// text and stays; the mark is appended after it.
bool IsReplaceable(const _ZS_LETTER& l)
{
    return l.code < CODE_FIRST_PRINTABLE || l.code == CODE_SPACE;
}

// The pointer goes into the owner itself, so it is good only while the owner lives. Null for any
// other node type makes RebuildLetterArray return before it changes anything.
LetterArray* LettersOf(const VimaPtr& owner)
{
    if (IsType(owner, VN_PHYSPAGE))
        return &static_cast<VimaPhysPage&>(*owner).m_letterArray;
    if (IsType(owner, VN_LAREA))
        return &static_cast<VimaLArea&>(*owner).m_letters;
    return nullptr;
}

// The paragraphs among the children of the node, in order.
std::vector<FmtPara*> ParagraphsOf(const VimaPtr& node)
{
    std::vector<FmtPara*> paras;
    for (const VimaPtr& child : node->Children())
        if (auto* p = FmtCast<FmtPara>(child))
            paras.push_back(p);
    return paras;
}

// Only cells of tables directly under an area are reached, and only paragraphs directly under
// those cells. ParagraphsOf returns its own vector, so the visitor may change a paragraph's
// children.
template <class Visit>
void ForEachCellParagraph(std::list<VimaPtr>& TableAreas, Visit visit)
{
    for (const VimaPtr& area : AreasOf(TableAreas))
        for (const VimaPtr& table : area->Children())
            if (IsType(table, VN_LTABLE))
                for (const VimaPtr& cell : table->Children())
                    if (IsType(cell, VN_LCELL))
                        for (FmtPara* p : ParagraphsOf(cell))
                            visit(*p);
}

// Must run before the next line's letters are stored, while the last letter in the array still
// belongs to prev. A trailing space is turned into the break and the letter count stays the same.
// After any other letter a new one is added: a line at {10, 15} ending in "a" gets its break at
// index 15 and becomes {10, 16}.
void MarkForcedBreak(LetterArray& letters, FmtTextLine& prev, FmtPara& para)
{
    _ZS_LETTER& last = letters[letters.NumberOfLetters() - 1];
    if (last.code == CODE_SPACE)
    {
        last.code = CODE_CARRIAGE_RETURN;
        last.makeUp = static_cast<uint16_t>((last.makeUp & ~MAKEUP_LINE_END) | MAKEUP_FORCED_BREAK);
        return;
    }
    letters.Append(ControlLetter(CODE_CARRIAGE_RETURN, MAKEUP_LINE_END | MAKEUP_FORCED_BREAK));
    ++prev.m_Range.high;
    ++para.m_Range.high;
}

// Runs after the paragraph's range has been closed, so an appended mark has to move the high ends
// of the paragraph and its last line by hand. A replaced letter keeps its other make-up bits and
// leaves the ranges alone.
void MarkParagraphEnd(LetterArray& letters, FmtTextLine* lastLine, FmtPara& para)
{
    _ZS_LETTER& last = letters[letters.NumberOfLetters() - 1];
    if (IsReplaceable(last))
    {
        last.code = CODE_LINE_FEED;
        last.makeUp |= MAKEUP_PARA_END;
        return;
    }
    letters.Append(ControlLetter(CODE_LINE_FEED, MAKEUP_LINE_END | MAKEUP_PARA_END));
    if (lastLine)
        ++lastLine->m_Range.high;
    ++para.m_Range.high;
}

// The line's runs go up to the paragraph, its word information to the owner.
void HandOnChildren(FmtTextLine& line, FmtPara& para, const VimaPtr& owner)
{
    for (const VimaPtr& child : ChildrenOf(VimaPtr(&line)))
    {
        if (IsType(child, VN_TEXTRUN))
            para.AddChild(child);
        else if (IsType(child, VN_PWORDINFO))
            owner->AddChild(child);
    }
}
} // namespace

// Ranges of the line's children count from the start of the line until this call and from the
// start of the letter array after it. With 40 letters already stored, a run at {0, 5} becomes {40,
// 45}; an end of -1 means unset and stays so. Call it once per line, since the line's own letters
// are emptied and a second call would shift the children again.
void StoreLetters(FmtTextLine& line, LetterArray& letters)
{
    line.m_Range.low = letters.NumberOfLetters();
    for (const _ZS_LETTER& l : line.m_letters)
        letters.Append(l);
    line.m_Range.high = letters.NumberOfLetters();
    line.m_letters.clear();
    for (const VimaPtr& child : line.Children())
    {
        if (child->m_Range.low != -1)
            child->m_Range.low += line.m_Range.low;
        if (child->m_Range.high != -1)
            child->m_Range.high += line.m_Range.low;
    }
}

void StoreLetters(FmtPara& para, const VimaPtr& owner, LetterArray& letters)
{
    para.m_Range.low = letters.NumberOfLetters();
    // A paragraph without text still takes one letter, so its range is never empty: with 7 letters
    // stored it becomes {7, 8}.
    if (!para.m_hasText)
        letters.Append(ControlLetter(CODE_LINE_FEED, MAKEUP_LINE_END | MAKEUP_PARA_END));
    FmtTextLine* prev = nullptr;
    if (para.m_hasText)
        for (FmtTextLine* line : ChildLines(VimaPtr(&para)))
        {
            // The break is written only when another line follows. A hard break after the last
            // line gives no carriage return, as the paragraph end is marked there instead.
            if (prev && prev->m_hardBreakAfter && letters.NumberOfLetters() > 1)
                MarkForcedBreak(letters, *prev, para);
            StoreLetters(*line, letters);
            // The children leave the line only after StoreLetters has shifted their ranges,
            // because the shift goes over the line's own children.
            HandOnChildren(*line, para, owner);
            prev = line;
        }
    // Taken from the letter count, which already includes the forced breaks added between the
    // lines.
    para.m_Range.high = letters.NumberOfLetters();
    if (para.m_hasText && letters.NumberOfLetters() > 1)
        MarkParagraphEnd(letters, prev, para);
}

void RebuildLetterArray(VimaPtr owner, std::list<VimaPtr>& TextAreas, std::list<VimaPtr>& TableAreas)
{
    LetterArray* letters = LettersOf(owner);
    if (!letters)
        return;
    for (const VimaPtr& area : AreasOf(TextAreas))
        for (FmtPara* p : ParagraphsOf(area))
            StoreLetters(*p, owner, *letters);
    ForEachCellParagraph(TableAreas, [&](FmtPara& p) { StoreLetters(p, owner, *letters); });
    // Areas without children are handled last, so their letters stand after those of the table
    // cells. Each gets a placeholder paragraph of one letter, marked as an empty area, so that it
    // too has a place in the letter array.
    for (const VimaPtr& area : AreasOf(TextAreas))
    {
        if (!area->Children().empty())
            continue;
        area->m_Range = {-1, -1};
        const int32_t i = letters->NumberOfLetters();
        letters->Append(ControlLetter(CODE_LINE_FEED, MAKEUP_LINE_END | MAKEUP_PARA_END | MAKEUP_EMPTY_AREA));
        const VimaPtr para = MakeNode<FmtPara>(area);
        para->m_Range = {i, i + 1};
        area->AddChild(para);
    }
}

// Counts one size per letter: each starts with the default run's size, or 0 without such a run,
// and runs that set a size overwrite their part. It needs the runs under the paragraphs with page
// letter ranges, so it has to follow RebuildLetterArray. Paragraphs in table cells are not
// visited.
void ComputeMostFontSizes(const VimaPtr& defrun, std::list<VimaPtr>& TextAreas)
{
    const int32_t fallback = IsType(defrun, VN_TEXTRUN) ? static_cast<VimaTextRun&>(*defrun).m_charFormat.fontSize : 0;
    for (const VimaPtr& area : AreasOf(TextAreas))
        for (FmtPara* p : ParagraphsOf(area))
        {
            const _ZS_RANGE r = p->m_Range;
            if (r.low < 0 || r.high <= 0)
                continue;
            const int32_t n = r.high - r.low;
            std::vector<int32_t> sizes(static_cast<size_t>(std::max(n, 0)), fallback);
            for (const VimaPtr& child : p->Children())
            {
                if (!IsType(child, VN_TEXTRUN))
                    continue;
                const auto& run = static_cast<const VimaTextRun&>(*child);
                if (!run.m_charFormat.IsSet(L_CF_FONTSIZE))
                    continue;
                // The run is cut to the paragraph at both ends. For a paragraph at {100, 110} and
                // a run at {104, 120}, k goes from 104 to 109 and fills sizes 4 to 9.
                for (int32_t k = std::max(run.m_Range.low, r.low); k < run.m_Range.high && k - r.low < n; ++k)
                    sizes[static_cast<size_t>(k - r.low)] = run.m_charFormat.fontSize;
            }
            p->m_mostFontSize = MostFrequentValue(sizes, FONT_SIZE_STEP);
        }
}

// Has to come after RebuildLetterArray, which hands the runs to the paragraph and the word
// information to the owner; whatever still hangs under a line leaves the paragraph with it.
void RemoveTextLines(std::list<VimaPtr>& TextAreas, std::list<VimaPtr>& TableAreas)
{
    const auto strip = [](FmtPara& p)
    {
        for (const VimaPtr& child : ChildrenOf(VimaPtr(&p)))
            if (IsType(child, VN_LTEXTLINE))
            {
                p.RemoveChild(child);
                child->ReleaseTree();
            }
    };
    for (const VimaPtr& area : AreasOf(TextAreas))
        for (FmtPara* p : ParagraphsOf(area))
            strip(*p);
    ForEachCellParagraph(TableAreas, strip);
}
