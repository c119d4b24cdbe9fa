// Clients for the manager's tests: a sink that records what it hears, and a stand-in real-time formatter that
// reports one change a command message and can be held inside a command until released.
#pragma once

#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// "MI_StartCommand 1:2:3" for each message, in order.
std::string Describe(const ZFMMessageList& list);

class RecordingSink : public ZFMSendNotification
{
public:
    // Runs inside Send, before the list is recorded.
    std::function<void(const ZFMMessageList&)> onSend;

    bool Send(const ZFMMessageList& list) override;
    std::vector<std::string> Heard() const;
    size_t CountHeard(ZFMMessageId id) const;

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_heard;
};

class FakeFormatter : public ZFMRealTimeFormatter
{
public:
    ~FakeFormatter() override;
    void SetStorage(_ZS_OBJID storage, ZFMFormatterMgr* manager) override;
    void ProcessCommand(ZFMCommand& command) override;
    bool Send(const ZFMMessageList& list) override;

    uint32_t ClientId() const { return m_clientId; }
    std::vector<std::string> Heard() const;
    // Every formatter made from now on waits inside its next commands until Release.
    static void HoldCommands();
    static void ReleaseCommands();
    // Waits until a held command has entered the formatter.
    static void AwaitHeldCommand();
    // Set while a command or a delivery runs in any formatter on two threads at once.
    static bool SawOverlap();
    static std::unique_ptr<ZFMRealTimeFormatter> Make();
    // The formatter made last, while it lives.
    static FakeFormatter* LastMade();
    // Formatters made and not yet destroyed: one for each manager that exists.
    static int LiveCount();

private:
    void Enter();
    void Leave();

    ZFMFormatterMgr* m_manager = nullptr;
    uint32_t m_clientId = 0;
    mutable std::mutex m_lock;
    std::vector<std::string> m_heard;
    int m_inside = 0;
};

// Installs the stand-in formatter's factory for the life of a test.
class FormatterFactoryScope
{
public:
    FormatterFactoryScope() : m_previous(ZFMSetRealTimeFormatterFactory(&FakeFormatter::Make)) {}
    ~FormatterFactoryScope()
    {
        FakeFormatter::ReleaseCommands();
        ZFMSetRealTimeFormatterFactory(m_previous);
    }

private:
    ZFMRealTimeFormatterFactory m_previous;
};

ZFMMessage Command(ZFMMessageId id, _ZS_OBJID object, L_OBJTYPE type);

// A storage of the store for the life of a test.
class TestStorage
{
public:
    TestStorage();
    ~TestStorage();
    TestStorage(const TestStorage&) = delete;
    TestStorage& operator=(const TestStorage&) = delete;
    _ZS_OBJID Id() const { return m_id; }

private:
    _ZS_OBJID m_id;
};
