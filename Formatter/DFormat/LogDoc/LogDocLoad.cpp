// Reading the logical document into the cache: the mirror loads it, then every document object is entered into
// the tables, and objects of a value met before are merged into the one met first.
#include "Formatter/DFormat/LogDoc/CLogDoc.h"

#include "Formatter/DFormat/LogDoc/LogDocMerge.h"
#include "Formatter/DFormat/LogDoc/LogDocOperation.h"

#include <unordered_map>
#include <vector>

namespace
{
// Enters the object under its value, or merges it into the object that holds the value already: the survivor
// takes over its page-level ids. Returns the survivor, or null when the object is no duplicate. An id entered
// already keeps its first mapping.
template <class T, class Value, class ByValue, class ById>
VimaTypedPtr<T> MergeObject(const VimaTypedPtr<T>& object, const Value& value, VimaIdSet T::*ids, ByValue& byValue,
                            ById& byId)
{
    const auto [entry, isNew] = byValue.emplace(value, object);
    const VimaTypedPtr<T> survivor = isNew ? VimaTypedPtr<T>() : entry->second;
    const VimaTypedPtr<T>& owner = isNew ? object : survivor;
    for (const _ZS_OBJID& id : (*object).*ids)
    {
        if (!isNew)
            ((*survivor).*ids).insert(id);
        byId.emplace(id, owner);
    }
    return survivor;
}

template <class Map, class Set>
void DropFrom(const Map& duplicates, Set& current, VimaNode& document)
{
    for (const auto& [duplicate, survivor] : duplicates)
    {
        current.erase(duplicate);
        document.RemoveChild(duplicate);
    }
}
} // namespace

void CLogDoc::MergeFont(const VimaDFontPtr& font, MergeMaps& merges)
{
    if (const auto survivor = MergeObject(font, font->m_fontAttr, &VimaDFont::m_lFontIds, m_dFontByValue, m_dFontByLId))
        merges.fonts.emplace(font, survivor);
}

void CLogDoc::MergeCharStyle(const VimaDCharStylePtr& style, MergeMaps& merges)
{
    MergeMaps::Redirect(merges.fonts, style->m_Font);
    const CharacterStyle value{style->m_Font, style->m_charFormat};
    if (const auto survivor =
            MergeObject(style, value, &VimaDCharStyle::m_lCharStyleIds, m_dCharStyleByValue, m_dCharStyleByLId))
        merges.charStyles.emplace(style, survivor);
}

void CLogDoc::MergeParaStyle(const VimaDParaStylePtr& style, MergeMaps& merges)
{
    MergeMaps::Redirect(merges.charStyles, style->m_charStyle);
    const ParagraphStyle value{style->m_paraFormat, style->m_charStyle, 0};
    if (const auto survivor =
            MergeObject(style, value, &VimaDParaStyle::m_lParaStyleIds, m_dParaStyleByValue, m_dParaStyleByLId))
        merges.paraStyles.emplace(style, survivor);
}

// Duplicates leave the current sets and the tree but stay in the stored sets, so the next save deletes them.
void CLogDoc::DropDuplicates(const MergeMaps& merges)
{
    DropFrom(merges.paraStyles, m_paraStyles, *this);
    DropFrom(merges.charStyles, m_charStyles, *this);
    DropFrom(merges.fonts, m_fonts, *this);
}

void CLogDoc::EnterStyleNames()
{
    for (const VimaDCharStylePtr& style : m_charStyles)
        m_charStyleNames.insert(style->m_styleName);
    for (const VimaDParaStylePtr& style : m_paraStyles)
        m_paraStyleNames.insert(style->m_styleName);
}

// The store keeps odd-page and even-page sets wide; the cache works on the pages that show the object.
void CLogDoc::LoadHeaderFooters()
{
    m_pageHdrFtrIds.clear();
    m_hdrFtrByArticle.clear();
    for (const VimaDHdrFooterPtr& object : m_hdrFooters)
    {
        if (object->m_wherevisible == L_WHERE_ODDPAGE || object->m_wherevisible == L_WHERE_EVENPAGE)
            CutHdrFooterPageList(object);
        m_hdrFtrByArticle.emplace(object->m_article, object);
        for (const _ZS_OBJID& page : object->m_pageIds)
        {
            if (object->m_hdrfooter == L_HF_HEADER)
                SetPageHeader(page, object->m_article);
            else
                SetPageFooter(page, object->m_article);
        }
    }
}

// Each attribute set follows its style's merge and is filed under it. The sets are filed style by style, each
// style's in the order of the set, which gives the table the same entries in the same order as filing them in
// the set's order; but the entries of one style then lie together in the table pool, so that a walk of a style's
// sets, or of the whole table, reads memory in order instead of jumping from page to page. The entry of each set
// is made in the set's order, in which an update looks them up.
void CLogDoc::FileLoadedParaAttrs(const MergeMaps& merges)
{
    struct Filing
    {
        const VimaDParaAttrPtr* attr;
        ParaAttrByStyle::iterator* entry;
    };
    std::vector<std::vector<Filing>> byStyle;
    std::unordered_map<const VimaDParaStyle*, size_t> groupOfStyle;
    std::vector<Filing>* group = nullptr;
    const VimaDParaStyle* groupStyle = nullptr;
    m_paraAttrEntries.reserve(m_paraAttrs.size());
    for (const VimaDParaAttrPtr& attr : m_paraAttrs)
    {
        MergeMaps::Redirect(merges.paraStyles, attr->m_paraStyle);
        // Sets come in runs of one style, so the group is looked up only where the style changes.
        if (group == nullptr || attr->m_paraStyle.Get() != groupStyle)
        {
            groupStyle = attr->m_paraStyle.Get();
            const auto [entry, isNew] = groupOfStyle.try_emplace(groupStyle, byStyle.size());
            if (isNew)
                byStyle.emplace_back();
            group = &byStyle[entry->second];
        }
        group->push_back({&attr, &m_paraAttrEntries.try_emplace(attr.Get()).first->second});
    }
    // Each entry goes in front of the entries of the next style, which stay where they are while a style's
    // entries come in, so that place is found once per style.
    for (const std::vector<Filing>& sets : byStyle)
    {
        const VimaDParaStylePtr& style = (*sets.front().attr)->m_paraStyle;
        const auto nextStyle = m_paraAttrByStyle.upper_bound(style);
        for (const Filing& filing : sets)
        {
            *filing.entry = m_paraAttrByStyle.emplace_hint(nextStyle, style, *filing.attr);
            m_lastFiled = *filing.entry;
        }
    }
}

void CLogDoc::Load()
{
    LOGDOC_OPERATION(op, "CLogDoc::Load()");
    try
    {
        // The mirror's load clears every table through ClearObjectIds.
        VimaLogDoc::Load(nullptr);
        IndexPages();
        LoadHeaderFooters();
        MergeMaps merges;
        for (const VimaDFontPtr& font : m_fonts)
            MergeFont(font, merges);
        for (const VimaDCharStylePtr& style : m_charStyles)
            MergeCharStyle(style, merges);
        for (const VimaDParaStylePtr& style : m_paraStyles)
            MergeParaStyle(style, merges);
        FileLoadedParaAttrs(merges);
        DropDuplicates(merges);
        m_charStyleCounter = 1;
        m_paraStyleCounter = 1;
        EnterStyleNames();
    }
    catch (const _ZE_ERROR&)
    {
        op.Raise("Zelto Error !");
    }
}
