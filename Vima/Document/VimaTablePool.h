// The memory of one document's tables: pools of nodes that lie together in the order they were made, so that a
// walk over a table reads memory in order, and that go all at once when the document goes.
//
// Owned by the document, which declares it before every table that draws on it. Once the document's destructor
// has begun (Close), the tables' nodes are no longer handed back one by one: the pool frees every chunk together
// when it is destroyed. One thread at a time, like the document.
#pragma once

#include <cstddef>
#include <memory_resource>

class VimaTablePool : public std::pmr::memory_resource
{
public:
    // From here on the tables are only torn down; what they give back stays in the chunks until the pool goes.
    void Close() { m_closed = true; }

private:
    void* do_allocate(size_t bytes, size_t alignment) override { return m_pool.allocate(bytes, alignment); }
    void do_deallocate(void* memory, size_t bytes, size_t alignment) override
    {
        if (!m_closed)
            m_pool.deallocate(memory, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::pmr::unsynchronized_pool_resource m_pool;
    bool m_closed = false;
};
