// Small mirror classes for the core's tests: a node of any type that counts how many are alive.
#pragma once

#include "Vima/Core/VimaNode.h"

inline int g_liveTestNodes = 0;

template <tagVN Type>
class TestNode : public VimaNode
{
public:
    static constexpr tagVN NODE_TYPE = Type;
    explicit TestNode(const VimaPtr& parent = nullptr) : VimaNode(parent) { ++g_liveTestNodes; }
    ~TestNode() override { --g_liveTestNodes; }
    tagVN GetType() const override { return Type; }
};

template <tagVN Type>
VimaPtr MakeNode(_ZS_RANGE range = {-1, -1})
{
    VimaPtr node(new TestNode<Type>());
    node->m_Range = range;
    return node;
}
