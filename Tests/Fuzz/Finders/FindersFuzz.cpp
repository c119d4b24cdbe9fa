// The token finders over any text: every finder, together and alone, and the address search over a page's letters
// and its paragraphs. Whatever the letters, a search ends without a failure, its tokens lie inside the letters in
// order and without overlaps, their fields are sound, and the same search from the same start finds the same.
//
// The input is one byte of settings, then the text, then after a zero byte the letter ranges of paragraphs and
// excluded references, two bytes each. In the text a byte is the letter of its Latin-1 code, but for:
//   0x01 to 0x07  makeUp bits of the next page letter (1 line end, 2 line end inside a paragraph, 4 paragraph end)
//   0x0E f        the finder flags of the next letter, f, as they stand (bits the page letters never have)
//   0x7F h l      the letter of code h * 256 + l
//   0x80          the euro sign
//   '\n'          a line end inside a paragraph, with the carriage return's code
#include "Formatter/DFormat/Tokens/DFCrossref.h"
#include "Formatter/DFormat/Tokens/DFDateFinder.h"
#include "Formatter/DFormat/Tokens/DFNumberFinder.h"
#include "Formatter/DFormat/Tokens/DFNumberingFinder.h"
#include "Formatter/DFormat/Tokens/DFUrlFinder.h"
#include "Zelto/Zelto.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

// Texts longer than this add nothing the shorter ones do not reach, and only slow each run down.
constexpr size_t MaxLetters = 2000;

constexpr uint8_t PageBitsLast = 0x07;
constexpr uint8_t RawFlagsMark = 0x0E;
constexpr uint8_t WideCodeMark = 0x7F;
constexpr uint8_t EuroMark = 0x80;
constexpr uint16_t EuroSign = 0x20AC;
constexpr uint16_t InnerLineEnd = 0x0002;

// Aborts with the promise and what the detail gives, which is worked out only then.
template <class Detail>
void Require(bool holds, const char* promise, Detail&& detail)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken promise: %s %s\n", promise, std::string(detail()).c_str());
    std::abort();
}

void Require(bool holds, const char* promise)
{
    Require(holds, promise, [] { return std::string(); });
}

// The settings byte: which numbering pattern, which date words, the order of the prototypes, and whether the
// number and date conventions adapt during the searches.
struct Settings
{
    int pattern = 0;
    bool hungarianDates = false;
    bool adapt = false;
    int rotation = 0;
};

Settings SettingsOf(uint8_t byte)
{
    constexpr int PatternBits = 0x7;
    constexpr int HungarianBit = 0x8;
    constexpr int AdaptBit = 0x10;
    constexpr int RotationShift = 5;
    return Settings{byte & PatternBits, (byte & HungarianBit) != 0, (byte & AdaptBit) != 0, byte >> RotationShift};
}

struct Input
{
    std::vector<_ZS_LETTER> page;     // the letters as the store holds them
    std::vector<DF_LETTER> letters;   // the same as the finders see them, with any raw flags put in
    std::vector<L_COUNTRANGE> ranges; // paragraph and excluded ranges, in input order
};

Input Decode(std::span<const uint8_t> bytes)
{
    Input in;
    uint16_t makeUp = 0;
    std::optional<uint32_t> rawFlags;
    size_t i = 0;
    for (; i < bytes.size() && bytes[i] != 0 && in.page.size() < MaxLetters; ++i)
    {
        const uint8_t b = bytes[i];
        if (b <= PageBitsLast)
        {
            makeUp |= b;
            continue;
        }
        if (b == RawFlagsMark && i + 1 < bytes.size())
        {
            // Upper bits carry nothing, so they are set too: a finder that reads them is wrong.
            const uint32_t f = bytes[++i];
            rawFlags = f | (f << 8);
            continue;
        }
        _ZS_LETTER letter;
        letter.code = b;
        if (b == WideCodeMark && i + 2 < bytes.size())
        {
            letter.code = static_cast<uint16_t>(bytes[i + 1] << 8 | bytes[i + 2]);
            i += 2;
        }
        else if (b == EuroMark)
            letter.code = EuroSign;
        else if (b == '\n')
        {
            letter.code = u'\r';
            makeUp |= InnerLineEnd;
        }
        letter.makeUp = std::exchange(makeUp, 0);
        DF_LETTER mapped = MapLetter(letter, LineEndRule::Joins);
        if (rawFlags)
            mapped.flags = *std::exchange(rawFlags, std::nullopt);
        in.page.push_back(letter);
        in.letters.push_back(mapped);
    }
    const auto count = static_cast<int32_t>(in.page.size());
    // Ranges run a little past the letters on either side, so that the entries meet ranges they must refuse.
    for (++i; i + 1 < bytes.size(); i += 2)
        in.ranges.push_back(L_COUNTRANGE{bytes[i] % (count + 3) - 1, bytes[i + 1] % (count + 3) - 1});
    in.page.shrink_to_fit();
    in.letters.shrink_to_fit();
    return in;
}

