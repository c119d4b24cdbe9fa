/*
 * Turns a font file into a FaceRecord and measures a face's glyphs for the 256 bytes of a code
 * page. DescribeFace opens a face for a moment, reads its name and units and closes it again, so
 * describing many files keeps none of them open. FaceWidths goes through the caches of the
 * process-wide FreeTypeStore: a finished table first, then an open face, then the file. Both take
 * the store's lock at the start and hold it to the end, and the helpers rely on that without
 * locking themselves. Lengths stay in font units throughout.
 */
#include "FaceFile.h"

#include "CodePages.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <unicode/uchar.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

namespace gdi
{
namespace
{

constexpr FT_UShort NAME_FAMILY = 1;              // the legacy family name of the name table
constexpr FT_UShort LANGUAGE_ENGLISH_US = 0x0409; // Windows language id
constexpr FT_UShort OS2_NO_TABLE = 0xFFFF;        // FreeType's version of a missing OS/2 table
constexpr FT_UShort OS2_ITALIC = 1U << 0;         // fsSelection
constexpr FT_UShort OS2_BOLD = 1U << 5;           // fsSelection
constexpr int BOLD_WEIGHT = 600;                  // the lightest weight that counts as bold
constexpr BYTE PANOSE_LATIN_TEXT = 2;             // bFamilyType
constexpr BYTE PANOSE_LATIN_HANDWRITTEN = 3;      //
constexpr BYTE PANOSE_LATIN_DECORATIVE = 4;       //
constexpr BYTE PANOSE_LATIN_SYMBOL = 5;           //
constexpr BYTE PANOSE_MONOSPACED = 9;             // bProportion of a Latin text face
constexpr BYTE PANOSE_FIRST_SANS = 11;            // bSerifStyle 11 to 15 are sans-serif
constexpr BYTE PANOSE_LAST_SANS = 15;             //
constexpr int IBM_CLASS_SANS = 8;                 // the high byte of sFamilyClass
constexpr int IBM_CLASS_ORNAMENTAL = 9;           //
constexpr int IBM_CLASS_SCRIPT = 10;              //
constexpr FT_ULong SYMBOL_AREA = 0xF000;          // where a symbol cmap puts the bytes

// FreeType's library and its open faces. FreeType lets one thread at a time create faces or load glyphs, so
// every use goes through the lock.
class FreeTypeStore
{
public:
    static FreeTypeStore& Instance()
    {
        static FreeTypeStore store;
        return store;
    }

    // The store's own methods do not take this lock; std::mutex is not recursive, so locking again
    // inside them would deadlock. Lock it before OpenUncached, Open or Widths, and hold it while
    // the face or the width map is in use.
    std::mutex& Mutex() { return m_mutex; }

    // A face opened for describing it; the caller closes it.
    FT_Face OpenUncached(const std::string& path, long index)
    {
        FT_Face face = nullptr;
        if (m_library == nullptr || FT_New_Face(m_library, path.c_str(), index, &face) != 0)
            return nullptr;
        return face;
    }

    // A face kept open for measuring.
    FT_Face Open(const std::string& path, long index)
    {
        const auto key = std::make_pair(path, index);
        auto found = m_faces.find(key);
        if (found != m_faces.end())
            return found->second;
        // A face that fails to open is not stored, so the next call tries the file again. A stored
        // face belongs to the store, and the caller must not close it.
        FT_Face face = OpenUncached(path, index);
        if (face != nullptr)
            m_faces.emplace(key, face);
        return face;
    }

    // The code page is part of the key because the same byte can stand for different characters in
    // two code pages.
    std::map<std::tuple<std::string, long, int>, std::shared_ptr<const WidthTable>>& Widths() { return m_widths; }

    FreeTypeStore(const FreeTypeStore&) = delete;
    FreeTypeStore& operator=(const FreeTypeStore&) = delete;

private:
    FreeTypeStore()
    {
        // If the library does not start, the null pointer makes OpenUncached return null, so
        // DescribeFace gives nothing and FaceWidths gives null.
        if (FT_Init_FreeType(&m_library) != 0)
            m_library = nullptr;
    }
    ~FreeTypeStore()
    {
        // The faces go first: FT_Done_FreeType also frees the faces still open in the library, and
        // closing them afterwards would touch freed memory.
        for (auto& [key, face] : m_faces)
            FT_Done_Face(face);
        if (m_library != nullptr)
            FT_Done_FreeType(m_library);
    }

