// The block pool over an upstream resource that keeps account of what it handed out.
#include "Vima/Core/VimaBlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace
{
// The heap, with a record of the blocks it has out and of every request.
class CountingResource : public std::pmr::memory_resource
{
public:
    size_t Outstanding() const { return m_blocks.size(); }
    size_t Requests() const { return m_requests; }

private:
    void* do_allocate(size_t bytes, size_t alignment) override
    {
        ++m_requests;
        void* const block = std::pmr::new_delete_resource()->allocate(bytes, alignment);
        m_blocks[block] = bytes;
        return block;
    }
    void do_deallocate(void* block, size_t bytes, size_t alignment) override
    {
        const auto it = m_blocks.find(block);
        ASSERT_NE(it, m_blocks.end()) << "a block the resource never gave";
        EXPECT_EQ(it->second, bytes);
        m_blocks.erase(it);
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::map<void*, size_t> m_blocks;
    size_t m_requests = 0;
};

uintptr_t Address(const void* block)
{
    return reinterpret_cast<uintptr_t>(block);
}

std::vector<void*> AllocateAll(VimaBlockPool& pool, size_t count, size_t bytes)
{
    std::vector<void*> blocks(count);
    for (void*& block : blocks)
        block = pool.allocate(bytes, alignof(std::max_align_t));
    return blocks;
}
} // namespace

// Live blocks of all sizes are aligned, and none overlaps another: each is filled with a pattern of its own, which
// must be intact when it is given back.
TEST(VimaBlockPool, LiveBlocksAreAlignedAndDistinct)
{
    CountingResource upstream;
    {
        VimaBlockPool pool(&upstream);
        std::mt19937 random(7);
        // Past the largest class too, so that blocks from upstream live among the pooled ones.
        std::uniform_int_distribution<size_t> size(0, VimaBlockPool::LARGEST_BLOCK * 3 / 2);
        struct Live
        {
            void* block;
            size_t bytes;
            unsigned char pattern;
        };
        std::vector<Live> live;
        const auto check = [](const Live& entry)
        {
            const auto* const bytes = static_cast<const unsigned char*>(entry.block);
            return std::all_of(bytes, bytes + entry.bytes, [&](unsigned char b) { return b == entry.pattern; });
        };
        for (int round = 0; round < 20000; ++round)
        {
            if (live.empty() || random() % 3 != 0)
            {
                const size_t bytes = size(random);
                void* const block = pool.allocate(bytes, alignof(std::max_align_t));
                ASSERT_EQ(Address(block) % VimaBlockPool::GRAIN, 0U) << bytes;
                const auto pattern = static_cast<unsigned char>(round);
                std::memset(block, pattern, bytes);
                live.push_back({block, bytes, pattern});
                continue;
            }
            const size_t victim = random() % live.size();
            ASSERT_TRUE(check(live[victim])) << "a block was written through another";
            pool.deallocate(live[victim].block, live[victim].bytes, alignof(std::max_align_t));
            live[victim] = live.back();
            live.pop_back();
        }
        for (const Live& entry : live)
        {
            ASSERT_TRUE(check(entry));
            pool.deallocate(entry.block, entry.bytes, alignof(std::max_align_t));
        }
    }
    EXPECT_EQ(upstream.Outstanding(), 0U);
}

// A block given back is the next one its class hands out; other classes are not touched by it.
TEST(VimaBlockPool, FreedBlockIsReusedFirst)
{
    VimaBlockPool pool;
    const std::vector<void*> blocks = AllocateAll(pool, 4, 40);
    void* const other = pool.allocate(100, 8);
    pool.deallocate(blocks[1], 40, 8);
    pool.deallocate(blocks[2], 48, 8);
    EXPECT_NE(pool.allocate(100, 8), blocks[2]);
    EXPECT_EQ(pool.allocate(33, 8), blocks[2]);
    EXPECT_EQ(pool.allocate(48, 8), blocks[1]);
    pool.deallocate(other, 100, 8);
}

// Blocks past the largest class, and over-aligned ones, come from upstream and go back there at once, even after
// Close; pooled blocks come from a few chunks.
TEST(VimaBlockPool, LargeAndOverAlignedBlocksGoUpstream)
{
    CountingResource upstream;
    {
        VimaBlockPool pool(&upstream);
        const std::vector<void*> small = AllocateAll(pool, 1000, 24);
        EXPECT_LT(upstream.Requests(), 10U);
        const size_t chunks = upstream.Outstanding();

        void* const large = pool.allocate(VimaBlockPool::LARGEST_BLOCK + 1, 8);
        void* const aligned = pool.allocate(64, 64);
        EXPECT_EQ(Address(aligned) % 64, 0U);
        EXPECT_EQ(upstream.Outstanding(), chunks + 2);
        pool.deallocate(aligned, 64, 64);
        EXPECT_EQ(upstream.Outstanding(), chunks + 1);

        pool.Close();
        pool.deallocate(large, VimaBlockPool::LARGEST_BLOCK + 1, 8);
        EXPECT_EQ(upstream.Outstanding(), chunks);
        for (void* block : small)
            pool.deallocate(block, 24, 8);
        EXPECT_EQ(upstream.Outstanding(), chunks);
    }
    EXPECT_EQ(upstream.Outstanding(), 0U);
}

// After Close the blocks given back are not handed out again; the chunks go with the pool, blocks still in use too.
TEST(VimaBlockPool, CloseKeepsBlocksUntilThePoolGoes)
{
    CountingResource upstream;
    {
        VimaBlockPool pool(&upstream);
        const std::vector<void*> blocks = AllocateAll(pool, 3, 16);
        pool.Close();
        pool.deallocate(blocks[2], 16, 8);
        pool.deallocate(blocks[1], 16, 8);
        void* const next = pool.allocate(16, 8);
        EXPECT_TRUE(std::find(blocks.begin(), blocks.end(), next) == blocks.end());
    }
    EXPECT_EQ(upstream.Outstanding(), 0U);
}

// Once every block of a class is free, whatever order they came back in, the class cuts in order from its first
// chunk again, over the chunks it already has: a second load lies as the first did.
TEST(VimaBlockPool, EmptiedClassCutsInOrderAgain)
{
    CountingResource upstream;
    VimaBlockPool pool(&upstream);
    constexpr size_t COUNT = 5000;
    constexpr size_t BYTES = 456;
    const std::vector<void*> first = AllocateAll(pool, COUNT, BYTES);
    const size_t requests = upstream.Requests();
    std::vector<void*> shuffled = first;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    for (void* block : shuffled)
        pool.deallocate(block, BYTES, 8);
    EXPECT_EQ(AllocateAll(pool, COUNT, BYTES), first);
    EXPECT_EQ(upstream.Requests(), requests);
}

// While some block of a class is in use, freed ones are taken back last freed first.
TEST(VimaBlockPool, PartlyFreedClassReusesLastFreedFirst)
{
    VimaBlockPool pool;
    const std::vector<void*> blocks = AllocateAll(pool, 4, 64);
    for (size_t i = 1; i < blocks.size(); ++i)
        pool.deallocate(blocks[i], 64, 8);
    EXPECT_EQ(AllocateAll(pool, 3, 64), (std::vector<void*>{blocks[3], blocks[2], blocks[1]}));
}
