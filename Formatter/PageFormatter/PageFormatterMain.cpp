/*
 * Takes one recognised page through the page formatter. RunPageFormatter sizes the logical page,
 * has the logical objects built from the physical ones, gathers word infos and drop-cap fonts, and
 * builds the text lines; then come DoRod, the main work flow and the articles. The steps share a
 * set of local lists that BuildLogPage and the collectors fill and later steps read or change, so
 * their order matters. Failures in building the logical page and in finding area font sizes are
 * logged and passed over; other failures leave the call.
 */
#include "Formatter/PageFormatter/PageFormatterMain.h"

#include "Formatter/PageFormatter/FmtTextLine.h"
#include "Formatter/PageFormatter/IntStatistics.h"
#include "Formatter/PageFormatter/LogicalPageBuilder.h"
#include "Formatter/PageFormatter/MainWorkFlow.h"
#include "Formatter/PageFormatter/PageDrawing.h"
#include "Formatter/PageFormatter/PageFormatterLog.h"
#include "Formatter/PageFormatter/PageFormatterRod.h"
#include "Formatter/PageFormatter/TextLineBuilding.h"
#include "Torbell/TorbellSettings.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPFont.h"
#include "Vima/Physical/VimaPhysPage.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* SETTINGS_FILE = "Formatter.ini";
constexpr const char* SECTION = "PageFormatter";
constexpr int32_t DEFAULT_SCREEN_HEIGHT = 1150;
constexpr int32_t DEFAULT_SCREEN_WIDTH = 1600;
// Font sizes are counted one by one.
constexpr int32_t FONT_SIZE_STEP = 1;

void ReadScreenBox(DEFAULT_LOCATION_ID location)
{
    ScreenBox& box = PageScreenBox();
    // A height other than 0 marks the box as read, so the settings of the first page hold for
    // later ones. A configured height of 0 is read again on the next call.
    if (box.height != 0)
        return;
    box.height = GetDefaultValue(SECTION, "ScreenHeight", DEFAULT_SCREEN_HEIGHT, location);
    box.width = GetDefaultValue(SECTION, "ScreenWidth", DEFAULT_SCREEN_WIDTH, location);
}

void SizeLogicalPage(const VimaPhysPage& physical, VimaLogPage& logical)
{
    const _ZS_SIZE size = physical.m_PageSize;
    logical.m_shape.SetRect(0, 0, size.width, size.height);
    logical.m_PageSize = size;
    // Right and bottom are positions, not widths: a page of 600 by 800 gets left 0, top 0, right
    // 600, bottom 800, which encloses the whole page.
    logical.m_Margin.top = 0;
    logical.m_Margin.bottom = size.height;
    logical.m_Margin.right = size.width;
    logical.m_Margin.left = 0;
}

void DrawOrDump(VimaPageHeader& page, const char* drawKey, const char* title, const char* dumpKey,
                DEFAULT_LOCATION_ID location)
{
    // Drawing and dumping have separate keys, so one can be had without the other.
    if (GetDefaultValue(SECTION, drawKey, false, location))
        page.DrawDebug(title);
    const std::string path = GetDefaultValue(SECTION, dumpKey, "", location);
    if (!path.empty())
        page.DumpToFile(path.c_str());
}

int32_t DefaultFontSize(const VimaPtr& physicalPage)
{
    const VimaTypedPtr<VimaTextRun> run = static_cast<VimaPhysPage&>(*physicalPage).m_default_LFontAttr;
    // 0 stands for a page without a default run.
    return run ? run->m_charFormat.fontSize : 0;
}

void CalcAreaFontSize(VimaLArea& area, int32_t defaultSize)
{
    int32_t n = 0;
    for (const VimaPtr& child : area.Children())
        if (const auto* line = FmtCast<FmtTextLine>(child))
            n += static_cast<int32_t>(line->m_letters.size());
    area.m_nodeWord1 = n;
    // Letters start out at the default size and runs that carry a size overwrite them from the
    // front. The positions need not match the letters, since the entries serve as a tally: with 10
    // letters, runs of 4 at size 12, 2 without a size and 4 at size 9 give four 12s, four 9s and
    // two defaults.
    std::vector<int32_t> sizes(static_cast<size_t>(n), defaultSize);
    int32_t pos = 0;
    for (const VimaPtr& child : area.Children())
    {
        if (child->GetType() != VN_LTEXTLINE)
            continue;
        for (const VimaPtr& node : child->Children())
        {
            const VimaTypedPtr<VimaTextRun> run = node;
            if (!run || !(run->m_charFormat.set & L_CF_FONTSIZE))
                continue;
            const _ZS_RANGE range = run->m_Range;
            // The high end of a range is exclusive: 3..8 covers 5 letters. The test against n
            // keeps runs that cover more than the counted letters inside the vector.
            for (int32_t at = pos; at < pos + (range.high - range.low) && at < n; ++at)
                sizes[static_cast<size_t>(at)] = run->m_charFormat.fontSize;
            pos += range.high - range.low;
        }
    }
    area.m_mostAreaFontSize = MostFrequentValue(sizes, FONT_SIZE_STEP);
}
} // namespace

