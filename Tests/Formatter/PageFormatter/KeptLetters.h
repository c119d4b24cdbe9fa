// What a formatted page keeps of the page it was formatted from: every printing letter as often as the source has
// it, and paragraphs that tile its letter array from the first letter to the last, in order.
#pragma once

#include "Tests/Support/LoadedPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// How often each printing letter stands in the array.
inline std::map<uint16_t, int> NonSpaceCodes(const LetterArray& letters)
{
    std::map<uint16_t, int> codes;
    for (const _ZS_LETTER& l : letters.Letters())
        if (l.code > u' ')
            ++codes[l.code];
    return codes;
}

// The paragraphs under the node tile its letters, from the first to the last, in order; what names the node in a
// failure.
inline void ExpectParagraphsTile(VimaNode& node, int32_t letters, const std::string& what)
{
    std::vector<VimaPtr> paras;
    node.CollectOfTypeToVector(VN_LPARA, paras);
    std::vector<_ZS_RANGE> ranges;
    for (const VimaPtr& p : paras)
        ranges.push_back(p->m_Range);
    std::sort(ranges.begin(), ranges.end(), [](const _ZS_RANGE& a, const _ZS_RANGE& b) { return a.low < b.low; });
    int32_t next = 0;
    for (const _ZS_RANGE& r : ranges)
    {
        EXPECT_EQ(r.low, next) << what;
        next = r.high;
    }
    EXPECT_EQ(next, letters) << what;
}

// The target formatted from the source keeps every letter once and its paragraphs tile its letters; what names
// the page in a failure.
inline void ExpectEveryLetterOnceInTiledParagraphs(_ZS_OBJID source, _ZS_OBJID target, const std::string& what)
{
    const LoadedPage in(source);
    const LoadedPage out(target);
    const LetterArray& letters = out.Page().m_letterArray;
    EXPECT_EQ(NonSpaceCodes(letters), NonSpaceCodes(in.Page().m_letterArray)) << what;
    ExpectParagraphsTile(*out.header->m_logicalPage, letters.NumberOfLetters(), what);
}
