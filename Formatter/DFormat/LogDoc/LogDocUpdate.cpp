// Bringing the cache back in step with the store, which other clients may have changed: every document font,
// character style, paragraph style and paragraph attribute the store lists is read again (or made, when new) and
// entered again, equal objects merged as Load merges them. An object the store no longer lists leaves the
// current sets and, once every walk is complete, every table, so that no Add hands out a deleted object.
#include "Formatter/DFormat/LogDoc/CLogDoc.h"

#include "Formatter/DFormat/LogDoc/LogDocMerge.h"
#include "Formatter/DFormat/LogDoc/LogDocOperation.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{
constexpr const char* UPDATE_MODULE = "VIMA";

// Logs a failed store call of the walk and goes on; true on success.
bool Reported(_ZE_ERROR result, const char* text, const char* file, int line)
{
    if (result == ZE_OK)
        return true;
    L_NewError(UPDATE_MODULE, file, line, text, result, L_NULL_ID, DF_LOG_INDENT);
    return false;
}
#define UPDATE_TRY(expr) Reported((expr), #expr, __FILE__, __LINE__)

// Walks an id iterator; false when a failing call ended the walk early.
template <class Next, class Visit>
bool WalkIds(Next next, Visit visit)
{
    for (;;)
    {
        _ZS_OBJID id{};
        if (!next(id))
            return false;
        if (IsNullId(id))
            return true;
        visit(id);
    }
}

// The store's iterator calls of one kind of document object.
struct KindCalls
{
    _ZE_ERROR (*init)(_ZS_OBJID, L_ITERFILTER, L_BOOL);
    _ZE_ERROR (*next)(_ZS_OBJID, _ZS_OBJID*, L_ITERRESERVED);
    const char* initText;
    const char* nextText;
};

template <class T>
KindCalls CallsOf();
template <>
KindCalls CallsOf<VimaDFont>()
{
    return {L_DDInitDFontIterator, L_DDNextDFontId, "L_DDInitDFontIterator(m_ownID, NULL, L_FALSE)",
            "L_DDNextDFontId(m_ownID, &l_dfontId, NULL)"};
}
template <>
KindCalls CallsOf<VimaDCharStyle>()
{
    return {L_DDInitDCharStyleIterator, L_DDNextDCharStyleId, "L_DDInitDCharStyleIterator(m_ownID, NULL, L_FALSE)",
            "L_DDNextDCharStyleId(m_ownID, &l_dcharStyleId, NULL)"};
}
template <>
KindCalls CallsOf<VimaDParaStyle>()
{
    return {L_DDInitDParaStyleIterator, L_DDNextDParaStyleId, "L_DDInitDParaStyleIterator(m_ownID, NULL, L_FALSE)",
            "L_DDNextDParaStyleId(m_ownID, &l_dparaStyleId, NULL)"};
}
template <>
KindCalls CallsOf<VimaDParaAttr>()
{
    return {L_DDInitDParaAttrIterator, L_DDNextDParaAttrId, "L_DDInitDParaAttrIterator(m_ownID, NULL, L_FALSE)",
            "L_DDNextDParaAttrId(m_ownID, &l_dparaAttrId, NULL)"};
}

bool WalkKind(_ZS_OBJID document, const KindCalls& calls, const auto& visit)
{
    if (!Reported(calls.init(document, nullptr, L_FALSE), calls.initText, __FILE__, __LINE__))
        return false;
    return WalkIds([&](_ZS_OBJID& id)
                   { return Reported(calls.next(document, &id, nullptr), calls.nextText, __FILE__, __LINE__); },
                   visit);
}

// Erases the entry under the key when it names the object.
template <class Map, class Key, class Ptr>
void EraseOwnEntry(Map& map, const Key& key, const Ptr& object)
{
    const auto it = map.find(key);
    if (it != map.end() && it->second == object)
        map.erase(it);
}

template <class Map, class Set>
void EraseEntriesOutside(Map& map, const Set& current)
{
    std::erase_if(map, [&](const auto& entry) { return !current.contains(entry.second); });
}

