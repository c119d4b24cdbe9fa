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

    ListOrEmpty ruleLines(formatterRuleLines);
    ListOrEmpty dissolvedFrames(frames);
    ListOrEmpty areas(textAreas);
    VimaPtr logPage = m_logPage;
    VimaPtr headerPage = pageHeader;
    VimaTypedPtr<VimaLRuleLine> headerLine;
    VimaTypedPtr<VimaLRuleLine> footerLine;
    // The rule lines this run makes, which it takes off the page again.
    std::list<VimaPtr> ownLines;

    RunStep("Error in CreateMainPage function!", [&] { CreateMainPage(*this); });
    RunStep("Error in CreateEFrameRuleLines function!",
            [&]
            {
                CreateEFrameRuleLines(logPage, dissolvedFrames.m_list, ownLines);
                AppendCopy(m_areasAndLines, ownLines);
            });
    RunStep("Error in HeaderFooter function!",
            [&]
            {
                RODHeaderFooter headerFooter;
                headerFooter.Init(m_pageObjects, m_logPage, m_pageRect);
                headerFooter.DetectHeaderFooter(&m_headerObjects, &m_footerObjects, headerLine, footerLine);
                ReleaseHeaderFooterObjects(*this);
            });

    const auto handBackHeaderFooter = [&]
    {
        if (headerObjects && headerObjects != &m_headerObjects)
            *headerObjects = m_headerObjects;
        if (footerObjects && footerObjects != &m_footerObjects)
            *footerObjects = m_footerObjects;
    };

    std::optional<RODLayout> layout;
    try
    {
        layout.emplace(m_physPage, m_pageRect);
        layout->Run(m_areasAndLines, m_ruleLines, m_pageObjects, m_layoutNodes, m_layoutRecords, m_window);
    }
    catch (...)
    {
        // The rest of the run builds on the layout and is skipped; but the header and footer objects are out of
        // the layout's reach and go back to the page formatter all the same, and no temporary line stays on the
        // page to be saved.
        LogFailure(PAGE_FORMATTER_LOG_MODULE, DO_ROD_FAILED, __FILE__, __LINE__);
        handBackHeaderFooter();
        for (const VimaPtr& line : {VimaPtr(headerLine), VimaPtr(footerLine)})
            if (line)
                ownLines.push_back(line);
        RunStep("Error in RemoveLines1 function!", [&] { RemoveLines(logPage, ownLines, ROD_LINE_HEADER_FOOTER); });
        RunStep("Error in RemoveLines2 function!", [&] { RemoveLines(logPage, ownLines, ROD_LINE_FRAME_EDGE); });
        return;
    }

    RunStep("Error in SaveToVima function!", [&] { SaveToVima(m_layoutRecords, m_layoutNodes, logPage, m_pageRect); });
    RunStep("Error in Increasing (out) function!",
            [&]
            {
                for (const VimaPtr& line : {VimaPtr(headerLine), VimaPtr(footerLine)})
                    if (line)
                    {
                        m_areasAndLines.push_back(line);
                        ownLines.push_back(line);
                    }
                std::list<VimaPtr> combined = m_areasAndLines;
                AppendCopy(combined, m_headerObjects);
                AppendCopy(combined, m_footerObjects);
                RunStep("Error in Increasing function!",
                        [&] { Increasing(headerPage, combined, ruleLines.m_list, m_framedAreas); });
            });
    handBackHeaderFooter();
    RunStep("Error in IncreaseTables function!", [&] { IncreaseTables(logPage, ruleLines.m_list, ownLines); });
    RunStep("Error in RemoveLines1 function!", [&] { RemoveLines(logPage, ownLines, ROD_LINE_HEADER_FOOTER); });
    RunStep("Error in RemoveLines3 function!", [&] { RemoveLines(logPage, ownLines, ROD_LINE_TABLE); });
    RunStep("Error in TurnGraphicsIntoMC function!", [&] { TurnGraphicsIntoMC(logPage); });
    RunStep("Error in MultiColumnAdjusting function!", [&] { MultiColumnAdjusting(logPage, ruleLines.m_list); });
    RunStep("Error in PicturesToColumn function!", [&] { PicturesToColumn(logPage); });
    RunStep("Error in IncreaseColumns function!", [&] { IncreaseColumns(logPage, ruleLines.m_list); });
    RunStep("Error in IncreaseToColumn function!", [&] { IncreaseToColumn(logPage, ruleLines.m_list); });
    RunStep("Error in MultiColumnAdjustingII function!", [&] { MultiColumnAdjustingII(logPage); });
    RunStep("Error in Join function!", [&] { Join(headerPage, areas.m_list, ruleLines.m_list); });
    RunStep("Error in RemoveLines2 function!", [&] { RemoveLines(logPage, ownLines, ROD_LINE_FRAME_EDGE); });
    RunStep("Error in SmoothRuleLines function!", [&] { SmoothRuleLines(logPage); });
    RunStep("Error in SetDistanceFromText function!", [&] { SetDistanceFromText(logPage); });
    RunStep("Error in SetMargin function!", [&] { SetMargin(logPage); });
    RunStep("Error in SetColSep function!", [&] { SetColSep(logPage); });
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
