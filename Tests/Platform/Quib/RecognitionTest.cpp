// The module as the real-time formatter calls it: a temporary page with one zone over a drawn page image.
#include "DrawnPage.h"
#include "EngineWords.h"

#include "Quib/Quib.h"
#include "Torbell/TorbellModules.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <thread>
#include <unistd.h>

namespace quibtest
{
namespace
{

constexpr int TWIPS_PER_PIXEL = 1440 / SHEET_DPI; // not whole at 300 dpi: used only for rough bounds
constexpr int WIDTH = 1800;                       // pixels, 6 inches
constexpr int TEXT_SIZE = 50;                     // pixels to the em, 12 points
constexpr double SCAN_THRESHOLD = 0.55;           // of white: darker is black on the corpus's black-and-white scans

_ZS_RECT WholeSheet(int width, int height)
{
    return {0, 0, width * 1440 / SHEET_DPI, height * 1440 / SHEET_DPI};
}

std::filesystem::path FourFaces()
{
    DrawnPage page(WIDTH, 700);
    page.Text("Plain words of the serif face", Face::Serif, TEXT_SIZE, 100, 150);
    page.Text("Heavy words of the bold face", Face::SerifBold, TEXT_SIZE, 100, 270);
    page.Text("Leaning words of the italic face", Face::SerifItalic, TEXT_SIZE, 100, 390);
    page.Text("fixed width letters line", Face::Mono, TEXT_SIZE, 100, 510);
    return page.Save("faces.png");
}

// The fonts of one line: the distinct fonts of its letters other than the spaces.
std::vector<const _ZS_PFONT*> LineFonts(const ReadPage& page, size_t wanted)
{
    std::vector<const _ZS_PFONT*> fonts;
    size_t line = 0;
    for (const _ZS_LETTER& letter : page.letters)
    {
        if ((letter.makeUp & L_MAKEUP_LINE_END) != 0)
            ++line;
        else if (line == wanted && letter.code != u' ')
            if (const _ZS_PFONT* font = page.FontOf(letter); std::find(fonts.begin(), fonts.end(), font) == fonts.end())
                fonts.push_back(font);
    }
    return fonts;
}

// A table of two rows and three columns, ruled all round and between its cells, below y = 200 pixels.
void DrawRuledTable(DrawnPage& sheet)
{
    const int rows[] = {200, 320, 440};
    const int cols[] = {100, 700, 1300, 1700};
    for (const int y : rows)
        sheet.Rule(cols[0], y, cols[3] + 4, y + 4);
    for (const int x : cols)
        sheet.Rule(x, rows[0], x + 4, rows[2] + 4);
    const char* cells[2][3] = {{"Name", "Town", "Count"}, {"Kettles", "Harbour", "sixteen"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            sheet.Text(cells[r][c], Face::Sans, TEXT_SIZE, cols[c] + 40, rows[r] + 80);
}

// The page's first table zone, or its end.
std::vector<ReadZone>::const_iterator TableZone(const ReadPage& page)
{
    return std::find_if(page.zones.begin(), page.zones.end(), [](const ReadZone& z) { return z.type == L_ZT_TABLE; });
}

TEST(Recognition, ReadsLinesWordsAndTheirEnds)
{
    const ReadPage page = RecognizeZone(FourFaces(), L_ZT_TEXT, WholeSheet(WIDTH, 700));
    ASSERT_EQ(page.result, QUIB_OK);
    const std::vector<std::u16string> lines = page.Lines();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(Narrow(lines[0]), "Plain words of the serif face");
    EXPECT_EQ(Narrow(lines[1]), "Heavy words of the bold face");
    EXPECT_EQ(Narrow(lines[2]), "Leaning words of the italic face");
    EXPECT_EQ(Narrow(lines[3]), "fixed width letters line");

    // Every line ends in a space without box or font that carries the line-end bit; inner spaces have no
    // font and span the gap between their words.
    ASSERT_FALSE(page.letters.empty());
    for (size_t i = 0; i < page.letters.size(); ++i)
    {
        const _ZS_LETTER& l = page.letters[i];
        if ((l.makeUp & L_MAKEUP_LINE_END) != 0)
        {
            EXPECT_EQ(l.code, u' ');
            EXPECT_EQ(l.left | l.top | l.right | l.bottom | l.font | l.baseline, 0) << "letter " << i;
        }
        else if (l.code == u' ')
        {
            EXPECT_EQ(l.font, 0U);
            EXPECT_EQ(l.left, page.letters[i - 1].right);
            EXPECT_EQ(l.right, page.letters[i + 1].left);
        }
        else
        {
            EXPECT_LT(l.left, l.right);
            EXPECT_LT(l.top, l.bottom);
            EXPECT_NE(page.FontOf(l), nullptr) << "letter " << i;
            EXPECT_GT(l.baseline, 0);
            EXPECT_LE(l.baseline, l.bottom - l.top + 2 * TWIPS_PER_PIXEL + (l.bottom - l.top) / 2);
        }
    }
    EXPECT_EQ((page.letters.back().makeUp & L_MAKEUP_LINE_END), L_MAKEUP_LINE_END);

    // One word information a word, over its letters and no space.
    EXPECT_EQ(page.words.size(), 6U + 6U + 6U + 4U);
    for (const _ZS_RANGE& w : page.words)
        for (int32_t i = w.low; i < w.high; ++i)
            EXPECT_NE(page.letters[i].code, u' ');

    ASSERT_EQ(page.zones.size(), 1U);
    EXPECT_EQ(page.zones[0].type, L_ZT_TEXT);
    EXPECT_EQ(page.zones[0].range, (_ZS_RANGE{0, static_cast<int32_t>(page.letters.size())}));
    EXPECT_EQ(page.progress.back(), 100);
}

TEST(Recognition, MeasuresWeightSlantPitchAndHeights)
{
    const ReadPage page = RecognizeZone(FourFaces(), L_ZT_TEXT, WholeSheet(WIDTH, 700));
    ASSERT_EQ(page.result, QUIB_OK);
    struct Expected
    {
        bool bold;
        bool italic;
        bool fixed;
    };
    const Expected expected[] = {
        {false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}};
    for (size_t line = 0; line < std::size(expected); ++line)
    {
        // Words that look alike share one font.
        const std::vector<const _ZS_PFONT*> fonts = LineFonts(page, line);
        ASSERT_EQ(fonts.size(), 1U) << "line " << line;
        const _ZS_PFONT& font = *fonts.front();
        EXPECT_EQ(font.boldness != 0, expected[line].bold) << "line " << line;
        EXPECT_EQ(font.slant > 1, expected[line].italic) << "line " << line;
        EXPECT_EQ(font.width != 0, expected[line].fixed) << "line " << line;
        // 50 pixels to the em at 300 dpi: capitals about 0.65 em, x-height about 0.45 em, in twips.
        EXPECT_NEAR(font.highLetterSize, 0.65 * TEXT_SIZE * 4.8, 25) << "line " << line;
        EXPECT_NEAR(font.lowLetterSize, 0.46 * TEXT_SIZE * 4.8, 25) << "line " << line;
        EXPECT_GT(font.highLetterNumber, 0);
        EXPECT_GT(font.lowLetterNumber, 0);
    }
    EXPECT_NE(LineFonts(page, 0).front()->style, L_PFS_SANSSERIF);
    const _ZS_PFONT& mono = *LineFonts(page, 3).front();
    EXPECT_NEAR(mono.width, 0.6 * TEXT_SIZE * 4.8, 15); // the face's advance is 0.6 em
}

// Serif or sans is read from the feet of the stems on their baseline, line by line: a small block in a sans face
// on a serif page keeps its face. A fixed pitch is read from letters only: the digits of a proportional face
// keep one width too.
TEST(Recognition, FacesAreReadLineByLine)
{
    DrawnPage sheet(WIDTH, 1100);
    const char* serif[] = {"The nurse cleaned the heavy lantern before the first",
                           "frost. For that reason, the crew quietly cleaned every",
                           "spare footpath in the hills, and their mill had",
                           "changed hands; the broken pump was finished in time."};
    for (int i = 0; i < 4; ++i)
        sheet.Text(serif[i], Face::Serif, TEXT_SIZE, 100, 100 + 70 * i);
    // The sans face's x-height is the serif one's: the block is told by its feet, not by its size.
    constexpr int SANS_SIZE = TEXT_SIZE * 46 / 52;
    sheet.Text("Nothing in the hall was", Face::Sans, SANS_SIZE, 100, 470);
    sheet.Text("left of the old mill.", Face::Sans, SANS_SIZE, 100, 540);
    // Two spaces are one digit wide: the figures stand on one even step.
    sheet.Text("16750  28620  14114  18883  12260  20064", Face::Serif, TEXT_SIZE, 100, 680);
    sheet.Text("fixed width letters line", Face::Mono, TEXT_SIZE, 100, 800);
    const ReadPage page = RecognizeZone(sheet.Save("facesbylines.png"), L_ZT_AUTO, WholeSheet(WIDTH, 1100));
    ASSERT_EQ(page.result, QUIB_OK);
    ASSERT_EQ(page.Lines().size(), 8U);
    struct Expected
    {
        int8_t style;
        bool fixed;
    };
    const Expected expected[] = {{L_PFS_SERIF, false}, {L_PFS_SERIF, false},     {L_PFS_SERIF, false},
                                 {L_PFS_SERIF, false}, {L_PFS_SANSSERIF, false}, {L_PFS_SANSSERIF, false},
                                 {L_PFS_SERIF, false}, {L_PFS_SERIF, true}};
    for (size_t line = 0; line < std::size(expected); ++line)
        for (const _ZS_PFONT* font : LineFonts(page, line))
        {
            EXPECT_EQ(font->style, expected[line].style) << "line " << line << ": " << Narrow(page.Lines()[line]);
            EXPECT_EQ(font->width != 0, expected[line].fixed) << "line " << line << ": " << Narrow(page.Lines()[line]);
        }
}

// Letters drawn of diagonals lean in upright faces too: they make no word italic.
TEST(Recognition, DiagonalLettersMakeNoItalic)
{
    DrawnPage sheet(WIDTH, 400);
    sheet.Text("every wavy sky vexes my lazy yew", Face::Serif, TEXT_SIZE, 100, 120);
    sheet.Text("every wavy sky vexes my lazy yew", Face::SerifItalic, TEXT_SIZE, 100, 240);
    const ReadPage page = RecognizeZone(sheet.Save("diagonals.png"), L_ZT_TEXT, WholeSheet(WIDTH, 400));
    ASSERT_EQ(page.result, QUIB_OK);
    for (const _ZS_PFONT* font : LineFonts(page, 0))
        EXPECT_LE(font->slant, 1);
    for (const _ZS_PFONT* font : LineFonts(page, 1))
        EXPECT_GT(font->slant, 1);
}

// Digits drawn of curves lean either way in upright faces: a number of them alone on its line, as in a table's
// column or after a leader, is not italic. A face whose italic leans only a little is italic.
TEST(Recognition, RoundDigitsMakeNoItalicAndShallowItalicsAreItalic)
{
    DrawnPage sheet(WIDTH, 900);
    const char* numbers[] = {"66", "2,862", "309", "58"};
    for (int i = 0; i < 4; ++i)
    {
        sheet.Text(numbers[i], Face::Serif, TEXT_SIZE, 100, 120 + 120 * i);
        sheet.Text(numbers[i], Face::Humanist, TEXT_SIZE, 900, 120 + 120 * i);
    }
    sheet.Text("Article", Face::HumanistItalic, TEXT_SIZE, 100, 720);
    sheet.Text("Senior Partner", Face::HumanistItalic, TEXT_SIZE, 900, 720);
    const ReadPage page = RecognizeZone(sheet.Save("numbers-italics.png"), L_ZT_AUTO, WholeSheet(WIDTH, 900));
    ASSERT_EQ(page.result, QUIB_OK);
    int italic = 0;
    for (const _ZS_LETTER& letter : page.letters)
    {
        const _ZS_PFONT* font = page.FontOf(letter);
        if (font == nullptr)
            continue;
        const bool wanted = letter.top > 620 * 1440 / SHEET_DPI;
        EXPECT_EQ(font->slant > 1, wanted) << Narrow(std::u16string(1, letter.code)) << " at " << letter.top;
        italic += wanted ? 1 : 0;
    }
    EXPECT_EQ(italic, 20);
}

// A rule under words is their underline and one through their middle strikes them out: the words' fonts say so.
TEST(Recognition, UnderlinesAndStrikesAreFonts)
{
    DrawnPage sheet(WIDTH, 400);
    sheet.Text("Plain words then", Face::Sans, TEXT_SIZE, 100, 120);
    sheet.Text("underlined ones", Face::Sans, TEXT_SIZE, 700, 120);
    sheet.Rule(700, 128, 1080, 131); // below the baseline at 120
    sheet.Text("Plain words then", Face::Sans, TEXT_SIZE, 100, 260);
    sheet.Text("struck words", Face::Sans, TEXT_SIZE, 700, 260);
    sheet.Rule(700, 246, 1000, 249); // at half the x-height
    const ReadPage page = RecognizeZone(sheet.Save("marked.png"), L_ZT_AUTO, WholeSheet(WIDTH, 400));
    ASSERT_EQ(page.result, QUIB_OK);
    // Each word with u where it is underlined, s where struck.
    std::vector<std::string> words(1);
    for (const _ZS_LETTER& l : page.letters)
    {
        const _ZS_PFONT* font = page.FontOf(l);
        if (font == nullptr)
        {
            if (!words.back().empty())
                words.emplace_back();
            continue;
        }
        words.back() += static_cast<char>(l.code);
        if (words.back().size() == 1)
            words.back() =
                std::string(font->underline != 0 ? "u:" : "") + (font->strikethrough != 0 ? "s:" : "") + words.back();
    }
    words.pop_back();
    EXPECT_EQ(words, (std::vector<std::string>{"Plain", "words", "then", "u:underlined", "u:ones", "Plain", "words",
                                               "then", "s:struck", "s:words"}));
}

// Words set small and raised are superscripts, small and lowered subscripts.
TEST(Recognition, RaisedAndLoweredWordsAreScripts)
{
    DrawnPage sheet(WIDTH, 400);
    sheet.Text("See the third note", Face::Serif, TEXT_SIZE, 100, 120);
    sheet.Text("12", Face::Serif, 40, 530, 108);
    sheet.Text("and the sum runs to", Face::Serif, TEXT_SIZE, 100, 260);
    sheet.Text("ten", Face::Serif, 36, 560, 272);
    const ReadPage page = RecognizeZone(sheet.Save("scripts.png"), L_ZT_TEXT, WholeSheet(WIDTH, 400));
    ASSERT_EQ(page.result, QUIB_OK);
    // Each line's letters as . for the normal position, ^ raised and _ lowered; the engine reads small script
    // letters only roughly, so their count may vary.
    std::vector<std::string> lines(1);
    for (const _ZS_LETTER& l : page.letters)
        if ((l.makeUp & L_MAKEUP_LINE_END) != 0)
            lines.emplace_back();
        else if (const _ZS_PFONT* font = page.FontOf(l); font != nullptr)
            lines.back() += font->subSuperScript == L_SU_SUPERSCRIPT ? '^'
                            : font->subSuperScript == L_SU_SUBSCRIPT ? '_'
                                                                     : '.';
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\.{15}\^+)"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\.{15}_+)"))) << lines[1];
}

