// Reading-order detection of one page: the driver and the lists its steps share.
//
// The page formatter calls DoRod once per page, on its own thread, after it has built the logical page and its
// text lines and before its main work flow. DoRod runs the steps in a fixed order on the page's mirror tree; each
// step that fails is logged (module "ROD", one entry naming the step) and the next one runs, so a page with an
// unusual layout still gets the results of every step that works. A failure outside the steps' own handlers is
// logged as "Error in DoRod function!" (module "PF"); DoRod never throws.
//
// What the page formatter passes and gets back:
// - pageHeader: the page header, with its physical and logical pages set;
// - window: its debugging window, or null; progress: its callback (or null), called with startPercent before the
//   steps (nonzero cancels the detection; nothing is logged) and with endPercent after them;
// - headerObjects, footerObjects: lists that receive the objects of the running header and footer;
// - textAreas: its list of text areas, from which joined areas are taken out;
// - formatterRuleLines: the logical rule lines (and rule zones) it made;
// - frames: the large framed areas it dissolved.
// The header, footer and frame lists go on to BuildArticles (RodSteps.h) after the main work flow.
#pragma once

#include "Formatter/ReadOrder/RodLayoutRecords.h"

#include <list>

class IDebugWindow;
class VimaPhysPage;
class VimaLogPage;

using RodProgress = int (*)(int percent);

class CRod
{
public:
    CRod() = default;
    virtual ~CRod() = default;
    CRod(const CRod&) = delete;
    CRod& operator=(const CRod&) = delete;

    void Run(const VimaPtr& pageHeader, IDebugWindow* window, RodProgress progress, int startPercent, int endPercent,
             std::list<VimaPtr>* headerObjects, std::list<VimaPtr>* footerObjects, std::list<VimaPtr>* textAreas,
             std::list<VimaPtr>* formatterRuleLines, std::list<VimaPtr>* frames);

    VimaTypedPtr<VimaPhysPage> m_physPage;
    VimaTypedPtr<VimaLogPage> m_logPage;
    IDebugWindow* m_window = nullptr;
    _ZS_RECT m_pageRect{};
    // Rule lines, then areas, of the logical page; then the frame edges and the header and footer separators.
    std::list<VimaPtr> m_areasAndLines;
    std::list<VimaPtr> m_ruleLines;
    // Framed areas and rule lines in child order, then areas.
    std::list<VimaPtr> m_pageObjects;
    std::list<VimaPtr> m_framedAreas;
    std::list<VimaPtr> m_headerObjects;
    std::list<VimaPtr> m_footerObjects;
    // The layout pass's frame nodes and groups, used up by SaveToVima.
    std::list<VimaPtr> m_layoutNodes;
    RODColumnGroupList m_layoutRecords;
};

void DoRod(const VimaPtr& pageHeader, IDebugWindow* window, RodProgress progress, int startPercent, int endPercent,
           std::list<VimaPtr>* headerObjects, std::list<VimaPtr>* footerObjects, std::list<VimaPtr>* textAreas,
           std::list<VimaPtr>* formatterRuleLines, std::list<VimaPtr>* frames);
