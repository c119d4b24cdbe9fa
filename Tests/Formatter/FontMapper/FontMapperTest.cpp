// Pages laid out from the stand-in faces at 12 points go through the whole mapper: face, size, runs.
#include "PageSketch.h"
#include "StandInFaces.h"

#include "Formatter/FontMapper/FontMapper.h"
#include "Formatter/FontMapper/FontMatcher.h"
#include "Formatter/FontMapper/FontNames.h"
#include "Formatter/FontMapper/FontSizeCorrection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace fontmap::test
{
namespace
{
constexpr const char* PROSE = "The quick brown fox jumps over the lazy dog while seven wizards quietly judge "
                              "boxing matches and grumpy jackdaws love my big sphinx of quartz every morning";

constexpr int8_t STYLE_OPEN = 0;
constexpr int8_t STYLE_SERIF = 1;
// The stand-in faces give 12 points at an em of 240 twips; the size correction takes 50 from it.
constexpr int32_t CORRECTED_TWELVE_POINTS = 1150;

using FontMapperTest = StandInFacesTest;

struct FaceCase
{
    const char* face;
    int8_t style;
    bool fixedPitch;
};

TEST_F(FontMapperTest, LettersSetInAFaceGetThatFaceAtTwelvePoints)
{
    for (const FaceCase& c : {FaceCase{"Times New Roman", STYLE_OPEN, false}, FaceCase{"Arial", STYLE_OPEN, false},
                              FaceCase{"Courier New", STYLE_OPEN, true}})
    {
        SCOPED_TRACE(c.face);
        RecordingPage page(Sketch().Text(PROSE, {c.face}).Letters(), {{1, RecognisedFont(c.style, c.fixedPitch)}});
        FontMapper::Run(page);
        ASSERT_TRUE(page.m_default);
        EXPECT_EQ(page.FaceOf(page.m_default->font), c.face);
        EXPECT_EQ(page.m_default->run.charFormat.fontSize, CORRECTED_TWELVE_POINTS);
        EXPECT_TRUE(page.m_default->run.charFormat.set & L_CF_FONTSIZE);
        EXPECT_EQ(page.m_default->run.range, (_ZS_RANGE{0, static_cast<int32_t>(page.m_letters.size())}));
        EXPECT_GT(page.m_default->run.cellHeight, 0);
        ExpectValidRuns(page);
    }
}

TEST_F(FontMapperTest, ABoldWordGetsARunWithOnlyTheStyleBit)
{
    PhysFontRecord bold = RecognisedFont(STYLE_SERIF, false);
    bold.boldness = 1;
    PhysFontRecord superscript = RecognisedFont(STYLE_SERIF, false, 140);
    superscript.subSuperScript = L_SU_SUPERSCRIPT;
    Sketch sketch;
    sketch.Text(PROSE, {"Times New Roman"})
        .Text(" ", {"Times New Roman"})
        .Text("important", {"Times New Roman", 2, true})
        .Text(" note", {"Times New Roman"})
        .Text("2", {"Times New Roman", 3, false, false, 140, 80})
        .Text(" ends here", {"Times New Roman"});
    RecordingPage page(sketch.Letters(), {{1, RecognisedFont(STYLE_SERIF, false)}, {2, bold}, {3, superscript}});
    FontMapper::Run(page);
    ASSERT_TRUE(page.m_default);
    EXPECT_EQ(page.FaceOf(page.m_default->font), "Times New Roman");
    const int32_t textSize = page.m_default->run.charFormat.fontSize;

    std::vector<RecordedRun> styled;
    std::vector<RecordedRun> raised;
    for (const auto& recorded : page.m_runs)
    {
        if (recorded.run.charFormat.set & L_CF_FONTSTYLE)
            styled.push_back(recorded);
        if (recorded.run.charFormat.set & L_CF_SUBSUPERSCRIPT)
            raised.push_back(recorded);
    }
    ASSERT_EQ(styled.size(), 1U);
    EXPECT_EQ(styled[0].run.charFormat.set, L_CF_FONTSTYLE);
    EXPECT_EQ(styled[0].run.charFormat.fontStyle, L_FS_BOLD);
    EXPECT_EQ(styled[0].font, NO_FONT) << "the bold word keeps the text's face";
    const auto boldLow = static_cast<int32_t>(std::string(PROSE).size() + 1);
    // The space after a word takes the word's format.
    EXPECT_EQ(styled[0].run.range, (_ZS_RANGE{boldLow, boldLow + 10}));

    ASSERT_EQ(raised.size(), 1U);
    EXPECT_EQ(raised[0].run.charFormat.subSuperScript, L_SU_SUPERSCRIPT);
    EXPECT_FALSE(raised[0].run.charFormat.set & L_CF_FONTSIZE) << "the superscript keeps the text's size";
    EXPECT_EQ(raised[0].run.charFormat.fontSize, textSize);
    ExpectValidRuns(page);
}

TEST_F(FontMapperTest, BulletsFirstLastAndDoubledGetValidRuns)
{
    constexpr uint16_t bullet = BULLET_CODE;
    const std::vector<std::pair<const char*, std::vector<_ZS_LETTER>>> cases = {
        {"first", Sketch().Letter(bullet, 1).Text(" Items listed here in order", {"Arial"}).Letters()},
        {"last", Sketch().Text("Items listed here in order ", {"Arial"}).Letter(bullet, 1).Letters()},
        {"doubled",
         Sketch().Text("Items ", {"Arial"}).Letter(bullet, 1).Letter(bullet, 1).Text(" follow", {"Arial"}).Letters()},
        {"only", Sketch().Letter(bullet, 1).Letter(bullet, 1).Letters()},
    };
    for (const auto& [name, letters] : cases)
    {
        SCOPED_TRACE(name);
        RecordingPage page(letters, {{1, RecognisedFont(STYLE_OPEN, false)}});
        FontMapper::Run(page);
        ASSERT_TRUE(page.m_default);
        ExpectValidRuns(page);
        int bullets = 0;
        for (const auto& recorded : page.m_runs)
            if (page.FaceOf(recorded.font) == "Arial" && recorded.run.charFormat.set == 0x1FF)
                ++bullets;
        int expected = 0;
        for (const auto& letter : letters)
            expected += letter.code == bullet ? 1 : 0;
        EXPECT_EQ(bullets, expected);
    }
}

TEST_F(FontMapperTest, PagesThatCannotBeMatchedGetOnlyTheDefaultRun)
{
    const auto letters = Sketch().Text(PROSE, {"Arial"}).Letters();
    struct Case
    {
        const char* name;
        std::vector<std::string> faces;
        std::map<uint32_t, PhysFontRecord> fonts;
        bool emptyNameFirst;
    };
    const std::vector<Case> cases = {
        {"no physical fonts", {"Arial"}, {}, false},
        {"no installed face", {}, {{1, RecognisedFont(STYLE_OPEN, false)}}, false},
        {"an empty first face name", {"Arial"}, {{1, RecognisedFont(STYLE_OPEN, false)}}, true},
        {"fonts without heights", {"Arial"}, {{1, PhysFontRecord{}}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gdi::ListOnlyFaces(c.faces);
        ClearAllFontMapFontNames();
        if (c.emptyNameFirst)
        {
            char empty[] = "";
            AddFontMapFontName(empty);
        }
        RecordingPage page(letters, c.fonts);
        FontMapper::Run(page);
        ASSERT_TRUE(page.m_default);
        EXPECT_EQ(page.m_default->run.charFormat.set, 0U);
        EXPECT_EQ(page.m_default->run.range, (_ZS_RANGE{0, static_cast<int32_t>(letters.size())}));
        ASSERT_EQ(page.m_made.size(), 1U);
        EXPECT_TRUE(page.m_parentless[0]) << "only the empty font, never saved";
        EXPECT_EQ(page.FaceOf(page.m_default->font), "");
        EXPECT_TRUE(page.m_runs.empty());
    }
}

TEST_F(FontMapperTest, NoLettersMakesNothing)
{
    RecordingPage page({}, {{1, RecognisedFont(STYLE_OPEN, false)}});
    FontMapper::Run(page);
    EXPECT_FALSE(page.m_default);
    EXPECT_TRUE(page.m_made.empty());
}

// A page set with letter spacing throughout: each letter and space stands a share of a unit further from the one
// before it than the face puts it. The spacing its letters are written with never sets a line wider than the page
// has it.
TEST_F(FontMapperTest, NoLineIsSpacedWiderThanThePageSetsIt)
{
    constexpr const char* LINES[] = {
        "The quick brown fox jumps over the lazy dog", "while seven wizards quietly judge boxing",
        "matches and grumpy jackdaws love my big",     "sphinx of quartz every single morning",
        "before the sun comes up over the hills",
    };
    for (const double extra : {0.6, 1.4, 3.5, 8.0})
    {
        SCOPED_TRACE(extra);
        Sketch sketch;
        for (const char* line : LINES)
            sketch.Text(line, {"Times New Roman"}).NewLine();
        std::vector<_ZS_LETTER> letters = sketch.Letters();
        int32_t inLine = 0;
        for (_ZS_LETTER& letter : letters)
        {
            const auto shift = static_cast<int32_t>(inLine * extra);
            letter.left += shift;
            letter.right += shift;
            inLine = (letter.makeUp & L_MAKEUP_LINE_END) ? 0 : inLine + 1;
        }
        RecordingPage page(letters, {{1, RecognisedFont(STYLE_SERIF, false)}});
        FontMapper::Run(page);
        ASSERT_TRUE(page.m_default);
        // Each letter's spacing: that of the run of spacing over it, else the text's.
        const TextRunRecord& text = page.m_default->run;
        std::vector<int32_t> spacing(letters.size(),
                                     (text.charFormat.set & L_CF_CHARSPACING) ? text.charFormat.charSpacing : 0);
        for (const auto& recorded : page.m_runs)
            if (recorded.run.charFormat.set & L_CF_CHARSPACING)
                for (int32_t i = recorded.run.range.low; i < recorded.run.range.high; ++i)
                    spacing[static_cast<size_t>(i)] = recorded.run.charFormat.charSpacing;
        for (size_t i = 0; i < letters.size(); ++i)
        {
            if (letters[i].code != ' ')
            {
                EXPECT_LE(spacing[i], extra + SPACING_MEASURE_SLACK) << "letter " << i;
            }
        }
        ExpectValidRuns(page);
    }
}
} // namespace
} // namespace fontmap::test

namespace fontmap::test
{
namespace
{
TEST_F(FontMapperTest, RunsGoToTextZonesByRangeOrByShape)
{
    PhysFontRecord bold = RecognisedFont(STYLE_SERIF, false);
    bold.boldness = 1;
    Sketch sketch;
    sketch.Text(PROSE, {"Times New Roman"}).Text(" ", {"Times New Roman"}).Text("bold", {"Times New Roman", 2, true});
    const auto letters = sketch.Letters();
    const auto n = static_cast<int32_t>(letters.size());
    const _ZS_LETTER& boldFirst = letters[n - 4];
    RecordingPage page(letters, {{1, RecognisedFont(STYLE_SERIF, false)}, {2, bold}});
    ZoneView picture;
    picture.type = 2; // a picture zone over the same letters gets no runs
    picture.range = {0, n};
    ZoneView shaped;
    shaped.range = {-1, -1};
    shaped.rects = {{boldFirst.left - 10, boldFirst.top - 10, letters[n - 1].right + 10, boldFirst.bottom + 10}};
    page.m_zones.push_back(picture);
    page.m_zones.push_back(shaped);
    FontMapper::Run(page);

    std::map<size_t, std::vector<_ZS_RANGE>> styledByZone;
    for (const auto& recorded : page.m_runs)
        if (recorded.run.charFormat.set & L_CF_FONTSTYLE)
            styledByZone[recorded.zone].push_back(recorded.run.range);
    EXPECT_EQ(styledByZone[0], (std::vector<_ZS_RANGE>{{n - 4, n}}));
    EXPECT_TRUE(styledByZone[1].empty());
    EXPECT_EQ(styledByZone[2], (std::vector<_ZS_RANGE>{{n - 4, n}}));
    ExpectValidRuns(page);
}

TEST_F(FontMapperTest, AnAreaGetsItsDefaultRunAndOnlyRunsOfSeveralLetters)
{
    PhysFontRecord italic = RecognisedFont(STYLE_OPEN, false);
    italic.slant = 2;
    Sketch sketch;
    sketch.Text(PROSE, {"Arial"}).Text(" x", {"Arial", 2, false, true}).Text(" and", {"Arial"});
    RecordingPage page(sketch.Letters(), {{1, RecognisedFont(STYLE_OPEN, false)}, {2, italic}}, false);
    FontMapper::Run(page);
    ASSERT_TRUE(page.m_default);
    EXPECT_EQ(page.FaceOf(page.m_default->font), "Arial");
    for (const auto& recorded : page.m_runs)
    {
        EXPECT_EQ(recorded.zone, 0U);
        if (recorded.run.charFormat.set & L_CF_FONTSTYLE)
        {
            EXPECT_GT(recorded.run.range.high - recorded.run.range.low, 1);
        }
    }
    ExpectValidRuns(page);
}
// Lines set wider than the others: each letter stands the given distance further from the one before it than the
// face puts it. Only such a line gets a run of letter spacing, over its own letters, and the spacing it gets grows
// with the distance.
TEST_F(FontMapperTest, ALineSetWiderThanTheOthersGetsItsOwnLetterSpacing)
{
    constexpr const char* LINES[] = {
        "The quick brown fox jumps over the lazy dog", "while seven wizards quietly judge boxing",
        "matches and grumpy jackdaws love my big",     "sphinx of quartz every single morning",
        "before the sun comes up over the hills",
    };
    constexpr size_t WIDE_LINE = 2;
    std::vector<int32_t> spacings;
    for (const int32_t extra : {10, 20})
    {
        SCOPED_TRACE(extra);
        Sketch sketch;
        for (const char* line : LINES)
            sketch.Text(line, {"Times New Roman"}).NewLine();
        std::vector<_ZS_LETTER> letters = sketch.Letters();
        // The letters of each line, from the line-end bits.
        std::vector<_ZS_RANGE> lines;
        int32_t start = 0;
        for (int32_t i = 0; i < static_cast<int32_t>(letters.size()); ++i)
            if (letters[static_cast<size_t>(i)].makeUp & L_MAKEUP_LINE_END)
            {
                lines.push_back({start, i + 1});
                start = i + 1;
            }
        ASSERT_EQ(lines.size(), std::size(LINES));
        const _ZS_RANGE wide = lines[WIDE_LINE];
        for (int32_t i = wide.low; i < wide.high; ++i)
        {
            letters[static_cast<size_t>(i)].left += (i - wide.low) * extra;
            letters[static_cast<size_t>(i)].right += (i - wide.low) * extra;
        }
        RecordingPage page(letters, {{1, RecognisedFont(STYLE_SERIF, false)}});
        FontMapper::Run(page);
        std::vector<RecordedRun> spaced;
        for (const auto& recorded : page.m_runs)
            if (recorded.run.charFormat.set & L_CF_CHARSPACING)
                spaced.push_back(recorded);
        // The ordinary lines all read alike (with or without a run of their own); the wide line has its own run.
        std::optional<int32_t> ordinary;
        std::optional<int32_t> own;
        for (const auto& recorded : spaced)
        {
            const _ZS_RANGE r = recorded.run.range;
            const int32_t spacing = recorded.run.charFormat.charSpacing;
            if (r.low == wide.low)
            {
                EXPECT_NEAR(r.high, wide.high, 1) << "the wide line's letters";
                own = spacing;
                continue;
            }
            EXPECT_TRUE(r.high <= wide.low || r.low >= wide.high) << "no run reaches into the wide line";
            if (ordinary)
            {
                EXPECT_EQ(spacing, *ordinary) << "every ordinary line reads alike";
            }
            ordinary = spacing;
        }
        ASSERT_TRUE(own);
        EXPECT_GT(*own, ordinary.value_or(0));
        spacings.push_back(*own - ordinary.value_or(0));
        ExpectValidRuns(page);
    }
    EXPECT_LT(spacings[0], spacings[1]);
}
} // namespace
} // namespace fontmap::test

namespace fontmap::test
{
namespace
{
// Letters set in one of the five faces at a whole point size, with the heights of capitals and small letters
// that face has (thousandths of the em), as recognition would measure them.
struct OfficeCase
{
    const char* face;
    int8_t style;
    LONG em;
    int capitals;
    int smallLetters;
    bool named; // the caller names the office faces beside the recommended ones
    const char* expected;
};

PhysFontRecord MeasuredFont(const OfficeCase& c)
{
    PhysFontRecord font = RecognisedFont(c.style, false, c.em);
    font.highLetterSize = static_cast<uint16_t>(c.em * c.capitals / 1000);
    font.lowLetterSize = static_cast<uint16_t>(c.em * c.smallLetters / 1000);
    return font;
}

void NameRecommendedAndOfficeFaces()
{
    for (const char* name = RecommendedFonts(); *name != '\0'; name += std::strlen(name) + 1)
    {
        std::string copy(name);
        AddFontMapFontName(copy.data());
    }
    for (std::string office : {"Calibri", "Cambria"})
        AddFontMapFontName(office.data());
}

// Maps two lines of the case's text with all five faces installed and the office faces named or not: the face
// is the expected one and, when that is the face the letters were set in, the size is theirs less the size
// correction.
void ExpectChosen(const OfficeCase& c)
{
    SCOPED_TRACE(std::string(c.face) + " at " + std::to_string(c.em) + (c.named ? " named" : ""));
    gdi::ListOnlyFaces({"Arial", "Times New Roman", "Courier New", "Calibri", "Cambria"});
    ClearAllFontMapFontNames();
    if (c.named)
        NameRecommendedAndOfficeFaces();
    Setting setting{c.face};
    setting.em = c.em;
    RecordingPage page(Sketch().Text(PROSE, setting).NewLine().Text(PROSE, setting).Letters(), {{1, MeasuredFont(c)}});
    FontMapper::Run(page);
    ASSERT_TRUE(page.m_default);
    EXPECT_EQ(page.FaceOf(page.m_default->font), c.expected);
    if (std::string(c.face) == c.expected)
    {
        EXPECT_EQ(page.m_default->run.charFormat.fontSize, CorrectFontSize(5 * c.em));
    }
    ExpectValidRuns(page);
}

// With every face installed, the mapper chooses among those the caller names: the office faces only when named,
// and then by the letters' widths, at the size they were set in less the size correction. Arial and Times New
// Roman keep their own faces beside them.
TEST_F(FontMapperTest, OfficeFacesAreChosenByTheirWidthsWhenNamed)
{
    const OfficeCase cases[] = {
        {"Calibri", 2, 200, 642, 478, true, "Calibri"},
        {"Calibri", 2, 280, 642, 478, true, "Calibri"},
        {"Cambria", 1, 220, 667, 467, true, "Cambria"},
        {"Arial", 2, 220, 688, 528, true, "Arial"},
        {"Times New Roman", 1, 240, 655, 459, true, "Times New Roman"},
        {"Calibri", 2, 200, 642, 478, false, "Arial"},
        {"Cambria", 1, 220, 667, 467, false, "Times New Roman"},
    };
    for (const OfficeCase& c : cases)
        ExpectChosen(c);
}

// Letters set at a half-point size keep their face beside the office faces: every face is weighed at the half
// point that fits it best, so the true face is not judged a half point off its size while a wider face fits the
// neighbouring whole point.
TEST_F(FontMapperTest, HalfPointSizesKeepTheirFaceBesideTheOfficeFaces)
{
    const OfficeCase cases[] = {
        {"Times New Roman", 1, 210, 655, 459, true, "Times New Roman"},
        {"Arial", 2, 190, 688, 528, true, "Arial"},
        {"Times New Roman", 1, 230, 655, 459, true, "Times New Roman"},
        {"Arial", 2, 210, 688, 528, true, "Arial"},
        {"Calibri", 2, 210, 642, 478, true, "Calibri"},
        {"Cambria", 1, 230, 667, 467, true, "Cambria"},
    };
    for (const OfficeCase& c : cases)
        ExpectChosen(c);
}

} // namespace
} // namespace fontmap::test