// The value of an object as the tables file it; the object's own ids.
inline Font ValueOf(const VimaDFont& o)
{
    return o.m_fontAttr;
}
inline CharacterStyle ValueOf(const VimaDCharStyle& o)
{
    return {o.m_Font, o.m_charFormat};
}
inline ParagraphStyle ValueOf(const VimaDParaStyle& o)
{
    return {o.m_paraFormat, o.m_charStyle, 0};
}
inline VimaIdSet& IdsOf(VimaDFont& o)
{
    return o.m_lFontIds;
}
inline VimaIdSet& IdsOf(VimaDCharStyle& o)
{
    return o.m_lCharStyleIds;
}
inline VimaIdSet& IdsOf(VimaDParaStyle& o)
{
    return o.m_lParaStyleIds;
}

// The by-value and the by-id table of an object's kind.
auto& ByValueTable(CLogDoc& doc, const VimaDFont&)
{
    return doc.m_dFontByValue;
}
auto& ByValueTable(CLogDoc& doc, const VimaDCharStyle&)
{
    return doc.m_dCharStyleByValue;
}
auto& ByValueTable(CLogDoc& doc, const VimaDParaStyle&)
{
    return doc.m_dParaStyleByValue;
}
auto& ByIdTable(CLogDoc& doc, const VimaDFont&)
{
    return doc.m_dFontByLId;
}
auto& ByIdTable(CLogDoc& doc, const VimaDCharStyle&)
{
    return doc.m_dCharStyleByLId;
}
auto& ByIdTable(CLogDoc& doc, const VimaDParaStyle&)
{
    return doc.m_dParaStyleByLId;
}

// Takes out the entries filed under what the object was before it is read again: its value's entry and its
// page-level ids' entries, as far as they name it. A paragraph style may be filed under a value it no longer
// has, so every value entry that names it goes.
template <class T>
void EraseEntriesOf(CLogDoc& doc, const VimaTypedPtr<T>& object)
{
    auto& byValue = ByValueTable(doc, *object);
    EraseOwnEntry(byValue, ValueOf(*object), object);
    if constexpr (std::is_same_v<T, VimaDParaStyle>)
        std::erase_if(byValue, [&](const auto& entry) { return entry.second == object; });
    auto& byId = ByIdTable(doc, *object);
    for (const _ZS_OBJID& pageId : IdsOf(*object))
        EraseOwnEntry(byId, pageId, object);
}

// The object of a store id read again, or made as a child of the document and read when the registry has none.
template <class Ptr>
void ReadAgainOrMake(CLogDoc& doc, tagVN type, _ZS_OBJID id, Ptr& object)
{
    if (!object)
    {
        object = doc.CreateChild(type, id);
        object->LoadAndRegister();
        return;
    }
    EraseEntriesOf(doc, object);
    object->Read();
}
} // namespace

// Brings a current or as-loaded set to exactly the objects one walk of the store enters. The store walks its
// objects in the order they were made, which is the set's order, so the entries of objects that stay are kept
// where they are and an update in which nothing changed rebuilds no set. Before the cursor lies what this walk
// entered; from the cursor on, what the set held before and the walk has not reached. What the walk never
// reached leaves when the refill ends.
template <class Ptr>
class SetRefill
{
public:
    explicit SetRefill(VimaCreationSet<Ptr>& set) : m_set(set), m_next(set.begin()) {}
    ~SetRefill() { m_set.erase(m_next, m_set.end()); }
    SetRefill(const SetRefill&) = delete;
    SetRefill& operator=(const SetRefill&) = delete;

    void Enter(const Ptr& object)
    {
        // Objects made before this one that the walk passed over have gone; one that comes later after all
        // is entered again behind the cursor.
        const VimaCreationOrder before;
        while (m_next != m_set.end() && *m_next != object && before(*m_next, object))
            m_next = m_set.erase(m_next);
        if (m_next != m_set.end() && *m_next == object)
            ++m_next;
        else
            m_set.insert(m_next, object);
    }
    void Leave(const Ptr& object)
    {
        if (m_next != m_set.end() && *m_next == object)
            m_next = m_set.erase(m_next);
        else
            m_set.erase(object);
    }

private:
    VimaCreationSet<Ptr>& m_set;
    typename VimaCreationSet<Ptr>::iterator m_next;
};