// Heavy ink thickens every stroke alike: body text stays regular and only the heavier words are bold.
TEST(Recognition, WeightIsJudgedAgainstTheBody)
{
    DrawnPage sheet(WIDTH, 800);
    sheet.Text("Heavy words of the bold face", Face::SerifBold, TEXT_SIZE, 100, 120);
    const char* body[] = {"The nurse cleaned the heavy lantern before the first",
                          "frost. For that reason, the crew quietly cleaned every",
                          "spare footpath. Their footpath had changed hands; the",
                          "broken pump was finished on time and nobody minded."};
    for (int i = 0; i < 4; ++i)
        sheet.Text(body[i], Face::Serif, TEXT_SIZE, 100, 240 + 90 * i);
    sheet.Thicken();
    const ReadPage page = RecognizeZone(sheet.Save("heavy.png"), L_ZT_TEXT, WholeSheet(WIDTH, 800));
    ASSERT_EQ(page.result, QUIB_OK);
    int bold = 0;
    int letters = 0;
    for (const _ZS_LETTER& l : page.letters)
    {
        if ((l.makeUp & L_MAKEUP_LINE_END) != 0)
            break;
        if (const _ZS_PFONT* font = page.FontOf(l); font != nullptr)
            ++letters, bold += font->boldness != 0 ? 1 : 0;
    }
    EXPECT_GE(bold * 5, letters * 4) << bold << " of " << letters;
    for (size_t line = 1; line <= 4; ++line)
        for (const _ZS_PFONT* font : LineFonts(page, line))
            EXPECT_EQ(font->boldness, 0) << "line " << line;
}

// A letter of the page's letter array as UTF-8: a bullet is no ASCII.
std::string Utf8(char16_t code)
{
    constexpr char16_t LAST_ASCII = 0x7F;
    constexpr char16_t LAST_TWO_BYTES = 0x7FF;
    const auto byte = [](unsigned v) { return static_cast<char>(v); };
    if (code <= LAST_ASCII)
        return {byte(code)};
    if (code <= LAST_TWO_BYTES)
        return {byte(0xC0U | (code >> 6U)), byte(0x80U | (code & 0x3FU))};
    return {byte(0xE0U | (code >> 12U)), byte(0x80U | ((code >> 6U) & 0x3FU)), byte(0x80U | (code & 0x3FU))};
}

// Each line's text, a bold word marked with a star before it.
std::vector<std::string> WeightOutline(const ReadPage& page)
{
    std::vector<std::string> lines(1);
    bool inWord = false;
    for (const _ZS_LETTER& l : page.letters)
    {
        const _ZS_PFONT* font = page.FontOf(l);
        if ((l.makeUp & L_MAKEUP_LINE_END) != 0)
            lines.emplace_back();
        else if (font == nullptr)
            lines.back() += ' ';
        else
            lines.back() += std::string(!inWord && font->boldness != 0 ? "*" : "") + Utf8(l.code);
        inWord = font != nullptr;
    }
    lines.pop_back();
    return lines;
}

// Weight is the width of a word's stems against the body's: long stems and full stops ("hill", "C.F.R.") make
// no bold, and short bold labels of a table are bold though they stand alone.
TEST(Recognition, BoldIsTheStemWidthAgainstTheBody)
{
    DrawnPage sheet(WIDTH, 900);
    const char* body[] = {"Still the rule of C.F.R. 101 holds till the", "mill is illicit: it fills the hill in",
                          "full. The little bell tolls at 111 Mill Hill", "till all the lilies fall in the dell."};
    for (int i = 0; i < 4; ++i)
        sheet.Text(body[i], Face::Sans, TEXT_SIZE, 100, 120 + 80 * i);
    sheet.Text("Tax", Face::SansBold, TEXT_SIZE, 100, 520);
    sheet.Text("Total", Face::SansBold, TEXT_SIZE, 700, 520);
    sheet.Text("Net", Face::SansBold, TEXT_SIZE, 1300, 520);
    sheet.Text("Bold lead words", Face::SansBold, TEXT_SIZE, 100, 640);
    sheet.Text("then plain ones.", Face::Sans, TEXT_SIZE, 540, 640);
    const ReadPage page = RecognizeZone(sheet.Save("weights.png"), L_ZT_TEXT, WholeSheet(WIDTH, 900));
    ASSERT_EQ(page.result, QUIB_OK);
    EXPECT_EQ(WeightOutline(page), (std::vector<std::string>{
                                       "Still the rule of C.F.R. 101 holds till the",
                                       "mill is illicit: it fills the hill in",
                                       "full. The little bell tolls at 111 Mill Hill",
                                       "till all the lilies fall in the dell.",
                                       "*Tax *Total *Net",
                                       "*Bold *lead *words then plain ones.",
                                   }));
    // The body is one font, of its own size.
    for (size_t line = 0; line < 4; ++line)
    {
        const std::vector<const _ZS_PFONT*> fonts = LineFonts(page, line);
        ASSERT_EQ(fonts.size(), 1U) << "line " << line;
        EXPECT_NEAR(fonts.front()->highLetterSize, 0.72 * TEXT_SIZE * 4.8, 25) << "line " << line;
    }
}

// A light bold stands only a quarter above its regular: a large bold title, a bold heading a size above the body
// and run-in bold words are bold, while small print and numbers, whose curves cross their rows wide, stay regular.
TEST(Recognition, WeightIsJudgedAtTheWordsOwnSize)
{
    constexpr int BODY_SIZE = 42; // 10 points
    DrawnPage sheet(WIDTH, 900);
    sheet.Text("Rooms of the Harbour", Face::HumanistBold, 100, 100, 150);
    sheet.Text("When the office is closed", Face::HumanistBold, 50, 100, 260);
    const char* body[] = {"The keeper cleaned the brass lantern on 3 March 2024",
                          "before the frost came, and the crew mended the broken",
                          "nets that hung in the boat shed. Nobody minded the cold",
                          "rain that fell on the roof of the old stone house."};
    for (int i = 0; i < 4; ++i)
        sheet.Text(body[i], Face::Humanist, BODY_SIZE, 100, 340 + 65 * i);
    const int after = sheet.Text("For treatment:", Face::HumanistBold, BODY_SIZE, 100, 620);
    sheet.Text("wash the wound with warm water.", Face::Humanist, BODY_SIZE, after + 12, 620);
    sheet.Text("Regional Health Office, Report on Animal Bites, 2021.", Face::Humanist, 33, 100, 700);
    sheet.Text("District Health Office, Guidance for the Public, 2019.", Face::Humanist, 33, 100, 750);
    const ReadPage page = RecognizeZone(sheet.Save("light-bold.png"), L_ZT_AUTO, WholeSheet(WIDTH, 900));
    ASSERT_EQ(page.result, QUIB_OK);
    EXPECT_EQ(WeightOutline(page), (std::vector<std::string>{
                                       "*Rooms *of *the *Harbour",
                                       "*When *the *office *is *closed",
                                       "The keeper cleaned the brass lantern on 3 March 2024",
                                       "before the frost came, and the crew mended the broken",
                                       "nets that hung in the boat shed. Nobody minded the cold",
                                       "rain that fell on the roof of the old stone house.",
                                       "*For *treatment: wash the wound with warm water.",
                                       "Regional Health Office, Report on Animal Bites, 2021.",
                                       "District Health Office, Guidance for the Public, 2019.",
                                   }));
}

