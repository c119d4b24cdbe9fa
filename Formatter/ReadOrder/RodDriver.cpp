#include "Formatter/ReadOrder/RodDriver.h"

#include "Formatter/ReadOrder/RodHeaderFooter.h"
#include "Formatter/ReadOrder/RodLayout.h"
#include "Formatter/ReadOrder/RodMainPage.h"
#include "Formatter/ReadOrder/RodSaveLayout.h"
#include "Formatter/ReadOrder/RodSteps.h"
#include "Vima/Core/DFError.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <optional>
#include <utility>

namespace
{

constexpr const char* ROD_LOG_MODULE = "ROD";
constexpr const char* PAGE_FORMATTER_LOG_MODULE = "PF";
constexpr const char* DO_ROD_FAILED = "Error in DoRod function!";

void LogFailure(const char* module, const char* message, const char* file, int line)
{
    DFLog(module, file, line, DF_LOG_INDENT, message);
}

// Runs one step; its failure is logged under the step's message and the run goes on.
template <class Step>
void RunStep(const char* failure, Step&& step)
{
    try
    {
        step();
    }
    catch (...)
    {
        LogFailure(ROD_LOG_MODULE, failure, __FILE__, __LINE__);
    }
}

void AppendCopy(std::list<VimaPtr>& to, const std::list<VimaPtr>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

// The caller's list, or an empty one of the call's own where the caller gave none.
struct ListOrEmpty
{
    explicit ListOrEmpty(std::list<VimaPtr>* list) : m_list(list ? *list : m_own) {}
    std::list<VimaPtr> m_own;
    std::list<VimaPtr>& m_list;
};

// What one run keeps beside the driver's lists: the caller's lists (or empty ones of its own), the header and footer
// separators, the rule lines it makes and takes off the page again, and the layout the later steps build on.
struct RunLocals
{
    RunLocals(VimaPtr pageHeader, VimaPtr logPage, std::list<VimaPtr>* formatterRuleLines, std::list<VimaPtr>* frames,
              std::list<VimaPtr>* textAreas)
        : m_ruleLines(formatterRuleLines), m_dissolvedFrames(frames), m_areas(textAreas), m_logPage(std::move(logPage)),
          m_headerPage(std::move(pageHeader))
    {
    }

    ListOrEmpty m_ruleLines;
    ListOrEmpty m_dissolvedFrames;
    ListOrEmpty m_areas;
    VimaPtr m_logPage;
    VimaPtr m_headerPage;
    VimaTypedPtr<VimaLRuleLine> m_headerLine;
    VimaTypedPtr<VimaLRuleLine> m_footerLine;
    std::list<VimaPtr> m_ownLines;
    std::optional<RODLayout> m_layout;
};

// The main page, the rule lines along dissolved frames, and the running header and footer.
void FindPageFrame(CRod& rod, RunLocals& run)
{
    RunStep("Error in CreateMainPage function!", [&] { CreateMainPage(rod); });
    RunStep("Error in CreateEFrameRuleLines function!",
            [&]
            {
                CreateEFrameRuleLines(run.m_logPage, run.m_dissolvedFrames.m_list, run.m_ownLines);
                AppendCopy(rod.m_areasAndLines, run.m_ownLines);
            });
    RunStep("Error in HeaderFooter function!",
            [&]
            {
                RODHeaderFooter headerFooter;
                headerFooter.Init(rod.m_pageObjects, rod.m_logPage, rod.m_pageRect);
                headerFooter.DetectHeaderFooter(&rod.m_headerObjects, &rod.m_footerObjects, run.m_headerLine,
                                                run.m_footerLine);
                ReleaseHeaderFooterObjects(rod);
            });
}

void HandBackHeaderFooter(CRod& rod, std::list<VimaPtr>* headerObjects, std::list<VimaPtr>* footerObjects)
{
    if (headerObjects && headerObjects != &rod.m_headerObjects)
        *headerObjects = rod.m_headerObjects;
    if (footerObjects && footerObjects != &rod.m_footerObjects)
        *footerObjects = rod.m_footerObjects;
}

// The separators become lines of the run's own.
std::list<VimaPtr> Separators(const RunLocals& run)
{
    std::list<VimaPtr> lines;
    for (const VimaPtr& line : {VimaPtr(run.m_headerLine), VimaPtr(run.m_footerLine)})
        if (line)
            lines.push_back(line);
    return lines;
}

// Columns and sections. False when the layout failed: the rest of the run builds on it and is skipped, and no
// line of the run's own stays on the page to be saved.
bool LayOut(CRod& rod, RunLocals& run)
{
    try
    {
        run.m_layout.emplace(rod.m_physPage, rod.m_pageRect);
        run.m_layout->Run(rod.m_areasAndLines, rod.m_ruleLines, rod.m_pageObjects, rod.m_layoutNodes,
                          rod.m_layoutRecords, rod.m_window);
        return true;
    }
    catch (...)
    {
        LogFailure(PAGE_FORMATTER_LOG_MODULE, DO_ROD_FAILED, __FILE__, __LINE__);
    }
    AppendCopy(run.m_ownLines, Separators(run));
    RunStep("Error in RemoveLines1 function!",
            [&] { RemoveLines(run.m_logPage, run.m_ownLines, ROD_LINE_HEADER_FOOTER); });
    RunStep("Error in RemoveLines2 function!",
            [&] { RemoveLines(run.m_logPage, run.m_ownLines, ROD_LINE_FRAME_EDGE); });
    return false;
}

// The layout becomes sections and columns, and the areas grow into the free space around them; the header and
// footer objects grow too, bounded by their separators.
void SaveAndGrow(CRod& rod, RunLocals& run)
{
    RunStep("Error in SaveToVima function!",
            [&] { SaveToVima(rod.m_layoutRecords, rod.m_layoutNodes, run.m_logPage, rod.m_pageRect); });
    RunStep("Error in Increasing (out) function!",
            [&]
            {
                const std::list<VimaPtr> separators = Separators(run);
                AppendCopy(rod.m_areasAndLines, separators);
                AppendCopy(run.m_ownLines, separators);
                std::list<VimaPtr> combined = rod.m_areasAndLines;
                AppendCopy(combined, rod.m_headerObjects);
                AppendCopy(combined, rod.m_footerObjects);
                RunStep("Error in Increasing function!",
                        [&] { Increasing(run.m_headerPage, combined, run.m_ruleLines.m_list, rod.m_framedAreas); });
            });
}

// Tables, pictures and sections settle into the columns, and split text is joined.
void SettleSections(RunLocals& run)
{
    VimaPtr& logPage = run.m_logPage;
    std::list<VimaPtr>& ruleLines = run.m_ruleLines.m_list;
    RunStep("Error in IncreaseTables function!", [&] { IncreaseTables(logPage, ruleLines, run.m_ownLines); });
    RunStep("Error in RemoveLines1 function!", [&] { RemoveLines(logPage, run.m_ownLines, ROD_LINE_HEADER_FOOTER); });
    RunStep("Error in RemoveLines3 function!", [&] { RemoveLines(logPage, run.m_ownLines, ROD_LINE_TABLE); });
    RunStep("Error in TurnGraphicsIntoMC function!", [&] { TurnGraphicsIntoMC(logPage); });
    RunStep("Error in MultiColumnAdjusting function!", [&] { MultiColumnAdjusting(logPage, ruleLines); });
    RunStep("Error in PicturesToColumn function!", [&] { PicturesToColumn(logPage); });
    RunStep("Error in IncreaseColumns function!", [&] { IncreaseColumns(logPage, ruleLines); });
    RunStep("Error in IncreaseToColumn function!", [&] { IncreaseToColumn(logPage, ruleLines); });
    RunStep("Error in MultiColumnAdjustingII function!", [&] { MultiColumnAdjustingII(logPage); });
    RunStep("Error in Join function!", [&] { Join(run.m_headerPage, run.m_areas.m_list, ruleLines); });
}

// The frame lines leave the page; rule lines, distances, margins and column separators are set.
void FinishPage(RunLocals& run)
{
    VimaPtr& logPage = run.m_logPage;
    RunStep("Error in RemoveLines2 function!", [&] { RemoveLines(logPage, run.m_ownLines, ROD_LINE_FRAME_EDGE); });
    RunStep("Error in SmoothRuleLines function!", [&] { SmoothRuleLines(logPage); });
    RunStep("Error in SetDistanceFromText function!", [&] { SetDistanceFromText(logPage); });
    RunStep("Error in SetMargin function!", [&] { SetMargin(logPage); });
    RunStep("Error in SetColSep function!", [&] { SetColSep(logPage); });
}

} // namespace

void CRod::Run(const VimaPtr& pageHeader, IDebugWindow* window, RodProgress progress, int startPercent, int endPercent,
               std::list<VimaPtr>* headerObjects, std::list<VimaPtr>* footerObjects, std::list<VimaPtr>* textAreas,
               std::list<VimaPtr>* formatterRuleLines, std::list<VimaPtr>* frames)
{
    const VimaTypedPtr<VimaPageHeader> header(pageHeader);
    if (!header || !header->m_physicalPage || !header->m_logicalPage)
        throw CDFError(DF_STEP_FAILED, "the page header has no physical or no logical page", __FILE__, __LINE__);
    m_physPage = header->m_physicalPage;
    m_logPage = header->m_logicalPage;
    if (progress && progress(startPercent) != 0)
        return;
    m_window = window;
    m_pageRect = _ZS_RECT{0, 0, m_physPage->m_PageSize.width, m_physPage->m_PageSize.height};

    RunLocals run(pageHeader, m_logPage, formatterRuleLines, frames, textAreas);
    FindPageFrame(*this, run);
    // The header and footer objects are out of the layout's reach and go back to the page formatter all the same.
    if (!LayOut(*this, run))
    {
        HandBackHeaderFooter(*this, headerObjects, footerObjects);
        return;
    }
    SaveAndGrow(*this, run);
    HandBackHeaderFooter(*this, headerObjects, footerObjects);
    SettleSections(run);
    FinishPage(run);
    if (progress)
        progress(endPercent);
}

void DoRod(const VimaPtr& pageHeader, IDebugWindow* window, RodProgress progress, int startPercent, int endPercent,
           std::list<VimaPtr>* headerObjects, std::list<VimaPtr>* footerObjects, std::list<VimaPtr>* textAreas,
           std::list<VimaPtr>* formatterRuleLines, std::list<VimaPtr>* frames)
{
    try
    {
        CRod rod;
        rod.Run(pageHeader, window, progress, startPercent, endPercent, headerObjects, footerObjects, textAreas,
                formatterRuleLines, frames);
    }
    catch (...)
    {
        LogFailure(PAGE_FORMATTER_LOG_MODULE, DO_ROD_FAILED, __FILE__, __LINE__);
    }
}
