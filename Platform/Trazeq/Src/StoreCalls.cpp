/*
 * Collects the store's lists into vectors and reads the boxes of its objects. Each list function
 * first starts the store's iterator on the parent, then hands Walk a call that fetches the next
 * child. A list is complete before its caller sees it, so a caller can start further walks while
 * looping over the result. A store failure in a walk throws, whereas a failed shape call only
 * gives an empty box.
 */
#include "StoreCalls.h"

namespace trazeq
{
namespace
{
// More children than any page holds: a walk that goes on past it is broken.
constexpr int MAX_WALK = 1 << 22;
} // namespace

std::vector<Child> Walk(const std::function<_ZE_ERROR(_ZS_OBJID*, L_OBJTYPE*)>& next)
{
    std::vector<Child> children;
    for (int step = 0; step < MAX_WALK; ++step)
    {
        Child child;
        // A failure partway through throws, and the children gathered so far are lost with it.
        TRAZEQ_CHECK(next(&child.id, &child.type));
        // The null id marks the end and is not itself a child; an empty list ends here on the
        // first step.
        if (IsNullId(child.id))
            return children;
        // Some calls, such as those for articles and extra frames, report no type, so the store is
        // asked for it by id. Callers choose by type and would otherwise pass such children over.
        if (child.type == L_OT_NONE)
            child.type = L_GetObjType(child.id);
        children.push_back(child);
    }
    // Reached after 4194304 steps without a null id; throwing keeps a partial list from being
    // taken for a whole one.
    throw StoreFailure(ZE_STORE_ERROR, "a list that does not end", __FILE__, __LINE__);
}

std::vector<Child> PageArealikes(_ZS_OBJID page)
{
    TRAZEQ_CHECK(L_LPGInitArealikeIterator(page, nullptr, L_FALSE));
    return Walk([&](_ZS_OBJID* id, L_OBJTYPE* type) { return L_LPGNextArealikeId(page, id, type, nullptr); });
}

std::vector<Child> ExtraFrames(_ZS_OBJID page)
{
    TRAZEQ_CHECK(L_LPGInitExtraLFramedIterator(page, nullptr, L_FALSE));
    return Walk([&](_ZS_OBJID* id, L_OBJTYPE*) { return L_LPGNextExtraLFramedId(page, id, nullptr); });
}

std::vector<Child> FrameChildren(_ZS_OBJID frame)
{
    TRAZEQ_CHECK(L_LFRInitLArealikeIterator(frame, nullptr, L_FALSE));
    return Walk([&](_ZS_OBJID* id, L_OBJTYPE* type) { return L_LFRNextLArealikeId(frame, id, type, nullptr); });
}

std::vector<Child> MultiColumnChildren(_ZS_OBJID multiColumn)
{
    TRAZEQ_CHECK(L_LMCOLInitLArealikeIterator(multiColumn, nullptr, L_FALSE));
    return Walk([&](_ZS_OBJID* id, L_OBJTYPE* type) { return L_LMCOLNextLArealikeId(multiColumn, id, type, nullptr); });
}

std::vector<Child> ColumnChildren(_ZS_OBJID column)
{
    TRAZEQ_CHECK(L_LCOLInitLAreaIterator(column, nullptr, L_FALSE));
    return Walk([&](_ZS_OBJID* id, L_OBJTYPE* type) { return L_LCOLNextLAreaId(column, id, type, nullptr); });
}

std::vector<Child> AreaChildren(_ZS_OBJID area)
{
    TRAZEQ_CHECK(L_LAInitLParlikeIterator(area, nullptr, L_FALSE));
    return Walk([&](_ZS_OBJID* id, L_OBJTYPE* type) { return L_LANextLParlikeId(area, id, type, nullptr); });
}

std::vector<Child> CellChildren(_ZS_OBJID cell)
{
    TRAZEQ_CHECK(L_LCInitLParalikeIterator(cell, nullptr, L_FALSE));
    return Walk([&](_ZS_OBJID* id, L_OBJTYPE* type) { return L_LCNextLParalikeId(cell, id, type, nullptr); });
}

std::vector<Child> Articles(_ZS_OBJID page)
{
    TRAZEQ_CHECK(L_LPGInitArticleIterator(page, nullptr, L_FALSE));
    return Walk([&](_ZS_OBJID* id, L_OBJTYPE*) { return L_LPGNextArticleId(page, id, nullptr); });
}

std::vector<Child> ArticleChildren(_ZS_OBJID article)
{
    TRAZEQ_CHECK(L_LARTInitLGrouplikeIterator(article, nullptr, L_FALSE));
    return Walk([&](_ZS_OBJID* id, L_OBJTYPE* type) { return L_LARTNextLGrouplikeId(article, id, type, nullptr); });
}

// Gives one level only, as Walk does not descend into the members it finds.
std::vector<Child> GroupMembers(_ZS_OBJID group)
{
    TRAZEQ_CHECK(L_LGInitLGrouplikeIterator(group, nullptr, L_FALSE));
    return Walk([&](_ZS_OBJID* id, L_OBJTYPE* type) { return L_LGNextLGrouplikeId(group, id, type, nullptr); });
}

_ZS_RECT BoxOf(const std::function<_ZE_ERROR(_ZS_SHAPE*)>& get)
{
    _ZS_SHAPE shape{};
    // An object without a shape is an ordinary case, so the error is not thrown; callers have to
    // test the box before they measure with it.
    if (get(&shape) != ZE_OK)
        return {};
    return shape.boundingBox;
}

_ZS_RECT ShapeBox(_ZS_OBJID id, L_OBJTYPE type)
{
    // Each type has its own shape call, so the type has to be the one that belongs to the id.
    // Types not listed, rule lines among them, give an empty box.
    switch (type)
    {
    case L_OT_LAREA:
        return BoxOf([&](_ZS_SHAPE* s) { return L_LAGetShape(id, s); });
    case L_OT_LCOLUMN:
        return BoxOf([&](_ZS_SHAPE* s) { return L_LCOLGetShape(id, s); });
    case L_OT_LMULTICOLUMN:
        return BoxOf([&](_ZS_SHAPE* s) { return L_LMCOLGetShape(id, s); });
    case L_OT_LFRAMED:
        return BoxOf([&](_ZS_SHAPE* s) { return L_LFRGetShape(id, s); });
    case L_OT_LPARA:
        return BoxOf([&](_ZS_SHAPE* s) { return L_LPGetShape(id, s); });
    case L_OT_LTABLE:
        return BoxOf([&](_ZS_SHAPE* s) { return L_LTGetShape(id, s); });
    case L_OT_LPICTURE:
        return BoxOf([&](_ZS_SHAPE* s) { return L_LPIGetShape(id, s); });
    default:
        return {};
    }
}

std::u16string Text16(const char16_t* text)
{
    // Building a string from a null pointer is undefined, so null becomes an empty string; other
    // text is copied up to its terminating zero.
    return text ? std::u16string(text) : std::u16string();
}

} // namespace trazeq
