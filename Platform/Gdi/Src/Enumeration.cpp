// The listing of installed families for a character set.
#include "Gdi/Gdi.h"

#include "Catalogue.h"
#include "Scaling.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Both records start zeroed, so the fields that MakeEntry does not set, such as lfEscapement and
// lfUnderline, reach the callback as 0.
struct Entry
{
    ENUMLOGFONTEXA font{};
    NEWTEXTMETRICEXA metrics{};
};

// Cuts the text to leave room for the zero: a 70-byte name in a 64-byte field keeps its first 63
// bytes.
template <size_t N>
void CopyText(BYTE (&target)[N], const std::string& text)
{
    const size_t length = std::min(text.size(), N - 1);
    std::memcpy(target, text.data(), length);
    target[length] = 0;
}

// The regular flag is given only when neither other flag is; a bold italic face gets 0x21.
DWORD StyleFlags(const gdi::FaceUnits& units)
{
    DWORD flags = 0;
    if (units.italic)
        flags |= NTM_ITALIC;
    if (units.bold)
        flags |= NTM_BOLD;
    return flags != 0 ? flags : NTM_REGULAR;
}

// A family as listed for one set: its regular face at an em of its own font units.
Entry MakeEntry(const gdi::Family& family, const gdi::CharsetInfo& charset)
{
    // The first style in the family's order, so a family without a regular face is described by
    // its bold one, or failing that by an italic.
    const gdi::FaceRecord& face = family.Representative();
    const gdi::FaceUnits& units = face.units;
    Entry entry;
    LOGFONTA& font = entry.font.elfLogFont;
    font.lfHeight = units.CellHeight();
    font.lfWidth = units.averageWidth;
    font.lfWeight = units.weight;
    font.lfItalic = units.italic ? 1 : 0;
    font.lfCharSet = charset.charset;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfPitchAndFamily = units.pitchAndFamily;
    std::memcpy(font.lfFaceName, family.name.c_str(), family.name.size() + 1);
    CopyText(entry.font.elfFullName, face.style == "Regular" ? family.name : family.name + " " + face.style);
    CopyText(entry.font.elfStyle, face.style);
    CopyText(entry.font.elfScript, charset.script);

    // With the em equal to the face's units per em the scale is 1, so the metrics come out in font
    // units.
    const TEXTMETRICA metrics = gdi::ScaledMetrics(face, units.unitsPerEm, font, charset.charset);
    NEWTEXTMETRICA& out = entry.metrics.ntmTm;
    // The copy below fills only the fields the two records share. TEXTMETRICA has 44 bytes of
    // LONGs and 9 single bytes, padded to 56, and ntmFlags starts at 56, so the copy stops short
    // of it.
    static_assert(offsetof(NEWTEXTMETRICA, ntmFlags) >= sizeof(TEXTMETRICA));
    std::memcpy(&out, &metrics, sizeof metrics);
    out.ntmFlags = StyleFlags(units);
    out.ntmSizeEM = static_cast<UINT>(units.unitsPerEm);
    out.ntmCellHeight = static_cast<UINT>(units.CellHeight());
    out.ntmAvgWidth = static_cast<UINT>(units.averageWidth);
    return entry;
}

// The entries are made before the first call back, so that the callback may select and measure fonts.
std::vector<Entry> Entries(const LOGFONTA& request)
{
    std::vector<const gdi::CharsetInfo*> charsets;
    // DEFAULT_CHARSET is tested first because FindCharset would turn it into ANSI alone. A set
    // that is not measured leaves the list empty, and so no entries.
    if (request.lfCharSet == DEFAULT_CHARSET)
        for (const gdi::CharsetInfo& info : gdi::MeasuredCharsets())
            charsets.push_back(&info);
    else if (const gdi::CharsetInfo* info = gdi::FindCharset(request.lfCharSet))
        charsets.push_back(info);

    // The caller's name may fill all 32 bytes without a zero, so its length is bounded by the
    // field.
    const std::string name(request.lfFaceName, strnlen(request.lfFaceName, LF_FACESIZE));
    std::vector<Entry> entries;
    for (const gdi::Family* family : gdi::ListedFamilies())
    {
        if (!name.empty() && family->name != name)
            continue;
        // The representative face's code pages decide for the whole family; its other styles are
        // not consulted.
        for (const gdi::CharsetInfo* charset : charsets)
            if ((family->Representative().units.codePages & charset->codePageBit) != 0)
                entries.push_back(MakeEntry(*family, *charset));
    }
    return entries;
}

} // namespace

int EnumFontFamiliesExA(HDC dc, const LOGFONTA* font, FONTENUMPROCA callback, LPARAM data, DWORD /*flags*/)
{
    if (font == nullptr || callback == nullptr)
    {
        gdi::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!gdi::ReadContext(dc))
    {
        gdi::SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // Stays 1 when nothing matches, so an empty listing is not mistaken for a failure or a
    // callback that stopped.
    int answer = 1;
    for (const Entry& entry : Entries(*font))
    {
        answer = callback(&entry.font.elfLogFont, reinterpret_cast<const TEXTMETRICA*>(&entry.metrics.ntmTm),
                          TRUETYPE_FONTTYPE, data);
        if (answer == 0)
            break;
    }
    return answer;
}
