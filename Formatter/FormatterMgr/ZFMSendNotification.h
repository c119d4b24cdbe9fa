// Client sinks: how the manager hands a client the messages that other clients cause.
//
// A sink belongs to its client; the manager never deletes one. Send is called on the thread that caused the
// messages (a synchronous command's caller, an asynchronous command's worker, or whoever posts), while the
// manager's locks are held: a sink may call the same manager again from that thread, but must not wait for
// another thread that needs the manager, nor obtain or release managers. An exception thrown from Send is
// logged and the other clients are served all the same.
#pragma once

#include "Formatter/FormatterMgr/ZFMMessage.h"

class FORMATTER_API ZFMSendNotification
{
public:
    virtual ~ZFMSendNotification() = default;
    // The result is not looked at.
    virtual bool Send(const ZFMMessageList& messages) = 0;
};

// A ready base for sinks: Send hands every list to SendToClient. The filters are kept for callers that set them
// and select nothing: every list reaches SendToClient whole.
class FORMATTER_API ZFMFilteredSendNotification : public ZFMSendNotification
{
public:
    bool Send(const ZFMMessageList& messages) override { return SendToClient(messages); }
    virtual bool SendToClient(const ZFMMessageList& messages) = 0;

    void AddFilter(_ZS_OBJID) {}
    void AddFilter(ZFMMessageId) {}
    void RemoveFilter(_ZS_OBJID) {}
    void RemoveFilter(ZFMMessageId) {}
    void ClearAllFilter() {}
};
