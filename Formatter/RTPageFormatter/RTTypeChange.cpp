// The area type change: the text of areas moved between the page body, the document header and the document
// footer.
//
// Each article holds kind groups (body, document header, document footer), a kind group holds area groups, and an
// area group holds the text of one area. The command moves the area group of each listed area into the kind group
// of the requested type, making that kind group where the page has none, so that the document header stays ahead
// of the body and the document footer after it.
#include "Formatter/RTPageFormatter/RTGuarded.h"
#include "Formatter/RTPageFormatter/RTLookups.h"
#include "Formatter/RTPageFormatter/RTUndoEntries.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Zelto/ZeltoLogicalLayout.h"

#include <deque>
#include <optional>

namespace
{

// The command values are the kinds' own: body, document header, document footer.
constexpr int32_t TO_BODY = 4;
constexpr int32_t TO_HEADER = 5;
constexpr int32_t TO_FOOTER = 6;

bool IsKindGroup(int32_t groupType)
{
    return groupType == L_GT_BODY || groupType == L_GT_DOC_HEADER || groupType == L_GT_DOC_FOOTER;
}

// The groups inside an area group that take the kind of the text they belong to.
bool TakesKind(int32_t groupType)
{
    switch (groupType)
    {
    case L_GT_NONE:
    case L_GT_HEADER:
    case L_GT_FOOTER:
    case L_GT_DOC_HEADER:
    case L_GT_DOC_FOOTER:
    case L_GT_PAGE_HEADER:
    case L_GT_PAGE_FOOTER:
        return true;
    default:
        return false;
    }
}

std::optional<int32_t> KindGroupType(int32_t command)
{
    switch (command)
    {
    case TO_BODY:
        return L_GT_BODY;
    case TO_HEADER:
        return L_GT_DOC_HEADER;
    case TO_FOOTER:
        return L_GT_DOC_FOOTER;
    default:
        return std::nullopt;
    }
}

int32_t InnerType(int32_t kind)
{
    return kind == L_GT_DOC_HEADER ? L_GT_HEADER : kind == L_GT_DOC_FOOTER ? L_GT_FOOTER : L_GT_NONE;
}

VimaPtr LastChildGroup(const VimaPtr& parent)
{
    VimaPtr last;
    for (const VimaPtr& child : parent->Children())
        if (child->GetType() == VN_LGROUP)
            last = child;
    return last;
}

enum class Place
{
    First,
    Last,
};

// The kind groups of the page, as far as the search has found them.
struct KindGroups
{
    VimaTypedPtr<VimaLGroup> body;
    VimaTypedPtr<VimaLGroup> header;
    VimaTypedPtr<VimaLGroup> footer;
    VimaPtr lastArticle;

    VimaTypedPtr<VimaLGroup>& Of(int32_t kind)
    {
        return kind == L_GT_DOC_HEADER ? header : kind == L_GT_DOC_FOOTER ? footer : body;
    }
    void Remember(const VimaTypedPtr<VimaLGroup>& group) { Of(group->m_groupType) = group; }
    // The article of a kind group found so far, else the page's last article.
    VimaPtr ArticleOf(const VimaTypedPtr<VimaLGroup>& group) const
    {
        return group && group->m_Parent ? group->m_Parent : lastArticle;
    }
};

class AreaTypeChange
{
public:
    AreaTypeChange(CRTPageFormatter& formatter, int32_t kind) : m_formatter(formatter), m_kind(kind) {}

    void FindKindGroups();
    void Move(const VimaPtr& area);

private:
    VimaTypedPtr<VimaLGroup> MakeKindGroup(int32_t type, const VimaPtr& article, Place place);
    VimaTypedPtr<VimaLGroup> TargetGroup();
    int32_t CurrentKind(const VimaPtr& areaGroup);
    void Retype(const VimaPtr& areaGroup);
    void MoveInto(const VimaPtr& areaGroup, const VimaTypedPtr<VimaLGroup>& target, int32_t fromKind);

