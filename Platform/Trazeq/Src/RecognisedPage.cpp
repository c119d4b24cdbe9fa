// A page without a logical half: its recognised text zones as plain paragraphs, top to bottom.
#include "Docx.h"
#include "Sections.h"
#include "XmlText.h"

#include <algorithm>
#include <span>
#include <utility>

namespace trazeq
{
namespace
{
// A text zone of a recognised page: its box and its letters.
struct TextZone
{
    _ZS_RECT box;
    _ZS_RANGE range;
};

// The zones of a recognised page that hold text. Zones come in no promised order: they are read top to bottom,
// then left to right.
std::vector<TextZone> TextZonesInOrder(_ZS_OBJID physical)
{
    std::vector<TextZone> zones;
    TRAZEQ_CHECK(L_PPGInitPZoneIterator(physical, nullptr, L_FALSE));
    for (const Child& zone : Walk([&](_ZS_OBJID*id, L_OBJTYPE*type) { return L_PPGNextPZoneId(physical, id, type); }))
    {
        int32_t type = L_ZT_TEXT;
        TRAZEQ_CHECK(L_PZGetType(zone.id, &type));
        if (type == L_ZT_GRAPHIC || type == L_ZT_IGNORE)
            continue;
        TextZone z{};
        z.box = BoxOf([&](_ZS_SHAPE* s) { return L_PZGetShape(zone.id, s); });
        TRAZEQ_CHECK(L_PZGetRange(zone.id, &z.range));
        zones.push_back(z);
    }
    std::stable_sort(zones.begin(), zones.end(),
                     [](const TextZone& a, const TextZone& b)
                     { return a.box.top != b.box.top ? a.box.top < b.box.top : a.box.left < b.box.left; });
    return zones;
}

// A zone's letters as one paragraph's text: the letter that ends a line stands as a space, unless it is a hyphen.
std::u16string ZoneText(std::span<const _ZS_LETTER> letters, const _ZS_RANGE& range)
{
    std::u16string text;
    const auto count = static_cast<int32_t>(letters.size());
    for (int32_t i = std::max(0, range.low); i < std::min(count, range.high); ++i)
    {
        const _ZS_LETTER& letter = letters[static_cast<size_t>(i)];
        text += (letter.makeUp & L_MAKEUP_LINE_END) && letter.code != u'-' ? u' ' : letter.code;
    }
    return text;
}
} // namespace

void Docx::WriteRecognisedPage(_ZS_OBJID pageHeader)
{
    const PageGeometry geometry = GeometryOf(pageHeader, {});
    _ZS_OBJID physical{};
    TRAZEQ_CHECK(L_PGGetPhysicalPage(pageHeader, &physical));
    // The page is one section; its properties end its last paragraph, an empty one where it has no text.
    pugi::xml_document scratch;
    const bool closesBody = m_page == PageIs::Last;
    auto sectPr = SectionProperties(scratch, closesBody);
    AppendSectionLayout(sectPr, SectionStart::NextPage, geometry, std::exchange(m_firstPageNumber, std::nullopt), {},
                        false);
    const auto paragraph = [&](bool last)
    {
        auto p = m_body.append_child("w:p");
        if (last && !closesBody)
            p.append_child("w:pPr").append_copy(sectPr);
        return p;
    };
    std::vector<TextZone> zones;
    std::span<const _ZS_LETTER> page;
    if (!IsNullId(physical))
    {
        _ZS_LETTER* letters = nullptr;
        int32_t count = 0;
        TRAZEQ_CHECK(L_PPGGetLetters(physical, &letters, &count));
        page = {letters, letters ? static_cast<size_t>(std::max(0, count)) : 0};
        zones = TextZonesInOrder(physical);
    }
    for (size_t i = 0; i < zones.size(); ++i)
        AppendText(paragraph(i + 1 == zones.size()).append_child("w:r"), Utf8(ZoneText(page, zones[i].range)));
    if (zones.empty())
        paragraph(true);
}

} // namespace trazeq
