// A pool of small blocks for node-based tables: each size, rounded up to a grain, has a class of its own, whose
// blocks are cut one after the other from large chunks, so that nodes made one after the other lie together and a
// walk over them reads memory in order. A freed block goes onto its class's free list and is the next one that
// class hands out; once every block of a class is free again, the class cuts from the start of its first chunk
// anew, so that what is made next lies in the order it is made, as the first time. Finding the class, taking a
// block and giving one back cost the same whatever the pool holds.
//
// Blocks larger than the largest class, and blocks aligned more strictly than the grain, come straight from the
// upstream resource and always go straight back to it. The pool owns its chunks and hands them back to the
// upstream resource when it is destroyed, whatever is still in use. After Close, the small blocks given back are
// left where they are, so an owner tearing down its tables frees nothing one by one and the chunks go together.
//
// Not synchronised: one thread at a time, or the owner locks. Failure is the upstream resource's (std::bad_alloc).
#pragma once

#include <array>
#include <cstddef>
#include <memory_resource>

class VimaBlockPool final : public std::pmr::memory_resource
{
public:
    // The size that blocks are rounded up to, and the alignment every pooled block has (bytes).
    static constexpr size_t GRAIN = 16;
    // The largest block the pool cuts itself (bytes); larger ones come from upstream.
    static constexpr size_t LARGEST_BLOCK = 1024;

    explicit VimaBlockPool(std::pmr::memory_resource* upstream = std::pmr::get_default_resource());
    ~VimaBlockPool() override;
    VimaBlockPool(const VimaBlockPool&) = delete;
    VimaBlockPool& operator=(const VimaBlockPool&) = delete;
    VimaBlockPool(VimaBlockPool&&) = delete;
    VimaBlockPool& operator=(VimaBlockPool&&) = delete;

    // From here on the small blocks given back stay in the chunks until the pool goes; blocks from upstream are
    // still handed back there.
    void Close() { m_closed = true; }

private:
    // The head of a chunk, in front of its blocks.
    struct Chunk
    {
        Chunk* next;
        size_t bytes;
    };
    // A free block holds the link to the next free block of its class.
    struct FreeBlock
    {
        FreeBlock* next;
    };
    struct SizeClass
    {
        FreeBlock* free = nullptr;
        // The part of the current chunk not cut yet.
        std::byte* next = nullptr;
        std::byte* end = nullptr;
        // The class's chunks in the order they were taken; the current one is where cutting goes on.
        Chunk* first = nullptr;
        Chunk* last = nullptr;
        Chunk* current = nullptr;
        // Blocks handed out and not given back.
        size_t live = 0;
    };
    static constexpr size_t CLASS_COUNT = LARGEST_BLOCK / GRAIN;

    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void* block, size_t bytes, size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    static bool IsPooled(size_t bytes, size_t alignment) { return bytes <= LARGEST_BLOCK && alignment <= GRAIN; }
    static size_t ClassIndex(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / GRAIN; }
    static size_t BlockSize(size_t index) { return (index + 1) * GRAIN; }
    // Moves cutting on to the class's next chunk, taking a new one from upstream after its last.
    void NextChunk(SizeClass& sizeClass);
    static void StartCutting(SizeClass& sizeClass, Chunk* chunk);

    std::pmr::memory_resource* m_upstream;
    std::array<SizeClass, CLASS_COUNT> m_classes{};
    bool m_closed = false;
};
