#include "Vima/Core/VimaBlockPool.h"

#include <algorithm>

namespace
{
// A class's first chunk, and the bound that each further chunk, twice the one before, stops growing at (bytes).
constexpr size_t FIRST_CHUNK_BYTES = 4096;
constexpr size_t LARGEST_CHUNK_BYTES = size_t{256} * 1024;
static_assert(FIRST_CHUNK_BYTES >= VimaBlockPool::GRAIN + VimaBlockPool::LARGEST_BLOCK, "a chunk holds any block");
} // namespace

VimaBlockPool::VimaBlockPool(std::pmr::memory_resource* upstream) : m_upstream(upstream)
{
    static_assert(sizeof(Chunk) <= GRAIN && alignof(Chunk) <= GRAIN, "a chunk's head takes one grain");
    static_assert(sizeof(FreeBlock) <= GRAIN, "a free block's link fits the smallest block");
}

VimaBlockPool::~VimaBlockPool()
{
    for (SizeClass& sizeClass : m_classes)
        for (Chunk* chunk = sizeClass.first; chunk;)
        {
            Chunk* const next = chunk->next;
            m_upstream->deallocate(chunk, chunk->bytes, GRAIN);
            chunk = next;
        }
}

void* VimaBlockPool::do_allocate(size_t bytes, size_t alignment)
{
    if (!IsPooled(bytes, alignment))
        return m_upstream->allocate(bytes, alignment);
    const size_t index = ClassIndex(bytes);
    SizeClass& sizeClass = m_classes[index];
    if (FreeBlock* const block = sizeClass.free)
    {
        sizeClass.free = block->next;
        ++sizeClass.live;
        return block;
    }
    const size_t blockSize = BlockSize(index);
    if (static_cast<size_t>(sizeClass.end - sizeClass.next) < blockSize)
        NextChunk(sizeClass);
    std::byte* const block = sizeClass.next;
    sizeClass.next += blockSize;
    ++sizeClass.live;
    return block;
}

void VimaBlockPool::do_deallocate(void* block, size_t bytes, size_t alignment)
{
    if (!IsPooled(bytes, alignment))
    {
        m_upstream->deallocate(block, bytes, alignment);
        return;
    }
    if (m_closed)
        return;
    SizeClass& sizeClass = m_classes[ClassIndex(bytes)];
    // The last block back: every block is free, so the free list is dropped and cutting starts over in order.
    if (--sizeClass.live == 0)
    {
        sizeClass.free = nullptr;
        StartCutting(sizeClass, sizeClass.first);
        return;
    }
    auto* const freeBlock = static_cast<FreeBlock*>(block);
    freeBlock->next = sizeClass.free;
    sizeClass.free = freeBlock;
}

void VimaBlockPool::NextChunk(SizeClass& sizeClass)
{
    if (sizeClass.current && sizeClass.current->next)
    {
        StartCutting(sizeClass, sizeClass.current->next);
        return;
    }
    const size_t bytes = sizeClass.last ? std::min(sizeClass.last->bytes * 2, LARGEST_CHUNK_BYTES) : FIRST_CHUNK_BYTES;
    auto* const chunk = static_cast<Chunk*>(m_upstream->allocate(bytes, GRAIN));
    chunk->next = nullptr;
    chunk->bytes = bytes;
    (sizeClass.last ? sizeClass.last->next : sizeClass.first) = chunk;
    sizeClass.last = chunk;
    StartCutting(sizeClass, chunk);
}

void VimaBlockPool::StartCutting(SizeClass& sizeClass, Chunk* chunk)
{
    sizeClass.current = chunk;
    if (!chunk)
    {
        sizeClass.next = sizeClass.end = nullptr;
        return;
    }
    auto* const start = reinterpret_cast<std::byte*>(chunk);
    sizeClass.next = start + GRAIN;
    sizeClass.end = start + chunk->bytes;
}