// Drawn type is fitted to the pixel grid and bolder than print. On a scan of a notice in that light bold, a 28 pt
// title, run-in bold words at the body's 10 pt and bold headings at 12 pt are bold and the 8 pt print is regular:
// the 12 pt heading's stroke, over its height, stands below what makes a word of the body's size bold.
TEST(Recognition, WeightIsJudgedAtTheWordsOwnSizeOnAScan)
{
    const std::filesystem::path image = std::filesystem::path(QUIB_TEST_SCANS) / "light-bold-notice.png";
    PIX* pix = pixRead(image.c_str());
    ASSERT_NE(pix, nullptr) << image;
    const _ZS_RECT whole = WholeSheet(pixGetWidth(pix), pixGetHeight(pix));
    pixDestroy(&pix);
    const ReadPage page = RecognizeZone(image, L_ZT_AUTO, whole);
    ASSERT_EQ(page.result, QUIB_OK);
    EXPECT_EQ(
        WeightOutline(page),
        (std::vector<std::string>{
            "*Community *Health *Notice",
            "What to do after a dog bite",
            "*For *treatment: wash the wound with soap and warm water for five minutes, then cover it with a "
            "clean",
            "dressing.",
            "*For *reporting: tell the district office within two days, giving the place, the time and a "
            "description of the",
            "dog.",
            "*For *follow-up: keep the dressing dry and watch for redness, swelling or a fever over the next week.",
            "*When *the *office *is *closed",
            "\u2022 In response to a court order, the animal may be kept under watch for ten days.",
            "\u2022 To alert a potential victim, the owner is asked to post a notice at the gate.",
            "\u2022 Leave the dog where it is and do not try to catch it yourself.",
            "*Sources",
            "District Health Office, Report on Animal Bites, 2019. Regional Veterinary Service, Guidance for "
            "Owners, 2021.",
        }));
}

TEST(Recognition, RuledTableBecomesATableZoneWithItsGrid)
{
    DrawnPage sheet(WIDTH, 900);
    sheet.Text("Results of the survey", Face::Serif, TEXT_SIZE, 100, 120);
    DrawRuledTable(sheet);
    const std::filesystem::path file = sheet.Save("table.png");

    const ReadPage page = RecognizeZone(file, L_ZT_AUTO, WholeSheet(WIDTH, 900));
    ASSERT_EQ(page.result, QUIB_OK);
    const auto table = TableZone(page);
    ASSERT_NE(table, page.zones.end());
    EXPECT_EQ(table->table.rows, 2);
    EXPECT_EQ(table->table.cols, 3);
    EXPECT_EQ(table->table.cells, 6);
    // Zones stand in ascending letter order and none is left to be decided.
    for (size_t i = 0; i < page.zones.size(); ++i)
    {
        EXPECT_NE(page.zones[i].type, L_ZT_AUTO);
        if (i > 0)
        {
            EXPECT_EQ(page.zones[i].range.low, page.zones[i - 1].range.high);
        }
    }
    // The table's letters stand cell after cell, each cell's text a line of its own.
    std::vector<std::string> cellLines;
    size_t lineIndex = 0;
    std::string current;
    for (int32_t i = 0; i < static_cast<int32_t>(page.letters.size()); ++i)
    {
        const _ZS_LETTER& l = page.letters[i];
        if ((l.makeUp & L_MAKEUP_LINE_END) != 0)
        {
            if (i >= table->range.low && i < table->range.high)
                cellLines.push_back(current);
            current.clear();
            ++lineIndex;
        }
        else
            current.push_back(static_cast<char>(l.code));
    }
    EXPECT_EQ(cellLines, (std::vector<std::string>{"Name", "Town", "Count", "Kettles", "Harbour", "sixteen"}));
    // No rule was read as a letter.
    for (const _ZS_LETTER& l : page.letters)
        EXPECT_TRUE(l.code != u'_' && l.code != u'|' && l.code != u'—') << static_cast<int>(l.code);

    // The formatter's table parse on the same zone's letters, given as one line across the cells, splits the
    // line at the cell borders.
    std::vector<_ZS_LETTER> letters(page.letters.begin() + table->range.low, page.letters.begin() + table->range.high);
    std::vector<_ZS_LETTER> joined;
    int lineEnds = 0;
    for (_ZS_LETTER l : letters)
    {
        if ((l.makeUp & L_MAKEUP_LINE_END) != 0 && ++lineEnds % 3 != 0)
            l.makeUp = 0; // the three cells of a row run on as one line
        joined.push_back(l);
    }
    const ReadPage parsed = ParseTableOf(file, table->box, joined);
    ASSERT_EQ(parsed.result, QUIB_OK);
    ASSERT_EQ(parsed.zones.size(), 1U);
    EXPECT_EQ(parsed.zones[0].type, L_ZT_TABLE);
    EXPECT_EQ(parsed.zones[0].table.rows, 2);
    EXPECT_EQ(parsed.zones[0].table.cols, 3);
    std::vector<std::string> parsedLines;
    for (const std::u16string& line : parsed.Lines())
        parsedLines.push_back(Narrow(line));
    EXPECT_EQ(parsedLines, (std::vector<std::string>{"Name", "Town", "Count", "Kettles", "Harbour", "sixteen"}));
    EXPECT_EQ(parsed.zones[0].range.high, static_cast<int32_t>(parsed.letters.size()));
}

// Leaders of dots or dashes are the mark of the space that they fill, not letters, and the texts on their two
// sides stay one line; an ellipsis is punctuation.
TEST(Recognition, LeadersBecomeTheMarkOfTheirSpace)
{
    DrawnPage sheet(WIDTH, 600);
    sheet.Text("A map for the forest", Face::Sans, 40, 100, 120);
    sheet.Text("....................................", Face::Sans, 40, 460, 120);
    sheet.Text("17", Face::Sans, 40, 870, 120);
    sheet.Text("Notes on the furnace", Face::Sans, 40, 100, 240);
    sheet.Text("- - - - - - - - - - - - - - - - - -", Face::Sans, 40, 480, 240);
    sheet.Text("96", Face::Sans, 40, 920, 240);
    sheet.Text("It ended... then it began", Face::Sans, 40, 100, 360);
    const ReadPage page = RecognizeZone(sheet.Save("leaders.png"), L_ZT_AUTO, WholeSheet(WIDTH, 600));
    ASSERT_EQ(page.result, QUIB_OK);
    std::vector<std::string> lines;
    for (const std::u16string& line : page.Lines())
        lines.push_back(Narrow(line));
    EXPECT_EQ(lines, (std::vector<std::string>{"A map for the forest 17", "Notes on the furnace 96",
                                               "It ended... then it began"}));
    std::vector<uint16_t> leaders;
    for (const _ZS_LETTER& l : page.letters)
        if (l.code == u' ' && (l.makeUp & L_MAKEUP_LINE_END) == 0 && l.alt1 != 0)
            leaders.push_back(l.alt1);
    EXPECT_EQ(leaders, (std::vector<uint16_t>{L_LEADER_DOTTED, L_LEADER_HYPHENATED}));
}

// A contents page: bold chapter lines and indented entries, each led by dots or dashes to its page number at the
// right margin, in two faces and three sizes.
std::filesystem::path ContentsPage()
{
    DrawnPage sheet(2400, 1500);
    const int right = 2250;
    int y = 120;
    const auto entry =
        [&](const std::string& text, const std::string& number, Face face, int size, int x, const std::string& mark)
    {
        DrawnPage probe(1, 1);
        const int numberStart = right - probe.Text(number, face, size, 0, 0);
        const int markWidth = probe.Text(mark, face, size, 0, 0);
        const int space = size / 4;
        int at = sheet.Text(text, face, size, x, y) + space;
        while (at + markWidth < numberStart - space)
            at = sheet.Text(mark, face, size, at, y);
        sheet.Text(number, face, size, numberStart, y);
        y += size * 2;
    };
    entry("1  Broken Nets", "1", Face::SerifBold, 54, 100, ".");
    entry("Sturdy nets", "10", Face::Serif, 42, 200, ".");
    entry("The grey staircase", "23", Face::Serif, 42, 200, ". ");
    entry("2  Quiet Water", "45", Face::SansBold, 54, 100, "- ");
    entry("A measure of salt", "47", Face::Sans, 34, 200, "- ");
    entry("Rope and tackle", "158", Face::Sans, 34, 200, "-  ");
    return sheet.Save("contents.png");
}

