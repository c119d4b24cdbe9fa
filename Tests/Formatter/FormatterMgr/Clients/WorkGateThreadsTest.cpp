// The document formatter's work gate with deliveries on another thread than the work.
#include "Formatter/DFormat/DocFormatter/DFWorkGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

// Each round the work thread passes the gate once and another thread delivers one list while it does. Whenever
// both are through, the list has been handled: by the work's end when it came in time, else at once by the
// delivery. A list queued while the work was ending, as the gate opened, would wait for some later work.
TEST(WorkGateThreads, AListDeliveredAsTheWorkEndsIsNeverLeftQueued)
{
    constexpr int ROUNDS = 200000; // the window is short: many rounds to meet it
    std::atomic<int> handled{0};
    DFWorkGate gate([&](const ZFMMessageList&) { ++handled; });
    std::atomic<int> entered{0};
    std::atomic<int> left{0};
    std::atomic<int> checked{0};
    std::thread work(
        [&]
        {
            for (int round = 1; round <= ROUNDS && checked.load() < ROUNDS; ++round)
            {
                {
                    const DFWorkGate::Scope scope(gate);
                    entered = round;
                }
                left = round;
                while (checked.load() < round)
                    std::this_thread::yield();
            }
        });
    int stranded = 0;
    for (int round = 1; round <= ROUNDS && stranded == 0; ++round)
    {
        while (entered.load() < round)
            std::this_thread::yield();
        gate.Deliver(ZFMMessageList{});
        while (left.load() < round)
            std::this_thread::yield();
        if (handled.load() != round)
            stranded = round;
        checked = stranded == 0 ? round : ROUNDS;
    }
    work.join();
    EXPECT_EQ(stranded, 0) << "a list was left queued in round " << stranded;
    EXPECT_EQ(gate.QueuedCount(), 0u);
}

} // namespace
