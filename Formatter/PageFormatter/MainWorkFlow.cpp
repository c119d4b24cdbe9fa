/*
 * Runs the formatting phases over one set of area lists, in the fixed order of a table of
 * functions. MainWorkFlow packs its arguments into a Flow, and the phases read and change the
 * lists through it, so each one builds on what the earlier ones left. A parameter log shows the
 * lists between the phases, and drawings can be switched on at points inside them. The log writers
 * and two late steps swallow their failures; a failure elsewhere in a phase ends the run.
 */
#include "Formatter/PageFormatter/MainWorkFlow.h"

#include "Formatter/DFormat/Tokens/DFPageCrossrefs.h"
#include "Formatter/PageFormatter/PageDrawing.h"
#include "Formatter/PageFormatter/PageFormatterLog.h"
#include "Formatter/PageFormatter/ParameterLog.h"
#include "Formatter/PageFormatter/PhaseSteps.h"
#include "Torbell/TorbellTunables.h"
#include "Vima/Core/VimaDumps.h"

#include <array>
#include <string>
#include <utility>

namespace
{
// The twelve points of the flow at which a developer can look at the page; each has a switch, off by default.
enum DrawPoint : size_t
{
    AFTER_BASELINE_DISTANCES,
    AFTER_LINE_HEIGHT_SPLIT,
    AFTER_SPACING_SPLIT,
    AFTER_DROP_CAP_ALIGNMENT,
    AFTER_RIGHT_SPACE_SPLIT,
    AFTER_LEFT_SPACE_SPLIT,
    AFTER_BULLET_SPLIT,
    AFTER_BULLET_PARAGRAPHS,
    AFTER_ALIGNED_PARAGRAPHS,
    AFTER_JUSTIFIED_BLOCKS,
    AFTER_PARAGRAPHS,
    AFTER_IRREGULAR_PARAGRAPHS,
    // Sizes the switch array, so it has to stay last.
    DRAW_POINT_COUNT
};

std::array<INT_THRESHOLD, DRAW_POINT_COUNT>& DrawSwitches()
{
    // Built on the first call and shared by later runs, one switch per draw point in the enum's
    // order.
    static std::array<INT_THRESHOLD, DRAW_POINT_COUNT> switches{
        INT_THRESHOLD{"", 0, nullptr, nullptr}, INT_THRESHOLD{"", 0, nullptr, nullptr},
        INT_THRESHOLD{"", 0, nullptr, nullptr}, INT_THRESHOLD{"", 0, nullptr, nullptr},
        INT_THRESHOLD{"", 0, nullptr, nullptr}, INT_THRESHOLD{"", 0, nullptr, nullptr},
        INT_THRESHOLD{"", 0, nullptr, nullptr}, INT_THRESHOLD{"", 0, nullptr, nullptr},
        INT_THRESHOLD{"", 0, nullptr, nullptr}, INT_THRESHOLD{"", 0, nullptr, nullptr},
        INT_THRESHOLD{"", 0, nullptr, nullptr}, INT_THRESHOLD{"", 0, nullptr, nullptr}};
    return switches;
}

// What every phase works on.
struct Flow
{
    VimaPtr owner;
    // The lists are references, so what a phase changes in them is seen by the caller too.
    std::list<VimaPtr>& text;
    std::list<VimaPtr>& tables;
    std::list<VimaPtr>& pictures;
    VimaPtr defrun;
    std::list<VimaPtr>& dropFonts;
    VimaPageHeaderPtr page;
    bool oldStyle;
    VimaPtr physicalPage; // only for the debug drawing
    VimaPtr logicalPage;  // only for the drop caps
    std::string logPath;
};

void Draw(Flow& flow, DrawPoint point)
{
    // Without a physical page nothing is drawn, even with the switch on.
    DrawPageIfEnabled(flow.text, DrawSwitches()[point] != 0, flow.physicalPage);
}

void DumpNode(FILE* file, const VimaPtr& node, const char* label, LeadingNewlines newlines = LeadingNewlines::yes)
{
    // The header is written for a null node too, so the log still shows that the parameter was
    // looked at.
    WriteLogHeader(file, label, newlines);
    if (node)
        node->Dump(file, 0, 0);
}

void DumpList(FILE* file, const std::list<VimaPtr>& nodes, const char* label)
{
    WriteLogHeader(file, label);
    DumpNodeList(nodes, file);
}

void WriteOpeningLog(const Flow& flow)
{
    // Starts the log afresh. The closing log appends to the same file, so this one has to come
    // first.
    FILE* file = OpenDumpFile(flow.logPath.c_str(), "w");
    if (!file)
        return;
    WritePhaseMarker(file, 1);
    DumpNode(file, flow.owner, "The \"owner\" Parameter:", LeadingNewlines::no);
    DumpList(file, flow.text, "The \"TextAreas\" Parameter:");
    DumpList(file, flow.tables, "The \"TableAreas\" Parameter:");
    DumpList(file, flow.pictures, "The \"PictureAreas\" Parameter:");
    DumpNode(file, flow.defrun, "The \"defrun\":");
    DumpList(file, flow.dropFonts, "The \"DropFonts\" Parameter:");
    WriteLogHeader(file, "The \"Page\" Parameter:");
    if (flow.page)
        flow.page->Dump(file, 0, 0);
    else
        std::fprintf(file, " Page == NULL! \n");
    const std::string oldStyle = std::string("The \"OldStyle\" Parameter: ") + (flow.oldStyle ? "true" : "false");
    WriteLogHeader(file, oldStyle.c_str());
    std::fclose(file);
}

void WriteClosingLog(const Flow& flow)
{
    FILE* file = OpenDumpFile(flow.logPath.c_str(), "a");
    if (!file)
        return;
    WritePhaseMarker(file, 14);
    // The old style dumps the page as a whole; otherwise the two lists stand in for it.
    if (flow.oldStyle)
        DumpNode(file, flow.page, "The \"Page\" Parameter:", LeadingNewlines::no);
    else
    {
        DumpList(file, flow.text, "The \"TextAreas\" Parameter:");
        DumpList(file, flow.tables, "The \"TableAreas\" Parameter:");
    }
    std::fclose(file);
}

template <class Write>
void Guarded(Write write, const Flow& flow)
{
    // An empty path means that no log is wanted.
    if (flow.logPath.empty())
        return;
    try
    {
        write(flow);
    }
    catch (...) // a parameter log is a debugging aid: a failure there leaves formatting alone
    {
    }
}

void MeasureLines(Flow& flow)
{
    // Table areas are measured as well, but drop-cap lines are marked in the text areas alone.
    MeasureAreaLines(flow.text);
    MeasureAreaLines(flow.tables);
    MarkDropCapLines(flow.text);
}

void CutByLineHeight(Flow& flow)
{
    SetBaselineDistances(flow.text);
    Draw(flow, AFTER_BASELINE_DISTANCES);
    SplitAreasByLineHeight(flow.text);
    Draw(flow, AFTER_LINE_HEIGHT_SPLIT);
}

void CutBySpacing(Flow& flow)
{
    SplitBlocksBySpacing(flow.text);
    Draw(flow, AFTER_SPACING_SPLIT);
}

void CutByRightSpace(Flow& flow)
{
    // Aligned before the split, so that the split by right space works on lines already in their
    // aligned position.
    AlignDropCapLines(flow.text);
    Draw(flow, AFTER_DROP_CAP_ALIGNMENT);
    SplitBlocksByRightSpace(flow.text);
    Draw(flow, AFTER_RIGHT_SPACE_SPLIT);
}

void CutByLeftSpace(Flow& flow)
{
    SplitBlocksByLeftSpace(flow.text);
    Draw(flow, AFTER_LEFT_SPACE_SPLIT);
}

void MakeBullets(Flow& flow)
{
    NormaliseSingleTabs(flow.text);
    SplitBlocksAtBulletLines(flow.text);
    Draw(flow, AFTER_BULLET_SPLIT);
    MakeBulletParagraphs(flow.text);
    Draw(flow, AFTER_BULLET_PARAGRAPHS);
}

void MakeAligned(Flow& flow)
{
    MakeAlignedParagraphs(flow.text);
    Draw(flow, AFTER_ALIGNED_PARAGRAPHS);
}

void MakeParagraphs(Flow& flow)
{
    DetectJustifiedBlocks(flow.text);
    Draw(flow, AFTER_JUSTIFIED_BLOCKS);
    MarkParagraphStarts(flow.text);
    BuildParagraphs(flow.text);
    Draw(flow, AFTER_PARAGRAPHS);
}

void FormatTextParagraphs(Flow& flow)
{
    // The last argument is true for the text areas and false for the table and picture areas.
    FormatAreaListParagraphs(flow.text, true, flow.defrun, true);
}

void FormatTableParagraphs(Flow& flow)
{
    FormatAreaListParagraphs(flow.tables, true, flow.defrun, false);
}

void FormatPicturesAndCells(Flow& flow)
{
    FormatAreaListParagraphs(flow.pictures, true, flow.defrun, false);
    // The text areas had their paragraphs formatted two phases earlier, in FormatTextParagraphs.
    AddHangingIndentTabs(flow.text);
    try
    {
        FindTablePara(flow.tables, flow.defrun);
    }
    catch (...) // the cells' paragraphs are given up; the rest of the page goes on
    {
        PF_LOG("Error in FindTablePara function");
    }
}

void JoinIrregular(Flow& flow)
{
    try
    {
        IrrergularParas(flow.text);
    }
    catch (...) // the joins made so far stay; the rest of the page goes on
    {
        PF_LOG("Error in IrrergularParas");
    }
    // Stands outside the try block, so the page can be drawn after a failed join too.
    Draw(flow, AFTER_IRREGULAR_PARAGRAPHS);
}

void FinishLetters(Flow& flow)
{
    // The logical page is null here unless the run is old style and has a page.
    FormatDropCaps(flow.dropFonts, flow.logicalPage, flow.text, flow.defrun);
    RebuildLetterArray(flow.owner, flow.text, flow.tables);
    if (flow.oldStyle && flow.page)
        flow.page->UpdateRange(nullptr, true);
    ComputeMostFontSizes(flow.defrun, flow.text);
    // The text lines go after the font sizes have been computed; the cross references are looked
    // up afterwards.
    RemoveTextLines(flow.text, flow.tables);
    FindPageCrossRefs(flow.owner, &flow.text);
    FindPageCrossRefs(flow.owner, &flow.tables);
}

using Phase = void (*)(Flow&);
// The phases in order; a phase from the second to the thirteenth is preceded in the parameter log by its marker
// and its list (the text areas up to the tenth, then the table areas).
constexpr Phase PHASES[] = {
    MeasureLines, CutByLineHeight, CutBySpacing,         CutByRightSpace,       CutByLeftSpace,         MakeBullets,
    MakeAligned,  MakeParagraphs,  FormatTextParagraphs, FormatTableParagraphs, FormatPicturesAndCells, JoinIrregular,
    FinishLetters};
// A dump shows what the phase before it left. Phase 10 formats the tables, so the dump ahead of it
// still shows the text areas, and the one ahead of phase 11 shows the tables just formatted.
constexpr int32_t LAST_TEXT_AREA_DUMP = 10;
} // namespace

