// Counted pointers to mirror nodes. The count lives in the node; a node dies in the Release that brings it to 0.
//
// Counts are plain integers: a tree and its pointers are used by one thread at a time. Every assignment counts the
// new node before it releases the old one, so `p = p->m_Parent` is safe even when p held the last reference.
#pragma once

#include <compare>
#include <cstddef>

class VimaNode;

class VimaPtr
{
public:
    VimaPtr() = default;
    VimaPtr(std::nullptr_t) {}
    VimaPtr(VimaNode* node);
    VimaPtr(const VimaPtr& other);
    VimaPtr(VimaPtr&& other) noexcept : m_node(other.m_node) { other.m_node = nullptr; }
    ~VimaPtr();

    VimaPtr& operator=(const VimaPtr& other);
    VimaPtr& operator=(VimaPtr&& other) noexcept;
    VimaPtr& operator=(VimaNode* node);

    // Adds one to the held node's count and returns it; 0 when null.
    int AddRef();
    // Releases the held node and becomes null.
    void Reset();

    VimaNode* Get() const { return m_node; }
    VimaNode* operator->() const { return m_node; }
    VimaNode& operator*() const { return *m_node; }
    explicit operator bool() const { return m_node != nullptr; }
    friend bool operator==(const VimaPtr& a, const VimaPtr& b) { return a.m_node == b.m_node; }
    friend bool operator==(const VimaPtr& a, std::nullptr_t) { return a.m_node == nullptr; }
    friend bool operator==(const VimaPtr& a, const VimaNode* b) { return a.m_node == b; }

protected:
    VimaNode* m_node = nullptr;
};

// A counted pointer that holds only a node of T's type (T::NODE_TYPE), and is null otherwise.
template <class T>
class VimaTypedPtr : public VimaPtr
{
public:
    VimaTypedPtr() = default;
    VimaTypedPtr(std::nullptr_t) {}
    VimaTypedPtr(const VimaPtr& other) : VimaPtr(Matching(other.Get())) {}
    VimaTypedPtr(VimaNode* node) : VimaPtr(Matching(node)) {}
    VimaTypedPtr(const VimaTypedPtr& other) = default;

    VimaTypedPtr& operator=(const VimaTypedPtr& other)
    {
        VimaPtr::operator=(other);
        return *this;
    }
    VimaTypedPtr& operator=(const VimaPtr& other)
    {
        VimaPtr::operator=(Matching(other.Get()));
        return *this;
    }
    VimaTypedPtr& operator=(VimaNode* node)
    {
        VimaPtr::operator=(Matching(node));
        return *this;
    }

    T* Get() const { return static_cast<T*>(m_node); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    static VimaNode* Matching(VimaNode* node);
};