// A table ruled all round with a narrow column of small numbers, some of one digit, beside wide ones.
std::filesystem::path NumbersTable()
{
    DrawnPage sheet(WIDTH, 900);
    const int rows[] = {100, 200, 300, 400, 500, 600};
    const int cols[] = {100, 700, 1100, 1300, 1700};
    for (const int y : rows)
        sheet.Rule(cols[0], y, cols[4] + 4, y + 4);
    for (const int x : cols)
        sheet.Rule(x, rows[0], x + 4, rows[5] + 4);
    const char* cells[5][4] = {{"Clinic", "Cases", "Sent", "Share"},
                               {"Northgate", "437", "21", "4.8%"},
                               {"Riverside", "312", "0", "0.0%"},
                               {"Hillcrest", "598", "28", "4.7%"},
                               {"Eastfield", "205", "9", "4.4%"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            sheet.Text(cells[r][c], r == 0 ? Face::SerifBold : Face::Serif, 38, cols[c] + 30, rows[r] + 65);
    return sheet.Save("numbers.png");
}

// Every word that the engine alone reads on the page is in the recognised page, or lies in a picture, on a
// leader or, as dashes, on a rule: steps that take leaders, rules and pictures out of the ink leave no word
// unread. The scans named by QUIB_WORD_CHECK_SCANS (paths parted by colons) are checked too.
TEST(Recognition, EveryWordTheEngineReadsIsKept)
{
    std::vector<std::filesystem::path> pages{ContentsPage(), NumbersTable()};
    if (const char* more = std::getenv("QUIB_WORD_CHECK_SCANS"); more != nullptr)
        for (std::string rest = more; !rest.empty();)
        {
            const size_t colon = std::min(rest.find(':'), rest.size());
            pages.emplace_back(rest.substr(0, colon));
            rest.erase(0, std::min(colon + 1, rest.size()));
        }
    for (const std::filesystem::path& image : pages)
    {
        PIX* pix = pixRead(image.c_str());
        ASSERT_NE(pix, nullptr) << image;
        const _ZS_RECT whole = WholeSheet(pixGetWidth(pix), pixGetHeight(pix));
        pixDestroy(&pix);
        const ReadPage page = RecognizeZone(image, L_ZT_AUTO, whole);
        ASSERT_EQ(page.result, QUIB_OK) << image;
        EXPECT_EQ(LostWords(page, EngineWords(image)), std::vector<std::string>{}) << image;
    }
}

// The text of the page, one string a line.
std::vector<std::string> TextLines(const ReadPage& page)
{
    std::vector<std::string> lines;
    for (const std::u16string& line : page.Lines())
        lines.push_back(Narrow(line));
    return lines;
}

// Two short words set close at the end of a line are two words when their gap is as wide as the line's spaces,
// however the engine read them: two lines of a scan in a narrow sans face, which the engine reads "metre ina".
TEST(Recognition, AGapAsWideAsTheSpacesPartsWords)
{
    const std::filesystem::path image = std::filesystem::path(QUIB_TEST_SCANS) / "close-words.png";
    PIX* pix = pixRead(image.c_str());
    ASSERT_NE(pix, nullptr) << image;
    const _ZS_RECT whole = WholeSheet(pixGetWidth(pix), pixGetHeight(pix));
    pixDestroy(&pix);
    const ReadPage page = RecognizeZone(image, L_ZT_AUTO, whole);
    ASSERT_EQ(page.result, QUIB_OK);
    EXPECT_EQ(TextLines(page), (std::vector<std::string>{
                                   "The measurements were taken at a site on clay, where the ground freezes to a "
                                   "depth of half a metre in a",
                                   "hard winter, and the gauges were read every hour by a logger in a buried box."}));
    EXPECT_EQ(LostWords(page, EngineWords(image)), std::vector<std::string>{});
}

// The dot of an i in a large line that stands level with a line of small lettering beside it is the i's, not a
// mark of that line.
TEST(Recognition, TheDotOfAnIStaysWithItsLetter)
{
    DrawnPage sheet(2400, 700);
    sheet.Text("Journal of International", Face::HumanistBold, 67, 1276, 365);
    sheet.Text("OPEN JOURNALS", Face::HumanistBold, 41, 636, 464);
    sheet.Text("Science & Technology", Face::HumanistBold, 67, 1276, 500);
    sheet.Text("Volume 12, Number 3", Face::Humanist, 38, 1276, 607);
    const std::filesystem::path image = sheet.Save("idot.png");
    const ReadPage page = RecognizeZone(image, L_ZT_AUTO, WholeSheet(2400, 700));
    ASSERT_EQ(page.result, QUIB_OK);
    std::vector<std::string> lines = TextLines(page);
    std::ranges::sort(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"Journal of International", "OPEN JOURNALS", "Science & Technology",
                                               "Volume 12, Number 3"}));
    EXPECT_EQ(LostWords(page, EngineWords(image)), std::vector<std::string>{});
}

// A round blot is a bullet whatever the engine took it for; a period on the baseline and a letter o are not.
TEST(Recognition, BulletsAreReadFromTheirShape)
{
    DrawnPage sheet(WIDTH, 500);
    sheet.Text("\u2022", Face::Serif, TEXT_SIZE, 100, 120);
    sheet.Text("Repair the carpet early.", Face::Serif, TEXT_SIZE, 180, 120);
    sheet.Text("\u2022", Face::Sans, TEXT_SIZE, 100, 220);
    sheet.Text("Move the painted pump o.", Face::Sans, TEXT_SIZE, 180, 220);
    const ReadPage page = RecognizeZone(sheet.Save("bullets.png"), L_ZT_TEXT, WholeSheet(WIDTH, 500));
    ASSERT_EQ(page.result, QUIB_OK);
    std::vector<std::u16string> lines = page.Lines();
    EXPECT_EQ(lines,
              (std::vector<std::u16string>{u"\u2022 Repair the carpet early.", u"\u2022 Move the painted pump o."}));
}

// Discs of other sizes and distances before a line are bullets too, whether the engine read them as letters of
// some kind or not at all.
TEST(Recognition, DiscsBeforeALineAreBullets)
{
    struct Case
    {
        int radius; // pixels
        int gap;    // from the disc to the line's first letter
    };
    const Case cases[] = {{6, 40}, {8, 60}, {10, 80}, {12, 110}, {14, 50}, {5, 150}, {9, 200}};
    DrawnPage sheet(WIDTH, 120 + 100 * static_cast<int>(std::size(cases)));
    const char* texts[] = {"Repair the carpet early.", "Move the painted pump.", "Clean every lantern.",
                           "Sell the grey wagon.",     "Paint the old gate.",    "Mend the fence.",
                           "Sweep the yard."};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const int baseline = 100 + 100 * static_cast<int>(i);
        const int start = 200 + 2 * cases[i].radius + cases[i].gap;
        sheet.Disc(200 + cases[i].radius, baseline - 17, cases[i].radius);
        sheet.Text(texts[i], Face::Sans, TEXT_SIZE, start, baseline);
    }
    const ReadPage page = RecognizeZone(sheet.Save("discs.png"), L_ZT_TEXT,
                                        WholeSheet(WIDTH, 120 + 100 * static_cast<int>(std::size(cases))));
    ASSERT_EQ(page.result, QUIB_OK);
    const std::vector<std::u16string> lines = page.Lines();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const std::string text = texts[i];
        EXPECT_EQ(lines[i], u"\u2022 " + std::u16string(text.begin(), text.end()))
            << "radius " << cases[i].radius << ": " << Narrow(lines[i]);
    }
}

// A bullet before a line's first word, read with the line, spoils that word: the engine joins it to the next one
// ("Inresponse") or reads letters into it that are not there ("§=To"), where the list stands under text at its
// bullets' edge. The words after the bullets come out as the page has them, in the faces of a notice.
TEST(Recognition, BulletsLeaveTheFirstWordWhole)
{
    const char* items[] = {"In response to a court order, the animal may be kept under watch for ten days.",
                           "To alert a potential victim, the owner is asked to post a notice at the gate.",
                           "Leave the dog where it is and do not try to catch it yourself."};
    constexpr int SIZE = 42;  // 10 points
    constexpr int PITCH = 54; // pixels from one baseline to the next
    constexpr int HEIGHT = 1300;
    DrawnPage sheet(2400, HEIGHT);
    sheet.DrawAsPrinted();
    std::vector<std::u16string> wanted;
    int baseline = 100;
    for (const auto& [face, bold] :
         {std::pair{Face::Serif, Face::SerifBold}, std::pair{Face::Humanist, Face::HumanistBold}})
    {
        sheet.Text("keep the dressing dry and watch for redness, swelling or a fever over the next week.", face, SIZE,
                   100, baseline);
        sheet.Text("When the office is closed", bold, 50, 100, baseline + 2 * PITCH);
        baseline += 3 * PITCH;
        for (const char* item : items)
        {
            sheet.Disc(107, baseline - 15, 7);
            sheet.Text(item, face, SIZE, 176, baseline);
            const std::string text = item;
            wanted.push_back(u"\u2022 " + std::u16string(text.begin(), text.end()));
            baseline += PITCH;
        }
        baseline += 2 * PITCH;
    }
    sheet.Threshold(SCAN_THRESHOLD);
    const ReadPage page = RecognizeZone(sheet.Save("list.png"), L_ZT_AUTO, WholeSheet(2400, HEIGHT));
    ASSERT_EQ(page.result, QUIB_OK);
    std::vector<std::u16string> listed;
    for (const std::u16string& line : page.Lines())
        if (line.starts_with(u"\u2022"))
            listed.push_back(line);
    EXPECT_EQ(listed, wanted);
}

// A line of a column stands a little lower than the line of the column to its left, whose period ends a gutter
// before it: the period floats above this line's baseline and is round, but it ends a word, and a mark with ink
// close on its left is no bullet. The gutters run over a range, so that at some the period alone lies within a
// bullet's reach of the line. A bullet that opens a line of the right column is still read.
TEST(Recognition, PeriodsOfTheColumnBesideAreNoBullets)
{
    constexpr int SIZE = 38;     // pixels to the em, 9 points
    constexpr int COLUMN = 1300; // where the right column's lines begin
    constexpr int ROWS = 16;     // lines in each column
    constexpr int STEP = 52;     // from one line to the next
    constexpr int LOWER = 9;     // that the right column's lines stand below the left's
    const std::string left = "and the hedge was cut.";
    const std::string right = "the hedges are trimmed";
    DrawnPage measure(WIDTH, 100);
    const int width = measure.Text(left, Face::Sans, SIZE, 0, 80);
    DrawnPage sheet(2400, 200 + STEP * (ROWS + 1));
    for (int i = 0; i <= ROWS; ++i)
    {
        const int gutter = 44 + 3 * i;
        const int baseline = 120 + STEP * i;
        sheet.Text(left, Face::Sans, SIZE, COLUMN - gutter - width, baseline);
        if (i < ROWS)
            sheet.Text(right, Face::Sans, SIZE, COLUMN, baseline + LOWER);
    }
    const int bulleted = 120 + STEP * ROWS + LOWER;
    sheet.Disc(COLUMN + 6, bulleted - 13, 6);
    sheet.Text(right, Face::Sans, SIZE, COLUMN + 40, bulleted);
    const ReadPage page =
        RecognizeZone(sheet.Save("gutters.png"), L_ZT_AUTO, WholeSheet(2400, 200 + STEP * (ROWS + 1)));
    ASSERT_EQ(page.result, QUIB_OK);
    int bullets = 0;
    int periods = 0;
    for (const std::u16string& line : page.Lines())
    {
        bullets += line.starts_with(u"\u2022") ? 1 : 0;
        periods += line.ends_with(u".") ? 1 : 0;
    }
    EXPECT_EQ(bullets, 1) << ::testing::PrintToString(page.Lines());
    EXPECT_EQ(periods, ROWS + 1);
}

// The stems and bars of large letters are as long as short rules; they stay in the text.
TEST(Recognition, LargeLettersAreNoRules)
{
    DrawnPage sheet(WIDTH, 500);
    sheet.Text("THE FERNWICK", Face::SerifBold, 170, 60, 250);
    sheet.Text("Issue fourteen", Face::Sans, TEXT_SIZE, 100, 400);
    const ReadPage page = RecognizeZone(sheet.Save("title.png"), L_ZT_AUTO, WholeSheet(WIDTH, 500));
    ASSERT_EQ(page.result, QUIB_OK);
    std::vector<std::string> lines;
    for (const std::u16string& line : page.Lines())
        lines.push_back(Narrow(line));
    EXPECT_EQ(lines, (std::vector<std::string>{"THE FERNWICK", "Issue fourteen"}));
}

