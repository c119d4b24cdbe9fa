/*
 * Moves one logical page between the store and a tree of nodes. Reading gathers the ids of the
 * page's children into six lists, and LoadChildren later turns those lists into nodes, so it
 * depends on an earlier Read. Saving does not use the lists: it adds a new page under the given
 * parent and writes the child nodes by type in a fixed order, with the default text format between
 * the styles and the areas. The finders at the end work on the nodes already in the tree.
 */
#include "Vima/Logical/VimaLogPage.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLArticle.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLogPage)

namespace
{
// Group types that, like L_GT_BODY, make a page's body group.
constexpr int32_t BODY_GROUP_KIND_2 = 5;
constexpr int32_t BODY_GROUP_KIND_3 = 6;

bool IsBodyGroupType(int32_t groupType)
{
    return groupType == L_GT_BODY || groupType == BODY_GROUP_KIND_2 || groupType == BODY_GROUP_KIND_3;
}
} // namespace

VimaLogPage::VimaLogPage(const VimaPtr& parent) : VimaStoredNode(parent) {}

VimaLogPage::~VimaLogPage() = default;

void VimaLogPage::ReleaseTree()
{
    // The run is held by this member and not through the list of children, so its reference is
    // dropped here explicitly.
    m_default_TextRun.Reset();
    VimaStoredNode::ReleaseTree();
}

void VimaLogPage::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LPGOpenLLogicalPage(m_ownID)));
    table.Close(VIMA_CALL(L_LPGCloseLLogicalPage(m_ownID)));
    table.Field(VIMA_CALL(L_LPGGetPageSize(m_ownID, &m_PageSize)), VIMA_CALL(L_LPGSetPageSize(m_ownID, m_PageSize)));
    table.Field(VIMA_CALL(L_LPGGetMargin(m_ownID, &m_Margin)), VIMA_CALL(L_LPGSetMargin(m_ownID, m_Margin)));
    // The child ids are collected through this hook during the base Read, which is why Read
    // empties the lists before calling the base.
    table.OnRead([this] { CollectChildIds(); });
}

template <class Init, class Next>
void VimaLogPage::CollectIds(IdList& ids, L_OBJTYPE fixedType, Init init, Next next)
{
    if (!init())
        return;
    for (;;)
    {
        // Both values start afresh on each turn. A next that ignores its type argument therefore
        // yields fixedType, while one that fills it in, as the arealike walk does, replaces it.
        _ZS_OBJID id{};
        L_OBJTYPE type = fixedType;
        // The null id is the normal end of a walk. A failed call ends it too, and the ids gathered
        // up to then stay in the list.
        if (!next(id, type) || IsNullId(id))
            return;
        ids.emplace_back(type, id);
    }
}

void VimaLogPage::Read()
{
    // CollectIds only appends, so without this a second Read would list the children twice and
    // LoadChildren would create each of them twice.
    for (IdList* ids : {&m_fontIds, &m_charStyleIds, &m_paraStyleIds, &m_arealikeIds, &m_extraFramedIds, &m_articleIds})
        ids->clear();
    VimaStoredNode::Read();
}

