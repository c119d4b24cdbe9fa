// Drop caps: letters in a drop-cap font become the drop-cap format of their paragraph, and a short one-line
// paragraph standing left of another paragraph's first lines becomes that paragraph's drop cap.
#include "Formatter/PageFormatter/DropCaps.h"

#include "Formatter/PageFormatter/IntStatistics.h"
#include "Formatter/PageFormatter/TextLineBuilding.h"
#include "Formatter/PageFormatter/TextPassHelpers.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPFont.h"

#include <algorithm>
#include <cstdlib>

using namespace pftext;

namespace
{
// The most letters a separate drop-cap line may have, its one space included.
constexpr size_t DROP_LINE_MAX_LETTERS = 5;
// How many letters after the drop letters are searched for the text that gives the distance.
constexpr int32_t DISTANCE_SCAN_LETTERS = 5;
// Right spaces of a paragraph's lines that spread less than this, page units, make it justified.
constexpr int32_t JUSTIFIED_RIGHT_SPREAD = 75;
// A separate drop cap stands less than this left of the text beside it, page units.
constexpr int32_t DROP_LINE_MAX_GAP = 200;
// A separate drop cap takes at least this many lines beside it.
constexpr size_t DROP_LINE_MIN_LINES = 2;

struct DropFont
{
    uint32_t key = 0;
    int32_t highLetterSize = 0;
};

struct DropEntry
{
    FmtParaPtr para;
    FmtTextLinePtr line;
    std::vector<_ZS_LETTER> letters;
    int32_t lineNumber = 0; // 1 for the paragraph's first text line
    int32_t position = 0;   // of the letter in its line
    int32_t size = 0;
    bool spaceHandled = false;
};

struct Collected
{
    std::vector<FmtParaPtr> paras;
    std::vector<FmtTextLinePtr> lines;
};

bool IsCode(const _ZS_LETTER& l, uint16_t code)
{
    return (l.code & 0xff) == code;
}

VimaTextRun* AsRun(const VimaPtr& node)
{
    return IsType(node, VN_TEXTRUN) ? static_cast<VimaTextRun*>(node.Get()) : nullptr;
}

bool IsDropRun(const VimaPtr& node)
{
    const VimaTextRun* run = AsRun(node);
    return run && run->m_charFormat.subSuperScript == L_SU_DROPCAP;
}

int32_t FontSizeOf(const VimaPtr& run)
{
    const VimaTextRun* r = AsRun(run);
    return r ? r->m_charFormat.fontSize : 0;
}

FmtTextLine* FirstLineOf(const FmtPara& para)
{
    for (const VimaPtr& child : para.Children())
        if (auto* line = FmtCast<FmtTextLine>(child))
            return line;
    return nullptr;
}

Collected CollectParagraphs(const std::list<VimaPtr>& TextAreas)
{
    Collected c;
    for (const VimaPtr& area : AreasOf(TextAreas))
        for (const VimaPtr& child : area->Children())
        {
            const FmtParaPtr para = child;
            if (!para || !para->m_hasText)
                continue;
            c.paras.push_back(para);
            for (FmtTextLine* line : ChildLines(child))
                c.lines.emplace_back(line);
        }
    return c;
}

std::vector<DropFont> NoteDropFonts(const std::list<VimaPtr>& DropFonts)
{
    std::vector<DropFont> fonts;
    for (const VimaPtr& node : DropFonts)
        if (IsType(node, VN_PFONT))
        {
            const auto& font = static_cast<const VimaPFont&>(*node);
            if (font.m_pFont.subSuperScript == L_SU_DROPCAP)
                fonts.push_back({font.m_fontKey, int32_t{font.m_pFont.highLetterSize}});
        }
    return fonts;
}

std::vector<DropEntry> FindDropLetters(const std::vector<FmtParaPtr>& paras, const std::vector<DropFont>& fonts)
{
    std::vector<DropEntry> entries;
    for (const FmtParaPtr& para : paras)
    {
        int32_t lineNumber = 0;
        for (FmtTextLine* line : ChildLines(para))
        {
            ++lineNumber;
            const auto& letters = line->m_letters;
            for (size_t i = 0; i < letters.size(); ++i)
                for (const DropFont& font : fonts)
                    if (letters[i].font == font.key && !IsCode(letters[i], CODE_SPACE))
                        entries.push_back({para, FmtTextLinePtr(line), letters, lineNumber, static_cast<int32_t>(i),
                                           font.highLetterSize});
        }
    }
    return entries;
}

// Later entries of the same line that continue the drop letters leave the list; the result is their number.
int32_t MergeFollowing(std::vector<DropEntry>& entries, size_t e)
{
    int32_t n = 1;
    for (size_t k = e + 1; k < entries.size();)
    {
        const DropEntry& later = entries[k];
        if (later.para == entries[e].para && later.line == entries[e].line && later.position == entries[e].position + n)
        {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(k));
            ++n;
        }
        else
            ++k;
    }
    return n;
}

