#include "Formatter/ReadOrder/RodHeaderFooter.h"

#include "Formatter/ReadOrder/RodDriver.h"
#include "Formatter/ReadOrder/RodFooterRules.h"
#include "Formatter/ReadOrder/RodMainPage.h"
#include "Formatter/ReadOrder/RodTextLine.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Logical/VimaTextRun.h"

#include <algorithm>
#include <optional>

namespace
{

// Pages smaller than this carry neither header nor footer.
constexpr int32_t MIN_PAGE_WIDTH = 3000;
constexpr int32_t MIN_PAGE_HEIGHT = 3500;
// The font size of a page without a default run, hundredths of a point.
constexpr int32_t DEFAULT_PAGE_FONT_SIZE = 1200;
// A separator line lies this far below the object it follows.
constexpr int32_t SEPARATOR_OFFSET = 2;
// Font sizes are rounded up to whole points of this many hundredths, and a font up to this share above the
// rounded page font still counts as the page's.
constexpr int32_t POINT = 100;
constexpr double PAGE_FONT_TOLERANCE = 1.01;

// A header starts within this distance of the page top.
constexpr int32_t MAX_HEADER_TOP = 1500;
// A rule line this close under the header band (page units) confirms it, unless the font is this large.
constexpr int32_t HEADER_RULE_GAP = 200;
constexpr int32_t HEADER_RULE_MAX_FONT = 1599;
// A header area holds at most this many letters a line.
constexpr int32_t MAX_LETTERS_PER_LINE = 80;
// A lone header object: this many letters or more must be in a smaller font than the page's; this many or fewer
// must not be in a larger one.
constexpr int32_t LONE_HEADER_MANY_LETTERS = 9;
constexpr int32_t LONE_HEADER_FEW_LETTERS = 7;
// A footer ends no further than this above the page bottom.
constexpr int32_t MAX_FOOTER_RISE = 8000;

int32_t Top(const VimaPtr& node)
{
    return node->m_shape.GetBoundingRect().top;
}

int32_t Bottom(const VimaPtr& node)
{
    return node->m_shape.GetBoundingRect().bottom;
}

// The vertical reach of a band's objects.
struct VerticalSpan
{
    int32_t m_top = INT32_MAX;
    int32_t m_bottom = INT32_MIN;

