// Internal to the font mapper: the working state of one call and its steps.
#pragma once

#include "Formatter/FontMapper/DisplayContext.h"
#include "Formatter/FontMapper/FontCandidate.h"
#include "Formatter/FontMapper/FontMapPage.h"
#include "Formatter/FontMapper/FontNames.h"

#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace fontmap
{

// A text-run format: a logical font (index into the collected faces, or -1) and a range format.
struct FormatPair
{
    int32_t font = UNMATCHED;
    int32_t format = 0;
};

// Thrown when the call cannot go on; the driver turns it into the default-only result.
struct NoFontMap
{
};

class MapState
{
public:
    explicit MapState(FontMapPage& page);

    // ---- Steps, in the order the driver runs them ---------------------------------------------------------
    bool FindStartLetter();
    void FormRanges();
    void GroupRanges();
    void MakeRangeFormats();
    void MatchGroups();
    void MatchCancelledLetters();
    void MergeEqualFormats();
    void CorrectSizes();
    bool MakeFormatPairs();
    void InheritScriptFonts();
    void FormatWordsAgain();
    void CreateLogicalFonts();
    void MakeDefaultRun();
    void FillGaps();
    void MakeTextRuns();
    void MakeSpaceRuns();
    void MakeDefaultOnly();

private:
    const _ZS_LETTER& Letter(int32_t i) const { return m_letters[i]; }
    bool IsBullet(int32_t i) const { return m_letters[i].code == BULLET_CODE; }
    // The end of a bullet's run: the letter after it too, unless that is a bullet with a run of its own.
    int32_t BulletRunEnd(int32_t b) const;
    bool IsSpace(int32_t i) const { return m_letters[i].code == SPACE_CODE; }
    bool IsPunct(int32_t i) const;
    bool EndsWord(int32_t i) const { return (m_letters[i].makeUp & MAKEUP_WORD_END_MASK) != 0; }
    const PhysFontRecord* FontOf(uint32_t number) const { return m_page.FindPFontOrFirst(number); }
    bool HasHeightData(int32_t range) const;
    bool IsScript(int32_t range) const { return IsScriptFormat(m_formats[range]); }
    static bool IsScriptFormat(const RangeFormat& format);
    uint32_t RangeFirstFont(int32_t range) const { return m_letters[m_ranges[range].low].font; }

    void BulletStep(int32_t b);
    void AddToZonesHolding(int32_t letter, const TextRunRecord& run, LFontHandle font);
    void MatchGroup(size_t first, size_t last);
    void FindOwnSpacing(class FontMatcher& matcher, size_t first, size_t last);
    void ApplyGroupFace(class FontMatcher& matcher, const FontAttrRecord& attr, size_t first, size_t last);
    void AddWords(class FontMatcher& matcher, int32_t range);
    bool IsMostlyPunctuation(int32_t low, int32_t count) const;
    int32_t WithoutSharedTail(int32_t low, int32_t count);
    bool IsLoneLetterOfOtherFont(int32_t range, int32_t letter) const;
    void FailGroup(size_t first, size_t last);
    void MatchCancelledRun(int32_t range, int32_t low, int32_t high);
    void TakeNeighbourFace(int32_t range, int32_t low, int32_t high, int32_t neighbour);
    bool MatchRunWithFace(int32_t range, int32_t low, int32_t high, int32_t neighbour);
    int32_t CollectFace(const FontAttrRecord& attr);
    void AssignLetterFormat(int32_t letter, int32_t basePair);
    // The format pair most of a word's letters have, and how many have it.
    struct WordMajority
    {
        int32_t pair = 0;
        int32_t count = 0;
    };
    void IndexPairs();
    std::optional<WordMajority> MajorityPair(int32_t low, int32_t high) const;
    void FormatByMajority(int32_t low, int32_t high, const WordMajority& majority, bool spaceEnds);
    void FormatByLetterBefore(int32_t low, int32_t high, bool spaceEnds);
    void RunsOverUnrangedZone(size_t zone, const ZoneView& view);
    void RunsOverRange(size_t zone, int32_t low, int32_t high);
    void AddStretchRun(size_t zone, int32_t pairIndex, int32_t low, int32_t high);
    void AddSpacingRuns(size_t zone, int32_t pairIndex, int32_t low, int32_t high);
    TextRunRecord PairRun(int32_t pairIndex, int32_t low, int32_t high) const;
    LFontHandle PairFont(int32_t pairIndex) const;
    bool OverlapsZone(int32_t letter, const ZoneView& view) const;

    FontMapPage& m_page;
    LetterSpan m_letters;
    int32_t m_n = 0;
    bool m_wholePage = true;
    FaceNameList m_names;
    CandidateCache m_cache;
    std::optional<DisplayContext> m_dc;
    std::vector<ZoneView> m_zones;
    LFontHandle m_bulletFont = NO_FONT;
    int32_t m_start = 0;

    std::vector<_ZS_RANGE> m_ranges;
    std::vector<std::pair<size_t, size_t>> m_groups; // first and last range of each group
    std::vector<RangeFormat> m_formats;              // one per range, then those made within words
    std::vector<const PhysFontRecord*> m_rangeFonts;
    std::vector<SharedSegments> m_formatSegments; // one per format; ranges of a group share one list
    std::vector<int32_t> m_letterFont;            // per letter: collected face, or -1
    std::vector<int32_t> m_letterRange;           // per letter: range, -1 unmatched, -2 cancelled
    std::vector<int32_t> m_letterFormat;          // per letter: format pair, or -1 / -2
    std::vector<FontAttrRecord> m_faces;
    std::vector<LFontHandle> m_faceFonts; // the logical font made for each collected face
    std::vector<FormatPair> m_pairs;
    int32_t m_defaultPair = 0;
    std::vector<int32_t> m_pairUse;
    // First pair of each logical font and format, so that equal pairs are found without a search.
    std::map<std::tuple<int32_t, std::array<int64_t, 10>>, int32_t> m_pairIndex;
};

std::array<int64_t, 10> FormatKey(const _ZS_CHARFORMAT& format);
void FillFromPFont(RangeFormat& format, const PhysFontRecord& font);
uint32_t DiffMask(const _ZS_CHARFORMAT& a, const _ZS_CHARFORMAT& b);

} // namespace fontmap