void CollectWordInfos(const VimaPtr& node, std::list<VimaPtr>& out)
{
    // A copy of the list, because Detach changes the one being walked.
    const std::vector<VimaPtr> children(node->Children().begin(), node->Children().end());
    for (const VimaPtr& child : children)
        if (child->GetType() == VN_PWORDINFO)
        {
            child->Detach();
            out.push_back(child);
        }
}

void CollectDropCapFonts(const VimaPtr& physicalPage, std::list<VimaPtr>& out)
{
    // Unlike the word infos, the fonts stay children of the page; the list just refers to them.
    for (const VimaPtr& child : physicalPage->Children())
        if (const VimaTypedPtr<VimaPFont> font = child; font && font->m_pFont.subSuperScript == L_SU_DROPCAP)
            out.push_back(child);
}

void CalcMostAreaFontSize(const VimaPtr& physicalPage, std::list<VimaPtr>& areas)
{
    // Read once for the whole list. The areas must have their text lines by now, as the letters
    // are counted from them.
    const int32_t defaultSize = DefaultFontSize(physicalPage);
    for (const VimaPtr& node : areas)
        if (const VimaTypedPtr<VimaLArea> area = node)
            CalcAreaFontSize(*area, defaultSize);
}

void RunPageFormatter(const VimaPageHeaderPtr& page, IDebugWindow* window, int (*progress)(int), int progressStart,
                      int progressEnd)
{
    const torbell::SettingsLocation settings(SETTINGS_FILE);
    const DEFAULT_LOCATION_ID location = settings.Id();
    ReadScreenBox(location);

    VimaPtr physicalPage;
    VimaPtr logicalPage;
    page->GetPhysPage(physicalPage);
    if (!physicalPage) // the caller refuses such a page before it comes here
        return;
    page->GetLogPage(logicalPage);
    // Has to come before BuildLogPage, which expects the page size to be set.
    SizeLogicalPage(static_cast<VimaPhysPage&>(*physicalPage), static_cast<VimaLogPage&>(*logicalPage));

    std::list<VimaPtr> TextAreas;
    std::list<VimaPtr> TableAreas;
    std::list<VimaPtr> PictureAreas;
    std::list<VimaPtr> RunList;
    std::list<VimaPtr> DropFonts;
    std::list<VimaPtr> ExtraFrames;
    std::list<VimaPtr> RuleLines;
    try
    {
        BuildLogPage(physicalPage, logicalPage, TextAreas, TableAreas, PictureAreas, RunList, ExtraFrames, RuleLines);
    }
    catch (...) // what was built stays; the page goes on with it
    {
        PF_LOG("Error in BuildLogPage function!");
    }
    // BuildLogPage empties RunList before it starts, so the word infos can be added only after it.
    CollectWordInfos(physicalPage, RunList);
    CollectDropCapFonts(physicalPage, DropFonts);
    const VimaPtr defrun = static_cast<VimaPhysPage&>(*physicalPage).m_default_LFontAttr;
    // Not guarded: without text lines the later steps would have nothing to work on, so a failure
    // here ends the page.
    BuildTextLines(static_cast<VimaPhysPage&>(*physicalPage).m_letterArray, DropFonts, TextAreas, TableAreas, RunList,
                   defrun);
    try
    {
        CalcMostAreaFontSize(physicalPage, TextAreas);
    }
    catch (...) // the areas keep the sizes found so far
    {
        PF_LOG("Error in CalcMostAreaFontSize function!");
    }

    DrawOrDump(*page, "Draw_Before_ROD", "Before ROD", "Dump_Before_ROD", location);
    std::list<VimaPtr> headerObjects;
    std::list<VimaPtr> footerObjects;
    PF_LOG("Begin ROD");
    // The header and footer lists go in empty and are handed on to BuildArticles at the end.
    DoRod(page, window, progress, progressStart, progressEnd, &headerObjects, &footerObjects, &TextAreas, &RuleLines,
          &ExtraFrames);
    PF_LOG("End ROD");
    DrawOrDump(*page, "Draw_After_ROD", "After ROD", "Dump_After_ROD", location);

    PF_LOG("Begin MainWorkFlow");
    // The physical page is the owner, and true selects the old style, which brings in the page's
    // own drawing, drop caps and range update.
    MainWorkFlow(physicalPage, TextAreas, TableAreas, PictureAreas, defrun, DropFonts, page, true, location);
    PF_LOG("End MainWorkFlow");
    BuildArticles(logicalPage, headerObjects, footerObjects, ExtraFrames);
}