// The "l" and "i" of a heading are as long and thin as a short rule, but letters stand level beside them; a rule
// in the margin beside a paragraph stands apart from the text and stays a rule.
TEST(Recognition, StrokesAmongLettersAreNoRules)
{
    DrawnPage sheet(WIDTH, 700);
    sheet.Text("Swimming in the lake", Face::Sans, 100, 100, 150);
    sheet.Text("Little hills fill", Face::Serif, 110, 100, 320);
    sheet.Text("The nurse cleaned the heavy lantern", Face::Serif, TEXT_SIZE, 200, 480);
    sheet.Text("before the first frost came down.", Face::Serif, TEXT_SIZE, 200, 560);
    sheet.Rule(120, 430, 128, 580);
    const ReadPage page = RecognizeZone(sheet.Save("strokes.png"), L_ZT_AUTO, WholeSheet(WIDTH, 700));
    ASSERT_EQ(page.result, QUIB_OK);
    std::vector<std::string> lines;
    for (const std::u16string& line : page.Lines())
        lines.push_back(Narrow(line));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Swimming in the lake", "Little hills fill",
                                        "The nurse cleaned the heavy lantern", "before the first frost came down."}));
}

// A drop capital three lines tall is the first letter of its first line, in a font of its own.
TEST(Recognition, DropCapitalStartsItsFirstLine)
{
    DrawnPage sheet(WIDTH, 700);
    sheet.Text("Heading of the story", Face::Sans, TEXT_SIZE, 100, 120);
    sheet.Text("T", Face::Sans, 245, 100, 370);
    const char* lines[] = {"he nurse cleaned the heavy lantern", "before the first frost. For that",
                           "reason, the crew quietly cleaned", "every spare footpath in the town."};
    for (int i = 0; i < 4; ++i)
        sheet.Text(lines[i], Face::Sans, TEXT_SIZE, i < 3 ? 290 : 100, 230 + 70 * i);
    const ReadPage page = RecognizeZone(sheet.Save("dropcap.png"), L_ZT_AUTO, WholeSheet(WIDTH, 700));
    ASSERT_EQ(page.result, QUIB_OK);
    const std::vector<std::u16string> read = page.Lines();
    ASSERT_EQ(read.size(), 5U);
    EXPECT_EQ(Narrow(read[1]), "The nurse cleaned the heavy lantern");
    const auto capital = std::find_if(page.letters.begin(), page.letters.end(),
                                      [](const _ZS_LETTER& l) { return l.code == u'T' && l.bottom - l.top > 600; });
    ASSERT_NE(capital, page.letters.end());
    ASSERT_NE(page.FontOf(*capital), nullptr);
    EXPECT_EQ(page.FontOf(*capital)->subSuperScript, L_SU_DROPCAP);
    EXPECT_EQ(page.FontOf(*(capital + 1))->subSuperScript, L_SU_NONE);
}

// A picture whose upper half is a light tone: the black-and-white threshold keeps only its dark lower half, and
// the graphic zone must still cover it whole. A tone area apart from any text is a picture too.
TEST(Recognition, PicturesAreFoundWholeOnTheGreyImage)
{
    DrawnPage sheet(WIDTH, 1400);
    sheet.Text("Words above the picture", Face::Serif, TEXT_SIZE, 100, 120);
    sheet.Fill(300, 200, 1500, 500, 170);
    sheet.Fill(300, 500, 1500, 800, 20);
    sheet.Text("A caption below it", Face::SerifItalic, TEXT_SIZE, 500, 880);
    sheet.Fill(600, 1000, 1200, 1300, 200);
    const ReadPage page = RecognizeZone(sheet.Save("picture.png"), L_ZT_AUTO, WholeSheet(WIDTH, 1400));
    ASSERT_EQ(page.result, QUIB_OK);
    std::vector<_ZS_RECT> pictures;
    for (const ReadZone& zone : page.zones)
        if (zone.type == L_ZT_GRAPHIC)
            pictures.push_back(zone.box);
    ASSERT_EQ(pictures.size(), 2U);
    std::sort(pictures.begin(), pictures.end(), [](const _ZS_RECT& a, const _ZS_RECT& b) { return a.top < b.top; });
    const auto near = [](int32_t twips, int pixels) { return std::abs(twips - pixels * 1440 / SHEET_DPI) <= 40; };
    EXPECT_TRUE(near(pictures[0].top, 200) && near(pictures[0].bottom, 800))
        << pictures[0].top << " " << pictures[0].bottom;
    EXPECT_TRUE(near(pictures[0].left, 300) && near(pictures[0].right, 1500));
    EXPECT_TRUE(near(pictures[1].top, 1000) && near(pictures[1].bottom, 1300));
    std::vector<std::string> lines;
    for (const std::u16string& line : page.Lines())
        lines.push_back(Narrow(line));
    EXPECT_EQ(lines, (std::vector<std::string>{"Words above the picture", "A caption below it"}));
}

// A printed picture is a screen of dots: the threshold keeps only its dark core and the ground is no solid tone,
// but its dots join across their small gaps, so the graphic zone covers it whole. A tinted box behind text that
// reads well stays text.
TEST(Recognition, PicturesGrowOverTheirScreenedGround)
{
    DrawnPage sheet(WIDTH, 1700);
    sheet.Text("Words above the picture", Face::Serif, TEXT_SIZE, 100, 120);
    constexpr int DOT = 5;
    constexpr int PITCH = 8; // pixels from dot to dot
    for (int y = 200; y < 800; y += PITCH)
        for (int x = 300; x < 1500; x += PITCH)
            sheet.Fill(x, y, x + DOT, y + DOT, 190);
    sheet.Fill(600, 450, 1200, 650, 30);
    sheet.Text("A caption below it", Face::SerifItalic, TEXT_SIZE, 500, 880);
    sheet.Fill(200, 1000, 1600, 1400, 215);
    sheet.Text("Tinted box words read well", Face::Serif, TEXT_SIZE, 260, 1120);
    sheet.Text("and stay the text they are.", Face::Serif, TEXT_SIZE, 260, 1220);
    const ReadPage page = RecognizeZone(sheet.Save("screened.png"), L_ZT_AUTO, WholeSheet(WIDTH, 1700));
    ASSERT_EQ(page.result, QUIB_OK);
    std::vector<_ZS_RECT> pictures;
    for (const ReadZone& zone : page.zones)
        if (zone.type == L_ZT_GRAPHIC)
            pictures.push_back(zone.box);
    ASSERT_EQ(pictures.size(), 1U);
    const auto near = [](int32_t twips, int pixels) { return std::abs(twips - pixels * 1440 / SHEET_DPI) <= 40; };
    EXPECT_TRUE(near(pictures[0].left, 300) && near(pictures[0].top, 200) && near(pictures[0].right, 1500) &&
                near(pictures[0].bottom, 800))
        << pictures[0].left << " " << pictures[0].top << " " << pictures[0].right << " " << pictures[0].bottom;
    std::vector<std::string> lines;
    for (const std::u16string& line : page.Lines())
        lines.push_back(Narrow(line));
    EXPECT_EQ(lines, (std::vector<std::string>{"Words above the picture", "A caption below it",
                                               "Tinted box words read well", "and stay the text they are."}));
}

// Logos: a drawing with lettering in its tone beside it and a line of small black lettering under that is one
// picture as large as its ink, whether the drawing is a solid area of tone or an outline too thin for one. A
// heading in tone that reads as words, and the text under the logos, stay text.
// The page's graphic zones, top to bottom.
std::vector<_ZS_RECT> GraphicBoxes(const ReadPage& page)
{
    std::vector<_ZS_RECT> pictures;
    for (const ReadZone& zone : page.zones)
        if (zone.type == L_ZT_GRAPHIC)
            pictures.push_back(zone.box);
    std::ranges::sort(pictures, [](const _ZS_RECT& a, const _ZS_RECT& b) { return a.top < b.top; });
    return pictures;
}

// A length in twips is the pixels' within a fifth of a line.
bool NearPixels(int32_t twips, int pixels)
{
    return std::abs(twips - pixels * 1440 / SHEET_DPI) <= 60;
}

TEST(Recognition, ALogoIsItsDrawingAndItsLettering)
{
    DrawnPage sheet(2400, 1500);
    sheet.Fill(100, 100, 340, 340, 120);
    sheet.Text("KVORN", Face::SansBold, 110, 370, 230, 100);
    sheet.Text("HOLDINGS", Face::SansBold, 44, 375, 320);
    for (const auto& [left, top, right, bottom] : {std::array{100, 500, 340, 524}, std::array{100, 716, 340, 740},
                                                   std::array{100, 500, 124, 740}, std::array{316, 500, 340, 740}})
        sheet.Fill(left, top, right, bottom, 90);
    sheet.Text("ZELTIQ", Face::SerifBold, 110, 370, 640, 90);
    sheet.Text("PARTNERS", Face::SerifBold, 44, 375, 720);
    sheet.Text("Annual Report", Face::SansBold, 70, 1300, 260, 100);
    sheet.Text("Letters under the logos are the text of the page,", Face::Serif, TEXT_SIZE, 100, 900);
    sheet.Text("and so is the heading beside them in its colour.", Face::Serif, TEXT_SIZE, 100, 980);
    const std::filesystem::path image = sheet.Save("logos.png");
    const ReadPage page = RecognizeZone(image, L_ZT_AUTO, WholeSheet(2400, 1500));
    ASSERT_EQ(page.result, QUIB_OK);
    const std::vector<_ZS_RECT> pictures = GraphicBoxes(page);
    ASSERT_EQ(pictures.size(), 2U);
    // Drawn from 100 across, 240 pixels high, the lettering reaching past 700.
    for (const auto& [picture, top] : {std::pair{pictures[0], 100}, std::pair{pictures[1], 500}})
        EXPECT_TRUE(NearPixels(picture.left, 100) && NearPixels(picture.top, top) &&
                    NearPixels(picture.bottom, top + 240) && picture.right > 700 * 1440 / SHEET_DPI)
            << picture.left << " " << picture.top << " " << picture.right << " " << picture.bottom;
    std::vector<std::string> lines;
    for (const std::u16string& line : page.Lines())
        lines.push_back(Narrow(line));
    std::ranges::sort(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"Annual Report", "Letters under the logos are the text of the page,",
                                               "and so is the heading beside them in its colour."}));
    EXPECT_EQ(LostWords(page, EngineWords(image)), std::vector<std::string>{});
}

