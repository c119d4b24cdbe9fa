// The date vocabularies, the patterns as built, their orderings and the calendar check.
#include "Formatter/DFormat/Tokens/DFDateFinder.h"

#include <array>
#include <initializer_list>

namespace
{

// The position in the list is the number, counted from 1, so the order of the texts must not
// change: JAN gets 1 and DEC gets 12. A text that occurs twice keeps its first number, because
// emplace does not overwrite.
void Fill(std::map<std::u16string, int>& words, std::initializer_list<const char16_t*> texts)
{
    int number = 1;
    for (const auto* text : texts)
        words.emplace(text, number++);
}

CDateKeywords MakeEnglish()
{
    CDateKeywords words;
    Fill(words.m_monthAbbreviations,
         {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN", u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"});
    // MAY stands in both month maps with number 5. The maps are searched separately, so the two
    // entries do not collide.
    Fill(words.m_monthNames, {u"JANUARY", u"FEBRUARY", u"MARCH", u"APRIL", u"MAY", u"JUNE", u"JULY", u"AUGUST",
                              u"SEPTEMBER", u"OCTOBER", u"NOVEMBER", u"DECEMBER"});
    Fill(words.m_weekdayNames, {u"MONDAY", u"TUESDAY", u"WEDNESDAY", u"THURSDAY", u"FRIDAY", u"SATURDAY", u"SUNDAY"});
    words.m_am = u"AM";
    words.m_pm = u"PM";
    return words;
}

CDateKeywords MakeHungarian()
{
    CDateKeywords words;
    // The abbreviations run from three to five letters (JAN, FEBR, SZEPT), so no code may count on
    // a fixed length.
    Fill(words.m_monthAbbreviations,
         {u"JAN", u"FEBR", u"MÁRC", u"ÁPR", u"MÁJ", u"JÚN", u"JÚL", u"AUG", u"SZEPT", u"OKT", u"NOV", u"DEC"});
    Fill(words.m_monthNames, {u"JANUÁR", u"FEBRUÁR", u"MARCIUS", u"ÁPRILIS", u"MÁJUS", u"JÚNIUS", u"JÚLIUS",
                              u"AUGUSZTUS", u"SZEPTEMBER", u"OKTÓBER", u"NOVEMBER", u"DECEMBER"});
    Fill(words.m_weekdayNames, {u"HÉTF", u"KEDD", u"SZERDA", u"CSÜTÖRTÖK", u"PÉNTEK", u"SZOMBAT", u"VASÁRNAP"});
    words.m_am = u"de.";
    words.m_pm = u"du.";
    return words;
}

// Leaves number untouched when the text is not a key. The comparison is exact, so the caller must
// bring the text into the case of the stored words first.
bool Find(const std::map<std::u16string, int>& words, const std::u16string& text, int& number)
{
    const auto found = words.find(text);
    if (found == words.end())
        return false;
    number = found->second;
    return true;
}

// Holds only a pointer to a string literal; Pattern copies the text into the element's own string.
struct ElementSpec
{
    int kind;
    const char16_t* separator;
};

// Keeps the address of the vocabulary, not a copy, so the vocabulary must outlive the pattern and
// every copy of it.
CDatePattern Pattern(std::initializer_list<ElementSpec> parts, const CDateKeywords& vocabulary)
{
    CDatePattern pattern;
    pattern.vocabulary = &vocabulary;
    for (const auto& part : parts)
        pattern.elements.push_back(CDatePatternElement{part.kind, part.separator});
    return pattern;
}

void AddNumericDates(std::vector<CDatePattern>& patterns, const CDateKeywords& v)
{
    // One separator serves a whole pattern, so 3/5/2020 fits and 3/5-2020 does not. The last
    // element's separator is empty, since nothing has to end it. Each pass adds seven patterns, 21
    // in all.
    for (const char16_t* s : {u"/", u"-", u"."})
    {
        patterns.push_back(Pattern({{DE_MONTH, s}, {DE_DAY, s}, {DE_YEAR_4, u""}}, v));
        patterns.push_back(Pattern({{DE_MONTH, s}, {DE_DAY, s}, {DE_YEAR_2, u""}}, v));
        patterns.push_back(Pattern({{DE_MONTH_2, s}, {DE_DAY_2, s}, {DE_YEAR_2, u""}}, v));
        patterns.push_back(Pattern({{DE_MONTH_2, s}, {DE_DAY_2, s}, {DE_YEAR_4, u""}}, v));
        // Text made of two-digit parts only, such as 05/06/07, fits this year-first form as well
        // as the month-first forms, which stand earlier in the list.
        patterns.push_back(Pattern({{DE_YEAR_2, s}, {DE_MONTH_2, s}, {DE_DAY_2, u""}}, v));
        patterns.push_back(Pattern({{DE_YEAR_4, s}, {DE_MONTH_2, s}, {DE_DAY_2, u""}}, v));
        patterns.push_back(Pattern({{DE_DAY_2, s}, {DE_MONTH_ABBREVIATION, s}, {DE_YEAR_4, u""}}, v));
    }
}

void AddNamedDates(std::vector<CDatePattern>& patterns, const CDateKeywords& v)
{
    // The blank belongs to the separator, so a comma without one does not end the element. The day
    // needs two digits here, as in MARCH 05, 2020; the form with a day of any length, as in MARCH
    // 5, 2020, is in AddShortAndMixedForms.
    patterns.push_back(Pattern({{DE_WEEKDAY, u", "}, {DE_MONTH_NAME, u" "}, {DE_DAY_2, u", "}, {DE_YEAR_4, u""}}, v));
    patterns.push_back(Pattern({{DE_MONTH_NAME, u" "}, {DE_DAY_2, u", "}, {DE_YEAR_4, u""}}, v));
    patterns.push_back(Pattern({{DE_WEEKDAY, u", "}, {DE_DAY_2, u" "}, {DE_MONTH_NAME, u", "}, {DE_YEAR_4, u""}}, v));
    patterns.push_back(Pattern({{DE_DAY_2, u" "}, {DE_MONTH_NAME, u", "}, {DE_YEAR_4, u""}}, v));
}

void AddTimes(std::vector<CDatePattern>& patterns, const CDateKeywords& v)
{
    patterns.push_back(Pattern({{DE_HOUR_24_2, u":"}, {DE_MINUTE_2, u":"}, {DE_SECOND_2, u""}}, v));
    // The blank in front of the AM or PM text is the separator of the seconds, as in 9:05:07 PM.
    patterns.push_back(Pattern({{DE_HOUR_12, u":"}, {DE_MINUTE_2, u":"}, {DE_SECOND_2, u" "}, {DE_AMPM, u""}}, v));
    patterns.push_back(Pattern({{DE_HOUR_12_2, u":"}, {DE_MINUTE_2, u":"}, {DE_SECOND_2, u" "}, {DE_AMPM, u""}}, v));
    patterns.push_back(Pattern({{DE_HOUR_24, u":"}, {DE_MINUTE_2, u":"}, {DE_SECOND_2, u""}}, v));
}

// Several of these forms equal ones from AddNumericDates or AddTimes, for instance month/day/year
// with slashes. A list built from more than one group therefore holds equal patterns, which
// DatePatternLess orders neither way.
void AddShortAndMixedForms(std::vector<CDatePattern>& patterns, const CDateKeywords& v)
{
    patterns.push_back(Pattern({{DE_MONTH_NAME, u"-"}, {DE_YEAR_2, u""}}, v));
    patterns.push_back(Pattern({{DE_MONTH, u"/"}, {DE_DAY, u""}}, v));
    patterns.push_back(Pattern({{DE_MONTH, u"/"}, {DE_DAY, u"/"}, {DE_YEAR_2, u""}}, v));
    patterns.push_back(Pattern({{DE_MONTH_2, u"/"}, {DE_DAY_2, u"/"}, {DE_YEAR_2, u""}}, v));
    patterns.push_back(Pattern({{DE_DAY, u"-"}, {DE_MONTH_ABBREVIATION, u""}}, v));
    patterns.push_back(Pattern({{DE_DAY, u"-"}, {DE_MONTH_ABBREVIATION, u"-"}, {DE_YEAR_2, u""}}, v));
    patterns.push_back(Pattern({{DE_MONTH_ABBREVIATION, u"-"}, {DE_YEAR_2, u""}}, v));
    patterns.push_back(Pattern({{DE_MONTH_NAME, u" "}, {DE_DAY, u", "}, {DE_YEAR_4, u""}}, v));
    patterns.push_back(Pattern({{DE_MONTH, u"/"}, {DE_DAY, u"/"}, {DE_YEAR_4, u""}}, v));
    patterns.push_back(Pattern({{DE_DAY, u"-"}, {DE_MONTH_ABBREVIATION, u"-"}, {DE_YEAR_4, u""}}, v));
    // Date and time in one pattern, as in 3/5/20 9:05 PM: the blank after the year ends the date
    // part and leads on to the hour.
    patterns.push_back(Pattern(
        {{DE_MONTH, u"/"}, {DE_DAY, u"/"}, {DE_YEAR_2, u" "}, {DE_HOUR_12, u":"}, {DE_MINUTE_2, u" "}, {DE_AMPM, u""}},
        v));
    patterns.push_back(
        Pattern({{DE_MONTH, u"/"}, {DE_DAY, u"/"}, {DE_YEAR_2, u" "}, {DE_HOUR_24, u":"}, {DE_MINUTE_2, u""}}, v));
    patterns.push_back(Pattern({{DE_HOUR_24, u":"}, {DE_MINUTE_2, u""}}, v));
    patterns.push_back(Pattern({{DE_HOUR_12, u":"}, {DE_MINUTE_2, u" "}, {DE_AMPM, u""}}, v));
    patterns.push_back(Pattern({{DE_HOUR_24, u":"}, {DE_MINUTE_2, u":"}, {DE_SECOND_2, u""}}, v));
    patterns.push_back(Pattern({{DE_HOUR_12, u":"}, {DE_MINUTE_2, u":"}, {DE_SECOND_2, u" "}, {DE_AMPM, u""}}, v));
    // Elapsed time (hours of any size, minutes, seconds) and minutes, seconds and tenths.
    patterns.push_back(Pattern({{DE_HOURS, u":"}, {DE_MINUTE_2, u":"}, {DE_SECOND_2, u""}}, v));
    // Here the second separator is a period, which tells 5:07.3 from the forms with hours.
    patterns.push_back(Pattern({{DE_MINUTE, u":"}, {DE_SECOND_2, u"."}, {DE_TENTHS, u""}}, v));
}

bool IsLeapYear(int year)
{
    // A century year counts only when 400 divides it: 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The texts by which two vocabularies are compared, in order.
std::vector<std::u16string> VocabularyTexts(const CDateKeywords& v)
{
    std::vector<std::u16string> texts;
    constexpr int Months = 12;
    constexpr int Weekdays = 7;
    for (int month = 1; month <= Months; ++month)
    {
        std::u16string text;
        v.GetMonthAbbreviation(month, text);
        texts.push_back(text);
        // GetMonthName leaves the text alone when the number is missing; without the clear, the
        // abbreviation would be entered a second time as the name.
        text.clear();
        v.GetMonthName(month, text);
        texts.push_back(text);
    }
    for (int weekday = 1; weekday <= Weekdays; ++weekday)
    {
        std::u16string text;
        v.GetWeekdayName(weekday, text);
        texts.push_back(text);
    }
    // Always 31 texts, with an empty one for a missing number, so equal positions mean the same
    // word in both lists. The AM and PM texts are not among them.
    return texts;
}

} // namespace

bool CDateKeywords::Get(const std::map<std::u16string, int>& words, int number, std::u16string& text)
{
    // The map is keyed by word, so a number is looked up by walking through it. If several words
    // share the number, the first in key order wins; if none has it, text keeps its old value.
    for (const auto& [word, value] : words)
        if (value == number)
        {
            text = word;
            return true;
        }
    return false;
}

bool CDateKeywords::FindMonthAbbreviation(const std::u16string& text, int& number) const
{
    return Find(m_monthAbbreviations, text, number);
}

bool CDateKeywords::FindMonthName(const std::u16string& text, int& number) const
{
    return Find(m_monthNames, text, number);
}

bool CDateKeywords::FindWeekdayName(const std::u16string& text, int& number) const
{
    return Find(m_weekdayNames, text, number);
}

bool CDateKeywords::FindAmPmText(const std::u16string& text, int& number) const
{
    // An exact comparison, in which case and periods count: "de." matches the Hungarian text and
    // "de" does not.
    if (text == m_am)
        number = 1;
    else if (text == m_pm)
        number = 2;
    else
        return false;
    return true;
}

const CDateKeywords& EnglishDateWords()
{
    // Built once, on the first call, even when threads race for it. It then stays at one address,
    // which the patterns rely on for their vocabulary pointer.
    static const CDateKeywords words = MakeEnglish();
    return words;
}

const CDateKeywords& HungarianDateWords()
{
    static const CDateKeywords words = MakeHungarian();
    return words;
}

void BuildDatePatterns(std::vector<CDatePattern>& patterns, int group, const CDateKeywords& vocabulary)
{
    // Appends to what the list already holds, so groups can be combined by calling this once for
    // each. An unknown group adds nothing.
    switch (group)
    {
    case 0:
        AddNumericDates(patterns, vocabulary);
        break;
    case 1:
        AddNamedDates(patterns, vocabulary);
        break;
    case 2:
        AddTimes(patterns, vocabulary);
        break;
    case 3:
        AddShortAndMixedForms(patterns, vocabulary);
        break;
    default:
        break;
    }
}

bool IsValidDate(int year, int month, int day, int mask)
{
    constexpr int YearKnown = 1;
    constexpr int MonthKnown = 2;
    constexpr int DayKnown = 4;
    // February has 29 here, so that 29 February passes while the year is unknown.
    constexpr std::array<int, 12> MonthDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    constexpr int February = 2;
    constexpr int LongestMonth = 31;
    const bool monthKnown = (mask & MonthKnown) != 0;
    // Must come before the table is read, since month - 1 is the index.
    if (monthKnown && (month < 1 || month > 12))
        return false;
    if ((mask & DayKnown) == 0)
        return true;
    if (day < 1)
        return false;
    if (!monthKnown)
        return day <= LongestMonth;
    int length = MonthDays[month - 1];
    // With 29 February 2023 and mask 7 the length drops to 28 and the date fails; with mask 6 the
    // year is ignored and it passes.
    if (month == February && (mask & YearKnown) != 0 && !IsLeapYear(year))
        length = 28;
    return day <= length;
}

bool DatePatternElementLess(const CDatePatternElement& a, const CDatePatternElement& b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind;
    return a.separator < b.separator;
}

bool DatePatternLess(const CDatePattern& a, const CDatePattern& b)
{
    // Shorter patterns sort first; among equal lengths the first differing element decides, by
    // kind and then by separator.
    if (a.elements.size() != b.elements.size())
        return a.elements.size() < b.elements.size();
    for (size_t i = 0; i < a.elements.size(); ++i)
    {
        if (DatePatternElementLess(a.elements[i], b.elements[i]))
            return true;
        if (DatePatternElementLess(b.elements[i], a.elements[i]))
            return false;
    }
    // A pattern with a vocabulary sorts before one without.
    if ((a.vocabulary == nullptr) != (b.vocabulary == nullptr))
        return a.vocabulary != nullptr;
    if (a.vocabulary == nullptr || a.vocabulary == b.vocabulary)
        return false;
    // Compares the words and not the addresses, so two separate vocabularies with the same month
    // and weekday words rank as equal and the order is the same in every run.
    return VocabularyTexts(*a.vocabulary) < VocabularyTexts(*b.vocabulary);
}