// A space right after the drop letters belongs to neither the drop cap's run nor the text's.
void SplitRunsAtSpace(DropEntry& e, int32_t n)
{
    if (static_cast<size_t>(n) >= e.letters.size() || !IsCode(e.letters[n], CODE_SPACE))
        return;
    for (const VimaPtr& child : e.line->Children())
    {
        if (!AsRun(child))
            continue;
        if (child->m_Range.low == 0)
            child->m_Range.high = n;
        else if (child->m_Range.low == n + 1)
            child->m_Range.low = n;
    }
    e.spaceHandled = true;
}

int32_t SizeOrDefault(int32_t size, const VimaPtr& defrun)
{
    return size != 0 ? size : FontSizeOf(defrun);
}

// A drop-cap run takes the size of the text that follows the drop letters; the drop cap keeps the larger size.
void TakeFollowingSize(DropEntry& e, VimaTextRun& run, int32_t n, const VimaPtr& defrun)
{
    const int32_t following = FontSizeOf(FindRun(*e.line, n + 1, defrun));
    if (run.m_charFormat.fontSize == following)
        return;
    e.size = std::max(e.size, run.m_charFormat.fontSize);
    run.m_charFormat.fontSize = SizeOrDefault(following, defrun);
}

// Drop letters found in a later line of the paragraph go to the front of its first line, with their run.
void MoveToFirstLine(DropEntry& e, FmtTextLine& first, int32_t n, const VimaPtr& defrun)
{
    const int32_t m = n + (e.spaceHandled ? 1 : 0);
    for (int32_t i = 0; i < m && static_cast<size_t>(i) < e.line->m_letters.size(); ++i)
        InsertLetter(first, e.line->m_letters[static_cast<size_t>(i)], i);
    bool moved = false;
    for (bool again = true; again;)
    {
        again = false;
        for (const VimaPtr& child : ChildrenOf(e.line))
        {
            if (!IsDropRun(child))
                continue;
            TakeFollowingSize(e, *AsRun(child), n, defrun);
            if (!moved && child->m_Range.low == 0)
            {
                moved = true;
                first.AddChild(child); // leaves the drop letters' line
                FmtPara& para = *e.para;
                para.m_Format.leftIndent = Box(para).left - Box(*e.line).left;
                para.m_Format.firstLineIndent = 0;
                para.m_Format.set |= L_PF_LEFTINDENT | L_PF_FIRSTLINEINDENT;
                again = true;
                break;
            }
        }
    }
    for (int32_t i = 0; i < m; ++i)
        RemoveLetter(*e.line, 0);
}

void SizeFirstLineRuns(DropEntry& e, int32_t n, const VimaPtr& defrun)
{
    for (const VimaPtr& child : ChildrenOf(e.line))
    {
        if (!IsDropRun(child))
            continue;
        VimaTextRun& run = *AsRun(child);
        const VimaPtr following = FindRun(*e.line, n + 1, defrun);
        const int32_t size = run.m_charFormat.fontSize;
        if (size > FontSizeOf(following) && size != 0 && following != child)
        {
            e.size = std::max(e.size, size);
            run.m_charFormat.fontSize = SizeOrDefault(FontSizeOf(following), defrun);
        }
        else
        {
            e.size = size;
            if (defrun)
                run.m_charFormat.fontSize = FontSizeOf(defrun);
        }
    }
}

bool LiesBeside(const _ZS_LETTER& drop, const FmtTextLine& line)
{
    return drop.bottom > line.m_BaseLine - line.m_MaxCellHeight / 2;
}

// How many lines, from the paragraph's first on, lie beside the drop letter; 0 when no line ever ends the run.
int32_t CountLinesBeside(const _ZS_LETTER& drop, const std::vector<FmtParaPtr>& paras, const FmtParaPtr& para)
{
    auto p = std::find(paras.begin(), paras.end(), para);
    int32_t count = 0;
    for (; p != paras.end(); ++p)
        for (FmtTextLine* line : ChildLines(*p))
        {
            if (!LiesBeside(drop, *line))
                return count;
            ++count;
        }
    return 0;
}

int32_t DistanceToText(const DropEntry& e, int32_t n)
{
    const auto size = static_cast<int32_t>(e.letters.size());
    const int32_t from = e.position + n;
    for (int32_t i = from; i < from + DISTANCE_SCAN_LETTERS && i < size; ++i)
        if (!IsCode(e.letters[static_cast<size_t>(i)], CODE_SPACE))
            return std::max(0, e.letters[static_cast<size_t>(i)].left - e.letters[static_cast<size_t>(from - 1)].right);
    return 0;
}

