// Clearing the side distances from text of crowded page objects: an area or framed object that some other object
// comes closer to than a set distance on any side keeps no distance to the text beside it.
#include "Formatter/ReadOrder/RodNeighbourMap.h"
#include "Formatter/ReadOrder/RodSteps.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLFramed.h"

#include <algorithm>

namespace
{

// An object is crowded when something comes closer than this on any side, page units (after the map's 4).
constexpr int32_t CROWDED_BELOW = 199;

bool IsMapObject(const VimaPtr& node)
{
    const tagVN type = node->GetType();
    return type == VN_LAREA || type == VN_LMULTICOLUMN || type == VN_LFRAMED || type == VN_LRULELINE;
}

void ClearSideDistances(_ZS_DISTFROMTEXT& distance)
{
    distance.left = 0;
    distance.right = 0;
}

} // namespace

void SetDistanceFromText(VimaPtr& logPage)
{
    if (!logPage)
        return;
    RODNeighbourMap map(0, 0, 0, 0);
    for (const VimaPtr& child : logPage->Children())
        if (child && IsMapObject(child))
            map.AddItem(child->m_shape, child, ROD_ITEM_PLAIN);
    map.Rebuild();
    for (const VimaPtr& child : logPage->Children())
    {
        const VimaTypedPtr<VimaLArea> area(child);
        const VimaTypedPtr<VimaLFramed> framed(child);
        if (!area && !framed)
            continue;
        const auto item = map.FindItem(child);
        if (item == map.End())
            continue;
        const int32_t nearest =
            std::min({std::max(map.GetFreeAbove(item), 0), std::max(map.GetFreeBelow(item), 0),
                      std::max(map.GetMinFreeLeft(item), 0), std::max(map.GetMinFreeRight(item), 0)});
        if (nearest < CROWDED_BELOW)
            ClearSideDistances(area ? area->m_distfromtext : framed->m_distfromtext);
    }
}