void MainWorkFlow(VimaPtr owner, std::list<VimaPtr>& TextAreas, std::list<VimaPtr>& TableAreas,
                  std::list<VimaPtr>& PictureAreas, VimaPtr defrun, std::list<VimaPtr>& DropFonts,
                  const VimaPageHeaderPtr& Page, bool OldStyle, DEFAULT_LOCATION_ID location)
{
    PF_LOG("Begin MainWorkFlow");
    // The values follow the order of Flow's members. The two null pointers are the physical and
    // the logical page, fetched below for an old-style run with a page.
    Flow flow{std::move(owner),
              TextAreas,
              TableAreas,
              PictureAreas,
              std::move(defrun),
              DropFonts,
              Page,
              OldStyle,
              nullptr,
              nullptr,
              GetDefaultValue("LogParameters", "MainWorkFlow", "", location)};
    Guarded(WriteOpeningLog, flow);
    if (OldStyle && Page)
    {
        Page->GetPhysPage(flow.physicalPage);
        Page->GetLogPage(flow.logicalPage);
    }
    int32_t phase = 1;
    for (const Phase run : PHASES)
    {
        // Phase 1 got its marker from the opening log. The dump comes before the run, so if a
        // phase throws, the last marker in the log belongs to it.
        if (phase > 1)
            AppendPhaseDump(flow.logPath, phase, phase <= LAST_TEXT_AREA_DUMP ? flow.text : flow.tables);
        run(flow);
        ++phase;
    }
    // Reached when no phase has thrown. The counter stands at 14 after the thirteen functions,
    // which is the number of the closing marker.
    Guarded(WriteClosingLog, flow);
    PF_LOG("End MainWorkFlow");
}
