// The finder of written dates and times: numeric dates (month/day/year, year-month-day, with "/", "-" or "."),
// dates with month and weekday names, and clock times with or without AM/PM.
//
// A date is described by a pattern of elements, each a kind of text (a day of one or two digits, a month name,
// a four-digit year, ...) and the separator that ends it. The finder's keywords are the separators; at each one it
// runs every pattern that starts with it over the letters from the word in front, checks the calendar and keeps
// the longest dates. Patterns that produced a date move to the front of the pattern list, so that they are tried
// first from then on; that list is process-wide and guarded, and a search holds the patterns it reads for as long
// as it runs. Any thread may search.
#pragma once

#include "Formatter/DFormat/Tokens/DFWordsFinder.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The words of one language for dates: upper-case month abbreviations and names (1 to 12), weekday names
// (1 Monday to 7 Sunday), and the AM and PM texts.
class CDateKeywords
{
public:
    bool GetMonthAbbreviation(int number, std::u16string& text) const
    {
        return Get(m_monthAbbreviations, number, text);
    }
    bool FindMonthAbbreviation(const std::u16string& text, int& number) const;
    bool GetMonthName(int number, std::u16string& text) const { return Get(m_monthNames, number, text); }
    bool FindMonthName(const std::u16string& text, int& number) const;
    bool GetWeekdayName(int number, std::u16string& text) const { return Get(m_weekdayNames, number, text); }
    bool FindWeekdayName(const std::u16string& text, int& number) const;
    // The AM text for 1, the PM text for any other value.
    void GetAmPmText(int number, std::u16string& text) const { text = number == 1 ? m_am : m_pm; }
    // 1 for the AM text, 2 for the PM text.
    bool FindAmPmText(const std::u16string& text, int& number) const;

    std::map<std::u16string, int> m_monthAbbreviations;
    std::map<std::u16string, int> m_monthNames;
    std::map<std::u16string, int> m_weekdayNames;
    std::u16string m_am;
    std::u16string m_pm;

private:
    static bool Get(const std::map<std::u16string, int>& words, int number, std::u16string& text);
};

const CDateKeywords& EnglishDateWords();
const CDateKeywords& HungarianDateWords();

// Element kinds: what the text of an element must be.
enum DateElementKind : int
{
    DE_AMPM = 0,                // the AM or PM text
    DE_TENTHS = 1,              // digits, at most 9
    DE_SECOND = 2,              // digits, at most 59
    DE_SECOND_2 = 3,            // two digits, at most 59
    DE_MINUTE = 4,              // digits, at most 59
    DE_MINUTE_2 = 5,            // two digits, at most 59
    DE_HOUR_12 = 6,             // digits, at most 12
    DE_HOUR_12_2 = 7,           // two digits, at most 12
    DE_HOUR_24 = 8,             // digits, at most 24
    DE_HOUR_24_2 = 9,           // two digits, at most 24
    DE_HOURS = 10,              // any text; the value of its leading digits
    DE_MONTH = 11,              // digits, at most 12
    DE_MONTH_2 = 12,            // two digits, at most 12
    DE_MONTH_ABBREVIATION = 13, // a month abbreviation
    DE_MONTH_NAME = 14,         // a month name
    DE_DAY = 15,                // digits
    DE_DAY_2 = 16,              // two digits
    DE_WEEKDAY = 17,            // a weekday name
    DE_YEAR_2 = 18,             // two digits, the year as written
    DE_YEAR_4 = 19,             // four digits
};

struct CDatePatternElement
{
    int kind = DE_DAY;
    std::u16string separator; // the text that ends the element; empty for the last
};

struct CDatePattern
{
    std::vector<CDatePatternElement> elements;
    const CDateKeywords* vocabulary = nullptr;
};

// What a date token found, one bit each.
inline constexpr uint16_t DF_DATE_YEAR = 1;
inline constexpr uint16_t DF_DATE_MONTH = 2;
inline constexpr uint16_t DF_DATE_DAY = 4;
inline constexpr uint16_t DF_DATE_WEEKDAY = 8;
inline constexpr uint16_t DF_DATE_AMPM = 16;
inline constexpr uint16_t DF_DATE_HOUR = 32;
inline constexpr uint16_t DF_DATE_MINUTE = 64;
inline constexpr uint16_t DF_DATE_SECOND = 128;
inline constexpr uint16_t DF_DATE_TENTHS = 256;

// A date or time; a field means something only when its bit is in found.
class CDFDateToken : public CDFToken
{
public:
    const CWordsFinder* GetFinder() const override;
    std::unique_ptr<CDFToken> Clone() const override { return std::make_unique<CDFDateToken>(*this); }

    uint16_t found = 0;
    int year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t weekday = 0; // 0 Monday to 6 Sunday
    uint8_t ampm = 0;    // 0 AM, 1 PM
    int hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint8_t tenths = 0;
    CDatePattern pattern; // the pattern that read it
};

class CDateFinder : public CWordsFinder
{
public:
    CDateFinder();

    // Replaces the adapt switch and the pattern list where given (not while a search runs), and makes the
    // keywords the distinct separators that begin the patterns' elements.
    void SetPatterns(const bool* adapt, const std::vector<CDatePattern>* patterns);
};

CDateFinder& DateFinder();

// Appends the patterns of one group: 0 numeric dates, 1 dates with names, 2 times, 3 shorter and mixed forms.
void BuildDatePatterns(std::vector<CDatePattern>& patterns, int group, const CDateKeywords& vocabulary);

// Whether the known parts (mask: 1 year, 2 month, 4 day) form a date of the Gregorian calendar.
bool IsValidDate(int year, int month, int day, int mask);

bool DatePatternElementLess(const CDatePatternElement& a, const CDatePatternElement& b);
bool DatePatternLess(const CDatePattern& a, const CDatePattern& b);
