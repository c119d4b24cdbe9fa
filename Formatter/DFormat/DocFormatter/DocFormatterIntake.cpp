// Page intake: a page's state, halves, size, margins and zones, then its logical content through the readers.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/DFormat/DocFormatter/DFReader.h"

namespace
{
// The text rectangle lies inside the margins.
_ZS_RECT TextRect(const _ZS_SIZE& size, const _ZS_MARGIN& margin)
{
    return {margin.left, margin.top, size.width - margin.right, size.height - margin.bottom};
}

// Closes the physical page on every way out of the zone walk.
class OpenPhysicalPage
{
public:
    OpenPhysicalPage(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID page) : m_page(page)
    {
        DF_MUST(op, lastError, L_PPGOpenLPhysicalPage(page));
    }
    ~OpenPhysicalPage()
    {
        if (!m_closed)
            L_PPGCloseLPhysicalPage(m_page);
    }
    void Close(const DFOperation& op, _ZE_ERROR& lastError)
    {
        m_closed = true;
        DF_MUST(op, lastError, L_PPGCloseLPhysicalPage(m_page));
    }
    OpenPhysicalPage(const OpenPhysicalPage&) = delete;
    OpenPhysicalPage& operator=(const OpenPhysicalPage&) = delete;

private:
    _ZS_OBJID m_page;
    bool m_closed = false;
};
} // namespace

// The part of a page record that comes straight from the store, written into the record call by call, so that a
// failure leaves what was read before it; the readers fill the rest. The zones join the record's area map.
void CDocFormatter::ReadPageData(const DFOperation& op, CDFPageRecord& pageInfo)
{
    const _ZS_OBJID pageheaderId = pageInfo.m_pageId;
    DF_MUST(op, m_lastError, L_PGGetPageState(pageheaderId, &pageInfo.m_pagestate));
    pageInfo.m_pagestate |= PAGESTATE_TO_FORMAT;
    DF_MUST(op, m_lastError, L_PGGetPhysicalPage(pageheaderId, &pageInfo.m_physicalPage));
    DF_MUST(op, m_lastError, L_PGGetLogicalPage(pageheaderId, &pageInfo.m_logicalPage));
    DF_MUST(op, m_lastError, L_LPGGetPageSize(pageInfo.m_logicalPage, &pageInfo.m_pagesize));
    DF_MUST(op, m_lastError, L_LPGGetMargin(pageInfo.m_logicalPage, &pageInfo.m_margin));
    pageInfo.m_textRect = TextRect(pageInfo.m_pagesize, pageInfo.m_margin);
    pageInfo.m_origTextRect = pageInfo.m_textRect;

    OpenPhysicalPage physical(op, m_lastError, pageInfo.m_physicalPage);
    DF_MUST(op, m_lastError, L_PPGInitPZoneIterator(pageInfo.m_physicalPage, nullptr, L_FALSE));
    _ZS_OBJID zoneId{};
    DF_MUST(op, m_lastError, L_PPGNextPZoneId(pageInfo.m_physicalPage, &zoneId, nullptr));
    while (!IsNullId(zoneId))
    {
        _ZS_OBJID areaId{};
        DF_MUST(op, m_lastError, L_PZGetLAreaId(zoneId, &areaId));
        // The first zone of an area is the one that counts.
        pageInfo.m_areaZones.emplace(areaId, zoneId);
        DF_MUST(op, m_lastError, L_PPGNextPZoneId(pageInfo.m_physicalPage, &zoneId, nullptr));
    }
    physical.Close(op, m_lastError);
}

void CDocFormatter::AddPage(_ZS_OBJID pageheaderId)
{
    DF_OPERATION(op, "CDocFormatter::AddPage");
    try
    {
        // A page taken in again first gives back what it lent the document; it stays in the document.
        if (m_pages.contains(pageheaderId))
            RemovePageData(pageheaderId);
        CDFPageRecord record;
        record.m_pageId = pageheaderId;
        ReadPageData(op, record);
        m_pages.insert_or_assign(pageheaderId, std::move(record));
        m_unreadPages.erase(pageheaderId);

        CDFReaderPageHeader reader(this, pageheaderId);
        reader.Process();
        IncProgressValue(10);
    }
    catch (const _ZE_ERROR& error)
    {
        op.End();
        if (error == DF_STOP_REQUESTED)
        {
            op.Warn("CANCELED ! - NOT SUPPORTED HERE");
            return;
        }
        op.Raise("Zelto Error ! Unable to read a page !");
    }
    op.End();
}
