// Every allocation of the page formatter failed in turn on a small page: each run ends with a result or with
// std::bad_alloc, never with a crash. The sanitizer build sees any use of what an unwound load freed.
#include "Tests/Formatter/RTPageFormatter/RTEditorPage.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/StoredPages.h"

#include "Formatter/Formatter.h"
#include "Zelto/ZeltoTesting.h"

#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

namespace
{
// The allocation to fail, counted from 1 while a sweep runs on the calling thread; 0 counts without failing.
std::atomic<bool> g_counting{false};
thread_local bool t_sweeping = false;
thread_local uint64_t t_allocations = 0;
thread_local uint64_t t_failAt = 0;
thread_local bool t_failed = false;

void* Allocate(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed) && t_sweeping && ++t_allocations == t_failAt)
    {
        t_failed = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

// The forms that return null, and their deletes, are replaced too, so that every allocation comes from one place.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace
{
constexpr const char* SMALL_PAGE = R"(
                                  Page 3 Running Head

    First paragraph runs on       The second column
    to its second line.           starts here.)";

// Counts the allocations of the run, failing the one given (0: none); whether the run threw std::bad_alloc.
bool RunFailingAllocation(uint64_t failAt, const std::function<void()>& run)
{
    t_allocations = 0;
    t_failAt = failAt;
    t_failed = false;
    t_sweeping = true;
    g_counting = true;
    bool threw = false;
    try
    {
        run();
    }
    catch (const std::bad_alloc&)
    {
        threw = true;
    }
    g_counting = false;
    t_sweeping = false;
    return threw;
}

// Every allocation up to this one is failed in turn (the page tree's load among them); beyond it, a spread of
// them, so that the sweep stays short, the sanitizer's shorter still.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t EVERY_ALLOCATION_UP_TO = 600;
constexpr uint64_t SPREAD_RUNS = 60;
#else
constexpr uint64_t EVERY_ALLOCATION_UP_TO = 3000;
constexpr uint64_t SPREAD_RUNS = 300;
#endif

TEST(AllocationSweep, AFailedAllocationOfThePageFormatterIsAFailureNotACrash)
{
    uint64_t allocations = 0;
    {
        const _ZS_OBJID source = PageFromSketch(SMALL_PAGE);
        AddPhysicalObjects(source);
        const _ZS_OBJID target = L_NewZeltoPage("*target", L_ZP_CREATE);
        EXPECT_FALSE(RunFailingAllocation(0, [&] { EXPECT_EQ(DoPageFormat(source, target, nullptr), PFORMAT_OK); }));
        allocations = t_allocations;
        L_CloseZeltoPage(target);
        L_CloseZeltoPage(source);
    }
    ASSERT_GT(allocations, 0u);
    const uint64_t stride = std::max<uint64_t>(1, allocations / SPREAD_RUNS);
    for (uint64_t failAt = 1; failAt <= allocations; failAt += failAt < EVERY_ALLOCATION_UP_TO ? 1 : stride)
    {
        SCOPED_TRACE("failing allocation " + std::to_string(failAt) + " of " + std::to_string(allocations));
        const _ZS_OBJID source = PageFromSketch(SMALL_PAGE);
        AddPhysicalObjects(source);
        const _ZS_OBJID target = L_NewZeltoPage("*target", L_ZP_CREATE);
        {
            const LogCapture log;
#if defined(__SANITIZE_ADDRESS__)
            // What an unwound run leaves linked in its page's nodes is not what this sweep looks for.
            const __lsan::ScopedDisabler leaksOfTheFailedRun;
#endif
            RunFailingAllocation(failAt, [&] { DoPageFormat(source, target, nullptr); });
        }
        L_CloseZeltoPage(target);
        L_CloseZeltoPage(source);
        if (HasFailure())
            break;
    }
}
} // namespace