    CRTPageFormatter& m_formatter;
    int32_t m_kind;
    KindGroups m_found;
};

// The page's articles, and their groups breadth first, until the kind group of the target has been met.
void AreaTypeChange::FindKindGroups()
{
    const VimaTypedPtr<VimaLogPage>& logPage = m_formatter.LogPage();
    RTNodeSet articles;
    CRTPageFormatter::CollectOfTypeInNodes({logPage}, articles, VN_LARTICLE);
    if (articles.empty())
    {
        // A page without articles gets one holding a body group.
        const VimaPtr article = logPage->CreateChild(VN_LARTICLE, L_NULL_ID);
        const VimaTypedPtr<VimaLGroup> body(article->CreateChild(VN_LGROUP, L_NULL_ID));
        body->m_groupType = L_GT_BODY;
        body->m_level = 0;
        article->Save(logPage->m_ownID, VN_LOGPAGE);
        m_formatter.UndoList().PushNewObject().Set(article, logPage, nullptr);
        m_formatter.AddModification(logPage, MI_ModifyObject, true);
        m_formatter.UndoList().PushNewObject().Set(body, article, nullptr);
        m_formatter.AddModification(article, MI_NewObject, true);
        m_found.body = body;
        articles.Insert(article);
    }
    for (const VimaPtr& article : articles)
        m_found.lastArticle = article;

    std::deque<VimaPtr> pending(articles.begin(), articles.end());
    while (!pending.empty())
    {
        const VimaPtr node = pending.front();
        pending.pop_front();
        if (const VimaTypedPtr<VimaLGroup> group(node); group && IsKindGroup(group->m_groupType))
        {
            m_found.Remember(group);
            if (m_found.Of(m_kind))
                return;
        }
        if (node->GetType() == VN_LARTICLE || node->GetType() == VN_LGROUP)
            pending.insert(pending.end(), node->Children().begin(), node->Children().end());
    }
}

void AreaTypeChange::Move(const VimaPtr& area)
{
    const VimaPtr areaGroup = m_formatter.GroupListingArea(area).group;
    if (!areaGroup)
        return; // text in no area group has no kind to change
    const int32_t fromKind = CurrentKind(areaGroup);
    if (fromKind == m_kind)
        return;
    Retype(areaGroup);
    const VimaTypedPtr<VimaLGroup> target = TargetGroup();
    if (target)
        MoveInto(areaGroup, target, fromKind);
}

// The first kind group above the area group; text standing in none belongs to the body.
int32_t AreaTypeChange::CurrentKind(const VimaPtr& areaGroup)
{
    for (VimaTypedPtr<VimaLGroup> group(areaGroup->m_Parent); group; group = group->m_Parent)
        if (IsKindGroup(group->m_groupType))
        {
            m_found.Remember(group);
            return group->m_groupType;
        }
    return L_GT_BODY;
}

void AreaTypeChange::Retype(const VimaPtr& areaGroup)
{
    const int32_t innerType = InnerType(m_kind);
    std::deque<VimaPtr> pending(areaGroup->Children().begin(), areaGroup->Children().end());
    while (!pending.empty())
    {
        const VimaTypedPtr<VimaLGroup> group(pending.front());
        pending.pop_front();
        if (!group)
            continue;
        if (TakesKind(group->m_groupType))
        {
            m_formatter.UndoList().PushReplaceObject().Set(group);
            group->m_groupType = innerType;
            group->WriteAttributes();
            m_formatter.AddModification(group, MI_ModifyObject, true);
        }
        pending.insert(pending.end(), group->Children().begin(), group->Children().end());
    }
}

VimaTypedPtr<VimaLGroup> AreaTypeChange::MakeKindGroup(int32_t type, const VimaPtr& article, Place place)
{
    if (!article)
        return {};
    const VimaTypedPtr<VimaLGroup> group(VimaFactory::Create(VN_LGROUP));
    group->m_groupType = type;
    group->m_level = 0;
    const VimaPtr predecessor = place == Place::Last ? LastChildGroup(article) : VimaPtr();
    InsertObjectAfter(group, article, predecessor);
    m_formatter.UndoList().PushNewObject().Set(group, article, predecessor);
    m_formatter.AddModification(group, MI_NewObject, true);
    m_found.Remember(group);
    return group;
}

// The kind group of the target, made beside the ones the page has when it is missing.
VimaTypedPtr<VimaLGroup> AreaTypeChange::TargetGroup()
{
    if (const auto& target = m_found.Of(m_kind))
        return target;
    VimaPtr article;
    if (m_kind == L_GT_DOC_HEADER)
    {
        if (!m_found.body)
            MakeKindGroup(L_GT_BODY, m_found.ArticleOf(m_found.footer), Place::First);
        article = m_found.ArticleOf(m_found.body);
        MakeKindGroup(L_GT_DOC_HEADER, article, Place::First);
    }
    else if (m_kind == L_GT_BODY)
    {
        article = m_found.ArticleOf(m_found.footer ? m_found.footer : m_found.header);
        MakeKindGroup(L_GT_BODY, article, m_found.footer ? Place::First : Place::Last);
    }
    else
    {
        if (!m_found.body)
            MakeKindGroup(L_GT_BODY, m_found.ArticleOf(m_found.header), Place::Last);
        article = m_found.ArticleOf(m_found.body);
        MakeKindGroup(L_GT_DOC_FOOTER, article, Place::Last);
    }
    m_formatter.AddModification(article, MI_ModifyObject, true);
    return m_found.Of(m_kind);
}

// Header text goes last, footer text first; body text goes first, except that text from the footer follows the
// body's own.
void AreaTypeChange::MoveInto(const VimaPtr& areaGroup, const VimaTypedPtr<VimaLGroup>& target, int32_t fromKind)
{
    const VimaPtr oldParent = areaGroup->m_Parent;
    m_formatter.AddModification(areaGroup, MI_ModifyObject, true);
    if (m_kind == L_GT_BODY)
        m_formatter.AddModification(target, MI_ModifyObject, true);
    const bool last = m_kind == L_GT_DOC_HEADER ||
                      (m_kind == L_GT_BODY && fromKind == L_GT_DOC_FOOTER && !target->Children().empty());
    const VimaPtr predecessor = last ? LastChildGroup(target) : VimaPtr();
    const VimaPtr memberSibling = last && !target->m_grouplikes.empty() ? target->m_grouplikes.back() : VimaPtr();
    m_formatter.UndoList().PushMoveObject().Set(areaGroup, oldParent, ChildPredecessor(areaGroup), target, predecessor);
    MoveObjectAfter(areaGroup, target, predecessor, memberSibling);
    m_formatter.AddModification(oldParent, MI_ModifyObject, true);
    if (m_kind != L_GT_BODY)
        m_formatter.AddModification(target, MI_ModifyObject, true);
}

} // namespace

void CRTPageFormatter::ChangeAreaType(const std::vector<_ZS_OBJID>& ids, int32_t type)
{
    Guarded("CRTPageFormatter::ChangeAreaType",
            [&]
            {
                if (ids.empty())
                {
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
                    return;
                }
                const std::optional<int32_t> kind = KindGroupType(type);
                if (!kind)
                {
                    RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjType\"";
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_REFUSED));
                    return;
                }
                AreaTypeChange change(*this, *kind);
                change.FindKindGroups();
                RTNodeSet areas;
                CollectOfTypeInObjects(ids, areas, VN_LAREA);
                for (const VimaPtr& area : areas)
                    change.Move(area);
                BreakTLO(ids);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}
