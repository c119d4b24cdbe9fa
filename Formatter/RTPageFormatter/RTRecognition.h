// The recognition module's side of the real-time formatter: the progress callback, the load filter of pages that
// the module filled, and the store page that each call of the module works on.
#pragma once

#include "Quib/Quib.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Geometry/VimaShape.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Vima/Physical/VimaPhysPage.h"

#include <memory>
#include <string>

// Turns the module's progress into a progress notification to every client but the one recognising; outside a
// recognition call of this thread it sends nothing. Never cancels.
int32_t RecognizeProgressCallback(QuibProgress* record);
// Pages the module filled are read back without their images.
bool TempPageLoadFilter(L_OBJTYPE parentType, L_OBJTYPE childType);

// A store page in memory, under a name of its own, for one call of the recognition module: an empty physical page
// to which the caller adds its zone, read back as a mirror tree of its own. Whichever way the call ends, the
// destructor releases that tree and closes and removes the page. Construction throws when the store gives no page.
class RTTempPage
{
public:
    RTTempPage();
    ~RTTempPage();
    RTTempPage(const RTTempPage&) = delete;
    RTTempPage& operator=(const RTTempPage&) = delete;

    _ZS_OBJID Header() const { return m_header; }
    _ZS_OBJID Physical() const { return m_physical; }
    // One zone of the type and shape, user-made; with a range it spans those letters, else it gets the contents.
    void AddZone(int32_t zoneType, const VimaShape& shape, int32_t contents, const _ZS_RANGE* range);
    void ClosePhysicalPage();
    // The page as the module left it; throws when it holds no physical page.
    VimaTypedPtr<VimaPhysPage> ReadBack();

private:
    void Discard();

    std::string m_name;
    _ZS_OBJID m_header{};
    _ZS_OBJID m_physical{};
    bool m_physicalClosed = false;
    std::unique_ptr<VimaObjectRegistry> m_registry;
    VimaTypedPtr<VimaPageHeader> m_tree;
};