    int64_t Height() const { return std::abs(int64_t{m_bottom} - m_top); }
};

VerticalSpan SpanOf(const std::list<VimaPtr>& nodes)
{
    VerticalSpan span;
    for (const VimaPtr& node : nodes)
    {
        span.m_top = std::min(span.m_top, Top(node));
        span.m_bottom = std::max(span.m_bottom, Bottom(node));
    }
    return span;
}

// The page font size rounded up to a whole point.
int32_t RoundedUpToPoint(int32_t size)
{
    return (size + POINT - 1) / POINT * POINT;
}

bool PassesHeaderArea(const VimaLArea& area, const VimaPtr& node, bool alone, int32_t pageFont)
{
    const int32_t lines = RodTextLineCount(node);
    const int32_t letters = RodLetterCount(node);
    const int32_t font = area.m_mostAreaFontSize;
    if (lines > ROD_EDGE_MAX_LINES || letters > MAX_LETTERS_PER_LINE * lines || font > ROD_EDGE_MAX_FONT_SIZE)
        return false;
    if (alone && ((letters >= LONE_HEADER_MANY_LETTERS && font >= pageFont) ||
                  (letters <= LONE_HEADER_FEW_LETTERS && font > pageFont)))
        return false;
    return font <= RoundedUpToPoint(pageFont) * PAGE_FONT_TOLERANCE;
}

// Text below a rule line of the band is no header.
bool HasAreaBelowRuleLine(const std::list<VimaPtr>& nodes)
{
    bool lineSeen = false;
    for (const VimaPtr& node : nodes)
    {
        if (lineSeen && node->GetType() == VN_LAREA)
            return true;
        lineSeen = lineSeen || RodIsRuleLine(node);
    }
    return false;
}

bool HasAreaOtherThanText(const std::list<VimaPtr>& nodes)
{
    return std::any_of(nodes.begin(), nodes.end(),
                       [](const VimaPtr& node)
                       {
                           const VimaTypedPtr<VimaLArea> area(node);
                           return area && area->m_Type != L_AREA_TEXT;
                       });
}

// A rule line that starts a little below the band's bottom confirms a header.
bool IsRuleJustUnder(const VimaPtr& bottomObject, int32_t bandBottom)
{
    if (!bottomObject || !RodIsRuleLine(bottomObject))
        return false;
    const int64_t gap = Top(bottomObject) - int64_t{bandBottom};
    return gap > 0 && gap < HEADER_RULE_GAP;
}

// Under a confirming rule line only a large font rules an area out; otherwise each area must pass the header
// rules, which are stricter for a band of one object.
bool AreasPassHeaderRules(const std::list<VimaPtr>& nodes, bool ruleUnder, int32_t pageFont)
{
    const bool alone = nodes.size() == 1;
    return std::all_of(nodes.begin(), nodes.end(),
                       [&](const VimaPtr& node)
                       {
                           const VimaTypedPtr<VimaLArea> area(node);
                           if (!area)
                               return true;
                           return ruleUnder ? area->m_mostAreaFontSize <= HEADER_RULE_MAX_FONT
                                            : PassesHeaderArea(*area, node, alone, pageFont);
                       });
}

// The band's objects sorted by bottom; the last of them, or none.
VimaPtr BottomMost(RODBand& band)
{
    SortNodeListByCoord(band.m_nodes, NODE_COORD_BOTTOM);
    return band.m_nodes.empty() ? VimaPtr() : band.m_nodes.back();
}

// A horizontal rule line across the page at y, the last child of the page.
VimaTypedPtr<VimaLRuleLine> AddSeparator(VimaLogPage& page, int32_t y)
{
    const int32_t width = page.m_PageSize.width;
    VimaTypedPtr<VimaLRuleLine> line(page.CreateChild(VN_LRULELINE, L_NULL_ID));
    line->m_startPosition = {0, y};
    line->m_endPosition = {width, y};
    line->m_shape.SetRect(0, y, width, y);
    line->m_statusBits = ROD_LINE_HEADER_FOOTER;
    return line;
}

} // namespace

int RODHeaderFooter::Init(const std::list<VimaPtr>& objects, const VimaTypedPtr<VimaLogPage>& logPage,
                          _ZS_RECT pageRect)
{
    m_objects = objects;
    m_pageRect = pageRect;
    m_logPage = logPage;
    return 1;
}

int32_t RODHeaderFooter::PageFontSize() const
{
    if (!m_logPage || !m_logPage->m_default_TextRun)
        return DEFAULT_PAGE_FONT_SIZE;
    const int32_t size = m_logPage->m_default_TextRun->m_charFormat.fontSize;
    return size == 0 ? DEFAULT_PAGE_FONT_SIZE : size;
}

int RODHeaderFooter::DetectHeaderFooter(std::list<VimaPtr>* headerObjects, std::list<VimaPtr>* footerObjects,
                                        VimaTypedPtr<VimaLRuleLine>& headerLine,
                                        VimaTypedPtr<VimaLRuleLine>& footerLine)
{
    if (!headerObjects || !footerObjects)
        return 0;
    headerObjects->clear();
    footerObjects->clear();
    RODBand page;
    page.m_rect = m_pageRect;
    page.m_nodes = m_objects;
    if (int64_t{m_pageRect.right} - m_pageRect.left < MIN_PAGE_WIDTH ||
        int64_t{m_pageRect.bottom} - m_pageRect.top < MIN_PAGE_HEIGHT)
        return 1;
    const int32_t pageFont = PageFontSize();
    RODBandList bands;
    SplitIntoBands(page, bands, GraphicAreas::Kept);
    std::optional<int32_t> headerY;
    std::optional<int32_t> footerY;
    // With two bands the band above the footer is the header band, as the header's test left it.
    if (bands.size() >= 2)
    {
        headerY = FindHeader(*bands.front(), *headerObjects);
        footerY = FindFooter(*bands[bands.size() - 2], *bands.back(), pageFont, *footerObjects);
    }
    if (headerY)
        headerLine = AddSeparator(*m_logPage, *headerY);
    if (footerY)
        footerLine = AddSeparator(*m_logPage, *footerY);
    return 0;
}

