// Zone commands on formatted pages, through the manager: zones cut, reshaped, retyped and deleted, the pages
// rebuilt around them, checked against fresh loads of the store and across undo and redo.
#include "Tests/Formatter/RTPageFormatter/RTEditorPage.h"
#include "Tests/Formatter/RTPageFormatter/PageSnapshot.h"
#include "Tests/Support/StoredPages.h"
#include "Vima/Physical/VimaPZone.h"

#include <fstream>
#include <iostream>

namespace
{

constexpr const char* FOUR_LINES = R"(
    First line of the text
    second line goes here
    third line runs on
    and the fourth ends it.)";

ZFMMessage WithRect(ZFMMessage message, uint32_t attrId, const _ZS_RECT& rect)
{
    message.AddAttr(attrId, std::make_unique<ZFMRectMsgAttr>(rect));
    return message;
}

std::string Zones(const EditorOnPage& page)
{
    const LoadedPage loaded(page.Page());
    std::string out;
    for (const VimaPtr& child : loaded.Page().Children())
        if (child->GetType() == VN_PZONE)
            out += "zone " + std::to_string(static_cast<const VimaPZone&>(*child).m_zoneType) + ' ' +
                   RectText(child->m_shape.GetBoundingRect()) + '\n';
    return out;
}

} // namespace

TEST(ZoneCommands, Explore)
{
    EditorOnPage page(FOUR_LINES, _ZS_OBJID{0x71u, 0, 1});
    ASSERT_TRUE(page.Ready());
    std::cout << page.Stored() << Zones(page);
    const VimaPtr zone = page.formatter->PhysPage()->FindChildByType(VN_PZONE);
    std::cout << RectText(zone->m_shape.GetBoundingRect()) << "\n";
    const _ZS_RECT z = zone->m_shape.GetBoundingRect();
    const _ZS_RECT band = MakeRect(z.left - 50, z.top + 240 + 20, z.right + 50, z.top + 480 - 20);
    const auto codes = page.Codes(WithRect(Command(MI_SubRect, page.Page()), 0, band));
    for (int c : codes) std::cout << c << ' ';
    std::cout << "\n" << page.Stored() << Zones(page) << page.OpenEqualsStored() << "\n";
    { std::ofstream a("/tmp/zt/open.txt"); a << TreeOutline(*page.formatter->PageHeader()); std::ofstream b("/tmp/zt/store.txt"); b << StoreOutline(page.Page()); }
    page.Undo();
    std::cout << "\n" << page.Stored() << Zones(page) << page.OpenEqualsStored() << "\n";
    page.Redo();
    std::cout << "\n" << page.Stored() << Zones(page) << page.OpenEqualsStored() << "\n";
}