template <class Ptr>
bool CLogDoc::UpdateKind(tagVN type, VimaCreationSet<Ptr>& currentSet, VimaCreationSet<Ptr>& storedSet,
                         MergeMaps& merges)
{
    SetRefill<Ptr> current(currentSet);
    SetRefill<Ptr> stored(storedSet);
    const auto handle = [&](_ZS_OBJID id)
    {
        Ptr object = m_registry ? Ptr(m_registry->Find(id)) : Ptr();
        try
        {
            ReadAgainOrMake(*this, type, id, object);
            current.Enter(object);
            stored.Enter(object);
            MergeOfKind(object, merges);
        }
        catch (...)
        {
            current.Leave(object);
            stored.Leave(object);
            if (object)
                RemoveChild(object);
            DFWarning(DF_STEP_FAILED, "Error - Updating logdoc", __FILE__, __LINE__);
        }
    };
    return WalkKind(m_ownID, CallsOf<std::remove_reference_t<decltype(*std::declval<Ptr>())>>(), handle);
}

template <class Ptr>
void CLogDoc::MergeOfKind(const Ptr& object, MergeMaps& merges)
{
    if constexpr (std::is_same_v<Ptr, VimaDFontPtr>)
        MergeFont(object, merges);
    else if constexpr (std::is_same_v<Ptr, VimaDCharStylePtr>)
        MergeCharStyle(object, merges);
    else
        MergeParaStyle(object, merges);
}

// The paragraph attribute walk: the two sets it refills, and the attributes it found under a style that is no
// longer current, in the order met. Attributes come in runs under one style, so the last style found current is
// not looked up again.
struct CLogDoc::AttrWalk
{
    AttrWalk(VimaCreationSet<VimaDParaAttrPtr>& currentSet, VimaCreationSet<VimaDParaAttrPtr>& storedSet)
        : current(currentSet), stored(storedSet)
    {
    }

    SetRefill<VimaDParaAttrPtr> current;
    SetRefill<VimaDParaAttrPtr> stored;
    std::vector<VimaDParaAttrPtr> orphans;
    const VimaDParaStyle* currentStyle = nullptr;
};

void CLogDoc::UpdateParaAttr(_ZS_OBJID id, MergeMaps& merges, AttrWalk& walk)
{
    SetRefill<VimaDParaAttrPtr>& current = walk.current;
    SetRefill<VimaDParaAttrPtr>& stored = walk.stored;
    VimaDParaAttrPtr attr = m_registry ? VimaDParaAttrPtr(m_registry->Find(id)) : VimaDParaAttrPtr();
    // The style under which a known attribute counts its weight until it is filed again.
    VimaDParaStylePtr counted;
    bool counting = false;
    try
    {
        if (!attr)
        {
            attr = CreateChild(VN_DPARAATTR, id);
            attr->Load(nullptr);
        }
        else
        {
            counted = attr->m_paraStyle;
            counting = true;
            attr->Read();
        }
        MergeMaps::Redirect(merges.paraStyles, attr->m_paraStyle);
        // An attribute read back under the style it is filed under keeps its entry and its weight there.
        if (!counting || attr->m_paraStyle != counted || !m_paraAttrEntries.contains(attr.Get()))
        {
            UnfileParaAttr(attr.Get());
            if (counted)
                counted->m_weight -= attr->m_weight;
            counting = false;
            if (attr->m_paraStyle)
                attr->m_paraStyle->m_weight += attr->m_weight;
            FileParaAttr(attr);
        }
        current.Enter(attr);
        stored.Enter(attr);
        // The paragraph styles are walked already, so whether the style is current is known while the attribute
        // is at hand; its style never is a duplicate here, since the merges were followed above.
        const VimaDParaStyle* style = attr->m_paraStyle.Get();
        if (style && style != walk.currentStyle)
        {
            if (m_paraStyles.contains(attr->m_paraStyle))
                walk.currentStyle = style;
            else
                walk.orphans.push_back(attr);
        }
    }
    catch (...)
    {
        current.Leave(attr);
        stored.Leave(attr);
        if (attr)
        {
            if (counting && counted)
                counted->m_weight -= attr->m_weight;
            UnfileParaAttr(attr.Get());
            RemoveChild(attr);
        }
        DFWarning(DF_STEP_FAILED, "Error - Updating logdoc", __FILE__, __LINE__);
    }
}