std::optional<int32_t> RODHeaderFooter::FindHeader(RODBand& top, std::list<VimaPtr>& out)
{
    const VimaPtr bottomObject = BottomMost(top);
    DetectHeader(top, bottomObject, out);
    if (out.empty())
        return std::nullopt;
    return Bottom(bottomObject) + SEPARATOR_OFFSET;
}

std::optional<int32_t> RODHeaderFooter::FindFooter(RODBand& above, RODBand& bottom, int32_t pageFont,
                                                   std::list<VimaPtr>& out) const
{
    const int columnsAbove = CountBandColumns(above);
    const VimaPtr aboveObject = BottomMost(above);
    DetectFooter(bottom, pageFont, columnsAbove, aboveObject, out);
    if (out.empty() || !aboveObject)
        return std::nullopt;
    return Bottom(aboveObject) + SEPARATOR_OFFSET;
}

void RODHeaderFooter::DetectHeader(RODBand& band, const VimaPtr& bottomObject, std::list<VimaPtr>& out)
{
    if (HasAreaBelowRuleLine(band.m_nodes))
        return;
    band.m_nodes.remove_if([](const VimaPtr& node) { return RodIsRuleLine(node); });
    if (HasAreaOtherThanText(band.m_nodes) || band.m_nodes.empty() || band.m_nodes.size() > ROD_EDGE_MAX_BAND_OBJECTS)
        return;
    const VerticalSpan span = SpanOf(band.m_nodes);
    if (span.Height() > ROD_EDGE_MAX_BAND_HEIGHT || span.m_top > MAX_HEADER_TOP)
        return;
    if (AreasPassHeaderRules(band.m_nodes, IsRuleJustUnder(bottomObject, span.m_bottom), PageFontSize()))
        out = band.m_nodes;
}

void RODHeaderFooter::DetectFooter(RODBand& band, int32_t pageFontSize, int columnsAbove, const VimaPtr& aboveObject,
                                   std::list<VimaPtr>& out) const
{
    if (!MayBeFooterBand(band))
        return;
    const VerticalSpan span = SpanOf(band.m_nodes);
    if (span.Height() > ROD_EDGE_MAX_BAND_HEIGHT || span.m_bottom < int64_t{m_pageRect.bottom} - MAX_FOOTER_RISE)
        return;
    SortNodeListByCoord(band.m_nodes, NODE_COORD_LEFT);
    const std::optional<RODFooterBand> facts = FooterFacts(band.m_nodes, span.m_top, span.Height(), aboveObject);
    if (!facts)
        return;
    bool ruledOut = false;
    if (AcceptsFooter(*facts, pageFontSize, columnsAbove, aboveObject, ruledOut))
        out = band.m_nodes;
    else if (!ruledOut && IsFooterCandidateKept(*facts))
        for (const VimaPtr& node : band.m_nodes)
            node->m_rodFlags |= ROD_FLAG_FOOTER_CANDIDATE;
}

int RODHeaderFooter::CountBandColumns(RODBand& band)
{
    SortNodeListByCoord(band.m_nodes, NODE_COORD_LEFT);
    const VimaNode* previous = nullptr;
    int gaps = 0;
    for (const VimaPtr& node : band.m_nodes)
    {
        const VimaTypedPtr<VimaLArea> area(node);
        if (area && area->m_Type == L_AREA_PICTURE)
            continue;
        if (area && previous && previous->m_shape.GetBoundingRect().right < area->m_shape.GetBoundingRect().left)
            ++gaps;
        previous = node.Get();
    }
    return gaps + 1;
}

int ReleaseHeaderFooterObjects(CRod& rod)
{
    const auto release = [&rod](const std::list<VimaPtr>& objects)
    {
        for (const VimaPtr& node : objects)
        {
            node->m_rodFlags |= ROD_FLAG_HEADER_FOOTER;
            if (const auto pos = std::find(rod.m_areasAndLines.begin(), rod.m_areasAndLines.end(), node);
                pos != rod.m_areasAndLines.end())
                rod.m_areasAndLines.erase(pos);
            if (const auto pos = std::find(rod.m_pageObjects.begin(), rod.m_pageObjects.end(), node);
                pos != rod.m_pageObjects.end())
                rod.m_pageObjects.erase(pos);
        }
    };
    release(rod.m_headerObjects);
    release(rod.m_footerObjects);
    return 1;
}
