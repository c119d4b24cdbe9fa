// The running header and footer of a page: whether the top band and the bottom band of the page are short bands
// of plain text areas with few lines, few letters and a font no larger than the page's, near the page edge.
//
// The driver makes one object for its header and footer step. Found objects go into the driver's header and
// footer lists, are withdrawn from the lists the layout pass sees, and are cut off from the body by a new
// horizontal rule line (status ROD_LINE_HEADER_FOOTER) that the driver takes off the page again later.
// A test that fails simply means no header or no footer; nothing is logged here.
#pragma once

#include "Formatter/ReadOrder/RodStepHelpers.h"

#include <list>
#include <optional>

class CRod;
class VimaLogPage;
class VimaLRuleLine;

class RODHeaderFooter
{
public:
    RODHeaderFooter() = default;
    virtual ~RODHeaderFooter() = default;
    RODHeaderFooter(const RODHeaderFooter&) = delete;
    RODHeaderFooter& operator=(const RODHeaderFooter&) = delete;

    int Init(const std::list<VimaPtr>& objects, const VimaTypedPtr<VimaLogPage>& logPage, _ZS_RECT pageRect);
    // Fills both lists and sets the separator lines of what it finds. 0 after a normal run, 1 for a page too small
    // to have either; with neither list given, 0 at once.
    int DetectHeaderFooter(std::list<VimaPtr>* headerObjects, std::list<VimaPtr>* footerObjects,
                           VimaTypedPtr<VimaLRuleLine>& headerLine, VimaTypedPtr<VimaLRuleLine>& footerLine);
    // out receives the band's objects (rule lines left out) when they form a header. The band loses its rule lines
    // unless an area below one of them has already ruled the header out.
    void DetectHeader(RODBand& band, const VimaPtr& bottomObject, std::list<VimaPtr>& out);
    // out receives the band's objects from left to right when they form a footer.
    void DetectFooter(RODBand& band, int32_t pageFontSize, int columnsAbove, const VimaPtr& aboveObject,
                      std::list<VimaPtr>& out) const;
    // The number of columns of the band: one more than the horizontal gaps between its areas, pictures aside.
    static int CountBandColumns(RODBand& band);

    _ZS_RECT m_pageRect{};
    std::list<VimaPtr> m_objects;
    VimaTypedPtr<VimaLogPage> m_logPage;

private:
    int32_t PageFontSize() const;
    // Where the separator goes when the band is a header or the bottom band a footer; none when it is not.
    std::optional<int32_t> FindHeader(RODBand& top, std::list<VimaPtr>& out);
    std::optional<int32_t> FindFooter(RODBand& above, RODBand& bottom, int32_t pageFont, std::list<VimaPtr>& out) const;
};

// Marks the header and footer objects and takes them out of the driver's lists for the layout pass. Returns 1.
int ReleaseHeaderFooterObjects(CRod& rod);