// A paragraph whose lines but the last end alike beside its drop cap is justified.
void JustifyIfEven(FmtPara& para)
{
    const auto lines = ChildLines(VimaPtr(&para));
    std::vector<int32_t> rights;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        rights.push_back(lines[i]->m_rightSpace);
    const int32_t spread = rights.empty() ? STAT_NO_VALUE : StdDeviation(rights);
    if (spread < JUSTIFIED_RIGHT_SPREAD)
    {
        para.m_Format.alignment = L_ALIGN_JUSTIFIED;
        para.m_Format.set |= L_PF_ALIGNMENT;
    }
}

void SetDropCapFormat(FmtPara& para, int32_t type, int32_t lines, int32_t distance, int32_t letters, int32_t size)
{
    VimaParaFormat& f = para.m_Format;
    f.dropCapType = type;
    f.sizeInLine = lines;
    f.dropCapDistance = distance;
    f.charNumber = letters;
    f.dropCapExtra = size;
    f.set |= L_PF_DROPCAP;
}

void FormatDropLetter(std::vector<DropEntry>& entries, size_t index, const Collected& c, const VimaPtr& defrun)
{
    const int32_t n = MergeFollowing(entries, index);
    DropEntry& e = entries[index];
    SplitRunsAtSpace(e, n);
    FmtTextLine* first = FirstLineOf(*e.para);
    // Only drop letters that open their line move to the paragraph's first line.
    if (e.lineNumber != 1 && first && first != e.line.Get() && e.position == 0)
        MoveToFirstLine(e, *first, n, defrun);
    else if (e.lineNumber == 1)
        SizeFirstLineRuns(e, n, defrun);
    const int32_t beside = CountLinesBeside(e.letters[static_cast<size_t>(e.position)], c.paras, e.para);
    const int32_t distance = DistanceToText(e, n);
    JustifyIfEven(*e.para);
    if (!e.para->m_Format.IsSet(L_PF_DROPCAP))
        SetDropCapFormat(*e.para, L_DROP_DROPPED, beside, distance, n, e.size);
}

// A one-line paragraph of a few letters with one space: a drop cap set apart from its text.
const _ZS_LETTER* SeparateDropLetter(const FmtPara& para, const FmtTextLine*& line)
{
    const auto lines = ChildLines(VimaPtr(const_cast<FmtPara*>(&para)));
    if (lines.size() != 1)
        return nullptr;
    line = lines.front();
    const auto& letters = line->m_letters;
    if (letters.empty() || letters.size() > DROP_LINE_MAX_LETTERS ||
        std::count_if(letters.begin(), letters.end(), [](const _ZS_LETTER& l) { return l.code == CODE_SPACE; }) != 1)
        return nullptr;
    const auto last =
        std::find_if(letters.rbegin(), letters.rend(), [](const _ZS_LETTER& l) { return l.code != CODE_SPACE; });
    return last == letters.rend() ? nullptr : &*last;
}

struct Receiver
{
    std::vector<FmtTextLine*> taken;
    int32_t distance = 0;
};

Receiver FindLinesBeside(const FmtPara& para, const FmtTextLine& s, const _ZS_LETTER& l, const Collected& c)
{
    Receiver r;
    int32_t t = l.bottom - l.top;
    for (const FmtTextLinePtr& line : c.lines)
    {
        FmtTextLine& cl = *line;
        if (&cl == &s || cl.m_Parent == &para || cl.m_letters.empty())
            continue;
        const _ZS_LETTER& f = cl.m_letters.front();
        if (l.right < f.left && l.top < cl.m_BaseLine && s.m_BaseLine > cl.m_BaseLine - cl.m_MaxCellHeight / 2 &&
            f.left - l.right < DROP_LINE_MAX_GAP && std::abs(f.top - l.top) < t)
        {
            r.taken.push_back(&cl);
            t = f.top - l.top;
            r.distance = f.left - l.right;
        }
    }
    return r;
}

