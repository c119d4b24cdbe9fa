/*
 * Keeps a paragraph-format record in step with the tab array it owns, and prints the record as
 * text. The constructors and assignments first copy the plain structure, which brings along the
 * source's tab pointer, and then let CopyTabArray replace that pointer with one into m_ownTabs.
 * Dump reads the stops back through Tabs, so it applies the same tab-bit test as other readers.
 * The name tables at the top turn stored numbers into words for the dump.
 */
#include "Vima/Core/VimaParaFormat.h"

#include <array>
#include <cinttypes>

namespace
{
constexpr const char* kUnknownName = "WHO NOWS?";

// Looks the value up by position and falls back to kUnknownName outside the table. With the six
// alignment names, 0 to 5 give a name, while -1 and 6 give the fallback, so a damaged record can
// still be dumped.
template <size_t N>
const char* NameOf(const std::array<const char*, N>& names, int32_t value)
{
    return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)] : kUnknownName;
}

// In this and the following tables the position is the stored value, so a name inserted in the
// middle shifts the meaning of those after it.
constexpr std::array<const char*, 6> kAlignmentNames{"L_ALIGN_NOSET", "L_ALIGN_LEFT",      "L_ALIGN_CENTERED",
                                                     "L_ALIGN_RIGHT", "L_ALIGN_JUSTIFIED", "L_ALIGN_DECIMAL"};
constexpr std::array<const char*, 5> kLineSpacingNames{"L_LST_SINGLE", "L_LST_DOUBLE", "L_LST_ONEANDHALF",
                                                       "L_LST_ATLEAST", "L_LST_EXACTLY"};
constexpr std::array<const char*, 3> kDropCapNames{"L_DROP_NONE", "L_DROP_DROPPED", "L_DROP_INMARGIN"};
constexpr std::array<const char*, 7> kBulletTypeNames{"L_BULT_NONE",       "L_BULT_BULLET",   "L_BULT_NUMBER",
                                                      "L_BULT_SMALLROMAN", "L_BULT_CAPROMAN", "L_BULT_SMALLLETTER",
                                                      "L_BULT_CAPLETTER"};
constexpr std::array<const char*, 7> kBulletCharNames{"L_BULC_CHAR1", "L_BULC_CHAR2", "L_BULC_CHAR3", "L_BULC_CHAR4",
                                                      "L_BULC_CHAR5", "L_BULC_CHAR6", "L_BULC_CHAR7"};
constexpr std::array<const char*, 5> kBulletFormatNames{"L_BULF_NONE", "L_BULF_ENDPARENTHESES",
                                                        "L_BULF_BEGINENDPARENTHESES", "L_BULF_DOT", "L_BULF_TITLE"};
constexpr std::array<const char*, 3> kBulletSpaceNames{"L_BULS_NONE", "L_BULS_TAB", "L_BULS_SPACE"};
constexpr std::array<const char*, 3> kPaginationNames{"L_SP_NEWPAGE", "L_SP_NEWCOLUMN", "L_SP_CONTINUE"};
constexpr std::array<const char*, 5> kLeaderNames{"L_LEADER_NOT", "L_LEADER_DOTTED", "L_LEADER_HYPHENATED",
                                                  "L_LEADER_SINGLE_LINE", "L_LEADER_HEAVY_LINE"};

void DumpIndentsAndSpaces(const _ZS_PARAFORMAT& f, FILE* file)
{
    if (f.set & L_PF_FIRSTLINEINDENT)
        std::fprintf(file, "      First Line Indent   = %d\n", f.firstLineIndent);
    if (f.set & L_PF_LEFTINDENT)
        std::fprintf(file, "      Left Indent         = %d\n", f.leftIndent);
    if (f.set & L_PF_RIGHTINDENT)
        std::fprintf(file, "      Right Indent        = %d\n", f.rightIndent);
    if (f.set & L_PF_SPACEBEFORE)
        std::fprintf(file, "      Space Before        = %d\n", f.spaceBefore);
    if (f.set & L_PF_SPACEAFTER)
        std::fprintf(file, "      Space After         = %d\n", f.spaceAfter);
}

void DumpDropCap(const _ZS_PARAFORMAT& f, FILE* file)
{
    std::fprintf(file, "      DropCap type       : %s\n", NameOf(kDropCapNames, f.dropCapType));
    std::fprintf(file, "      DropCap sizeInLine : %d\n", f.sizeInLine);
    std::fprintf(file, "      DropCap distance   : %d\n", f.dropCapDistance);
    std::fprintf(file, "      DropCap charNumber : %d\n", f.charNumber);
}

void DumpBullets(const _ZS_PARAFORMAT& f, FILE* file)
{
    std::fprintf(file, "      Bullets: %s (%d : %s)\n", NameOf(kBulletTypeNames, f.bulletType), f.bulletNumber,
                 NameOf(kBulletCharNames, f.bulletChar));
    std::fprintf(file, "         Bullets Format: %s, space: %s\n", NameOf(kBulletFormatNames, f.bulletFormat),
                 NameOf(kBulletSpaceNames, f.bulletSpace));
    std::fprintf(file, "         Bullets level: %d, restart: %d\n", f.bulletLevel, f.bulletRestart);
}