void VimaLogPage::CollectChildIds()
{
    CollectIds(
        m_fontIds, L_OT_LFONT, [&] { return VIMA_CHECK(L_LPGInitLFontIterator(m_ownID, nullptr, L_FALSE)); },
        [&](_ZS_OBJID& lFontId, L_OBJTYPE&) { return VIMA_CHECK(L_LPGNextLFontId(m_ownID, &lFontId, nullptr)); });
    CollectIds(
        m_charStyleIds, L_OT_LCHARSTYLE,
        [&] { return VIMA_CHECK(L_LPGInitLCharStyleIterator(m_ownID, nullptr, L_FALSE)); },
        [&](_ZS_OBJID& charStyleId, L_OBJTYPE&)
        { return VIMA_CHECK(L_LPGNextLCharStyleId(m_ownID, &charStyleId, nullptr)); });
    CollectIds(
        m_paraStyleIds, L_OT_LPARASTYLE,
        [&] { return VIMA_CHECK(L_LPGInitLParaStyleIterator(m_ownID, nullptr, L_FALSE)); },
        [&](_ZS_OBJID& paraStyleId, L_OBJTYPE&)
        { return VIMA_CHECK(L_LPGNextLParaStyleId(m_ownID, &paraStyleId, nullptr)); });
    // Arealikes are of mixed kinds, so the store call supplies the type of each; L_OT_NONE is only
    // the starting value.
    CollectIds(
        m_arealikeIds, L_OT_NONE, [&] { return VIMA_CHECK(L_LPGInitArealikeIterator(m_ownID, nullptr, L_FALSE)); },
        [&](_ZS_OBJID& arealikeId, L_OBJTYPE& objType)
        { return VIMA_CHECK(L_LPGNextArealikeId(m_ownID, &arealikeId, &objType, nullptr)); });
    CollectIds(
        m_extraFramedIds, L_OT_LFRAMED,
        [&] { return VIMA_CHECK(L_LPGInitExtraLFramedIterator(m_ownID, nullptr, L_FALSE)); },
        [&](_ZS_OBJID& extraFramedId, L_OBJTYPE&)
        { return VIMA_CHECK(L_LPGNextExtraLFramedId(m_ownID, &extraFramedId, nullptr)); });
    CollectIds(
        m_articleIds, L_OT_LARTICLE, [&] { return VIMA_CHECK(L_LPGInitArticleIterator(m_ownID, nullptr, L_FALSE)); },
        [&](_ZS_OBJID& articleId, L_OBJTYPE&) { return VIMA_CHECK(L_LPGNextArticleId(m_ownID, &articleId, nullptr)); });
}

void VimaLogPage::LoadPass(const IdList& ids, L_OBJTYPE passType, VimaLoadFilter filter, bool extraFramed)
{
    // A list of a single type is put to the filter once and skipped whole if refused. An empty
    // filter lets everything through.
    if (passType != L_OT_NONE && filter && !filter(L_OT_LOGPAGE, passType))
        return;
    for (const auto& [storeType, id] : ids)
    {
        if (passType == L_OT_NONE && filter && !filter(L_OT_LOGPAGE, storeType))
            continue;
        const VimaPtr child = CreateChild(StoreTypeToVNType(storeType), id);
        // An extra framed object has the same store type as one among the arealikes, so only the
        // pass it came from can tell them apart. The flag is set before Load, so it is already in
        // place while the object loads.
        if (const VimaTypedPtr<VimaLFramed> framed(child); framed && extraFramed)
            framed->m_extra = true;
        child->Load(filter);
    }
}

void VimaLogPage::LoadChildren(VimaLoadFilter filter)
{
    // The old children are released and removed first, so a repeated load replaces them instead of
    // adding to them. The id lists are used as the last Read left them.
    for (const VimaPtr& child : Children())
        child->ReleaseTree();
    RemoveAllChildren();
    LoadPass(m_fontIds, L_OT_LFONT, filter, false);
    LoadPass(m_charStyleIds, L_OT_LCHARSTYLE, filter, false);
    LoadPass(m_paraStyleIds, L_OT_LPARASTYLE, filter, false);
    LoadPass(m_arealikeIds, L_OT_NONE, filter, false);
    LoadPass(m_extraFramedIds, L_OT_LFRAMED, filter, true);
    // The groups look their paragraphs, tables and pictures up by id, so the articles come last.
    LoadPass(m_articleIds, L_OT_LARTICLE, filter, false);
}

// Both bounds are inclusive and compare tagVN values, so the order of that enum decides which
// kinds fall between VN_LAREA and VN_LRULELINE. Within a range the children are saved in child
// order, not sorted by type.
void VimaLogPage::SaveChildrenOfTypes(tagVN first, tagVN last, tagVN parentKind)
{
    // The loop runs over a copy of the list, so a child's Save may change the page's children
    // without upsetting the iteration.
    for (const VimaPtr& child : std::vector<VimaPtr>(Children().begin(), Children().end()))
        if (child->GetType() >= first && child->GetType() <= last)
            child->Save(m_ownID, parentKind);
}