// The receiving area grows around the drop cap's box; the result is the drop-cap kind the new shape implies.
int32_t ReshapeAround(VimaNode& area, const _ZS_RECT& d, int32_t kind)
{
    VimaShape& shape = area.m_shape;
    const _ZS_RECT a = shape.GetBoundingRect();
    const int32_t top = std::max(d.top, a.top);
    auto& rects = shape.MutableRects();
    if (rects.empty())
        return kind;
    if (rects.size() == 1)
    {
        if (d.bottom < a.bottom)
            rects = {{d.left, top, a.right, d.bottom}, {a.left, d.bottom, a.right, a.bottom}};
        else if (d.bottom > a.bottom)
            rects = {{d.left, top, a.right, a.bottom}, {d.left, a.bottom, d.right, d.bottom}};
        else
            rects = {{d.left, top, a.right, a.bottom}};
        shape.NormalizeBoundingRect();
        return L_DROP_INMARGIN;
    }
    if (d.left >= a.left && rects[0].bottom > d.bottom)
    {
        const _ZS_RECT second = rects[1];
        rects[1] = {d.left == a.left ? d.left : second.left, top, second.right, second.bottom};
        rects.erase(rects.begin());
    }
    else
    {
        rects[0].top = top;
        for (_ZS_RECT& r : rects)
            if (r.bottom < d.bottom)
                r.left = d.left;
    }
    shape.NormalizeBoundingRect();
    return L_DROP_DROPPED;
}

int32_t RunSizeOverWholeLine(const FmtTextLine& line)
{
    const auto count = static_cast<int32_t>(line.m_letters.size());
    for (const VimaPtr& child : line.Children())
        if (AsRun(child) && child->m_Range.low == 0 && child->m_Range.high == count)
            return FontSizeOf(child);
    return 0;
}

// Moves a separate drop cap into the paragraph beside it; true when the short paragraph is to be removed.
bool JoinSeparateDropCap(const FmtPara& para, const Collected& c)
{
    const FmtTextLine* s = nullptr;
    const _ZS_LETTER* l = SeparateDropLetter(para, s);
    if (!l)
        return false;
    const Receiver r = FindLinesBeside(para, *s, *l, c);
    if (r.taken.size() < DROP_LINE_MIN_LINES)
        return false;
    FmtTextLine& last = *r.taken.back();
    int32_t kind = r.taken[r.taken.size() - 2]->m_Parent != last.m_Parent ? L_DROP_INMARGIN : L_DROP_DROPPED;
    // The letters up to the line's closing space move; a last letter that is no space moves too, so no text is
    // lost with the short paragraph.
    const auto& letters = s->m_letters;
    const size_t moving = letters.back().code == CODE_SPACE ? letters.size() - 1 : letters.size();
    for (size_t i = 0; i < moving; ++i)
        InsertLetter(last, letters[i], static_cast<int32_t>(i));
    const int32_t size = RunSizeOverWholeLine(*s);
    const FmtParaPtr receiver = last.m_Parent;
    if (!receiver)
        return true;
    if (receiver->m_Parent)
        kind = ReshapeAround(*receiver->m_Parent, Box(para), kind);
    SetDropCapFormat(*receiver, kind, static_cast<int32_t>(r.taken.size()), std::max(0, r.distance),
                     static_cast<int32_t>(moving), size);
    return true;
}

void EraseFirst(std::list<VimaPtr>& list, const VimaPtr& node)
{
    const auto it = std::find(list.begin(), list.end(), node);
    if (it != list.end())
        list.erase(it);
}

// A paragraph that became a drop cap leaves its area; an area it leaves empty leaves the page.
void RemoveParagraph(const FmtParaPtr& para, const VimaPtr& logPage, std::list<VimaPtr>& TextAreas)
{
    const VimaPtr area = para->m_Parent;
    if (!area)
        return;
    if (area->Children().size() == 1)
    {
        EraseFirst(TextAreas, area);
        if (logPage && area->m_Parent != logPage &&
            std::find(logPage->Children().begin(), logPage->Children().end(), area) != logPage->Children().end())
            logPage->RemoveChild(area);
        area->Detach();
        area->ReleaseTree();
        return;
    }
    area->RemoveChild(para);
    para->ReleaseTree();
}
} // namespace

void FormatDropCaps(std::list<VimaPtr>& DropFonts, const VimaPtr& logPage, std::list<VimaPtr>& TextAreas,
                    VimaPtr& defrun)
{
    try
    {
        const Collected c = CollectParagraphs(TextAreas);
        std::vector<DropEntry> entries = FindDropLetters(c.paras, NoteDropFonts(DropFonts));
        for (size_t e = 0; e < entries.size(); ++e)
            FormatDropLetter(entries, e, c, defrun);
        std::vector<FmtParaPtr> removed;
        for (const FmtParaPtr& para : c.paras)
            if (JoinSeparateDropCap(*para, c))
                removed.push_back(para);
        for (const FmtParaPtr& para : removed)
            RemoveParagraph(para, logPage, TextAreas);
    }
    catch (...)
    {
        // A drop cap that cannot be made leaves the page as far as it got.
    }
}
