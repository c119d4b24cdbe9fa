#include "Formatter/DFormat/DocFormatter/DFWorkGate.h"

#include "Vima/Core/DFError.h"

void DFWorkGate::Enter()
{
    std::unique_lock lock(m_mutex);
    const std::thread::id self = std::this_thread::get_id();
    m_free.wait(lock, [&] { return m_depth == 0 || m_holder == self; });
    m_holder = self;
    ++m_depth;
}

void DFWorkGate::Leave()
{
    {
        std::unique_lock lock(m_mutex);
        if (m_depth > 1)
        {
            --m_depth;
            return;
        }
    }
    // The outermost scope ends: what arrived meanwhile is handled before the gate opens, and the gate opens in the
    // same step that finds the queue empty, so that a list queued on another thread is never left behind.
    HandleQueued();
}

void DFWorkGate::HandleQueued()
{
    for (;;)
    {
        ZFMMessageList next;
        {
            std::unique_lock lock(m_mutex);
            if (m_queued.empty())
            {
                m_depth = 0;
                m_holder = {};
                m_free.notify_all();
                return;
            }
            next = std::move(m_queued.front());
            m_queued.pop_front();
        }
        // A queued list has no caller left to see its failure.
        try
        {
            m_handler(next);
        }
        catch (...)
        {
            DF_WARNING(DF_STEP_FAILED, "Internal Error - queued notification");
        }
    }
}

void DFWorkGate::Deliver(const ZFMMessageList& messages)
{
    {
        std::unique_lock lock(m_mutex);
        if (m_depth > 0)
        {
            m_queued.push_back(messages);
            return;
        }
        m_holder = std::this_thread::get_id();
        m_depth = 1;
    }
    struct Release
    {
        DFWorkGate& gate;
        ~Release() { gate.Leave(); }
    } release{*this};
    m_handler(messages);
}

void DFWorkGate::DropQueued()
{
    std::unique_lock lock(m_mutex);
    m_queued.clear();
}

size_t DFWorkGate::QueuedCount()
{
    std::unique_lock lock(m_mutex);
    return m_queued.size();
}
