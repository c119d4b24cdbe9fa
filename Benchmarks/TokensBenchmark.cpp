// The cost of finding text tokens. The address search of a page of about 3,000 letters should take well under a
// millisecond, and every finder's time should grow with the number of letters and no faster, whatever the text:
// ten times the letters at most about ten times the time.
#include "Formatter/DFormat/Tokens/DFCrossref.h"
#include "Formatter/DFormat/Tokens/DFDateFinder.h"
#include "Formatter/DFormat/Tokens/DFNumberFinder.h"
#include "Formatter/DFormat/Tokens/DFNumberingFinder.h"
#include "Formatter/DFormat/Tokens/DFUrlFinder.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// makeUp bit of the last letter of a text line.
constexpr uint16_t MakeUpLineEnd = 0x0001;
// Letters in a line of a page's text.
constexpr size_t LineLength = 70;

// Prose of a page: sentences with an address, a mail address, numbers, an amount, a date and a time now and then.
std::u16string Prose(size_t count)
{
    static constexpr std::u16string_view Sentences[] = {
        u"The committee met on 1/15/2003 at 3:05 PM and agreed on the budget. ",
        u"Details are at www.example.com. Next year the fee rises to $1,250.00 per member. ",
        u"Send questions to office@host.de before the deadline; late forms cost 12.5 percent more. ",
        u"Section 4.2.10 lists the rules, and the archive lies at http://host.com/a/b.html for everyone. ",
        u"Most of the text is plain words, with commas, full stops and the odd (bracketed) remark. ",
    };
    std::u16string text;
    for (size_t n = 0; text.size() < count; ++n)
        text += Sentences[n % std::size(Sentences)];
    text.resize(count);
    return text;
}

// Letters that the finders react to, drawn at random.
std::u16string RandomText(size_t count)
{
    constexpr std::u16string_view Alphabet = u"aAbwWcCmMoOtTpPfFeEhHlLiI0123456789 .,;:-/\\@()$%?&=~+_'!*\u00A3\u20AC";
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, Alphabet.size() - 1);
    std::u16string text;
    for (size_t n = 0; n < count; ++n)
        text.push_back(Alphabet[pick(random)]);
    return text;
}

// A pattern repeated without a space: each separator starts a parse that could read on to the run's end.
std::u16string Repeated(std::u16string_view unit, size_t count)
{
    std::u16string text;
    while (text.size() < count)
        text += unit;
    text.resize(count);
    return text;
}

// One user name of dots and commas that reaches an "@" whose host is then refused: each dot starts a parse that
// reads on to the "@".
std::u16string LongUserName(size_t count)
{
    constexpr std::u16string_view Host = u"a@xx.yy ";
    std::u16string text = Repeated(u"a.a,", count > Host.size() ? count - Host.size() : 0);
    text += Host;
    text.resize(count);
    return text;
}

std::u16string Text(int kind, size_t count)
{
    switch (kind)
    {
    case 0:
        return Prose(count);
    case 1:
        return RandomText(count);
    case 2:
        return Repeated(u"a,a.", count);
    case 3:
        return Repeated(u"1.", count);
    case 4:
        return Repeated(u"a@", count);
    case 5:
        return Repeated(u"ab. ", count);
    case 6:
        return Repeated(u"1,", count);
    case 7:
        return Repeated(u"www.", count);
    case 8:
        return Repeated(u"1/1/", count);
    case 9:
        return LongUserName(count);
    case 10:
        return Repeated(u"ab.xy/", count);
    default:
        return Repeated(u"7", count);
    }
}

const char* const TextNames[] = {"prose", "random",   "a,a.a", "1.1.1",  "a@a@",        "ab. ab.",
                                 "1,1,1", "www.www.", "1/1/1", "a.a,a@", "ab.xy/ab.xy", "digits"};
constexpr int TextKinds = static_cast<int>(std::size(TextNames));

std::vector<DF_LETTER> FinderLetters(const std::u16string& text)
{
    std::vector<DF_LETTER> letters;
    for (size_t n = 0; n < text.size(); ++n)
        letters.push_back(DF_LETTER{static_cast<uint16_t>(text[n]), (n + 1) % LineLength == 0 ? DF_LINEEND : 0});
    return letters;
}

std::vector<_ZS_LETTER> PageLetters(const std::u16string& text)
{
    std::vector<_ZS_LETTER> letters;
    for (size_t n = 0; n < text.size(); ++n)
    {
        _ZS_LETTER letter;
        letter.code = text[n];
        letter.makeUp = (n + 1) % LineLength == 0 ? MakeUpLineEnd : 0;
        letters.push_back(letter);
    }
    return letters;
}

// The address search as the page pass runs it, over a page's letter records.
void AddressSearch(benchmark::State& state)
{
    const auto letters = PageLetters(Text(static_cast<int>(state.range(1)), static_cast<size_t>(state.range(0))));
    for (auto _ : state)
    {
        std::vector<TExternalReference> found;
        FindExternalReferences(letters.data(), static_cast<int>(letters.size()), {}, &found);
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(TextNames[state.range(1)]);
    state.SetComplexityN(state.range(0));
}

// Every finder at once, as the document formatter runs them.
void AllFinders(benchmark::State& state)
{
    const auto letters = FinderLetters(Text(static_cast<int>(state.range(1)), static_cast<size_t>(state.range(0))));
    const CUrlToken url;
    const CDFNumberToken number;
    const CDFAmountToken amount;
    const CDFDateToken date;
    const CDFNumberingToken label;
    const std::vector<const CDFToken*> kinds{&url, &number, &amount, &date, &label};
    for (auto _ : state)
    {
        TokenList tokens;
        FindTokens(letters.data(), static_cast<int>(letters.size()), kinds, tokens);
        benchmark::DoNotOptimize(tokens);
    }
    state.SetLabel(TextNames[state.range(1)]);
    state.SetComplexityN(state.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    for (int kind = 0; kind < TextKinds; ++kind)
        for (int count : {3000, 30000})
            benchmark->Args({count, kind});
}

BENCHMARK(AddressSearch)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(AllFinders)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

} // namespace