CNumberingPattern NumberingPattern(int which)
{
    const auto one = [](std::u16string leading, int kind, std::u16string trailing, uint16_t character = 0) {
        return CNumberingElement{std::move(leading), kind, character, std::move(trailing)};
    };
    switch (which)
    {
    case 1: // IV. or iv)
        return {{one(u"", NK_ROMAN_UPPER, u"."), one(u"", NK_ROMAN_LOWER, u")")}};
    case 2: // (a) or B.
        return {{one(u"(", NK_LETTER_LOWER, u")"), one(u"", NK_LETTER_UPPER, u".")}};
    case 3: // II.3.b
        return {{one(u"", NK_ROMAN_UPPER, u"")}, {one(u".", NK_DECIMAL, u"")}, {one(u".", NK_LETTER_LOWER, u"")}};
    case 4: // Section 2, or a bullet
        return {{one(u"SECTION ", NK_DECIMAL, u""), one(u"", NK_LITERAL, u" ", u'*')}, {one(u"-", NK_DECIMAL, u"")}};
    case 5: // no pattern at all
        return {};
    default: // the decimal pattern as built
        return {{one(u"", NK_DECIMAL, u"")},
                {one(u".", NK_DECIMAL, u"")},
                {one(u".", NK_DECIMAL, u"")},
                {one(u".", NK_DECIMAL, u"")}};
    }
}

// Puts the process-wide lists that searches adapt back as they were built, so that two searches start alike.
void ResetFinders(const Settings& settings)
{
    const auto initial = InitialNumberConventions();
    CNumberFinder::SetConventions(&settings.adapt, &initial.decimalMarks, &initial.groupMarks, &initial.groupStyles,
                                  &initial.signMarks, &initial.signStyles);
    std::vector<CDatePattern> patterns;
    constexpr int DateGroups = 4;
    for (int group = 0; group < DateGroups; ++group)
        BuildDatePatterns(patterns, group,
                          settings.hungarianDates && group == 1 ? HungarianDateWords() : EnglishDateWords());
    DateFinder().SetPatterns(&settings.adapt, &patterns);
    const CNumberingPattern pattern = NumberingPattern(settings.pattern);
    NumberingFinder().AddPatterns(&pattern);
}

