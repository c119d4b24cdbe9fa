// Cross references: the web and e-mail addresses in a page's letters.
//
// Both entries map the store's letter records to the finders' letters and search them for addresses. They touch
// only their arguments and their own buffers, so any thread may call them.
#pragma once

#include "Formatter/DFormat/Tokens/DFLetter.h"
#include "Zelto/ZeltoTypes.h"

#include <span>
#include <string>
#include <vector>

// One address found in a page's letters.
struct TExternalReference
{
    L_COUNTRANGE textRange; // page letter indices, high exclusive
    std::u16string url;     // the address text with its scheme prefix
};

// Whether a letter that ends a line inside a paragraph (makeUp bit 1) ends an address too: it does in centred and
// right-aligned paragraphs, whose lines are set apart.
enum class LineEndRule
{
    Joins,
    Breaks,
};

LineEndRule LineEndRuleOf(const _ZS_PARAFORMAT& format);

DF_LETTER MapLetter(const _ZS_LETTER& letter, LineEndRule rule);

// Finds the addresses in letters[low, high) and appends them to out in letter order, leaving out any that shares a
// letter with a range of excluded or with one appended before. Returns 0, 7 after a store error or 38 after any
// other; references appended stay in out.
int FindExternalReferences(const _ZS_LETTER* letters, int high, std::vector<L_COUNTRANGE> excluded,
                           std::vector<TExternalReference>* out, int low = 0);

// The letters of one paragraph, as the page pass reads them.
struct ParagraphLetters
{
    L_COUNTRANGE range; // indices into the owner's letters, high exclusive
    LineEndRule lineEnds = LineEndRule::Joins;
};

// One cross reference for a paragraph: the paragraph's index in the list given, and the address.
struct ParagraphCrossRef
{
    size_t paragraph = 0;
    L_COUNTRANGE range; // indices into the owner's letters
    std::u16string url;
};

// The addresses in each paragraph's own letters, paragraph by paragraph, so that none spans two paragraphs.
// A paragraph whose range does not lie within the letters, or whose search fails, is logged and skipped; the
// others are searched all the same.
std::vector<ParagraphCrossRef> FindParagraphCrossRefs(std::span<const _ZS_LETTER> letters,
                                                      std::span<const ParagraphLetters> paragraphs);
