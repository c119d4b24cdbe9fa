// A sketched page through the real store, loaded into the mirror and given the logical page that the page
// formatter builds before reading-order detection: one area per zone, in an order the test chooses, each holding
// its text lines with their letters, its letter count and its most frequent font size.
#pragma once

#include "Formatter/ReadOrder/RodTextLine.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLTextLine.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The page formatter's text line as reading-order detection sees it.
class SketchTextLine : public VimaLTextLine, public IRodTextLine
{
public:
    explicit SketchTextLine(const VimaPtr& parent) : VimaLTextLine(parent) {}
    std::span<const _ZS_LETTER> RodLetters() const override { return m_letters; }
    int32_t RodCellHeight() const override { return m_cellHeight; }

    std::vector<_ZS_LETTER> m_letters;
    int32_t m_cellHeight = 0;
};

// The font size given to every area unless the test sets another, hundredths of a point.
inline constexpr int32_t SKETCH_FONT_SIZE = 1000;

class SketchedPage
{
public:
    // zoneOrder lists the zones (in the sketch's order, from 0) in the order their areas are made; empty: as drawn.
    explicit SketchedPage(std::string_view drawing, std::vector<size_t> zoneOrder = {});
    ~SketchedPage();
    SketchedPage(const SketchedPage&) = delete;
    SketchedPage& operator=(const SketchedPage&) = delete;

    // The area of the zone, counted in the sketch's order.
    VimaTypedPtr<VimaLArea> Area(size_t zone) const { return m_byZone.at(zone); }
    VimaPtr LogPage() const { return m_header->m_logicalPage; }
    // The sections, columns and loose objects of the logical page, one line each:
    //     section | "First column text" "More" | "Second column"
    //     area "Loose text"
    //     line 1 (the status bits of a rule line)
    std::string Outline() const;
    static std::string Text(const VimaPtr& area);

    std::unique_ptr<VimaObjectRegistry> m_registry = std::make_unique<VimaObjectRegistry>();
    VimaPageHeaderPtr m_header;
    std::list<VimaPtr> m_textAreas;
    _ZS_OBJID m_id{};

private:
    std::vector<VimaTypedPtr<VimaLArea>> m_byZone;
};
