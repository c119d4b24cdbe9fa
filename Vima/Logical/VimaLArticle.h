// The mirror of an article: part of the page's reading structure, holding nested articles and groups.
//
// Stands on the logical page or in another article. The searches here make no store call and change nothing.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"

class VimaLArticle : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LARTICLE;

    explicit VimaLArticle(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void WriteAttributes() override {}
    void Unsupported() override;

    // The first group of the group type, depth first through nested articles and groups; an already set result
    // stops the search.
    void FindGroupOfType(int32_t groupType, VimaPtr& result);
    // The area group (group type L_GT_AREA) whose members, directly or through member groups, include the item,
    // and the grouplike met just before it in the container that holds it (null when it comes first). An area
    // group may stand directly in the article, as page headers and footers do.
    void FindAreaGroup(const VimaPtr& item, VimaPtr& areaGroup, VimaPtr& previous);

protected:
    void DescribeStore(VimaStoreTable& table) override;
};