    std::mutex m_mutex;
    FT_Library m_library = nullptr;
    std::map<std::pair<std::string, long>, FT_Face> m_faces;
    std::map<std::tuple<std::string, long, int>, std::shared_ptr<const WidthTable>> m_widths;
};

struct FaceCloser
{
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using OwnedFace = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// LF_FACESIZE counts the closing null, so a name must be at least one character shorter to fit
// lfFaceName.
bool IsFaceNameText(const std::string& name)
{
    if (name.empty() || name.size() >= static_cast<size_t>(LF_FACESIZE))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// A name record as text, when it holds only printable ASCII.
std::optional<std::string> NameText(const FT_SfntName& record)
{
    std::string text;
    const bool wide = record.platform_id == TT_PLATFORM_MICROSOFT || record.platform_id == TT_PLATFORM_APPLE_UNICODE;
    const FT_UInt step = wide ? 2 : 1;
    // The length is in bytes and the text has no closing null. A single byte left over at the end
    // of a wide record is ignored.
    for (FT_UInt at = 0; at + step <= record.string_len; at += step)
    {
        // Wide text is big-endian: bytes 0x00 0x41 give 0x41, an "A", while 0x30 0x42 give 0x3042,
        // which rejects the whole record and not just that letter.
        const unsigned code = wide ? (record.string[at] << 8 | record.string[at + 1]) : record.string[at];
        if (code < 0x20 || code >= 0x7F)
            return std::nullopt;
        text.push_back(static_cast<char>(code));
    }
    return text;
}

// The family name the face is known by to Windows programs: the legacy name in US English from the Windows
// records, else any Windows record, else a Macintosh one, else what FreeType calls the family.
std::string LegacyFamilyName(FT_Face face)
{
    // The loop reads the whole table before choosing, because a preferred record may come after a
    // lesser one.
    std::optional<std::string> english;
    std::optional<std::string> windows;
    std::optional<std::string> other;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i)
    {
        FT_SfntName record;
        if (FT_Get_Sfnt_Name(face, i, &record) != 0 || record.name_id != NAME_FAMILY)
            continue;
        const std::optional<std::string> text = NameText(record);
        if (!text)
            continue;
        if (record.platform_id == TT_PLATFORM_MICROSOFT && record.language_id == LANGUAGE_ENGLISH_US && !english)
            english = text;
        else if (record.platform_id == TT_PLATFORM_MICROSOFT && !windows)
            windows = text;
        else if (!other)
            other = text;
    }
    if (english)
        return *english;
    if (windows)
        return *windows;
    if (other)
        return *other;
    return face->family_name != nullptr ? face->family_name : "";
}

// PANOSE is asked first, and the IBM class decides where PANOSE gives no answer, as for a text
// face with serif style 0 or 1. An sFamilyClass of 0x0805 has the high byte 8 and so gives
// FF_SWISS.
BYTE VariableFamily(const TT_OS2* os2)
{
    if (os2 == nullptr)
        return FF_DONTCARE;
    const BYTE familyType = os2->panose[0];
    const BYTE serifStyle = os2->panose[1];
    if (familyType == PANOSE_LATIN_HANDWRITTEN)
        return FF_SCRIPT;
    if (familyType == PANOSE_LATIN_DECORATIVE || familyType == PANOSE_LATIN_SYMBOL)
        return FF_DECORATIVE;
    if (familyType == PANOSE_LATIN_TEXT && serifStyle >= 2)
        return serifStyle >= PANOSE_FIRST_SANS && serifStyle <= PANOSE_LAST_SANS ? FF_SWISS : FF_ROMAN;
    const int ibmClass = (os2->sFamilyClass >> 8) & 0xFF;
    if (ibmClass >= 1 && ibmClass <= 7)
        return FF_ROMAN;
    if (ibmClass == IBM_CLASS_SANS)
        return FF_SWISS;
    if (ibmClass == IBM_CLASS_ORNAMENTAL)
        return FF_DECORATIVE;
    if (ibmClass == IBM_CLASS_SCRIPT)
        return FF_SCRIPT;
    return FF_DONTCARE;
}

BYTE PitchAndFamily(FT_Face face, const TT_OS2* os2)
{
    // Either sign is enough. The proportion digit is read only for Latin text faces, because its
    // meaning depends on the PANOSE family type.
    const bool monospaced = FT_IS_FIXED_WIDTH(face) || (os2 != nullptr && os2->panose[0] == PANOSE_LATIN_TEXT &&
                                                        os2->panose[3] == PANOSE_MONOSPACED);
    if (monospaced)
        return FIXED_PITCH | FF_MODERN;
    return VARIABLE_PITCH | VariableFamily(os2);
}

bool HasGlyph(FT_Face face, char16_t character)
{
    return character != NO_CHARACTER && FT_Get_Char_Index(face, character) != 0;
}

// A face that declares no code pages covers those whose letters it all has.
uint32_t CoveredCodePages(FT_Face face, const TT_OS2* os2)
{
    // The code-page field exists from version 1 of the table on. A field of 0 counts as no
    // declaration and leads to the test below.
    if (os2 != nullptr && os2->version >= 1 && os2->ulCodePageRange1 != 0)
        return os2->ulCodePageRange1;
    uint32_t covered = 0;
    for (const CharsetInfo& info : MeasuredCharsets())
    {
        const auto& characters = CodePageCharacters(info.codePage);
        // Unassigned bytes, digits and punctuation do not count against the face, but one missing
        // letter leaves the whole code page out.
        const bool hasAll =
            std::all_of(characters.begin(), characters.end(),
                        [&](char16_t c) { return c == NO_CHARACTER || !u_isalpha(c) || HasGlyph(face, c); });
        if (hasAll)
            covered |= info.codePageBit;
    }
    return covered;
}

FaceUnits ReadUnits(FT_Face face)
{
    FaceUnits units;
    // The tables belong to the face, so the values are copied into units before the face is
    // closed.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version == OS2_NO_TABLE)
        os2 = nullptr;
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const int hheaAscent = hhea != nullptr ? hhea->Ascender : face->ascender;
    // The hhea descender is negative below the baseline; the sign is turned so that -500 becomes
    // 500, a positive length like usWinDescent.
    const int hheaDescent = hhea != nullptr ? -hhea->Descender : -face->descender;
    const int lineGap = hhea != nullptr ? hhea->Line_Gap : 0;

    units.unitsPerEm = face->units_per_EM;
    units.winAscent = os2 != nullptr ? os2->usWinAscent : hheaAscent;
    units.winDescent = os2 != nullptr ? os2->usWinDescent : hheaDescent;
    // CellHeight needs both Windows lengths set above. With a line gap of 100, a cell of 2300 and
    // hhea lengths adding up to 2250, the cell already takes 50 of the gap and 50 remain; a cell
    // of 2400 would take more than the gap, which gives 0.
    units.externalLeading = std::max(0, lineGap - (units.CellHeight() - (hheaAscent + hheaDescent)));
    units.averageWidth = os2 != nullptr ? os2->xAvgCharWidth : 0;
    units.maximumAdvance = hhea != nullptr ? hhea->advance_Width_Max : face->max_advance_width;
    const FT_UShort selection = os2 != nullptr ? os2->fsSelection : 0;
    units.bold = os2 != nullptr ? (selection & OS2_BOLD) != 0 : (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    units.italic = os2 != nullptr ? (selection & OS2_ITALIC) != 0 : (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    // A weight class of 0 counts as not given. The fallback reads units.bold, which must therefore
    // be set first.
    units.weight = os2 != nullptr && os2->usWeightClass != 0 ? os2->usWeightClass : (units.bold ? FW_BOLD : FW_NORMAL);
    if (os2 == nullptr && units.weight >= BOLD_WEIGHT)
        units.bold = true;
    units.pitchAndFamily = PitchAndFamily(face, os2);
    units.codePages = CoveredCodePages(face, os2);
    return units;
}

const char* StyleName(const FaceUnits& units)
{
    if (units.bold)
        return units.italic ? "Bold Italic" : "Bold";
    return units.italic ? "Italic" : "Regular";
}

// Glyph 0 is the face's missing-glyph shape, drawn for a byte the code page or the face lacks.
FT_UInt GlyphOfByte(FT_Face face, char16_t character, int byte, bool symbolMap)
{
    // In a symbol face the byte itself picks the glyph, whatever the code page: byte 0x41 is
    // looked up at 0xF041.
    if (symbolMap)
        return FT_Get_Char_Index(face, SYMBOL_AREA + static_cast<FT_ULong>(byte));
    return character == NO_CHARACTER ? 0 : FT_Get_Char_Index(face, character);
}

GlyphWidths MeasureGlyph(FT_Face face, FT_UInt glyph)
{
    constexpr FT_Int32 UNSCALED = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM;
    // Unscaled loading gives metrics in font units and needs no size set on the face. A glyph that
    // does not load gets three zero widths.
    if (FT_Load_Glyph(face, glyph, UNSCALED) != 0)
        return {};
    const FT_GlyphSlot slot = face->glyph;
    const int advance = static_cast<int>(slot->metrics.horiAdvance);
    // A glyph without ink, such as a space, has no box to measure, so its whole advance goes into
    // C.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0)
        return {0, 0, advance};
    FT_BBox box;
    // The control box also encloses the off-curve points, so it can be a little wider than the ink
    // itself.
    FT_Outline_Get_CBox(&slot->outline, &box);
    const int left = static_cast<int>(box.xMin);
    const int right = static_cast<int>(box.xMax);
    // With an advance of 1200 and a box from 100 to 1100 this gives A 100, B 1000 and C 100, which
    // add up to the advance. A or C is negative where the ink reaches past the origin or the
    // advance.
    return {left, right - left, advance - right};
}

std::shared_ptr<const WidthTable> ReadWidths(FT_Face face, int codePage)
{
    // The symbol charmap is tried only when the face has no Unicode one. The selection stays
    // active on the face, and the lookups in the loop depend on it.
    const bool symbolMap =
        FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 && FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0;
    const auto& characters = CodePageCharacters(codePage);
    auto table = std::make_shared<WidthTable>();
    for (int byte = 0; byte < 256; ++byte)
        (*table)[byte] = MeasureGlyph(face, GlyphOfByte(face, characters[byte], byte, symbolMap));
    return table;
}

} // namespace

std::optional<FaceRecord> DescribeFace(const std::string& path, long index)
{
    FreeTypeStore& store = FreeTypeStore::Instance();
    const std::lock_guard lock(store.Mutex());
    // Declared after the lock, so the face is closed before the lock is released.
    const OwnedFace face(store.OpenUncached(path, index));
    if (!face || !FT_IS_SFNT(face.get()) || !FT_IS_SCALABLE(face.get()) || face->units_per_EM == 0)
        return std::nullopt;
    FaceRecord record;
    record.path = path;
    record.index = index;
    record.family = LegacyFamilyName(face.get());
    record.units = ReadUnits(face.get());
    record.style = StyleName(record.units);
    // The cell height must be positive because EmOf divides by it when a font asks for a cell
    // height.
    if (!IsFaceNameText(record.family) || record.units.CellHeight() <= 0)
        return std::nullopt;
    return record;
}

std::shared_ptr<const WidthTable> FaceWidths(const FaceRecord& record, int codePage)
{
    // The lock is held while measuring too, so two threads that ask for the same table do not both
    // build it.
    FreeTypeStore& store = FreeTypeStore::Instance();
    const std::lock_guard lock(store.Mutex());
    const auto key = std::make_tuple(record.path, record.index, codePage);
    auto& widths = store.Widths();
    const auto found = widths.find(key);
    if (found != widths.end())
        return found->second;
    const FT_Face face = store.Open(record.path, record.index);
    // The failure is not remembered, so a later call tries again.
    if (face == nullptr)
        return nullptr;
    auto table = ReadWidths(face, codePage);
    widths.emplace(key, table);
    return table;
}

} // namespace gdi
