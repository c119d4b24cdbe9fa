// The matcher's words and the installed faces it considers for them: classification of the letters by character
// set, enumeration of faces that cover every set in use and fit the recognised pitch and family.
#include "Formatter/FontMapper/FontMatcher.h"
#include "Formatter/FontMapper/FontSizeCorrection.h"
#include "Formatter/FontMapper/GlyphTables.h"

#include "Torbell/TorbellChars.h"

#include <algorithm>
#include <string_view>

namespace fontmap
{
namespace
{
// The GDI character set enumerated and measured for each class.
constexpr std::array<BYTE, CHARSET_CLASSES> CLASS_CHARSETS = {ANSI_CHARSET,    EASTEUROPE_CHARSET, GREEK_CHARSET,
                                                              TURKISH_CHARSET, BALTIC_CHARSET,     RUSSIAN_CHARSET};
// The byte that stands for a letter no single-byte code page holds.
constexpr uint8_t UNCONVERTIBLE_BYTE = 'M';

constexpr BYTE PITCH_MASK = 0x0F;
constexpr BYTE FAMILY_MASK = 0xF0;

struct LetterClass
{
    uint8_t byte = UNCONVERTIBLE_BYTE;
    uint8_t charsetClass = 0;
};

LetterClass ClassOf(uint16_t code)
{
    int charset = 0;
    const int byte = torbell::CodeToByte(code, &charset);
    if (byte == torbell::NO_BYTE_FOR_CODE)
        return {};
    for (int c = 0; c < CHARSET_CLASSES; ++c)
        if (CLASS_CHARSETS[c] == charset)
            return {static_cast<uint8_t>(byte), static_cast<uint8_t>(c)};
    return {};
}

int EnumCallback(const LOGFONTA* font, const TEXTMETRICA*, DWORD fontType, LPARAM data)
{
    // The face layer's enumeration hands its caller's pointer back as a number.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    reinterpret_cast<FontMatcher*>(data)->AcceptEnumerated(*font, fontType);
    return 1;
}
} // namespace

BYTE ClassCharset(int charsetClass)
{
    return CLASS_CHARSETS[charsetClass];
}

FontMatcher::FontMatcher(const Target& target, const FaceNameList* names, CandidateCache* cache)
    : m_target(target), m_names(names), m_cache(cache)
{
}

FontMatcher::~FontMatcher() = default;

void FontMatcher::AddBlock(const _ZS_LETTER* first, int32_t count, uint32_t flags, bool sharedBoxes)
{
    if (count < 1)
        return;
    m_blocks.push_back({first, count, flags, sharedBoxes ? KIND_SHARED_BOXES : KIND_OWN_BOXES, 0});
}

void FontMatcher::Clear()
{
    m_candidates.clear();
    m_blocks.clear();
    m_letterBytes.clear();
    m_letterClasses.clear();
    m_tables.clear();
}

bool FontMatcher::Classify()
{
    if (m_blocks.empty())
        return false;
    int32_t offset = 0;
    for (auto& block : m_blocks)
    {
        block.offset = offset;
        offset += block.count;
    }
    m_letterBytes.assign(static_cast<size_t>(offset), 0);
    m_letterClasses.assign(static_cast<size_t>(offset), 0);
    m_classCounts.fill(0);
    for (const auto& block : m_blocks)
        for (int32_t j = 0; j < block.count; ++j)
        {
            const LetterClass found = ClassOf(block.first[j].code);
            m_letterBytes[block.offset + j] = found.byte;
            m_letterClasses[block.offset + j] = found.charsetClass;
            ++m_classCounts[found.charsetClass];
        }
    return true;
}

bool FontMatcher::EnumInstalledFonts()
{
    m_firstPass = true;
    if (m_candidates.empty())
    {
        EnumerateClasses();
        if (m_candidates.empty() && m_firstPass)
        {
            m_firstPass = false;
            EnumerateClasses();
        }
    }
    AddRegularWeightCopies();
    return !m_candidates.empty();
}

// Faces of the rarer character sets are enumerated first; each further set keeps only the faces that cover it
// too, except ANSI, whose faces are added.
void FontMatcher::EnumerateClasses()
{
    std::vector<FontCandidate> kept;
    bool first = true;
    for (int c = CHARSET_CLASSES - 1; c >= 0; --c)
    {
        if (m_classCounts[c] == 0)
            continue;
        m_candidates.clear();
        LOGFONTA font{};
        font.lfCharSet = CLASS_CHARSETS[c];
        EnumFontFamiliesExA(m_dc->Handle(), &font, EnumCallback, reinterpret_cast<LPARAM>(this), 0);
        if (first || c == 0)
            kept.insert(kept.end(), m_candidates.begin(), m_candidates.end());
        else
            std::erase_if(kept,
                          [&](const FontCandidate& entry)
                          {
                              return std::none_of(m_candidates.begin(), m_candidates.end(),
                                                  [&](const FontCandidate& found) { return found.SameFace(entry); });
                          });
        first = false;
    }
    m_candidates = std::move(kept);
}

bool FontMatcher::PassesFirstPassFilters(const LOGFONTA& font) const
{
    const BYTE pitch = font.lfPitchAndFamily & PITCH_MASK;
    const BYTE family = font.lfPitchAndFamily & FAMILY_MASK;
    const uint32_t flags = m_target.flags;
    const std::string_view name(font.lfFaceName);
    if (!((pitch == FIXED_PITCH && (flags & TARGET_FIXED)) || (pitch == VARIABLE_PITCH && (flags & TARGET_VARIABLE))))
        return false;
    bool familyFits = false;
    if (family == FF_MODERN)
        familyFits = !(name == "Lucida Console" && (flags & TARGET_SERIF) && !(flags & TARGET_SANS));
    else if (family == FF_ROMAN)
        familyFits = (flags & TARGET_SERIF) != 0;
    else if (family == FF_SWISS)
        familyFits = (flags & TARGET_SANS) != 0;
    if (!familyFits)
        return false;
    // A display face that no serif text was set in.
    return !(name == "Haettenschweiler" && (flags & TARGET_SERIF));
}

void FontMatcher::AcceptEnumerated(const LOGFONTA& font, uint32_t fontType)
{
    if (!(fontType & TRUETYPE_FONTTYPE))
        return;
    if (m_firstPass && !PassesFirstPassFilters(font))
        return;
    if (m_names != nullptr && !m_names->Contains(font.lfFaceName))
        return;
    FontCandidate candidate;
    candidate.pitchAndFamily = font.lfPitchAndFamily;
    candidate.regularWeight = m_dc->IsNarrowFace(font);
    candidate.height = ((m_target.h + m_target.third) * 9) / 10;
    candidate.firstSearchHeight = candidate.height;
    candidate.SetName(font.lfFaceName);
    m_candidates.push_back(candidate);
}

// Small bold text is often recognised bold when it is not: such groups also try every face at regular weight.
void FontMatcher::AddRegularWeightCopies()
{
    if (m_target.h + m_target.third > REGULAR_WEIGHT_THRESHOLD)
        return;
    const auto bold = std::count_if(m_blocks.begin(), m_blocks.end(),
                                    [](const WordBlock& block) { return (block.flags & BLOCK_BOLD) != 0; });
    if (2 * static_cast<size_t>(bold) < m_blocks.size())
        return;
    const size_t count = m_candidates.size();
    for (size_t i = 0; i < count; ++i)
        if (!m_candidates[i].regularWeight)
        {
            FontCandidate copy = m_candidates[i];
            copy.regularWeight = true;
            m_candidates.push_back(copy);
        }
}

} // namespace fontmap
