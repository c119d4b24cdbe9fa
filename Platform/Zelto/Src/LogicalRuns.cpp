// A paragraph's text runs. Each letter carries a format, a font and a character style; a run is a maximal
// stretch of the paragraph's letters equal in all three, which also ends after a letter whose makeUp bits meet
// the paragraph's end mask. The walk finds each run when Next asks for it, so the end mask may be set before or
// after Init.
#include "LogicalKinds.h"

#include <algorithm>

using namespace Zelto;

namespace
{

// The letters that a run walk covers: the text region, kept inside the page's letters.
struct Span
{
    int32_t low = 0;
    int32_t high = 0;
};

Span RunSpan(const LPara& para, const PPage* physical)
{
    const int32_t count = physical == nullptr ? 0 : static_cast<int32_t>(physical->letters.size());
    const int32_t low = std::clamp(para.region.low, 0, count);
    return {low, std::clamp(para.region.high, low, count)};
}

uint16_t MakeUpOf(const PPage& physical, int32_t letter)
{
    return physical.letters[static_cast<size_t>(letter)].makeUp;
}

// Whether the letter continues the run that `first` opened. Letters of one attribute number do without a look
// at their links; others may still read alike, once a link of theirs is dead.
bool ContinuesRun(const LLogicalPage& page, int32_t first, int32_t letter, const LetterRun& run)
{
    const LetterRuns& runs = page.letterRuns;
    if (static_cast<size_t>(letter) < runs.Size() &&
        runs.NumberAt(static_cast<size_t>(letter)) == runs.NumberAt(static_cast<size_t>(first)))
        return true;
    return RunOf(page, letter) == run;
}

// Finds the next run from where the walk stands; false at the end.
bool FindNextRun(LPara& para)
{
    const LLogicalPage* page = LogicalPageOf(para);
    const PPage* physical = PhysicalPageOfLogical(para);
    const Span span = RunSpan(para, physical);
    RunWalk& walk = para.runWalk;
    const int32_t start = span.low + walk.next;
    if (page == nullptr || physical == nullptr || walk.next < 0 || start >= span.high)
    {
        walk.delivered = false;
        return false;
    }
    const LetterRun run = RunOf(*page, start);
    int32_t end = start + 1;
    while (end < span.high && (MakeUpOf(*physical, end - 1) & para.runEndMask) == 0 &&
           ContinuesRun(*page, start, end, run))
        ++end;
    walk.delivered = true;
    walk.range = {start - para.region.low, end - para.region.low};
    walk.run = run;
    walk.lastMakeUp = MakeUpOf(*physical, end - 1);
    walk.next = end - span.low;
    return true;
}

// Runs a getter on the run last delivered; there is none before the first Next or after the end.
template <class Fn>
_ZE_ERROR OnCurrentRun(const _ZS_OBJID& id, Fn&& fn)
{
    return Read<LPara>(id,
                       [&](LPara& para)
                       {
                           if (!para.runWalk.delivered)
                               return ZE_NOT_FOUND;
                           fn(para, para.runWalk.run);
                           return ZE_OK;
                       });
}

const LCharStyle* StyleOf(const LetterRun& run)
{
    LCharStyle* style = nullptr;
    return Resolve(run.charStyle, style) == ZE_OK ? style : nullptr;
}

// A page-relative range of the paragraph's letters; the paragraph's calls take ranges from its first letter.
L_COUNTRANGE OnPage(const LPara& para, const L_COUNTRANGE& region)
{
    return {region.low + para.region.low, region.high + para.region.low};
}

template <class Apply>
_ZE_ERROR FormatLetters(const _ZS_OBJID& id, const L_COUNTRANGE& region, Apply&& apply)
{
    return Write<LPara>(id,
                        [&](LPara& para)
                        {
                            LLogicalPage* page = LogicalPageOf(para);
                            if (page == nullptr)
                                return ZE_NOT_FOUND;
                            if (region.low < 0 || region.high < region.low)
                                return ZE_OUT_OF_RANGE;
                            return apply(*page, OnPage(para, region));
                        });
}

} // namespace

_ZE_ERROR L_LPSetCharFormat(_ZS_OBJID para, L_COUNTRANGE region, _ZS_CHARFORMAT format)
{
    return FormatLetters(para, region,
                         [&](LLogicalPage& page, L_COUNTRANGE range) { return ApplyFormat(page, range, format); });
}

_ZE_ERROR L_LPSetFontId(_ZS_OBJID para, L_COUNTRANGE region, _ZS_OBJID font)
{
    return FormatLetters(para, region,
                         [&](LLogicalPage& page, L_COUNTRANGE range) { return ApplyFont(page, range, font); });
}

_ZE_ERROR L_LPSetLCharStyle(_ZS_OBJID para, L_COUNTRANGE region, _ZS_OBJID style)
{
    return FormatLetters(para, region,
                         [&](LLogicalPage& page, L_COUNTRANGE range) { return ApplyCharStyle(page, range, style); });
}

_ZE_ERROR L_LPInitTextRunIterator(_ZS_OBJID para)
{
    return Write<LPara>(para, [](LPara& p) { p.runWalk = {}; });
}

_ZE_ERROR L_LPNextTextRun(_ZS_OBJID para, L_COUNTRANGE* region, int32_t* isRun)
{
    if (!Need(region, isRun))
        return ZE_BAD_ARGUMENT;
    return Write<LPara>(para,
                        [&](LPara& p)
                        {
                            const bool found = FindNextRun(p);
                            *isRun = found ? 1 : 0;
                            *region = found ? p.runWalk.range : L_COUNTRANGE{};
                        });
}

_ZE_ERROR L_LPSetEndOfTextRun(_ZS_OBJID para, uint16_t mask, L_BOOL add)
{
    return Write<LPara>(para, [&](LPara& p) { p.runEndMask = add != L_FALSE ? uint16_t(p.runEndMask | mask) : mask; });
}

_ZE_ERROR L_LPGetTextRunFormat(_ZS_OBJID para, _ZS_CHARFORMAT* format, L_BOOL merged)
{
    if (!Need(format))
        return ZE_BAD_ARGUMENT;
    return OnCurrentRun(para,
                        [&](LPara&, const LetterRun& run)
                        {
                            const LCharStyle* style = merged != L_FALSE ? StyleOf(run) : nullptr;
                            *format = style != nullptr ? MergeCharFormat(style->format, run.format)
                                                       : NormalCharFormat(run.format);
                        });
}

_ZE_ERROR L_LPGetTextRunLFontId(_ZS_OBJID para, _ZS_OBJID* font, L_BOOL merged)
{
    if (!Need(font))
        return ZE_BAD_ARGUMENT;
    return OnCurrentRun(para,
                        [&](LPara&, const LetterRun& run)
                        {
                            const LCharStyle* style = merged != L_FALSE && IsNullId(run.font) ? StyleOf(run) : nullptr;
                            *font = style != nullptr ? LiveLink(style->font) : run.font;
                        });
}

_ZE_ERROR L_LPGetTextRunLCharStyle(_ZS_OBJID para, _ZS_OBJID* style)
{
    if (!Need(style))
        return ZE_BAD_ARGUMENT;
    return OnCurrentRun(para, [&](LPara&, const LetterRun& run) { *style = run.charStyle; });
}

_ZE_ERROR L_LPGetTextRunMakeUpBits(_ZS_OBJID para, uint16_t* bits)
{
    if (!Need(bits))
        return ZE_BAD_ARGUMENT;
    return OnCurrentRun(para, [&](LPara& p, const LetterRun&) { *bits = p.runWalk.lastMakeUp; });
}
