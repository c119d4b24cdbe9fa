// Word information: a word as recognition saw it, its letters and the alternative words offered for it.
#include "PhysicalKinds.h"

using namespace Zelto;

_ZE_ERROR L_PWIOpenPWordInfo(_ZS_OBJID word)
{
    return Open<PWordInfo>(word);
}

_ZE_ERROR L_PWIClosePWordInfo(_ZS_OBJID word)
{
    return Close<PWordInfo>(word);
}

_ZE_ERROR L_PWIDeletePWordInfo(_ZS_OBJID word)
{
    return Delete<PWordInfo>(word);
}

_ZE_ERROR L_PWIGetShape(_ZS_OBJID word, _ZS_SHAPE* shape)
{
    if (!Need(shape))
        return ZE_BAD_ARGUMENT;
    return Read<PWordInfo>(word, [&](PWordInfo& w) { CopyOut(w, w.shape, shape); });
}

_ZE_ERROR L_PWISetShape(_ZS_OBJID word, _ZS_SHAPE shape)
{
    return Write<PWordInfo>(word, [&](PWordInfo& w) { return CopyIn(&shape, w.shape); });
}

_ZE_ERROR L_PWIGetRange(_ZS_OBJID word, _ZS_RANGE* range)
{
    if (!Need(range))
        return ZE_BAD_ARGUMENT;
    return Read<PWordInfo>(word, [&](PWordInfo& w) { *range = w.range; });
}

// The range indexes the page's letters, which must already hold it.
_ZE_ERROR L_PWISetRange(_ZS_OBJID word, _ZS_RANGE range)
{
    return Write<PWordInfo>(word,
                            [&](PWordInfo& w)
                            {
                                const auto* page = dynamic_cast<const PPage*>(w.parent);
                                const auto letters = page != nullptr ? static_cast<int32_t>(page->letters.size()) : 0;
                                if (range.low < 0 || range.low > range.high || range.high > letters)
                                    return ZE_OUT_OF_RANGE;
                                w.range = range;
                                return ZE_OK;
                            });
}

_ZE_ERROR L_PWIGetFlags(_ZS_OBJID word, uint32_t* flags)
{
    if (!Need(flags))
        return ZE_BAD_ARGUMENT;
    return Read<PWordInfo>(word, [&](PWordInfo& w) { *flags = w.flags; });
}

_ZE_ERROR L_PWISetFlags(_ZS_OBJID word, uint32_t flags)
{
    return Write<PWordInfo>(word, [&](PWordInfo& w) { w.flags = flags; });
}

_ZE_ERROR L_PWIInitAlternativeWordIterator(_ZS_OBJID word)
{
    return Write<PWordInfo>(word, [&](PWordInfo& w) { w.nextAlternative = 0; });
}

_ZE_ERROR L_PWINextAlternativeWord(_ZS_OBJID word, const char16_t** text)
{
    if (!Need(text))
        return ZE_BAD_ARGUMENT;
    *text = nullptr;
    return Write<PWordInfo>(word,
                            [&](PWordInfo& w)
                            {
                                if (w.nextAlternative < w.alternatives.size())
                                    *text = CopyOut(w, w.alternatives[w.nextAlternative++]);
                            });
}

_ZE_ERROR L_PWIAddAlternativeWord(_ZS_OBJID word, const char16_t* text)
{
    if (!Need(text))
        return ZE_BAD_ARGUMENT;
    return Write<PWordInfo>(word, [&](PWordInfo& w) { w.alternatives.push_back(FromWide(text)); });
}

_ZE_ERROR L_PWIDeleteAllAlternativeWord(_ZS_OBJID word)
{
    return Write<PWordInfo>(word,
                            [&](PWordInfo& w)
                            {
                                w.alternatives.clear();
                                w.nextAlternative = 0;
                            });
}