// The small line under a logo's lettering is the logo's however far it reaches past the large lettering, and its
// first word with it.
TEST(Recognition, ALogoTakesASmallLineWiderThanItsLettering)
{
    DrawnPage sheet(2400, 700);
    sheet.Disc(220, 220, 120, 110);
    sheet.Text("KVB", Face::SerifBold, 80, 370, 200, 90);
    const int smallEnd = sheet.Text("HARBOUR REVIEW", Face::SerifBold, 44, 375, 290);
    sheet.Text("Journal of International", Face::SerifBold, 67, 1300, 200);
    sheet.Text("Letters under the logo are the text of the page.", Face::Serif, TEXT_SIZE, 100, 500);
    const std::filesystem::path image = sheet.Save("widelogo.png");
    const ReadPage page = RecognizeZone(image, L_ZT_AUTO, WholeSheet(2400, 700));
    ASSERT_EQ(page.result, QUIB_OK);
    const std::vector<_ZS_RECT> pictures = GraphicBoxes(page);
    ASSERT_EQ(pictures.size(), 1U);
    EXPECT_TRUE(NearPixels(pictures[0].left, 100) && NearPixels(pictures[0].top, 100) &&
                NearPixels(pictures[0].bottom, 340) && NearPixels(pictures[0].right, smallEnd))
        << pictures[0].left << " " << pictures[0].top << " " << pictures[0].right << " " << pictures[0].bottom;
    std::vector<std::string> lines = TextLines(page);
    std::ranges::sort(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"Journal of International",
                                               "Letters under the logo are the text of the page."}));
    EXPECT_EQ(LostWords(page, EngineWords(image)), std::vector<std::string>{});
}

// A small round logo beside a title: a disc in colour around a lighter square outlined in white, which the
// engine reads as nothing or as letters it doubts. The white outline parts its tone into pieces each too small
// for a picture; together they are one picture as large as the disc, and the title and the text stay whole.
TEST(Recognition, ASmallRoundLogoIsOnePicture)
{
    DrawnPage sheet(WIDTH, 700);
    sheet.Disc(180, 180, 80, 120);
    sheet.Fill(136, 136, 224, 224, 255);
    sheet.Fill(140, 140, 220, 220, 200);
    sheet.Text("Closure of the Towpath", Face::SerifBold, 90, 300, 230);
    sheet.Text("The towpath by the lock will be closed while the bank", Face::Serif, TEXT_SIZE, 100, 400);
    sheet.Text("is piled, and walkers are asked to use the lane.", Face::Serif, TEXT_SIZE, 100, 480);
    const std::filesystem::path image = sheet.Save("roundlogo.png");
    const ReadPage page = RecognizeZone(image, L_ZT_AUTO, WholeSheet(WIDTH, 700));
    ASSERT_EQ(page.result, QUIB_OK);
    const std::vector<_ZS_RECT> pictures = GraphicBoxes(page);
    ASSERT_EQ(pictures.size(), 1U);
    EXPECT_TRUE(NearPixels(pictures[0].left, 100) && NearPixels(pictures[0].top, 100) &&
                NearPixels(pictures[0].right, 260) && NearPixels(pictures[0].bottom, 260))
        << pictures[0].left << " " << pictures[0].top << " " << pictures[0].right << " " << pictures[0].bottom;
    std::vector<std::string> lines;
    for (const std::u16string& line : page.Lines())
        lines.push_back(Narrow(line));
    EXPECT_EQ(lines, (std::vector<std::string>{"Closure of the Towpath",
                                               "The towpath by the lock will be closed while the bank",
                                               "is piled, and walkers are asked to use the lane."}));
    EXPECT_EQ(LostWords(page, EngineWords(image)), std::vector<std::string>{});
}

