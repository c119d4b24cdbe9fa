#include "Torbell/TorbellChars.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct ClassCase
{
    char16_t code;
    int letterOrDigit, digit, upper, lower;
};

// Each class answers exactly 0 or 1, the way callers compare them.
TEST(CharacterClasses, AnswerOneOrZeroForEachScript)
{
    const std::vector<ClassCase> cases{
        {u'a', 1, 0, 0, 1},
        {u'Z', 1, 0, 1, 0},
        {u'5', 1, 1, 0, 0},
        {u' ', 0, 0, 0, 0},
        {u'_', 0, 0, 0, 0},
        {u'.', 0, 0, 0, 0},
        {u'-', 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {u'\u00e9', 1, 0, 0, 1},
        {u'\u0150', 1, 0, 1, 0},
        {u'\u0416', 1, 0, 1, 0},
        {u'\u03c9', 1, 0, 0, 1},
        {u'\u05d0', 1, 0, 0, 0},
        {u'\u4e2d', 1, 0, 0, 0},
        {u'\u0663', 1, 0, 0, 0},        // Arabic-Indic three
        {u'\uff15', 1, 0, 0, 0},        // full-width five
        {u'\u00b2', 0, 0, 0, 0},        // superscript two
        {char16_t(0xD800), 0, 0, 0, 0}, // lone surrogate
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.code));
        EXPECT_EQ(torbell::IsLetterOrDigit(c.code), c.letterOrDigit);
        EXPECT_EQ(torbell::IsDigit(c.code), c.digit);
        EXPECT_EQ(torbell::IsUpperCase(c.code), c.upper);
        EXPECT_EQ(torbell::IsLowerCase(c.code), c.lower);
    }
}

TEST(CharacterClasses, UpperCaseMapsOneUnitToOneAndIgnoresTheLocale)
{
    const std::vector<std::pair<char16_t, char16_t>> cases{
        {u'a', u'A'},           {u'A', u'A'},
        {u'i', u'I'}, // no dotted capital I whatever the locale
        {u'\u00e9', u'\u00c9'}, {u'\u0151', u'\u0150'},
        {u'\u0436', u'\u0416'}, {u'\u00df', u'\u00df'}, // sharp s becomes two letters in upper case, so it stays
        {u'5', u'5'},           {char16_t(0xD83D), char16_t(0xD83D)},
        {u'\u01c6', u'\u01c4'},
    };
    for (const auto& [in, out] : cases)
    {
        uint16_t code = in;
        torbell::UpperCaseInPlace(&code);
        EXPECT_EQ(code, out) << static_cast<int>(in);
    }
    torbell::UpperCaseInPlace(nullptr);
}

uint32_t LabelClass(std::u16string_view label)
{
    uint32_t word = 0;
    for (const char16_t c : label)
        word |= torbell::ScriptClass(c);
    return word;
}

// Address labels are compared by the OR of their letters' class words.
TEST(CharacterClasses, ScriptClassIgnoresCaseDigitsHyphensAndSpaces)
{
    EXPECT_EQ(torbell::ScriptClass(u'0'), 0u);
    EXPECT_EQ(torbell::ScriptClass(u'-'), 0u);
    EXPECT_EQ(torbell::ScriptClass(u' '), 0u);
    EXPECT_EQ(torbell::ScriptClass(u'a'), torbell::ScriptClass(u'A'));
    EXPECT_EQ(torbell::ScriptClass(u'\u0436'), torbell::ScriptClass(u'\u0416'));
    EXPECT_NE(torbell::ScriptClass(u'a'), 0u);

    EXPECT_EQ(LabelClass(u"web2"), LabelClass(u"com"));
    EXPECT_EQ(LabelClass(u"my-site"), LabelClass(u"COM"));
    EXPECT_NE(LabelClass(u"\u043f\u0440\u0438\u043c\u0435\u0440"), LabelClass(u"com")); // Cyrillic host
    EXPECT_NE(LabelClass(u"\u03b1\u03b2"), LabelClass(u"\u0430\u0431"));                // Greek, Cyrillic
    EXPECT_NE(LabelClass(u"pa\u0441"), LabelClass(u"com")); // a Cyrillic letter hidden in a Latin label
}

