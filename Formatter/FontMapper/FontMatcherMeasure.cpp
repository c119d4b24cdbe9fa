// Measuring one candidate: its glyph widths at a height, how its predicted word and letter widths compare with
// the recognised ones, and the search for the em height at which they fit.
#include "Formatter/FontMapper/FontMapLog.h"
#include "Formatter/FontMapper/FontMatcher.h"
#include "Formatter/FontMapper/GlyphTables.h"
#include "Formatter/FontMapper/TrimmedSum.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace fontmap
{
namespace
{
// A word predicted wider than measured by more than this is too wide (letter units).
constexpr float TOO_WIDE_MARGIN = 6;
// Above this height (letter units) a group of few or mostly narrow words is judged by its widest words alone.
constexpr int32_t LARGE_HEIGHT = 500;
constexpr int32_t FEW_WORDS = 10;
// A face is too wide when more than one word in this many is predicted too wide.
constexpr int32_t TOO_WIDE_PARTS = 7;
// The word search runs from a third of the expected height to twice it.
constexpr int32_t SEARCH_FROM_PARTS = 3;
constexpr int32_t SEARCH_TO_TIMES = 2;
// The letter search widens the word search's bracket by three points each way, from five points at least
// (letter units).
constexpr int32_t LETTER_SEARCH_MARGIN = 60;
constexpr int32_t LETTER_SEARCH_LOWEST = 100;
// The larger height wins when the smaller one's difference is over two and a half times the larger one's.
constexpr int64_t LOW_SIDE_WEIGHT = 2;
constexpr int64_t HIGH_SIDE_WEIGHT = 5;
// Over this many letters, this percentage of the widest and of the narrowest differences are left out.
constexpr int32_t TRIMMED_FROM_LETTERS = 15;
constexpr int32_t TRIMMED_PERCENT = 5;
// Letters whose boxes say little about the face's width when they stand alone.
constexpr std::string_view NARROW_SINGLES = "Iil1|.,;:'\"`!";
// Groups up to these sizes keep the height found by word widths.
constexpr int32_t FEW_LONG_WORDS = 10;
constexpr int32_t FEW_LETTERS = 40;
constexpr int32_t LONG_WORD_LETTERS = 3;
constexpr int32_t FIXED_POINT = 128; // integer widths are in 1/128 of a letter unit

bool IsAlphanumeric(int code)
{
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}
// The codes of a single-byte code page, each with its widths.
constexpr int GLYPH_CODES = 256;
using CodeWidths = std::array<ABC, GLYPH_CODES>;
// A class's reach above the line is a weighted mean of its internal leading (five parts) and its ascent (two).
constexpr int64_t UP_LEADING_WEIGHT = 5;
constexpr int64_t UP_ASCENT_WEIGHT = 2;

// A face's widths are given at its em; they are wanted at the candidate's letter height.
struct EmScale
{
    int64_t height = 0;
    int64_t em = 1;

    int32_t Scaled(int64_t v) const { return static_cast<int32_t>(v * height / em); }
};

// The widest reach of the letters and digits over their boxes, in the face's em units.
struct AlphanumericReach
{
    int64_t largestA = 0;
    int64_t largestC = 0;
    int64_t smallestOverhang = 0;
};

// One class's glyph widths at the candidate's height, as floats and in fixed point; gives its letters' and digits'
// reach.
AlphanumericReach ScaleWidths(const CodeWidths& abc, const EmScale& scale, std::array<GlyphWidths, GLYPH_CODES>& floats,
                              std::array<GlyphWidthsFixed, GLYPH_CODES>& fixed)
{
    const int64_t h = scale.height;
    const int64_t em = scale.em;
    AlphanumericReach reach;
    bool anyAlphanumeric = false;
    for (int code = 0; code < GLYPH_CODES; ++code)
    {
        const int64_t a = abc[code].abcA;
        const auto b = static_cast<int64_t>(abc[code].abcB);
        const int64_t cw = abc[code].abcC;
        const float factor = static_cast<float>(h) / static_cast<float>(em);
        floats[code] = {static_cast<float>(a) * factor, static_cast<float>(b) * factor,
                        static_cast<float>(cw) * factor};
        fixed[code] = {static_cast<int32_t>(a * FIXED_POINT * h / em), static_cast<int32_t>(b * FIXED_POINT * h / em),
                       static_cast<int32_t>(cw * FIXED_POINT * h / em)};
        if (!IsAlphanumeric(code))
            continue;
        const int64_t overhang = std::min<int64_t>(a, 0) - std::min<int64_t>(cw, 0);
        reach.largestA = anyAlphanumeric ? std::max(reach.largestA, a) : a;
        reach.largestC = anyAlphanumeric ? std::max(reach.largestC, cw) : cw;
        reach.smallestOverhang = anyAlphanumeric ? std::min(reach.smallestOverhang, overhang) : overhang;
        anyAlphanumeric = true;
    }
    return reach;
}

// The extents of one class of letters at the candidate's height.
FaceExtents ExtentsOf(const TEXTMETRICA& tm, const AlphanumericReach& reach, const EmScale& scale)
{
    FaceExtents extents;
    extents.up = static_cast<int32_t>(
        ((UP_LEADING_WEIGHT * tm.tmInternalLeading + UP_ASCENT_WEIGHT * tm.tmAscent) * scale.height / scale.em) /
        (UP_LEADING_WEIGHT + UP_ASCENT_WEIGHT));
    extents.down = scale.Scaled(tm.tmExternalLeading + tm.tmDescent);
    extents.left = scale.Scaled(reach.largestA);
    extents.right = scale.Scaled(reach.largestC);
    extents.cellHeight = scale.Scaled(tm.tmAscent + tm.tmDescent);
    extents.minOverhang = scale.Scaled(reach.smallestOverhang);
    extents.overhang = tm.tmOverhang;
    return extents;
}

// The candidate's extents over all its classes: the widest of each, the overhang of the last class measured.
FaceExtents Widest(const FaceExtents& before, const FaceExtents& next)
{
    return {std::max(before.up, next.up),
            std::max(before.down, next.down),
            std::max(before.left, next.left),
            std::max(before.right, next.right),
            std::max(before.cellHeight, next.cellHeight),
            std::min(before.minOverhang, next.minOverhang),
            next.overhang};
}
} // namespace

uint32_t CopyWeightFlags(uint32_t targetFlags, uint32_t blockFlags)
{
    constexpr uint32_t fromBlock = BLOCK_BOLD | BLOCK_UNDERLINE;
    return (targetFlags & ~fromBlock) | (blockFlags & fromBlock);
}

LOGFONTA MakeLogFont(const FontCandidate& candidate, uint32_t flags, BYTE charset)
{
    LOGFONTA font{};
    font.lfHeight = -candidate.height;
    font.lfWeight = (flags & BLOCK_BOLD) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (flags & TARGET_ITALIC) ? 1 : 0;
    font.lfUnderline = (flags & BLOCK_UNDERLINE) ? 1 : 0;
    font.lfCharSet = charset;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfPitchAndFamily = candidate.pitchAndFamily;
    std::memcpy(font.lfFaceName, candidate.name, sizeof font.lfFaceName);
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return font;
}

uint32_t FontMatcher::WordFlags(const FontCandidate& candidate, uint32_t blockFlags) const
{
    return CopyWeightFlags(m_target.flags, candidate.regularWeight ? blockFlags & ~BLOCK_BOLD : blockFlags);
}

bool FontMatcher::BuildTables(TableEntry& entry, const FontCandidate& candidate)
{
    std::optional<FaceExtents> extents;
    for (int c = CHARSET_CLASSES - 1; c >= 0; --c)
    {
        if (m_classCounts[c] == 0)
            continue;
        const LOGFONTA font = MakeLogFont(candidate, entry.flags, ClassCharset(c));
        TEXTMETRICA tm{};
        CodeWidths abc{};
        if (!m_dc->SelectScaledFont(font) || !GetTextMetricsA(m_dc->Handle(), &tm) ||
            !GetCharABCWidthsA(m_dc->Handle(), 0, GLYPH_CODES - 1, abc.data()))
            return false;
        const int64_t em = tm.tmHeight - tm.tmInternalLeading;
        if (em == 0)
        {
            FONTMAP_DIVIDE_BY_ZERO();
            continue;
        }
        const EmScale scale{candidate.height, em};
        const FaceExtents classExtents = ExtentsOf(tm, ScaleWidths(abc, scale, entry.floats[c], entry.fixed[c]), scale);
        extents = extents ? Widest(*extents, classExtents) : classExtents;
    }
    if (extents)
    {
        static_cast<FaceExtents&>(entry) = *extents;
    }
    entry.built = true;
    return true;
}

FontMatcher::TableEntry* FontMatcher::Tables(const FontCandidate& candidate, uint32_t flags)
{
    for (auto& entry : m_tables)
        if (entry->height == candidate.height && entry->flags == flags &&
            entry->pitchAndFamily == candidate.pitchAndFamily && entry->name == candidate.name)
            return entry->built ? entry.get() : nullptr;
    auto entry = std::make_unique<TableEntry>();
    entry->name = candidate.name;
    entry->pitchAndFamily = candidate.pitchAndFamily;
    entry->height = candidate.height;
    entry->flags = flags;
    BuildTables(*entry, candidate);
    m_tables.push_back(std::move(entry));
    return m_tables.back()->built ? m_tables.back().get() : nullptr;
}

const GlyphTable<GlyphWidths>* FontMatcher::FloatTable(FontCandidate& candidate, uint32_t flags)
{
    const TableEntry* entry = Tables(candidate, flags);
    if (entry == nullptr)
        return nullptr;
    candidate.up = std::max(candidate.up, entry->up);
    candidate.down = std::max(candidate.down, entry->down);
    candidate.left = std::max(candidate.left, entry->left);
    candidate.right = std::max(candidate.right, entry->right);
    candidate.cellHeight = std::max(candidate.cellHeight, entry->cellHeight);
    candidate.minOverhang = std::min(candidate.minOverhang, entry->minOverhang);
    candidate.overhang = entry->overhang;
    return &entry->floats;
}

const GlyphTable<GlyphWidthsFixed>* FontMatcher::FixedTable(FontCandidate& candidate, uint32_t flags)
{
    const TableEntry* entry = Tables(candidate, flags);
    return entry != nullptr ? &entry->fixed : nullptr;
}

const GlyphWidths& FontMatcher::Glyph(const GlyphTable<GlyphWidths>& table, const WordBlock& block, int32_t j) const
{
    const size_t index = static_cast<size_t>(block.offset) + static_cast<size_t>(j);
    return table[m_letterClasses[index]][m_letterBytes[index]];
}

float FontMatcher::PredictedWidth(const GlyphTable<GlyphWidths>& table, const WordBlock& block) const
{
    float sum = 0;
    for (int32_t j = 0; j < block.count; ++j)
    {
        const GlyphWidths& g = Glyph(table, block, j);
        sum += g.a + g.b + g.c;
    }
    return sum - Glyph(table, block, 0).a - Glyph(table, block, block.count - 1).c;
}

int32_t FontMatcher::MeasuredWidth(const WordBlock& block)
{
    return block.first[block.count - 1].right - block.first[0].left;
}

int32_t FontMatcher::CompareWordWidths(FontCandidate& candidate)
{
    TableInUse inUse;
    int32_t words = 0;
    int32_t narrow = 0;
    int32_t tooWide = 0;
    int32_t tooWideNarrow = 0;
    for (const auto& block : m_blocks)
    {
        const GlyphTable<GlyphWidths>* table = FloatTable(candidate, WordFlags(candidate, block.flags), inUse);
        // A face that cannot be measured counts as too wide at every height, so it is never measurable.
        if (table == nullptr)
            return 1;
        const bool isNarrow =
            block.count == 1 &&
            NARROW_SINGLES.find(static_cast<char>(m_letterBytes[static_cast<size_t>(block.offset)])) !=
                std::string_view::npos;
        const bool wide =
            std::trunc(PredictedWidth(*table, block) - static_cast<float>(MeasuredWidth(block))) > TOO_WIDE_MARGIN;
        ++words;
        narrow += isNarrow ? 1 : 0;
        tooWide += wide ? 1 : 0;
        tooWideNarrow += (wide && isNarrow) ? 1 : 0;
    }
    if ((2 * narrow > words || words < FEW_WORDS) && candidate.height > LARGE_HEIGHT)
        return tooWide >= words ? 1 : -1;
    if (2 * narrow <= words && words >= FEW_WORDS)
        return words - narrow < TOO_WIDE_PARTS * (tooWide - tooWideNarrow) ? 1 : -1;
    return words < TOO_WIDE_PARTS * tooWide ? 1 : -1;
}

int32_t FontMatcher::CompareLetterWidths(FontCandidate& candidate, const std::vector<int32_t>& boxWidths)
{
    const auto n = static_cast<int32_t>(boxWidths.size());
    const int32_t k = n > TRIMMED_FROM_LETTERS ? std::max(1, TRIMMED_PERCENT * n / 100) : 0;
    std::vector<int32_t> buffers(static_cast<size_t>(2 * k));
    const std::span<int32_t> all(buffers);
    TrimmedSum sum(all.first(static_cast<size_t>(k)), all.last(static_cast<size_t>(k)), k);
    const GlyphTable<GlyphWidthsFixed>* table = nullptr;
    uint32_t tableFlags = 0;
    size_t next = 0;
    for (const auto& block : m_blocks)
    {
        if (!(block.kind & KIND_LETTER_WIDTH))
            continue;
        const uint32_t flags = WordFlags(candidate, block.flags);
        if (table == nullptr || flags != tableFlags)
        {
            table = FixedTable(candidate, flags);
            tableFlags = flags;
            if (table == nullptr)
                return -1;
        }
        for (int32_t j = 0; j < block.count && next < boxWidths.size(); ++j, ++next)
        {
            const size_t index = static_cast<size_t>(block.offset) + static_cast<size_t>(j);
            sum.Add((*table)[m_letterClasses[index]][m_letterBytes[index]].b - boxWidths[next]);
        }
    }
    return sum.Sum();
}

std::vector<int32_t> FontMatcher::LetterBoxWidths() const
{
    std::vector<int32_t> widths;
    for (const auto& block : m_blocks)
        if (block.kind & KIND_LETTER_WIDTH)
            for (int32_t j = 0; j < block.count; ++j)
                widths.push_back((block.first[j].right - block.first[j].left) * FIXED_POINT);
    return widths;
}

bool FontMatcher::HasManyLetterBoxes() const
{
    int32_t letters = 0;
    int32_t longWords = 0;
    for (const auto& block : m_blocks)
        if (block.kind & KIND_LETTER_WIDTH)
        {
            letters += block.count;
            longWords += block.count > LONG_WORD_LETTERS ? 1 : 0;
        }
    return longWords > FEW_LONG_WORDS || letters > FEW_LETTERS;
}

// Bisection in whole points between a third and twice the expected cell height, first on word widths, then, for
// groups with enough letter boxes, on the widths of the letters' ink.
bool FontMatcher::Measure(FontCandidate& candidate)
{
    const std::optional<HeightBracket> byWords = SearchByWordWidths(candidate);
    if (!byWords)
        return false;
    candidate.firstSearchHeight = byWords->fits;
    candidate.height = HasManyLetterBoxes() ? SearchByLetterWidths(candidate, *byWords) : byWords->fits;
    return true;
}

// Halves the heights from a third to twice the expected one down to the largest at which no more words than
// allowed are predicted too wide; none when the face is too wide at the smallest or fits at the largest.
std::optional<FontMatcher::HeightBracket> FontMatcher::SearchByWordWidths(const FontCandidate& candidate)
{
    FontCandidate work = candidate;
    const int32_t expected = m_target.h + m_target.third;
    const auto tooWideAt = [&](int32_t height)
    {
        work.height = height;
        return CompareWordWidths(work) > 0;
    };
    HeightBracket bracket{WholePoints(expected / SEARCH_FROM_PARTS), WholePoints(expected * SEARCH_TO_TIMES)};
    if (tooWideAt(bracket.fits) || !tooWideAt(bracket.tooWide))
        return std::nullopt;
    for (int32_t mid = WholePoints((bracket.fits + bracket.tooWide) / 2); mid != bracket.fits && mid != bracket.tooWide;
         mid = WholePoints((bracket.fits + bracket.tooWide) / 2))
        (tooWideAt(mid) ? bracket.tooWide : bracket.fits) = mid;
    return bracket;
}

// Halves the heights around the word search's bracket by the letters' box widths, and takes the side whose
// trimmed difference is the smaller by the given ratio.
int32_t FontMatcher::SearchByLetterWidths(const FontCandidate& candidate, const HeightBracket& byWords)
{
    FontCandidate work = candidate;
    const std::vector<int32_t> boxes = LetterBoxWidths();
    const auto answerAt = [&](int32_t height)
    {
        work.height = height;
        return CompareLetterWidths(work, boxes);
    };
    int32_t lo = WholePoints(std::max(byWords.fits, LETTER_SEARCH_LOWEST) - LETTER_SEARCH_MARGIN);
    int32_t hi = WholePoints(byWords.tooWide + LETTER_SEARCH_MARGIN);
    int32_t rLo = answerAt(lo);
    int32_t rHi = answerAt(hi);
    for (int32_t mid = WholePoints((lo + hi) / 2); mid != lo && mid != hi; mid = WholePoints((lo + hi) / 2))
    {
        const int32_t r = answerAt(mid);
        if (r > 0)
        {
            hi = mid;
            rHi = r;
        }
        else
        {
            lo = mid;
            rLo = r;
        }
    }
    return LOW_SIDE_WEIGHT * static_cast<int64_t>(std::abs(rLo)) >
                   HIGH_SIDE_WEIGHT * static_cast<int64_t>(std::abs(rHi))
               ? hi
               : lo;
}

} // namespace fontmap
