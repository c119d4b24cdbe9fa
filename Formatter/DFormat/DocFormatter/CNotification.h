// The document formatter's client of the storage's formatter manager.
//
// It remembers the objects that other clients report new or modified, keeps the document fonts in step when a
// page font changes, and when a page with remembered changes is closed, has it re-read and formatted again.
// Lists reach it through the formatter's work gate, so they never run into the formatter's own work.
//
// Owned by its formatter, registered by SetStorage and unregistered by the destructor before anything else goes.
#pragma once

#include "Formatter/FormatterMgr/ZFMSendNotification.h"
#include "Vima/Geometry/ObjectIds.h"

#include <cstdint>
#include <functional>
#include <set>

class CDocFormatter;
class ZFMFormatterMgr;

// Re-reads and formats one page of the storage with the header/footer option: the exported page update.
using DFUpdatePageCall = std::function<void(_ZS_OBJID storageId, _ZS_OBJID pageId)>;

class CNotification : public ZFMFilteredSendNotification
{
public:
    explicit CNotification(CDocFormatter* owner) : m_owner(owner) {}

    // Hands the list to the formatter's gate; always true.
    bool SendToClient(const ZFMMessageList& messages) override;
    // Handles every message of the list in order; called through the gate.
    void HandleMessages(const ZFMMessageList& messages);

    CDocFormatter* m_owner;
    std::set<_ZS_OBJID, ObjIdOrder> m_watchedObjects;
    ZFMFormatterMgr* m_formatterMgr = nullptr;
    uint32_t m_clientId = 0;
    // Installed by the document functions; without it a closed page is only registered for re-reading, which the
    // next operation's OpenWorkingPages does.
    DFUpdatePageCall m_updatePage;

private:
    void PageClosed(_ZS_OBJID pageId);
    void ObjectChanged(_ZS_OBJID objId, L_OBJTYPE type);
    void PageFontChanged(_ZS_OBJID fontId) const;
};
