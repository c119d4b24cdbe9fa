// How the manager knows the storage's real-time formatter: this interface and one registered factory.
//
// The manager makes its formatter with the registered factory when it is created, binds it with SetStorage
// (where the formatter registers itself as the manager's first client, with itself as sink), hands it every
// command with ProcessCommand, one at a time, and destroys it with the manager (the formatter unregisters in its
// destructor). Without a registered factory a manager has no formatter: commands start and end, with no results.
#pragma once

#include "Formatter/FormatterMgr/ZFMCommand.h"
#include "Formatter/FormatterMgr/ZFMSendNotification.h"

#include <memory>

class FORMATTER_API ZFMRealTimeFormatter : public ZFMSendNotification
{
public:
    // Binds the formatter to a storage and its manager; a null manager unbinds it.
    virtual void SetStorage(_ZS_OBJID storage, ZFMFormatterMgr* manager) = 0;
    // Carries out every message of the command and adds its result messages to the command's result list.
    // Failures travel as results; an exception that escapes is turned into an internal-error result.
    virtual void ProcessCommand(ZFMCommand& command) = 0;
};

using ZFMRealTimeFormatterFactory = std::unique_ptr<ZFMRealTimeFormatter> (*)();

// Registers the factory that later managers use and returns the one registered before; null removes it.
// Managers that exist keep the formatter they have. Safe from any thread.
FORMATTER_API ZFMRealTimeFormatterFactory ZFMSetRealTimeFormatterFactory(ZFMRealTimeFormatterFactory factory);