// Every table entry of an object outside its current set goes, with the weight of attributes that left.
void CLogDoc::DropEntriesOfGoneObjects()
{
    // Every current attribute was filed once on the walk, so equal counts leave no entry of a gone one.
    const bool attributesLeft = m_paraAttrEntries.size() != m_paraAttrs.size();
    for (auto it = attributesLeft ? m_paraAttrByStyle.begin() : m_paraAttrByStyle.end(); it != m_paraAttrByStyle.end();)
    {
        if (m_paraAttrs.contains(it->second))
        {
            ++it;
            continue;
        }
        if (it->first)
            it->first->m_weight -= it->second->m_weight;
        if (m_lastFiled == it)
            m_lastFiled.reset();
        m_paraAttrEntries.erase(it->second.Get());
        it = m_paraAttrByStyle.erase(it);
    }
    EraseEntriesOutside(m_dParaStyleByValue, m_paraStyles);
    EraseEntriesOutside(m_dParaStyleByLId, m_paraStyles);
    EraseEntriesOutside(m_dCharStyleByValue, m_charStyles);
    EraseEntriesOutside(m_dCharStyleByLId, m_charStyles);
    EraseEntriesOutside(m_dFontByValue, m_fonts);
    EraseEntriesOutside(m_dFontByLId, m_fonts);
}

// A style whose font or character style another client deleted keeps a dead link, which no save could write:
// the link is dropped and the style filed under its value without it.
void CLogDoc::DropLinksToGoneObjects(std::vector<VimaDParaAttrPtr>& orphans)
{
    for (const VimaDCharStylePtr& style : m_charStyles)
        if (style->m_Font && !m_fonts.contains(style->m_Font))
        {
            EraseOwnEntry(m_dCharStyleByValue, CharacterStyle{style->m_Font, style->m_charFormat}, style);
            style->m_Font.Reset();
            m_dCharStyleByValue.emplace(CharacterStyle{style->m_Font, style->m_charFormat}, style);
        }
    for (const VimaDParaStylePtr& style : m_paraStyles)
        if (style->m_charStyle && !m_charStyles.contains(style->m_charStyle))
        {
            std::erase_if(m_dParaStyleByValue, [&](const auto& entry) { return entry.second == style; });
            style->m_charStyle.Reset();
            m_dParaStyleByValue.emplace(ParagraphStyle{style->m_paraFormat, style->m_charStyle, 0}, style);
        }
    // The attributes whose style left, found on their walk, go under no style, in the sets' order.
    std::stable_sort(orphans.begin(), orphans.end(), VimaCreationOrder());
    for (const VimaDParaAttrPtr& attr : orphans)
        RefileParaAttr(attr, VimaDParaStylePtr());
}

void CLogDoc::Update()
{
    LOGDOC_OPERATION(op, "CLogDoc::Update()");
    try
    {
        UPDATE_TRY(L_DDOpenDLogicalDocument(m_ownID));
        MergeMaps merges;
        bool complete = UpdateKind(VN_DFONT, m_fonts, m_storedFonts, merges);
        complete = UpdateKind(VN_DCHARSTYLE, m_charStyles, m_storedCharStyles, merges) && complete;
        complete = UpdateKind(VN_DPARASTYLE, m_paraStyles, m_storedParaStyles, merges) && complete;
        std::vector<VimaDParaAttrPtr> orphans;
        {
            AttrWalk walk(m_paraAttrs, m_storedParaAttrs);
            complete =
                WalkKind(m_ownID, CallsOf<VimaDParaAttr>(), [&](_ZS_OBJID id) { UpdateParaAttr(id, merges, walk); }) &&
                complete;
            orphans = std::move(walk.orphans);
        }
        UPDATE_TRY(L_DDCloseDLogicalDocument(m_ownID));
        // Duplicates are out of the current sets first, so their entries go with those of deleted objects.
        DropDuplicates(merges);
        // A walk that ended early did not see every object: what it missed keeps its entries.
        if (complete)
        {
            DropEntriesOfGoneObjects();
            DropLinksToGoneObjects(orphans);
        }
        EnterStyleNames();
    }
    catch (const _ZE_ERROR&)
    {
        op.Raise("Zelto Error !");
    }
}