// The count is printed as the record holds it, the rows come from the span. The two can differ: a
// count of 3 with a null tab pointer prints 3 and no rows.
void DumpTabs(std::span<const _ZS_TABSTOP> tabs, int32_t count, FILE* file)
{
    std::fprintf(file, "      Tabs: \n");
    std::fprintf(file, "    numberOfTab: %d\n", count);
    for (size_t i = 0; i < tabs.size(); ++i)
        std::fprintf(file, "        tabs[%zu] = %5d, alignment: %s, leadingChar: %s\n", i, tabs[i].position,
                     NameOf(kAlignmentNames, tabs[i].alignment), NameOf(kLeaderNames, tabs[i].leadingChar));
}
} // namespace

VimaParaFormat::VimaParaFormat(const _ZS_PARAFORMAT& format) : _ZS_PARAFORMAT(format)
{
    // Until this call the record still points at the source's array, and would dangle once the
    // source went away.
    CopyTabArray();
}

VimaParaFormat::VimaParaFormat(const VimaParaFormat& other) : _ZS_PARAFORMAT(other)
{
    CopyTabArray();
}

VimaParaFormat& VimaParaFormat::operator=(const _ZS_PARAFORMAT& format)
{
    // The source may point into this record's own array: CopyTabArray copies before it lets the old array go.
    static_cast<_ZS_PARAFORMAT&>(*this) = format;
    CopyTabArray();
    return *this;
}

VimaParaFormat& VimaParaFormat::operator=(const VimaParaFormat& other)
{
    // Assigning a record to itself changes nothing. The cast picks the overload that takes the
    // plain structure; without it this operator would call itself without end.
    if (this != &other)
        *this = static_cast<const _ZS_PARAFORMAT&>(other);
    return *this;
}

void VimaParaFormat::Init()
{
    // This also nulls the tab pointer, so clearing m_ownTabs below leaves nothing pointing into
    // it.
    static_cast<_ZS_PARAFORMAT&>(*this) = _ZS_PARAFORMAT{};
    pagination = L_SP_CONTINUE;
    m_ownTabs.clear();
}

void VimaParaFormat::CopyTabArray()
{
    // A clear tab bit overrules the count: with the bit clear and a count of 3, the count becomes
    // 0 and the stops are dropped. A negative count is treated likewise.
    if (!(set & L_PF_TABS) || numberOfTab <= 0)
        numberOfTab = 0;
    // A null pointer under a set bit drops only the array; a positive count stays as it was.
    if (numberOfTab == 0 || tabs == nullptr)
    {
        tabs = nullptr;
        m_ownTabs.clear();
        return;
    }
    // The pointer may already lead into m_ownTabs, so the stops are copied before that vector is
    // touched. After the swap the old array lives in the local vector and is freed on return.
    std::vector<_ZS_TABSTOP> copy(tabs, tabs + numberOfTab);
    m_ownTabs.swap(copy);
    tabs = m_ownTabs.data();
}

std::span<const _ZS_TABSTOP> VimaParaFormat::Tabs() const
{
    if (!(set & L_PF_TABS) || tabs == nullptr || numberOfTab <= 0)
        return {};
    return {tabs, static_cast<size_t>(numberOfTab)};
}

void VimaParaFormat::SetTabs(std::span<const _ZS_TABSTOP> stops)
{
    // The span may view this record's own stops, as one from Tabs does, so it is read in full
    // before m_ownTabs changes.
    std::vector<_ZS_TABSTOP> copy(stops.begin(), stops.end());
    m_ownTabs.swap(copy);
    // The bit is set for an empty span too, which records "no tabs" as a value that was given,
    // unlike a record whose tabs were not set.
    set |= L_PF_TABS;
    numberOfTab = static_cast<int32_t>(m_ownTabs.size());
    tabs = m_ownTabs.empty() ? nullptr : m_ownTabs.data();
}

void VimaParaFormat::Dump(FILE* file) const
{
    if (file == nullptr)
        return;
    std::fprintf(file, "      Set: 0x%.4x\n", set);
    if (set & L_PF_ALIGNMENT)
        std::fprintf(file, "      Alignment           = %s\n", NameOf(kAlignmentNames, alignment));
    DumpIndentsAndSpaces(*this, file);
    if (set & L_PF_LINESPACING)
        std::fprintf(file, "      Line Spacing        = %s (%d)\n", NameOf(kLineSpacingNames, lineSpacingType),
                     lineSpacing);
    if (set & L_PF_DROPCAP)
        DumpDropCap(*this, file);
    if (set & L_PF_BULLET)
        DumpBullets(*this, file);
    if (set & L_PF_PAGINATION)
        std::fprintf(file, "      Pagination: %s\n, keepWithNext: %d, keepTogether: %d\n",
                     NameOf(kPaginationNames, pagination), keepWithNext, keepTogether);
    if (set & L_PF_TABS)
        DumpTabs(Tabs(), numberOfTab, file);
}
