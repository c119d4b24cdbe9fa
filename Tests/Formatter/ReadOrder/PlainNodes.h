// Bare nodes of a chosen type with a shape, for the tests of the map, the sorts and the bands.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <initializer_list>

template <tagVN Type>
class PlainNode : public VimaNode
{
public:
    static constexpr tagVN NODE_TYPE = Type;
    explicit PlainNode(const VimaPtr& parent = nullptr) : VimaNode(parent) {}
    tagVN GetType() const override { return Type; }
};

template <tagVN Type = VN_NODE>
VimaPtr PlainBox(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    VimaPtr node(new PlainNode<Type>());
    node->m_shape.SetRect(left, top, right, bottom);
    return node;
}

inline VimaShape ShapeOf(std::initializer_list<_ZS_RECT> rects)
{
    VimaShape shape;
    for (const _ZS_RECT& r : rects)
        shape.AddRect(r);
    return shape;
}
