// The font matcher: for the words of one group of ranges, the installed faces that could have printed them, the
// em height at which each reproduces the measured word and letter widths, a cost for each, and the best one.
//
// A matcher belongs to one call of the mapper (and one group within it); it keeps all its measuring state, its
// first-pass flag and its glyph buffers itself, so mappers on several threads do not meet. The display context,
// the face-name list and the candidate cache are the caller's and outlive the matcher.
#pragma once

#include "Formatter/FontMapper/DisplayContext.h"
#include "Formatter/FontMapper/FontCandidate.h"
#include "Formatter/FontMapper/FontMapTypes.h"
#include "Formatter/FontMapper/FontNames.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fontmap
{

// What the matcher looks for: the representative letter height, a third of it and the target flags.
struct Target
{
    int32_t h = 0;
    int32_t third = 0;
    uint32_t flags = 0;
};

inline constexpr uint32_t TARGET_SERIF = 0x01;    // serif faces allowed
inline constexpr uint32_t TARGET_SANS = 0x02;     // sans-serif faces allowed
inline constexpr uint32_t TARGET_FIXED = 0x04;    // fixed pitch allowed
inline constexpr uint32_t TARGET_VARIABLE = 0x08; // variable pitch allowed
inline constexpr uint32_t TARGET_ITALIC = 0x10;

// Block flags of a word.
inline constexpr uint32_t BLOCK_BOLD = 0x40;
inline constexpr uint32_t BLOCK_UNDERLINE = 0x20;
inline constexpr uint32_t BLOCK_ITALIC = 0x10;

// Kinds of a word block: bit 0x01 admits it to word widths, bit 0x02 to letter widths (its letters have boxes
// of their own).
inline constexpr uint8_t KIND_WORD_WIDTH = 0x01;
inline constexpr uint8_t KIND_LETTER_WIDTH = 0x02;
inline constexpr uint8_t KIND_OWN_BOXES = 0x33;
inline constexpr uint8_t KIND_SHARED_BOXES = 0x31;

struct WordBlock
{
    const _ZS_LETTER* first = nullptr;
    int32_t count = 0;
    uint32_t flags = 0;
    uint8_t kind = KIND_OWN_BOXES;
    int32_t offset = 0; // index of the first letter in the matcher's per-letter arrays
};

// The gap from the block's last letter to the next block, when one space stands between them and neither the
// last letter nor the space bars the two words from joining; 0 when they cannot join.
inline int32_t JoinableGap(const WordBlock& block, const WordBlock& next)
{
    const _ZS_LETTER& last = block.first[block.count - 1];
    const bool oneBetween = next.first == block.first + block.count + 1;
    const _ZS_LETTER* between = oneBetween ? block.first + block.count : nullptr;
    const int32_t gap = next.first[0].left - last.right;
    if (between == nullptr || between->code != SPACE_CODE || (last.makeUp & MAKEUP_NO_JOIN) ||
        (between->makeUp & MAKEUP_NO_JOIN) || gap <= 0)
        return 0;
    return gap;
}

inline constexpr int CHARSET_CLASSES = 6;

// A written letter spacing sets every letter and space after a line's first that much further on, so it is rounded
// towards narrower: never to more than the page's letters show. They show it to within this, letter units a letter,
// since their boxes are whole units: full lines set with no spacing measure from -0.16 to +0.49 units a letter on
// page files of our documents (5th to 95th percentile), and 0.25 keeps all but one in two hundred of them at none.
inline constexpr double SPACING_MEASURE_SLACK = 0.25;
// Letter spacings are written in steps of this, letter units.
inline constexpr int32_t SPACING_STEP = 2;

// Glyph widths of every class and code-page byte at one height: in letter units, and in 1/128 of one.
struct GlyphWidths
{
    float a = 0;
    float b = 0;
    float c = 0;
};
struct GlyphWidthsFixed
{
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};
template <typename Widths>
using GlyphTable = std::array<std::array<Widths, 256>, CHARSET_CLASSES>;

class FontMatcher
{
public:
    FontMatcher(const Target& target, const FaceNameList* names, CandidateCache* cache);
    ~FontMatcher();
    FontMatcher(const FontMatcher&) = delete;
    FontMatcher& operator=(const FontMatcher&) = delete;

    void SetDisplayContext(DisplayContext* dc) { m_dc = dc; }
    // Appends a word of count letters (nothing when count < 1).
    void AddBlock(const _ZS_LETTER* first, int32_t count, uint32_t flags, bool sharedBoxes);
    void Clear();

    // Finds and ranks the installed faces; false when there is no word.
    bool Match();
    // Measures only the given face; false when there is no word.
    bool MatchGivenFace(const FontAttrRecord& attr);
    // The best face; false (and an empty record) when none is usable.
    bool BestFaceAttr(FontAttrRecord& out) const;
    // Writes size, spacing and extents of the best face; nothing when none is usable.
    void ApplyBestFace(RangeFormat& format) const;
    // Appends the lines whose letter spacing differs from the format's; false only when the glyph table of the
    // best face cannot be built.
    bool FindSpacingSegments(const RangeFormat& format, SegmentList& segments, int32_t low, int32_t high,
                             LetterSpan letters);

    // Called for each face that the enumeration reports.
    void AcceptEnumerated(const LOGFONTA& font, uint32_t fontType);

private:
    // ---- The steps of matching -----------------------------------------------------------------------------
    bool Classify();
    bool EnumInstalledFonts();
    // The em height at which the candidate's words fit; false when the face is not measurable.
    bool Measure(FontCandidate& candidate);
    // Heights searched: the largest found to fit, the smallest found too wide.
    struct HeightBracket
    {
        int32_t fits = 0;
        int32_t tooWide = 0;
    };
    std::optional<HeightBracket> SearchByWordWidths(const FontCandidate& candidate);
    int32_t SearchByLetterWidths(const FontCandidate& candidate, const HeightBracket& byWords);
    void ComputeCost(FontCandidate& candidate);
    void SortCandidates();
    // +1 when the candidate's words are too wide at its height, else -1.
    int32_t CompareWordWidths(FontCandidate& candidate);
    // The trimmed sum of ink widths less box widths (both in 1/128 units); -1 when the face cannot be measured.
    int32_t CompareLetterWidths(FontCandidate& candidate, const std::vector<int32_t>& boxWidths);

    struct SpacingEstimate
    {
        float spacing = 0;
        int32_t penalty = 0;
    };
    struct Measures;
    // The glyph tables of one face at one height and flags, and what its metrics add to a candidate's extents
    // (running maxima over the character-set classes; the smallest overhang).
    struct TableEntry : FaceExtents
    {
        std::string name;
        uint8_t pitchAndFamily = 0;
        int32_t height = 0;
        uint32_t flags = 0;
        bool built = false;
        GlyphTable<GlyphWidths> floats{};
        GlyphTable<GlyphWidthsFixed> fixed{};
    };

    void EnumerateClasses();
    bool PassesFirstPassFilters(const LOGFONTA& font) const;
    void AddRegularWeightCopies();
    // The flags a word is measured with: bold is dropped for a regular-weight candidate.
    uint32_t WordFlags(const FontCandidate& candidate, uint32_t blockFlags) const;
    bool BuildTables(TableEntry& entry, const FontCandidate& candidate);
    TableEntry* Tables(const FontCandidate& candidate, uint32_t flags);
    // The float table at the candidate's height; building it widens the candidate's extents.
    const GlyphTable<GlyphWidths>* FloatTable(FontCandidate& candidate, uint32_t flags);
    // The float table a walk over the blocks has in use; it is looked up again only when the flags change.
    struct TableInUse
    {
        const GlyphTable<GlyphWidths>* table = nullptr;
        uint32_t flags = 0;
    };
    const GlyphTable<GlyphWidths>* FloatTable(FontCandidate& candidate, uint32_t flags, TableInUse& inUse)
    {
        if (inUse.table == nullptr || flags != inUse.flags)
            inUse = {FloatTable(candidate, flags), flags};
        return inUse.table;
    }
    const GlyphTable<GlyphWidthsFixed>* FixedTable(FontCandidate& candidate, uint32_t flags);
    const GlyphWidths& Glyph(const GlyphTable<GlyphWidths>& table, const WordBlock& block, int32_t j) const;
    // From the left of the first glyph's ink to the right of the last one's.
    float PredictedWidth(const GlyphTable<GlyphWidths>& table, const WordBlock& block) const;
    static int32_t MeasuredWidth(const WordBlock& block);
    std::vector<int32_t> LetterBoxWidths() const;
    bool HasManyLetterBoxes() const;
    Measures MeasureCost(FontCandidate& candidate);
    SpacingEstimate EstimateSpacing(FontCandidate& candidate);
    // A copy of the candidate measured and costed at the height.
    FontCandidate CopyAt(const FontCandidate& candidate, int32_t height);
    void RefineHeight(FontCandidate& candidate);
    // The last rules for the best candidate; searched is that candidate as its height search left it.
    void FinishBest(const FontCandidate& searched);
    void MeasureAll();

    DisplayContext* m_dc = nullptr;
    Target m_target;
    std::vector<FontCandidate> m_candidates;
    std::vector<WordBlock> m_blocks;
    const FaceNameList* m_names;
    CandidateCache* m_cache;
    std::vector<uint8_t> m_letterBytes;
    std::vector<uint8_t> m_letterClasses;
    std::array<int32_t, CHARSET_CLASSES> m_classCounts{};
    // Whether the enumeration applies the pitch and family filters.
    bool m_firstPass = true;

    // Glyph tables already built in this matcher, by face, height and flags.
    std::vector<std::unique_ptr<TableEntry>> m_tables;
};

} // namespace fontmap