// A shaded box or a shaded table row whose lettering the engine reads surely, white on the tone or black, is
// text and no logo: a dark banner lettered white over a paragraph, and a ruled table whose header row is shaded
// and lettered white, keep every word, and the page has no picture.
TEST(Recognition, ShadedBoxesWithTextTheEngineReadsAreText)
{
    DrawnPage sheet(WIDTH, 1050);
    sheet.Fill(50, 50, 1750, 200, 54);
    sheet.Paint("Autumn Price List", Face::SansBold, 80, 75, 130, 255);
    sheet.Text("Prices hold from the first of October until the end", Face::Humanist, 46, 75, 290);
    sheet.Text("of the year, and every order is delivered free.", Face::Humanist, 46, 75, 350);
    const int rows[] = {420, 527, 634, 741, 848, 955};
    const int cols[] = {50, 650, 1250, 1750};
    sheet.Fill(cols[0], rows[0], cols[3], rows[1], 81);
    for (const int y : rows)
        sheet.Rule(cols[0], y, cols[3] + 2, y + 2);
    for (const int x : cols)
        sheet.Rule(x, rows[0], x + 2, rows[5] + 2);
    const char* cells[5][3] = {{"Item", "Size", "Price"},
                               {"Oak table", "180 cm", "420.00"},
                               {"Ash chair", "46 cm", "95.00"},
                               {"Pine dresser", "120 cm", "310.00"},
                               {"Beech stool", "60 cm", "48.00"}};
    for (int c = 0; c < 3; ++c)
        sheet.Paint(cells[0][c], Face::SansBold, 46, cols[c] + 25, rows[0] + 45, 255);
    for (int r = 1; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            sheet.Text(cells[r][c], Face::Humanist, 46, cols[c] + 25, rows[r] + 45);
    const std::filesystem::path image = sheet.Save("shaded.png");
    const ReadPage page = RecognizeZone(image, L_ZT_AUTO, WholeSheet(WIDTH, 1050));
    ASSERT_EQ(page.result, QUIB_OK);
    EXPECT_EQ(GraphicBoxes(page).size(), 0U);
    std::string text;
    for (const std::u16string& line : page.Lines())
        text += Narrow(line) + " ";
    for (const char* word :
         {"Autumn", "Price", "List", "October", "delivered", "Size", "table", "180", "420.00", "chair", "95.00"})
        EXPECT_NE(text.find(word), std::string::npos) << word << " in: " << text;
    EXPECT_EQ(LostWords(page, EngineWords(image)), std::vector<std::string>{});
}

// The column lines of the drawn price tables.
const std::vector<int> TABLE_COLUMNS = {50, 650, 1250, 1750};

// Draws a price table ruled all round on the row lines and TABLE_COLUMNS: its first rows shaded in the given greys,
// each behind a row of header words lettered white, then the body's rows of words in black.
void DrawShadedTable(DrawnPage& sheet, const std::vector<int>& rows, const std::vector<int>& shades,
                     const std::vector<std::vector<const char*>>& head,
                     const std::vector<std::vector<const char*>>& body)
{
    const std::vector<int>& cols = TABLE_COLUMNS;
    for (size_t r = 0; r < shades.size(); ++r)
        sheet.Fill(cols.front(), rows[r], cols.back(), rows[r + 1], shades[r]);
    for (const int y : rows)
        sheet.Rule(cols.front(), y, cols.back() + 3, y + 3);
    for (const int x : cols)
        sheet.Rule(x, rows.front(), x + 3, rows.back() + 3);
    for (size_t r = 0; r < head.size(); ++r)
        for (size_t c = 0; c < head[r].size(); ++c)
            sheet.Paint(head[r][c], Face::SansBold, 46, cols[c] + 25, rows[r] + 65, 255);
    for (size_t r = 0; r < body.size(); ++r)
        for (size_t c = 0; c < body[r].size(); ++c)
            sheet.Text(body[r][c], Face::Humanist, 46, cols[c] + 25, rows[r + head.size()] + 65);
}

// A table ruled all round under three header rows shaded dark behind white lettering: the shades are the table's
// rows, not a picture, and the words in them are read; what the rules' removal leaves along them is the rules',
// not letters.
TEST(Recognition, ShadedHeaderRowsAreTheTablesRows)
{
    DrawnPage sheet(WIDTH, 1150);
    sheet.Text("Every piece is made to order in our workshop.", Face::Humanist, 46, 75, 100);
    DrawShadedTable(sheet, {160, 260, 360, 460, 560, 660, 760, 860, 960}, {54, 70, 96},
                    {{"Piece", "Wood", "Price"}, {"Seats", "Oak", "pounds"}, {"Kitchen", "Ash", "each"}},
                    {{"Trestle table", "Elm", "640.00"},
                     {"Kitchen chair", "Ash", "85.00"},
                     {"Corner bench", "Oak", "395.00"},
                     {"Low stool", "Beech", "42.00"},
                     {"Side table", "Walnut", "210.00"}});
    const std::filesystem::path image = sheet.Save("shaded-rows.png");
    const ReadPage page = RecognizeZone(image, L_ZT_AUTO, WholeSheet(WIDTH, 1150));
    ASSERT_EQ(page.result, QUIB_OK);
    EXPECT_EQ(GraphicBoxes(page).size(), 0U);
    std::string text;
    for (const std::u16string& line : page.Lines())
        text += Narrow(line) + " ";
    for (const char* word : {"Piece", "Wood", "Price", "pounds", "Trestle", "640.00", "Walnut", "210.00"})
        EXPECT_NE(text.find(word), std::string::npos) << word << " in: " << text;
    EXPECT_EQ(text.find_first_of("|!"), std::string::npos) << text;
    const auto table = TableZone(page);
    ASSERT_NE(table, page.zones.end());
    // The rule under the shades is their edge, so the grid begins at the next one.
    EXPECT_GE(table->table.rows, 4);
    EXPECT_EQ(table->table.cols, 3);
}

// The words of the page, each line's words parted by spaces.
std::vector<std::string> Words(const ReadPage& page)
{
    std::vector<std::string> words;
    for (const std::u16string& line : page.Lines())
    {
        const std::string text = Narrow(line);
        for (size_t start = 0; start < text.size();)
        {
            const size_t end = std::min(text.find_first_of(" \t", start), text.size());
            if (end > start)
                words.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    return words;
}

// White lettering on shades dark and light, thin letters (I, l) among it: every word is read once, with all its
// letters. A light shade that the threshold would take for paper keeps its white letters, and one behind dark
// lettering still reads as paper to them.
TEST(Recognition, WhiteLetteringOnShadesIsRead)
{
    DrawnPage sheet(WIDTH, 1300);
    sheet.Fill(50, 40, 1750, 190, 168);
    sheet.Paint("Illustrated Catalogue", Face::SansBold, 80, 75, 140, 255);
    sheet.Fill(50, 230, 1750, 330, 176);
    sheet.Text("Delivered free to the island", Face::Humanist, 46, 75, 295);
    const std::vector<int> rows = {380, 480, 580, 730, 830, 930, 1030, 1130};
    DrawShadedTable(sheet, rows, {54, 100, 168},
                    {{"Item", "Wood", "Price"}, {"Lamps", "Lilac", "pounds"}, {"Tall", "", ""}},
                    {{"Trestle table", "Elm", "640.00"},
                     {"Kitchen chair", "Ash", "85.00"},
                     {"Corner bench", "Oak", "395.00"},
                     {"Low stool", "Beech", "42.00"}});
    sheet.Paint("lamps", Face::SansBold, 46, TABLE_COLUMNS.front() + 25, rows[2] + 125, 255);
    const std::filesystem::path image = sheet.Save("white-lettering.png");
    const ReadPage page = RecognizeZone(image, L_ZT_AUTO, WholeSheet(WIDTH, 1300));
    ASSERT_EQ(page.result, QUIB_OK);
    const std::vector<std::string> words = Words(page);
    for (const char* word : {"Illustrated", "Catalogue", "Delivered", "island", "Item", "Wood", "Price", "Lamps",
                             "Lilac", "pounds", "Tall", "lamps", "Trestle", "640.00", "Beech"})
        EXPECT_EQ(std::ranges::count(words, std::string(word)), 1)
            << word << " in: " << ::testing::PrintToString(words);
    EXPECT_EQ(GraphicBoxes(page).size(), 0U);
    EXPECT_EQ(LostWords(page, EngineWords(image)), std::vector<std::string>{});
}

// A light shade that covers most of the page draws the threshold above its own tone: the dark lettering on it is
// read all the same, as it is on a small one.
TEST(Recognition, DarkLetteringOnALargeLightShadeIsRead)
{
    DrawnPage sheet(WIDTH, 900);
    sheet.Text("Notice to the harbour", Face::SerifBold, 60, 75, 90);
    sheet.Fill(50, 150, 1750, 850, 196);
    const char* lines[] = {"The office on the quay opens at nine", "and closes at five on weekdays, but",
                           "stays shut on the first of the month."};
    for (int i = 0; i < 3; ++i)
        sheet.Text(lines[i], Face::Serif, TEXT_SIZE, 100, 300 + 150 * i);
    const std::filesystem::path image = sheet.Save("large-shade.png");
    const ReadPage page = RecognizeZone(image, L_ZT_AUTO, WholeSheet(WIDTH, 900));
    ASSERT_EQ(page.result, QUIB_OK);
    const std::vector<std::string> words = Words(page);
    for (const char* word : {"Notice", "harbour", "office", "quay", "nine", "weekdays,", "shut", "month."})
        EXPECT_EQ(std::ranges::count(words, std::string(word)), 1)
            << word << " in: " << ::testing::PrintToString(words);
    EXPECT_EQ(LostWords(page, EngineWords(image)), std::vector<std::string>{});
}

// A table ruled only across its rows, with a heavy rule under its header row: the rows between the rules and the
// header above them, its columns from the white gutters that run through every row, and no lines down.
TEST(Recognition, TableRuledOnlyAcrossIsATable)
{
    DrawnPage sheet(WIDTH, 800);
    sheet.Text("Work planned for the year", Face::Serif, TEXT_SIZE, 100, 120);
    const char* cells[4][3] = {{"Site", "Work", "Cost"},
                               {"Canal", "Mend the gate", "1,750"},
                               {"Chapel", "Paint the door", "2,862"},
                               {"Forest", "Clear the path", "4,114"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            sheet.Text(cells[r][c], Face::Sans, TEXT_SIZE, 120 + 500 * c, 250 + 110 * r);
    sheet.Rule(100, 280, 1600, 292); // the header's, 1/24 inch
    for (const int y : {390, 500, 610})
        sheet.Rule(100, y, 1600, y + 3);
    const ReadPage page = RecognizeZone(sheet.Save("across.png"), L_ZT_AUTO, WholeSheet(WIDTH, 800));
    ASSERT_EQ(page.result, QUIB_OK);
    const auto table = TableZone(page);
    ASSERT_NE(table, page.zones.end());
    EXPECT_EQ(table->table.rows, 4);
    EXPECT_EQ(table->table.cols, 3);
    EXPECT_EQ(table->table.cells, 12);
    // The table's letters stand cell after cell, each cell's text a line of its own.
    std::vector<std::string> cellLines;
    std::string current;
    for (int32_t i = 0; i < static_cast<int32_t>(page.letters.size()); ++i)
        if ((page.letters[i].makeUp & L_MAKEUP_LINE_END) == 0)
            current.push_back(static_cast<char>(page.letters[i].code));
        else
        {
            if (i >= table->range.low && i < table->range.high)
                cellLines.push_back(current);
            current.clear();
        }
    EXPECT_EQ(cellLines, (std::vector<std::string>{"Site", "Work", "Cost", "Canal", "Mend the gate", "1,750", "Chapel",
                                                   "Paint the door", "2,862", "Forest", "Clear the path", "4,114"}));
}

// Rules above, between and below two columns of body text rule no table: what stands between them is no row.
TEST(Recognition, RulesAroundColumnsOfTextMakeNoTable)
{
    DrawnPage sheet(WIDTH, 1300);
    const char* left[] = {"The nurse cleaned the", "heavy lantern before",  "the first frost. For",
                          "that reason, the crew", "quietly cleaned every", "spare footpath."};
    const char* right[] = {"Their footpath had",   "changed hands; the",  "broken pump was",
                           "finished on time and", "nobody minded it at", "all that winter."};
    sheet.Rule(100, 60, 1700, 63);
    for (int block = 0; block < 2; ++block)
    {
        const int top = 130 + 580 * block;
        for (int i = 0; i < 6; ++i)
        {
            sheet.Text(left[i], Face::Serif, TEXT_SIZE, 100, top + 70 * i);
            sheet.Text(right[i], Face::Serif, TEXT_SIZE, 960, top + 70 * i);
        }
        sheet.Rule(100, top + 480, 1700, top + 483);
    }
    const ReadPage page = RecognizeZone(sheet.Save("ruledcolumns.png"), L_ZT_AUTO, WholeSheet(WIDTH, 1300));
    ASSERT_EQ(page.result, QUIB_OK);
    EXPECT_EQ(TableZone(page), page.zones.end());
    EXPECT_EQ(page.Lines().size(), 24U);
}

// The zone's text, one string a line joined by "|".
std::string ZoneText(const ReadPage& page, const ReadZone& zone)
{
    std::u16string text;
    for (int32_t i = zone.range.low; i < zone.range.high; ++i)
        text += (page.letters[i].makeUp & L_MAKEUP_LINE_END) != 0 ? u'|' : static_cast<char16_t>(page.letters[i].code);
    return Narrow(text);
}

// A label hanging in the margin is a block of its own to the engine, beside its heading's; they are one line.
// A date far off at the end of a line stays a zone of its own.
TEST(Recognition, PartsOfOneLineAreOneZone)
{
    const std::string lines[] = {"The purpose of this notice is to tell every reader of the parish",
                                 "how the old lantern by the harbour wall will be mended this year,",
                                 "and who will pay for the new glass that the mason has ordered."};
    constexpr int SHEET_WIDTH = 2400;
    constexpr int SHEET_HEIGHT = 1400;
    constexpr int INDENT = 380; // pixels, where the headings and the text start
    DrawnPage sheet(SHEET_WIDTH, SHEET_HEIGHT);
    sheet.Text("Part A", Face::SerifBold, TEXT_SIZE, 150, 200);
    sheet.Text("PURPOSE", Face::SerifBold, TEXT_SIZE, INDENT, 200);
    sheet.Text("Part B", Face::SerifBold, TEXT_SIZE, 150, 600);
    sheet.Text("SCOPE", Face::SerifBold, TEXT_SIZE, INDENT, 600);
    sheet.Text("May 1953", Face::SerifBold, TEXT_SIZE, 1900, 600);
    for (const int top : {330, 730})
        for (int i = 0; i < 3; ++i)
            sheet.Text(lines[i], Face::Serif, 40, INDENT, top + 52 * i);
    const ReadPage page = RecognizeZone(sheet.Save("labels.png"), L_ZT_AUTO, WholeSheet(SHEET_WIDTH, SHEET_HEIGHT));
    ASSERT_EQ(page.result, QUIB_OK);
    std::vector<std::string> zones;
    for (const ReadZone& zone : page.zones)
        if (zone.type == L_ZT_TEXT && zone.range.high - zone.range.low < 30)
            zones.push_back(ZoneText(page, zone));
    std::sort(zones.begin(), zones.end());
    EXPECT_EQ(zones, (std::vector<std::string>{"May 1953|", "Part A PURPOSE|", "Part B SCOPE|"}));
}

// The engine blocks a heading, each paragraph and even a line of a paragraph apart; the page has them in one zone
// a column. A running head above and a page number below, each at a gap that is not the text's line pitch, and a
// caption under its picture stay zones of their own.
TEST(Recognition, BlocksOfOneColumnAreOneZone)
{
    const std::string lines[] = {"The purpose of this notice is to tell every reader of the parish",
                                 "how the old lantern by the harbour wall will be mended this year,",
                                 "and who will pay for the new glass that the mason has ordered."};
    std::string paragraph;
    for (const std::string& line : lines)
        paragraph += line + "|";
    constexpr int SHEET_WIDTH = 2400;
    constexpr int SHEET_HEIGHT = 2600;
    constexpr int PITCH = 62; // pixels from baseline to baseline in a paragraph
    DrawnPage sheet(SHEET_WIDTH, SHEET_HEIGHT);
    sheet.Text("Notices of the Parish", Face::SerifItalic, 40, 150, 230);
    sheet.Text("Mending the Lantern", Face::SansBold, 60, 150, 330);
    sheet.Fill(500, 1000, 1600, 1500, 20);
    sheet.Text("The lantern before it was mended", Face::SerifItalic, 45, 620, 1580);
    for (const int top : {440, 690, 1680, 1930})
        for (int i = 0; i < 3; ++i)
            sheet.Text(lines[i], Face::Serif, TEXT_SIZE, 150, top + PITCH * i);
    sheet.Text("Page 4", Face::Serif, 40, 1000, 2150);
    const ReadPage page = RecognizeZone(sheet.Save("column.png"), L_ZT_AUTO, WholeSheet(SHEET_WIDTH, SHEET_HEIGHT));
    ASSERT_EQ(page.result, QUIB_OK);
    std::vector<std::string> zones;
    for (const ReadZone& zone : page.zones)
        if (zone.type == L_ZT_TEXT)
            zones.push_back(ZoneText(page, zone));
    std::sort(zones.begin(), zones.end());
    EXPECT_EQ(zones, (std::vector<std::string>{"Mending the Lantern|" + paragraph + paragraph, "Notices of the Parish|",
                                               "Page 4|", "The lantern before it was mended|", paragraph + paragraph}));
}

// The wide spaces of narrow justified columns: the engine can block a stretch of a line apart after one of them,
// as a zone of its own or with stretches of the lines below. They are parts of their column's lines, and each
// column is one zone. The second column's lines stand lower than the first's.
TEST(Recognition, StretchesOfJustifiedLinesAreTheirLines)
{
    constexpr int SIZE = 42;  // pixels to the em, 10 points
    constexpr int LEFT = 200; // the first column's edges, 161 points apart
    constexpr int RIGHT = 871;
    constexpr int PITCH = 58;        // from baseline to baseline
    constexpr int COLUMN_STEP = 738; // from the first column's left edge to the second's, a gutter of 16 points
    constexpr int LOWER = 25;        // that the second column's lines stand below the first's
    const std::string lines[] = {"Moorings on the north pontoon will be",
                                 "checked in the first week. Dues are",
                                 "now taken at the office. The crane is",
                                 "booked for lifting out on two",
                                 "Saturdays, and owners are asked to put",
                                 "their names down early. Please coil",
                                 "every line. A new ladder has been fitted",
                                 "at the slipway, beside the old one,",
                                 "which stays until spring."};
    DrawnPage sheet(1800, 800);
    std::string expected;
    for (size_t i = 0; i < std::size(lines); ++i)
    {
        std::vector<std::string> words;
        for (size_t start = 0; start < lines[i].size();)
        {
            const size_t end = std::min(lines[i].find(' ', start), lines[i].size());
            words.push_back(lines[i].substr(start, end - start));
            start = end + 1;
        }
        DrawnPage measure(1100, 100);
        int inked = 0;
        for (const std::string& word : words)
            inked += measure.Text(word, Face::Humanist, SIZE, 0, 80);
        // Every line but the paragraph's last fills the column.
        const bool last = i + 1 == std::size(lines);
        const double space =
            last ? SIZE / 4.0 : static_cast<double>(RIGHT - LEFT - inked) / static_cast<double>(words.size() - 1);
        for (const int column : {0, 1})
        {
            double x = LEFT + column * COLUMN_STEP;
            const int baseline = 150 + PITCH * static_cast<int>(i) + column * LOWER;
            for (const std::string& word : words)
                x = sheet.Text(word, Face::Humanist, SIZE, static_cast<int>(x), baseline) + space;
        }
        expected += lines[i] + "|";
    }
    const ReadPage page = RecognizeZone(sheet.Save("river.png"), L_ZT_AUTO, WholeSheet(1800, 800));
    ASSERT_EQ(page.result, QUIB_OK);
    std::vector<std::string> zones;
    for (const ReadZone& zone : page.zones)
        if (zone.type == L_ZT_TEXT)
            zones.push_back(ZoneText(page, zone));
    EXPECT_EQ(zones, (std::vector<std::string>{expected, expected}));
}

// A page laid a little crooked is straightened first: its rules still draw the table's grid.
TEST(Recognition, CrookedPageIsStraightened)
{
    DrawnPage sheet(WIDTH, 900);
    DrawRuledTable(sheet);
    sheet.Text("The survey was taken in the spring of the year, in every town.", Face::Serif, TEXT_SIZE, 100, 560);
    sheet.Text("Its results stand in the table above, one town to a row.", Face::Serif, TEXT_SIZE, 100, 640);
    sheet.Turn(1.2);
    const ReadPage page = RecognizeZone(sheet.Save("crooked.png"), L_ZT_AUTO, WholeSheet(WIDTH, 900));
    ASSERT_EQ(page.result, QUIB_OK);
    const auto table = TableZone(page);
    ASSERT_NE(table, page.zones.end());
    EXPECT_EQ(table->table.rows, 2);
    EXPECT_EQ(table->table.cols, 3);
}

TEST(Recognition, UnruledTableZoneGetsOneCell)
{
    DrawnPage sheet(WIDTH, 400);
    sheet.Text("Alone in its zone", Face::Serif, TEXT_SIZE, 100, 200);
    const ReadPage page = RecognizeZone(sheet.Save("single.png"), L_ZT_TABLE, WholeSheet(WIDTH, 400));
    ASSERT_EQ(page.result, QUIB_OK);
    ASSERT_EQ(page.zones.size(), 1U);
    EXPECT_EQ(page.zones[0].type, L_ZT_TABLE);
    EXPECT_EQ(page.zones[0].table.rows, 1);
    EXPECT_EQ(page.zones[0].table.cols, 1);
}

bool Within(const _ZS_LETTER& l, const _ZS_RECT& box)
{
    return l.left >= box.left && l.top >= box.top && l.right <= box.right && l.bottom <= box.bottom;
}

// A zone holds every letter written into it, descenders and ascenders included, and nothing read reaches past
// the rectangle asked for, even where that rectangle's edges fall between pixels.
TEST(Recognition, ZonesCoverTheirLettersInsideTheRequest)
{
    DrawnPage sheet(WIDTH, 400);
    sheet.Text("Jumpy gap, quietly typing", Face::Serif, TEXT_SIZE, 100, 200);
    const std::filesystem::path image = sheet.Save("descenders.png");
    struct Case
    {
        int32_t type;
        _ZS_RECT request;
    };
    const Case cases[] = {
        {L_ZT_TEXT, WholeSheet(WIDTH, 400)}, {L_ZT_AUTO, WholeSheet(WIDTH, 400)}, {L_ZT_TABLE, WholeSheet(WIDTH, 400)},
        {L_ZT_TEXT, {397, 865, 8005, 987}}, // a band across the line, its edges off the pixel grid
        {L_ZT_AUTO, {397, 865, 8005, 987}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.request.top);
        const ReadPage page = RecognizeZone(image, c.type, c.request);
        ASSERT_EQ(page.result, QUIB_OK);
        ASSERT_FALSE(page.zones.empty());
        for (const ReadZone& zone : page.zones)
        {
            ASSERT_GT(zone.range.high, zone.range.low);
            for (int32_t i = zone.range.low; i < zone.range.high; ++i)
            {
                const _ZS_LETTER& l = page.letters[static_cast<size_t>(i)];
                if (l.right <= l.left)
                    continue;
                EXPECT_TRUE(Within(l, zone.box)) << "letter " << i << " '" << static_cast<char>(l.code) << "'";
                EXPECT_TRUE(Within(l, c.request)) << "letter " << i << " '" << static_cast<char>(l.code) << "'";
            }
        }
    }
}

// A shape of two rectangles is read as drawn, not as its bounding box: a word whose centre lies in the shape
// brings no letter from the hole beside it.
TEST(Recognition, AShapeOfSeveralRectanglesReadsNothingOfItsHole)
{
    DrawnPage sheet(WIDTH, 400);
    sheet.Text("Some wonderful words here", Face::Serif, TEXT_SIZE, 100, 150);
    const std::filesystem::path image = sheet.Save("hole.png");
    const _ZS_RECT whole = WholeSheet(WIDTH, 400);
    const ReadPage full = RecognizeZone(image, L_ZT_TEXT, whole);
    ASSERT_EQ(full.result, QUIB_OK);
    ASSERT_GE(full.words.size(), 2U);
    // The cut stands past the middle of the second word, so that the word still belongs to the shape.
    const _ZS_RANGE second = full.words[1];
    const _ZS_LETTER& first = full.letters[static_cast<size_t>(second.low)];
    const _ZS_LETTER& last = full.letters[static_cast<size_t>(second.high - 1)];
    const int32_t cut = first.left + (last.right - first.left) * 3 / 5;
    const int32_t below = full.letters.front().bottom + 200;
    const ReadPage shaped = RecognizeShape(
        image, L_ZT_TEXT, {{whole.left, whole.top, cut, below}, {whole.left, below, whole.right, whole.bottom}});
    ASSERT_EQ(shaped.result, QUIB_OK);
    ASSERT_FALSE(shaped.letters.empty());
    for (const _ZS_LETTER& l : shaped.letters)
        EXPECT_LE(l.right, cut + TWIPS_PER_PIXEL) << "'" << static_cast<char>(l.code) << "'";
}

TEST(Recognition, BlankPageGivesNoLetters)
{
    DrawnPage sheet(WIDTH, 600);
    for (const int32_t type : {L_ZT_TEXT, L_ZT_AUTO})
    {
        const ReadPage page = RecognizeZone(sheet.Save("blank.png"), type, WholeSheet(WIDTH, 600));
        EXPECT_EQ(page.result, QUIB_OK);
        EXPECT_TRUE(page.letters.empty());
        EXPECT_TRUE(page.zones.empty());
    }
}

TEST(Recognition, FailuresGiveCodes)
{
    const std::filesystem::path broken =
        std::filesystem::temp_directory_path() / ("quib-broken-" + std::to_string(::getpid()) + ".png");
    std::ofstream(broken) << "\x89PNG\r\n\x1a\n not really an image";
    const ReadPage page = RecognizeZone(broken, L_ZT_TEXT, WholeSheet(WIDTH, 600));
    EXPECT_EQ(page.result, QUIB_BAD_IMAGE);
    EXPECT_TRUE(page.letters.empty());
    ASSERT_EQ(page.zones.size(), 1U); // the page is left as it was

    const HMODULE module = LoadLibraryA("quib.dll");
    auto* setLanguages =
        reinterpret_cast<decltype(&QuibSetDefaultLanguages)>(GetProcAddress(module, "QuibSetDefaultLanguages"));
    auto* check = reinterpret_cast<decltype(&QuibCheckLanguages)>(GetProcAddress(module, "QuibCheckLanguages"));
    ASSERT_NE(setLanguages, nullptr);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check("eng"), QUIB_OK);
    EXPECT_EQ(check("qqq"), QUIB_NO_LANGUAGE);
    for (const char* bad : {"../eng", "", "eng+", "eng deu", "/tmp/x"})
        EXPECT_EQ(check(bad), QUIB_BAD_ARGUMENT) << bad;
    EXPECT_EQ(setLanguages("../../tmp/eng"), QUIB_BAD_ARGUMENT);

    ASSERT_EQ(setLanguages("qqq"), QUIB_OK);
    DrawnPage sheet(WIDTH, 400);
    sheet.Text("Some words", Face::Serif, TEXT_SIZE, 100, 200);
    const ReadPage missing = RecognizeZone(sheet.Save("language.png"), L_ZT_TEXT, WholeSheet(WIDTH, 400));
    EXPECT_EQ(setLanguages("eng"), QUIB_OK);
    EXPECT_EQ(missing.result, QUIB_NO_LANGUAGE);
    EXPECT_TRUE(missing.letters.empty());

    auto* recognize = reinterpret_cast<decltype(&KumbarRecognize2)>(GetProcAddress(module, "KumbarRecognize2"));
    EXPECT_EQ(recognize(1, 0, 1, nullptr, 0, 0, QUIB_FORMATTER_FLAGS, nullptr), QUIB_BAD_ARGUMENT);
    _ZS_OBJID empty = L_NewZeltoPage("*QUIBEMPTY.lff", L_ZP_CREATE);
    EXPECT_EQ(recognize(1, 0, 1, &empty, 0, 0, QUIB_FORMATTER_FLAGS, nullptr), QUIB_BAD_PAGE);
    L_CloseZeltoPage(empty);
    FreeLibrary(module);
}

// Threads that start their engines at the same moment each get a working one (the thread sanitizer build also
// sees that they share nothing unguarded).
TEST(Recognition, EnginesStartSideBySide)
{
    const HMODULE module = LoadLibraryA("quib.dll");
    auto* check = reinterpret_cast<decltype(&QuibCheckLanguages)>(GetProcAddress(module, "QuibCheckLanguages"));
    ASSERT_NE(check, nullptr);
    constexpr int THREADS = 4;
    std::vector<int32_t> results(THREADS, -1);
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < THREADS; ++i)
            threads.emplace_back([&, i] { results[i] = check("eng"); });
    }
    EXPECT_EQ(results, std::vector<int32_t>(THREADS, QUIB_OK));
    FreeLibrary(module);
}

} // namespace
} // namespace quibtest
