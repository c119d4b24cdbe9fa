// What the logical families share: their kinds' registration, placing and moving, the letters' run attributes
// and the formats as the store keeps them.
#include "LogicalKinds.h"

#include <algorithm>
#include <tuple>

namespace Zelto
{
namespace
{

// Distinct run attributes a page keeps beyond twice its letters before it drops those no letter has.
constexpr size_t kSpareAttributes = 64;

const KindRegistration<LLogicalPage> registerLogicalPage;
const KindRegistration<LArticle> registerArticle;
const KindRegistration<LGroup> registerGroup;
const KindRegistration<LArea> registerArea;
const KindRegistration<LColumn> registerColumn;
const KindRegistration<LMultiColumn> registerMultiColumn;
const KindRegistration<LFramed> registerFramed;
const KindRegistration<LRuleLine> registerRuleLine;
const KindRegistration<LPara> registerPara;
const KindRegistration<LTextLine> registerTextLine;
const KindRegistration<LFieldCode> registerFieldCode;
const KindRegistration<LCrossRef> registerCrossRef;
const KindRegistration<LFont> registerFont;
const KindRegistration<LCharStyle> registerCharStyle;
const KindRegistration<LParaStyle> registerParaStyle;
const KindRegistration<LCell> registerCell;
const KindRegistration<LTable> registerTable;
const KindRegistration<LPicture> registerPicture;

// Every object of the page's logical half, parents before children.
void CollectSubtree(Object& object, std::vector<Object*>& out)
{
    out.push_back(&object);
    for (ChildList* list : object.childLists)
        for (Object* child : list->Items())
            CollectSubtree(*child, out);
}

// Letters [low, high) of a page are gone: the run attributes close the gap and every logical range behind it
// moves down, so that callers adjust nothing.
void LowerLogicalRanges(PPage& physical, int32_t low, int32_t high)
{
    LLogicalPage* page = LogicalPageOf(physical);
    if (page == nullptr)
        return;
    LetterRuns& runs = page->letterRuns;
    if (static_cast<size_t>(low) < runs.Size())
        runs.Erase(static_cast<size_t>(low), std::min<size_t>(runs.Size(), static_cast<size_t>(high)));
    std::vector<Object*> objects;
    CollectSubtree(*page, objects);
    for (Object* object : objects)
    {
        if (auto* para = dynamic_cast<LPara*>(object))
            para->region = LowerRange(para->region, low, high);
        else if (auto* line = dynamic_cast<LTextLine*>(object))
            line->range = LowerRange(line->range, low, high);
        else if (auto* field = dynamic_cast<LFieldCode*>(object))
            field->range = LowerRange(field->range, low, high);
        else if (auto* ref = dynamic_cast<LCrossRef*>(object))
            ref->range = LowerRange(ref->range, low, high);
    }
}

const bool listensToLetters = []
{
    ListenToRemovedLetters(LowerLogicalRanges);
    return true;
}();

// Sets one run attribute of the page's letters in [low, high) through `apply`. The range must lie inside the
// letter array, so a stray range neither reaches past the letters nor makes the store grow without bound.
template <class Apply>
_ZE_ERROR ForLetters(LLogicalPage& page, L_COUNTRANGE range, Apply&& apply)
{
    const PPage* physical = PhysicalPageOfLogical(page);
    const int64_t count = physical == nullptr ? 0 : int64_t(physical->letters.size());
    if (range.low < 0 || range.high < range.low || range.high > count)
        return ZE_OUT_OF_RANGE;
    if (page.letterRuns.Size() < static_cast<size_t>(range.high))
        page.letterRuns.Resize(static_cast<size_t>(range.high));
    for (auto i = static_cast<size_t>(range.low); i < static_cast<size_t>(range.high); ++i)
    {
        LetterRun run = page.letterRuns.At(i);
        apply(run);
        page.letterRuns.Set(i, run);
    }
    return ZE_OK;
}

// The fixed value of every character-format field, by its mask bit.
void CopyCharFields(_ZS_CHARFORMAT& to, const _ZS_CHARFORMAT& from, uint32_t bits)
{
    if (bits & L_CF_FONTSIZE)
        to.fontSize = from.fontSize;
    if (bits & L_CF_FONTSTYLE)
        to.fontStyle = from.fontStyle;
    if (bits & L_CF_UNDERLINE)
        to.underline = from.underline;
    if (bits & L_CF_STRIKETHROUGH)
        to.strikeThrough = from.strikeThrough;
    if (bits & L_CF_SUBSUPERSCRIPT)
        to.subSuperScript = from.subSuperScript;
    if (bits & L_CF_FOREGROUNDCOLOR)
        to.foregroundColor = from.foregroundColor;
    if (bits & L_CF_BACKGROUNDCOLOR)
        to.backgroundColor = from.backgroundColor;
    if (bits & L_CF_LANGUAGE)
        to.language = from.language;
    if (bits & L_CF_CHARSPACING)
        to.charSpacing = from.charSpacing;
    to.set |= bits & from.set;
}

// The paragraph-format fields of the groups named by `bits`.
void CopyParaFields(_ZS_PARAFORMAT& to, const _ZS_PARAFORMAT& from, uint32_t bits)
{
    if (bits & L_PF_ALIGNMENT)
        to.alignment = from.alignment;
    if (bits & L_PF_FIRSTLINEINDENT)
        to.firstLineIndent = from.firstLineIndent;
    if (bits & L_PF_LEFTINDENT)
        to.leftIndent = from.leftIndent;
    if (bits & L_PF_RIGHTINDENT)
        to.rightIndent = from.rightIndent;
    if (bits & L_PF_SPACEBEFORE)
        to.spaceBefore = from.spaceBefore;
    if (bits & L_PF_SPACEAFTER)
        to.spaceAfter = from.spaceAfter;
    if (bits & L_PF_LINESPACING)
    {
        to.lineSpacingType = from.lineSpacingType;
        to.lineSpacing = from.lineSpacing;
    }
    if (bits & L_PF_BULLET)
    {
        to.bulletChar = from.bulletChar;
        to.bulletNumber = from.bulletNumber;
        to.bulletType = from.bulletType;
        to.bulletFormat = from.bulletFormat;
        to.bulletSpace = from.bulletSpace;
        to.bulletLevel = from.bulletLevel;
        to.bulletRestart = from.bulletRestart;
    }
    if (bits & L_PF_PAGINATION)
    {
        to.pagination = from.pagination;
        to.keepWithNext = from.keepWithNext;
        to.keepTogether = from.keepTogether;
    }
    if (bits & L_PF_DROPCAP)
    {
        to.dropCapType = from.dropCapType;
        to.sizeInLine = from.sizeInLine;
        to.dropCapDistance = from.dropCapDistance;
        to.charNumber = from.charNumber;
        to.dropCapExtra = from.dropCapExtra;
    }
    to.set |= bits & from.set;
}

constexpr uint32_t ALL_PARA_GROUPS = L_PF_ALIGNMENT | L_PF_FIRSTLINEINDENT | L_PF_LEFTINDENT | L_PF_RIGHTINDENT |
                                     L_PF_SPACEBEFORE | L_PF_SPACEAFTER | L_PF_LINESPACING | L_PF_BULLET |
                                     L_PF_PAGINATION | L_PF_DROPCAP | L_PF_TABS;
constexpr uint32_t ALL_CHAR_FIELDS = L_CF_FONTSIZE | L_CF_FONTSTYLE | L_CF_UNDERLINE | L_CF_STRIKETHROUGH |
                                     L_CF_SUBSUPERSCRIPT | L_CF_FOREGROUNDCOLOR | L_CF_BACKGROUNDCOLOR | L_CF_LANGUAGE |
                                     L_CF_CHARSPACING;

} // namespace

const Object* PlaceAfter(const ChildList& list, const Object* after)
{
    if (after == nullptr || list.IndexOf(after) >= 0)
        return after;
    return list.Size() == 0 ? nullptr : list.At(list.Size() - 1);
}

_ZE_ERROR MovePending(ChildList& list, const _ZS_OBJID& after, L_OBJTYPE wanted)
{
    Object* child = Pending();
    if (child == nullptr)
        return ZE_NOT_FOUND;
    if (child->kind != wanted)
        return ZE_WRONG_KIND;
    const Object* afterObject = IsNullId(after) ? nullptr : Find(after);
    if (!IsNullId(after) && afterObject == nullptr)
        return ZE_DEAD_ID;
    auto* oldGroup = dynamic_cast<LGroup*>(child->parent);
    if (const _ZE_ERROR error = MoveTo(*child, list, PlaceAfter(list, afterObject)); error != ZE_OK)
        return error;
    SetPending(nullptr);
    auto* newGroup = dynamic_cast<LGroup*>(list.Owner());
    const bool staysPut = oldGroup == newGroup && after == child->id;
    if (oldGroup != nullptr && !staysPut)
        oldGroup->members.Remove(child->id);
    if (newGroup != nullptr && !staysPut)
        newGroup->members.InsertAfter(child->id, after);
    return ZE_OK;
}

LLogicalPage* LogicalPageOf(const Object& object)
{
    if (object.page == nullptr || object.page->root == nullptr)
        return nullptr;
    auto* header = dynamic_cast<PageHeader*>(object.page->root);
    if (header == nullptr || header->logical.Size() == 0)
        return nullptr;
    return dynamic_cast<LLogicalPage*>(header->logical.At(0));
}

PPage* PhysicalPageOfLogical(const Object& object)
{
    if (object.page == nullptr || object.page->root == nullptr)
        return nullptr;
    auto* header = dynamic_cast<PageHeader*>(object.page->root);
    return header == nullptr ? nullptr : PhysicalPageOf(*header);
}

_ZE_ERROR ApplyFormat(LLogicalPage& page, L_COUNTRANGE range, const _ZS_CHARFORMAT& format)
{
    return ForLetters(page, range, [&](LetterRun& run) { CopyCharFields(run.format, format, format.set); });
}

_ZE_ERROR ApplyFont(LLogicalPage& page, L_COUNTRANGE range, const _ZS_OBJID& font)
{
    return ForLetters(page, range, [&](LetterRun& run) { run.font = font; });
}

_ZE_ERROR ApplyCharStyle(LLogicalPage& page, L_COUNTRANGE range, const _ZS_OBJID& style)
{
    return ForLetters(page, range, [&](LetterRun& run) { run.charStyle = style; });
}

bool LetterRuns::Order::operator()(const LetterRun& a, const LetterRun& b) const
{
    const auto key = [](const LetterRun& r)
    {
        const _ZS_CHARFORMAT& f = r.format;
        return std::tie(f.set, f.fontSize, f.fontStyle, f.underline, f.strikeThrough, f.subSuperScript,
                        f.foregroundColor, f.backgroundColor, f.language, f.charSpacing, r.font.section, r.font.page,
                        r.font.localId, r.charStyle.section, r.charStyle.page, r.charStyle.localId);
    };
    return key(a) < key(b);
}

void LetterRuns::Set(size_t letter, const LetterRun& run)
{
    if (run == At(letter))
        return;
    m_letters[letter] = Number(run);
}

void LetterRuns::Erase(size_t low, size_t high)
{
    m_letters.erase(m_letters.begin() + static_cast<ptrdiff_t>(low), m_letters.begin() + static_cast<ptrdiff_t>(high));
}

uint32_t LetterRuns::Number(const LetterRun& run)
{
    if (run == LetterRun{})
        return 0;
    if (const auto known = m_numbers.find(run); known != m_numbers.end())
        return known->second;
    // Attributes that letters no longer have are dropped before the table outgrows the letters.
    if (m_distinct.size() > 2 * m_letters.size() + kSpareAttributes)
        Compact();
    const auto number = static_cast<uint32_t>(m_distinct.size());
    m_distinct.push_back(run);
    m_numbers.emplace(run, number);
    return number;
}

void LetterRuns::Compact()
{
    const std::vector<LetterRun> distinct = std::move(m_distinct);
    m_distinct = {LetterRun{}};
    m_numbers.clear();
    for (uint32_t& number : m_letters)
        number = Number(distinct[number]);
}

LetterRun RunOf(const LLogicalPage& page, int32_t letter)
{
    if (letter < 0 || static_cast<size_t>(letter) >= page.letterRuns.Size())
        return {};
    LetterRun run = page.letterRuns.At(static_cast<size_t>(letter));
    run.font = LiveLink(run.font);
    run.charStyle = LiveLink(run.charStyle);
    return run;
}

_ZS_CHARFORMAT NormalCharFormat(const _ZS_CHARFORMAT& format)
{
    _ZS_CHARFORMAT normal{};
    CopyCharFields(normal, format, format.set & ALL_CHAR_FIELDS);
    return normal;
}

void NormaliseParaFormat(ParaFormat& format)
{
    _ZS_PARAFORMAT normal{};
    CopyParaFields(normal, format.record, format.record.set & ALL_PARA_GROUPS);
    if (format.record.set & L_PF_TABS)
        normal.set |= L_PF_TABS;
    else
        format.tabs.clear();
    normal.numberOfTab = static_cast<int32_t>(format.tabs.size());
    format.record = normal;
}

_ZS_CHARFORMAT MergeCharFormat(const _ZS_CHARFORMAT& base, const _ZS_CHARFORMAT& over)
{
    _ZS_CHARFORMAT merged = NormalCharFormat(base);
    CopyCharFields(merged, over, over.set & ALL_CHAR_FIELDS);
    return merged;
}

ParaFormat MergeParaFormat(const ParaFormat& base, const ParaFormat& over)
{
    ParaFormat merged = base;
    CopyParaFields(merged.record, over.record, over.record.set & ALL_PARA_GROUPS);
    if (over.record.set & L_PF_TABS)
        merged.tabs = over.tabs;
    NormaliseParaFormat(merged);
    return merged;
}

} // namespace Zelto
