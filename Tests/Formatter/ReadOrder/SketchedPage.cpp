/*
 * Stores the drawing as a page, opens that page through its header and builds the logical page's
 * areas and text lines straight from the zones' letter ranges. Outline and Text read the resulting
 * tree back as strings, so a test can compare a whole layout in one go. The constructor and
 * destructor mirror each other, and the order of the teardown matters.
 */
#include "SketchedPage.h"

#include "Tests/Support/PageSketch.h"
#include "Vima/Logical/VimaLColumn.h"
#include "Vima/Logical/VimaLMultiColumn.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Vima/Physical/VimaPZone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace
{

// A line is closed by the letter that carries L_MAKEUP_LINE_END, so the last letter of a zone has
// to carry it for its line to be made.
void AddTextLines(VimaLArea& area, const VimaPtr& areaPtr, std::span<const _ZS_LETTER> letters)
{
    int32_t count = 0;
    std::vector<_ZS_LETTER> line;
    for (const _ZS_LETTER& letter : letters)
    {
        line.push_back(letter);
        if (letter.code != ' ')
            ++count;
        if (!(letter.makeUp & L_MAKEUP_LINE_END))
            continue;
        VimaPtr node(new SketchTextLine(areaPtr));
        auto& textLine = static_cast<SketchTextLine&>(*node);
        // The box starts inside out so that the first letter that is not a space sets all four
        // edges. Spaces stay in the line's letters but do not widen its box.
        _ZS_RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const _ZS_LETTER& l : line)
            if (l.code != ' ')
                box = {std::min(box.left, l.left), std::min(box.top, l.top), std::max(box.right, l.right),
                       std::max(box.bottom, l.bottom)};
        textLine.m_shape.SetRect(box.left, box.top, box.right, box.bottom);
        textLine.m_letters = std::move(line);
        textLine.m_cellHeight = sketch::LINE_HEIGHT;
        // After the move the vector's content is unspecified; clearing it makes it a known empty
        // start for the next line.
        line.clear();
        areaPtr->AddChild(node);
    }
    area.m_nodeWord1 = count;
    area.m_mostAreaFontSize = SKETCH_FONT_SIZE;
}

} // namespace

SketchedPage::SketchedPage(std::string_view drawing, std::vector<size_t> zoneOrder)
{
    m_id = PageFromSketch(drawing);
    m_header = VimaPageHeader::OpenPage(m_id, m_registry.get(), nullptr);
    EXPECT_EQ(m_header->OpenFailures(), 0);
    VimaPtr logPage;
    m_header->GetLogPage(logPage);
    const VimaPhysPage& phys = *m_header->m_physicalPage;
    logPage->m_shape.SetRect(0, 0, phys.m_PageSize.width, phys.m_PageSize.height);
    static_cast<VimaLogPage&>(*logPage).m_PageSize = phys.m_PageSize;
    std::vector<VimaPtr> zones;
    for (const VimaPtr& child : phys.Children())
        if (child->GetType() == VN_PZONE)
            zones.push_back(child);
    // With {1, 0} the second zone's area is made first, which orders the page's children and
    // m_textAreas, while m_byZone stays indexed by the sketch.
    if (zoneOrder.empty())
    {
        zoneOrder.resize(zones.size());
        std::iota(zoneOrder.begin(), zoneOrder.end(), size_t{0});
    }
    m_byZone.resize(zones.size());
    const auto letters = phys.m_letterArray.Letters();
    for (const size_t z : zoneOrder)
    {
        const VimaTypedPtr<VimaPZone> zone(zones.at(z));
        const VimaTypedPtr<VimaLArea> area(logPage->CreateChild(VN_LAREA, L_NULL_ID));
        area->InitFromZone(zone);
        area->m_zone = zone;
        zone->m_pArea = area;
        // The range is half open: low 5 and high 12 take the seven letters 5 to 11.
        const auto low = static_cast<size_t>(zone->m_Range.low);
        const auto high = static_cast<size_t>(zone->m_Range.high);
        AddTextLines(*area, area, letters.subspan(low, high - low));
        m_byZone[z] = area;
        m_textAreas.push_back(area);
    }
}

// The header was opened with a raw pointer to the registry, so it must let go of it before the
// registry is destroyed. The stored page is closed last, after the tree is released.
SketchedPage::~SketchedPage()
{
    m_textAreas.clear();
    m_byZone.clear();
    m_header->SetRegistry(nullptr);
    m_registry.reset();
    m_header->ReleaseTree();
    L_CloseZeltoPage(m_id);
}

std::string SketchedPage::Text(const VimaPtr& area)
{
    std::string text;
    for (const VimaPtr& child : area->Children())
        if (const IRodTextLine* line = RodTextLineOf(child))
            for (const _ZS_LETTER& letter : line->RodLetters())
                text += static_cast<char>(letter.code);
    // Only spaces at the end of the whole area go; those between lines stay and keep the words
    // apart.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return '"' + text + '"';
}

std::string SketchedPage::Outline() const
{
    std::string out;
    // Lines come out in child order, so a changed reading order changes the string.
    for (const VimaPtr& child : LogPage()->Children())
    {
        if (child->GetType() == VN_LMULTICOLUMN)
        {
            out += "section";
            for (const VimaPtr& column : child->Children())
            {
                out += " |";
                for (const VimaPtr& area : column->Children())
                    out += ' ' + Text(area);
            }
        }
        else if (child->GetType() == VN_LAREA)
            out += "area " + Text(child);
        else if (const VimaTypedPtr<VimaLRuleLine> line = child)
            out += "line " + std::to_string(line->m_statusBits);
        else
            continue;
        out += '\n';
    }
    return out;
}
