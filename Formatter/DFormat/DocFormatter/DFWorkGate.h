// Keeps the manager's deliveries from running into the document formatter's own work.
//
// The document functions hold a Scope while they work; a delivery that arrives meanwhile, on any thread, is
// queued and handled on the working thread when its outermost Scope ends. A delivery to an idle formatter is
// handled at once, on the delivering thread, holding the gate. A delivery never waits: the manager calls its
// clients with its locks held, and a client that waited for the formatter's thread would invert that order. A
// Scope on another thread than the holder's waits until the holder leaves; nested Scopes on the holder's thread
// pass.
#pragma once

#include "Formatter/FormatterMgr/ZFMMessage.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class DFWorkGate
{
public:
    using Handler = std::function<void(const ZFMMessageList&)>;

    class Scope
    {
    public:
        explicit Scope(DFWorkGate& gate) : m_gate(gate) { m_gate.Enter(); }
        ~Scope() { m_gate.Leave(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DFWorkGate& m_gate;
    };

    explicit DFWorkGate(Handler handler) : m_handler(std::move(handler)) {}

    // Handles the list now, or queues a copy when the formatter is busy.
    void Deliver(const ZFMMessageList& messages);
    // Drops what is queued (the formatter is going away).
    void DropQueued();
    size_t QueuedCount();

private:
    void Enter();
    void Leave();
    // Handles what is queued, then opens the gate.
    void HandleQueued();

    Handler m_handler;
    std::mutex m_mutex;
    std::condition_variable m_free;
    std::thread::id m_holder;
    int m_depth = 0;
    std::deque<ZFMMessageList> m_queued;
};