std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (const char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// A token as a line of text: its class, range and fields.
std::string Describe(const CDFToken& token)
{
    std::string out = std::to_string(token.low) + "," + std::to_string(token.high) + " ";
    if (const auto* url = dynamic_cast<const CUrlToken*>(&token))
        return out + "url " + Narrow(url->url);
    if (const auto* number = dynamic_cast<const CDFNumberToken*>(&token))
        return out + "number " + std::to_string(number->value) + " " + std::to_string(number->decimalMark) + " " +
               std::to_string(number->groupMark) + " " + std::to_string(number->signStyle) + " " + Narrow(number->unit);
    if (const auto* date = dynamic_cast<const CDFDateToken*>(&token))
        return out + "date " + std::to_string(date->found) + " " + std::to_string(date->year) + "-" +
               std::to_string(date->month) + "-" + std::to_string(date->day) + " " + std::to_string(date->hour) + ":" +
               std::to_string(date->minute) + ":" + std::to_string(date->second);
    if (const auto* label = dynamic_cast<const CDFNumberingToken*>(&token))
    {
        out += "label";
        for (const auto& entry : label->entries)
            out += " " + std::to_string(entry.character);
        return out;
    }
    return out + "other";
}

std::string Describe(const TokenList& tokens)
{
    std::string out;
    for (const auto& token : tokens)
        out += Describe(*token) + "\n";
    return out;
}

// What a token of each class promises of its fields.
void CheckFields(const CDFToken& token)
{
    if (const auto* url = dynamic_cast<const CUrlToken*>(&token))
        Require(!url->url.empty(), "an address has a text", [&] { return Describe(token); });
    if (const auto* number = dynamic_cast<const CDFNumberToken*>(&token))
        Require(!std::isnan(number->value), "a number has a value", [&] { return Describe(token); });
    if (const auto* date = dynamic_cast<const CDFDateToken*>(&token))
    {
        Require(date->found != 0, "a date found something", [&] { return Describe(token); });
        constexpr int Months = 12;
        constexpr int Days = 31;
        constexpr int Weekdays = 7;
        if ((date->found & DF_DATE_MONTH) != 0)
            Require(date->month >= 1 && date->month <= Months, "a month of the year", [&] { return Describe(token); });
        if ((date->found & DF_DATE_DAY) != 0)
            Require(date->day >= 1 && date->day <= Days, "a day of a month", [&] { return Describe(token); });
        if ((date->found & DF_DATE_WEEKDAY) != 0)
            Require(date->weekday < Weekdays, "a day of the week", [&] { return Describe(token); });
        const int mask = date->found & (DF_DATE_YEAR | DF_DATE_MONTH | DF_DATE_DAY);
        Require(IsValidDate(date->year, date->month, date->day, mask), "a date of the calendar",
                [&] { return Describe(token); });
    }
    if (const auto* label = dynamic_cast<const CDFNumberingToken*>(&token))
        Require(!label->entries.empty(), "a label has entries", [&] { return Describe(token); });
}

void CheckTokens(const TokenList& tokens, int count, bool keepAll)
{
    int end = 0;
    for (const auto& token : tokens)
    {
        Require(token->low >= 0 && token->low < token->high && token->high <= count, "a token lies in the letters",
                [&] { return Describe(*token); });
        if (!keepAll)
            Require(token->low >= end, "tokens in order and apart", [&] { return Describe(tokens); });
        end = token->high;
        CheckFields(*token);
    }
}

// Failures that a search posts: none is expected of any search here.
int g_failuresPosted = 0;

void CountFailures(const ZeltoLogRecord& record)
{
    if (record.event == ZeltoLogEvent::Error)
        ++g_failuresPosted;
}

TokenList Search(const Input& in, const std::vector<const CDFToken*>& kinds, bool keepAll)
{
    TokenList tokens;
    const int count = static_cast<int>(in.letters.size());
    const int failuresBefore = g_failuresPosted;
    Require(FindTokens(in.letters.data(), count, kinds, tokens, 0, keepAll) == DF_RESULT_OK, "a search succeeds");
    Require(g_failuresPosted == failuresBefore, "a search posts no failure");
    CheckTokens(tokens, count, keepAll);
    return tokens;
}

void SearchTokens(const Input& in, const Settings& settings)
{
    const CUrlToken url;
    const CDFNumberToken number;
    const CDFAmountToken amount;
    const CDFDateToken date;
    const CDFNumberingToken label;
    std::vector<const CDFToken*> kinds{&url, &number, &amount, &date, &label};
    std::rotate(kinds.begin(), kinds.begin() + settings.rotation % static_cast<int>(kinds.size()), kinds.end());

    ResetFinders(settings);
    const std::string first = Describe(Search(in, kinds, false));
    ResetFinders(settings);
    const std::string again = Describe(Search(in, kinds, false));
    Require(first == again, "the same search finds the same", [&] { return first + "--\n" + again; });
    // Each finder alone, every token as found: still inside the letters, and each finder's own in order.
    for (const CDFToken* kind : kinds)
    {
        ResetFinders(settings);
        Search(in, {kind}, false);
        Search(in, {kind}, true);
    }
}

void SearchReferences(const Input& in, const Settings& settings)
{
    const auto count = static_cast<int>(in.page.size());
    const int low = count > 0 ? settings.rotation % (count + 1) : 0;
    std::vector<L_COUNTRANGE> excluded;
    for (size_t k = 0; k < in.ranges.size(); k += 2)
        excluded.push_back(in.ranges[k]);
    std::vector<TExternalReference> found;
    const int failuresBefore = g_failuresPosted;
    Require(FindExternalReferences(in.page.data(), count, excluded, &found, low) == DF_RESULT_OK,
            "the address search succeeds");
    Require(g_failuresPosted == failuresBefore, "the address search posts no failure");
    int end = low;
    for (const auto& reference : found)
    {
        const auto where = [&]
        {
            return std::to_string(reference.textRange.low) + "," + std::to_string(reference.textRange.high) + " " +
                   Narrow(reference.url);
        };
        Require(reference.textRange.low >= end && reference.textRange.low < reference.textRange.high &&
                    reference.textRange.high <= count,
                "references in the letters, in order and apart", where);
        Require(!reference.url.empty(), "a reference has an address", where);
        for (const auto& range : excluded)
            Require(range.low >= range.high || range.high <= reference.textRange.low ||
                        range.low >= reference.textRange.high,
                    "a reference shares no letter with an excluded range", where);
        end = reference.textRange.high;
    }

    // Paragraphs, some of them outside the letters or reversed, searched each in its own letters.
    std::vector<ParagraphLetters> paragraphs;
    for (size_t k = 1; k < in.ranges.size(); k += 2)
        paragraphs.push_back(
            ParagraphLetters{in.ranges[k], (k / 2) % 2 == 0 ? LineEndRule::Joins : LineEndRule::Breaks});
    for (const auto& reference : FindParagraphCrossRefs(in.page, paragraphs))
    {
        Require(reference.paragraph < paragraphs.size(), "a reference names its paragraph");
        const L_COUNTRANGE& own = paragraphs[reference.paragraph].range;
        Require(reference.range.low >= own.low && reference.range.low < reference.range.high &&
                    reference.range.high <= own.high,
                "a reference lies in its paragraph");
        Require(!reference.url.empty(), "a reference has an address");
    }
}

// A Roman numeral's value is read without checking its form; any letters give a value and read nothing more.
void ValueNumerals(const Input& in)
{
    std::string numeral;
    for (const auto& letter : in.page)
        if (letter.code > 0 && letter.code < 0x100)
            numeral.push_back(static_cast<char>(letter.code));
    RomanToInt(numeral.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const bool receiving = []
    {
        ZeltoSetLogReceiver(&CountFailures);
        return true;
    }();
    (void)receiving;
    const std::span<const uint8_t> bytes(data, size);
    const Settings settings = SettingsOf(bytes[0]);
    const Input in = Decode(bytes.subspan(1));
    SearchTokens(in, settings);
    SearchReferences(in, settings);
    ValueNumerals(in);
    return 0;
}
