// A counted pointer that holds only a node of the page formatter's own class T, and is null for any other node,
// a plain mirror node of the same type code included: the store's factory builds mirror classes only, so a node
// read back from the store is never one of the formatter's classes, and every such cast is checked.
#pragma once

#include "Vima/Core/VimaNode.h"

template <class T>
class FmtPtr : public VimaPtr
{
public:
    FmtPtr() = default;
    FmtPtr(std::nullptr_t) {}
    FmtPtr(const VimaPtr& other) : VimaPtr(dynamic_cast<T*>(other.Get())) {}
    FmtPtr(VimaNode* node) : VimaPtr(dynamic_cast<T*>(node)) {}
    FmtPtr(const FmtPtr& other) = default;

    FmtPtr& operator=(const FmtPtr& other)
    {
        VimaPtr::operator=(other);
        return *this;
    }
    FmtPtr& operator=(const VimaPtr& other)
    {
        VimaPtr::operator=(dynamic_cast<T*>(other.Get()));
        return *this;
    }
    FmtPtr& operator=(VimaNode* node)
    {
        VimaPtr::operator=(dynamic_cast<T*>(node));
        return *this;
    }

    T* Get() const { return static_cast<T*>(m_node); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
};

// The node as the formatter's class T, or null when it is another class.
template <class T>
T* FmtCast(const VimaPtr& node)
{
    return dynamic_cast<T*>(node.Get());
}
