// The mirror of a logical page: the formatted layout of one page, beside the physical page under the page header.
//
// Its children, in load order: the page's fonts, character styles and paragraph styles; the arealikes (areas,
// columns, multi-columns, framed objects and rule lines); the extra framed objects; the articles, whose groups name
// the paragraphs, tables and pictures of the arealikes (so the articles load last). Save always creates a new
// logical page under the given page header and writes the whole subtree into it.
//
// The finders make no store call and change nothing.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"

#include <utility>
#include <vector>

class VimaTextRun;

class VimaLogPage : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LOGPAGE;

    explicit VimaLogPage(const VimaPtr& parent);
    ~VimaLogPage() override;

    tagVN GetType() const override { return NODE_TYPE; }
    void ReleaseTree() override;
    void Read() override;
    void LoadChildren(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void Copy(const VimaPtr& source) override;
    // The page writes its own fields in Save; these are not offered.
    void WriteAttributes() override { VimaNode::WriteAttributes(); }
    void DeleteChildren() override { VimaNode::DeleteChildren(); }
    void Delete() override { VimaNode::Delete(); }
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override { VimaNode::InsertAfter(parent, sibling); }
    void AddTo(const VimaPtr& parent) override { VimaNode::AddTo(parent); }
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override { VimaNode::MoveAfter(parent, sibling); }

    // The area group that holds the area's content (its first paragraph, else picture, else table) and the
    // grouplike just before that group; both null when none holds it.
    void FindArticleOfArea(const VimaPtr& area, VimaPtr& areaGroup, VimaPtr& previous);
    // The first group of the type under the page's articles; a result already set stops after the first article.
    void FindGroupOfType(int32_t groupType, VimaPtr& result);
    // The page's last top-level article and the last body group (group types 4, 5, 6) among its groups; the two
    // further results stay null.
    void FindGroupsByType(VimaPtr& article, VimaPtr& bodyGroup, VimaPtr& further1, VimaPtr& further2);

    _ZS_SIZE m_PageSize{};
    _ZS_MARGIN m_Margin{};
    // The character format and font written for the whole text of the page; set by the code that builds the page.
    VimaTypedPtr<VimaTextRun> m_default_TextRun;

protected:
    void DescribeStore(VimaStoreTable& table) override;

private:
    using IdList = std::vector<std::pair<L_OBJTYPE, _ZS_OBJID>>;
    // Collects one kind of child ids: init starts the walk, next yields an id and its type (fixedType unless the
    // call gives one) until the null id or a failure.
    void CollectChildIds();
    template <class Init, class Next>
    void CollectIds(IdList& ids, L_OBJTYPE fixedType, Init init, Next next);
    // Creates and loads the children of one id list; a pass type of L_OT_NONE asks the filter per entry.
    void LoadPass(const IdList& ids, L_OBJTYPE passType, VimaLoadFilter filter, bool extraFramed);
    void SaveChildrenOfTypes(tagVN first, tagVN last, tagVN parentKind);
    void WriteDefaultTextRun();

    IdList m_fontIds;
    IdList m_charStyleIds;
    IdList m_paraStyleIds;
    IdList m_arealikeIds;
    IdList m_extraFramedIds;
    IdList m_articleIds;
};