struct ByteCase
{
    char16_t code;
    int byte;
    int charset;
};

TEST(CodePages, CodeToByteTriesAnsiFirstThenTheOtherPages)
{
    const std::vector<ByteCase> cases{
        {u'A', 'A', 0},         {u'\u00e9', 0xE9, 0},   {u'\u0160', 0x8A, 0}, // S caron is in 1252 too
        {u'\u0151', 0xF5, 238}, {u'\u03a9', 0xD9, 161}, {u'\u011f', 0xF0, 162}, {u'\u0101', 0xE2, 186},
        {u'\u0416', 0xC6, 204}, {u'\u20ac', 0x88, 204}, // the euro sign's byte in 1252 is 128, the answer for "none",
                                                        // so 1251 gives it
    };
    for (const auto& c : cases)
    {
        int charset = -1;
        EXPECT_EQ(torbell::CodeToByte(c.code, &charset), c.byte) << static_cast<int>(c.code);
        EXPECT_EQ(charset, c.charset) << static_cast<int>(c.code);
    }
    int charset = -1;
    EXPECT_EQ(torbell::CodeToByte(u'\u4e2d', &charset), torbell::NO_BYTE_FOR_CODE);
    EXPECT_EQ(charset, -1);
    EXPECT_EQ(torbell::CodeToByte(u'\u0416', nullptr), 0xC6);
}

TEST(CodePages, AnsiRoundTripsAndMarksWhatItCannotHold)
{
    const std::string ansi = "Caf\xE9 \x80 \x8A";
    const std::u16string wide = torbell::AnsiToWide(ansi);
    EXPECT_EQ(wide, u"Caf\u00e9 \u20ac \u0160");
    EXPECT_EQ(torbell::WideToAnsi(wide), ansi);
    EXPECT_EQ(torbell::WideToAnsi(u"\u0416x\U0001F600y"), "?x?y"); // one mark for a surrogate pair
    EXPECT_EQ(torbell::WideToAnsi(u""), "");
}

struct Utf8Case
{
    std::u16string text;
    std::string all, xml; // as every code is kept, and as XML keeps them
};

// Every length of sequence, pairs, surrogates without their partner, and the codes that XML cannot hold.
TEST(Utf8, EncodesEachLengthAndReplacesLoneSurrogates)
{
    const std::vector<Utf8Case> cases{
        {u"", "", ""},
        {u"A\u00e9\u20ac\U0001F600", "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        // A high half at the end, and the halves of a pair in the wrong order.
        {std::u16string{u'a', 0xD83D}, "a\xEF\xBF\xBD", "a\xEF\xBF\xBD"},
        {std::u16string{0xDE00, 0xD83D, u'b'},
         "\xEF\xBF\xBD\xEF\xBF\xBD"
         "b",
         "\xEF\xBF\xBD\xEF\xBF\xBD"
         "b"},
        {u"a\tb\nc\rd", "a\tb\nc\rd", "a\tb\nc\rd"},
        {std::u16string{u'a', 0x01, 0x1F, u'b', 0xFFFE, 0xFFFF},
         std::string("a\x01\x1F"
                     "b\xEF\xBF\xBE\xEF\xBF\xBF"),
         "ab"},
        {std::u16string{u'a', 0}, std::string("a\0", 2), "a"},
        // A code that XML drops between the halves of a pair leaves two halves without partners.
        {std::u16string{0xD83D, 0x01, 0xDE00}, "\xEF\xBF\xBD\x01\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(torbell::Utf8(c.text), c.all) << c.all;
        EXPECT_EQ(torbell::Utf8(c.text, torbell::Utf8Codes::XmlOnly), c.xml) << c.all;
    }
}

} // namespace