void VimaLogPage::Save(_ZS_OBJID parentId, tagVN)
{
    // The page header holds one logical page: a save always writes a new one in its place.
    m_ownID = VIMA_CHECK_ADD(L_PGAddLogicalPage(parentId));
    // If the page could not be added, there is nothing to write into: no field or child is saved,
    // and m_ownID stays null.
    if (IsNullId(m_ownID))
        return;
    RegisterInPage();
    VIMA_CHECK(L_LPGSetPageSize(m_ownID, m_PageSize));
    VIMA_CHECK(L_LPGSetMargin(m_ownID, m_Margin));
    // Fonts, then the character styles that name them, then the paragraph styles.
    SaveChildrenOfTypes(VN_LFONT, VN_LFONT, VN_NODE);
    SaveChildrenOfTypes(VN_LCHARSTYLE, VN_LCHARSTYLE, VN_NODE);
    SaveChildrenOfTypes(VN_LPARASTYLE, VN_LPARASTYLE, VN_NODE);
    // This writes the m_ownID of the run's font, so it comes after the pass that saves the fonts.
    WriteDefaultTextRun();
    SaveChildrenOfTypes(VN_LAREA, VN_LRULELINE, VN_LOGPAGE);
    SaveChildrenOfTypes(VN_LARTICLE, VN_LARTICLE, VN_NODE);
    // The close waits until the whole subtree is written, because the children are saved into this
    // page.
    VIMA_CHECK(L_LPGCloseLLogicalPage(m_ownID));
}

void VimaLogPage::WriteDefaultTextRun()
{
    const auto letters = m_Parent ? m_Parent->PageLetters() : std::nullopt;
    const int32_t count = letters ? static_cast<int32_t>(letters->size()) : 0;
    if (count <= 0 || !m_default_TextRun)
        return;
    // The region is given as a start and a count, not as two ends: a page of 1200 letters gives
    // {0, 1200}, which is its whole text.
    const L_COUNTRANGE textRegion{0, count};
    VIMA_CHECK(L_LPGSetCharFormat(m_ownID, textRegion, m_default_TextRun->m_charFormat));
    // A run without a font leaves the page's font as the store has it.
    if (m_default_TextRun->m_font)
        VIMA_CHECK(L_LPGSetLFontId(m_ownID, textRegion, m_default_TextRun->m_font->m_ownID));
}

void VimaLogPage::Copy(const VimaPtr& source)
{
    // Only the size and margins are added to what the base copies; the id lists and the default
    // run are not taken over here. A source that is no logical page gets the base copy alone.
    VimaNode::Copy(source);
    if (const VimaTypedPtr<VimaLogPage> page(source); page)
    {
        m_PageSize = page->m_PageSize;
        m_Margin = page->m_Margin;
    }
}

void VimaLogPage::FindArticleOfArea(const VimaPtr& area, VimaPtr& areaGroup, VimaPtr& previous)
{
    areaGroup.Reset();
    previous.Reset();
    if (!area)
        return;
    VimaPtr item = area->FindChildByType(VN_LPARA);
    if (!item)
        item = area->FindChildByType(VN_LPICTURE);
    if (!item)
        item = area->FindChildByType(VN_LTABLE);
    if (!item)
        return;
    for (const VimaPtr& child : Children())
    {
        // The test stands at the head of the loop, so it sees what the previous article's search
        // found and the articles after a hit are not searched.
        if (areaGroup)
            return;
        if (const VimaTypedPtr<VimaLArticle> article(child); article)
            article->FindAreaGroup(item, areaGroup, previous);
    }
}

// The result is not cleared first: a pointer that is already set comes back unchanged, without any
// article being searched.
void VimaLogPage::FindGroupOfType(int32_t groupType, VimaPtr& result)
{
    for (const VimaPtr& child : Children())
    {
        if (result)
            return;
        if (const VimaTypedPtr<VimaLArticle> article(child); article)
            article->FindGroupOfType(groupType, result);
    }
}

void VimaLogPage::FindGroupsByType(VimaPtr& article, VimaPtr& bodyGroup, VimaPtr& further1, VimaPtr& further2)
{
    article.Reset();
    bodyGroup.Reset();
    further1.Reset();
    further2.Reset();
    // There is no early exit, so later matches overwrite earlier ones, and bodyGroup is not
    // cleared between articles. If article A holds a body group and article B after it holds none,
    // the results are B and A's group, so a caller cannot assume that the group lies under the
    // returned article. Only direct children of an article are examined.
    for (const VimaPtr& child : Children())
    {
        if (child->GetType() != VN_LARTICLE)
            continue;
        article = child;
        for (const VimaPtr& grandChild : child->Children())
            if (const VimaTypedPtr<VimaLGroup> group(grandChild); group && IsBodyGroupType(group->m_groupType))
                bodyGroup = grandChild;
    }
}
