/*
 * Formats a single text or table area by preparing the lists that the shared work flow expects.
 * Control runs in a fixed order: check the area, map fonts, move runs and word information out of
 * the area, pick the drop-capital fonts, build text lines, then run the main work flow. Between
 * these steps the current state goes to an optional parameter log, whose first phase starts the
 * file afresh and whose later phases append to it.
 */
#include "Formatter/PageFormatter/AreaFormatter.h"

#include "Formatter/FontMapper/FontMapper.h"
#include "Formatter/PageFormatter/MainWorkFlow.h"
#include "Formatter/PageFormatter/PageFormatterLog.h"
#include "Formatter/PageFormatter/ParameterLog.h"
#include "Formatter/PageFormatter/TextLineBuilding.h"
#include "Torbell/TorbellSettings.h"
#include "Vima/Core/VimaDumps.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/VimaPFont.h"
#include "Zelto/ZeltoLog.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr const char* SETTINGS_FILE = "Formatter.ini";
constexpr const char* LOG_SECTION = "LogParameters";
constexpr const char* LOG_KEY = "AreaFormatter";
constexpr const char* ERROR_MODULE = "AreaFormatter";
// The store's code for a node that the formatter cannot format.
constexpr int32_t NOT_TEXT_NOR_TABLE = 38;
constexpr int32_t LOG_ENTRY_INDENT = 2;

// The phases of the area formatter's own log.
enum AreaLogPhase : int32_t
{
    // The numbers mark the sections of the log in the order they are written. An area of a refused
    // type leaves only the first section, because its type is tested after the opening log.
    GIVEN = 1,
    MAPPED = 2,
    RUNS = 3,
    DROP_FONTS = 4,
    TEXT_AREAS = 5,
    TABLE_AREAS = 6,
};

// Opens and closes the file for one phase, so earlier phases are already on disk if a later step
// fails. An empty path skips the work, and the writer is not called when the file cannot be
// opened.
template <class Write>
void GuardedLog(const std::string& path, const char* mode, Write write)
{
    if (path.empty())
        return;
    try
    {
        FILE* file = OpenDumpFile(path.c_str(), mode);
        if (!file)
            return;
        write(file);
        std::fclose(file);
    }
    catch (...) // a parameter log is a debugging aid: a failure there leaves formatting alone
    {
    }
}

void DumpFonts(FILE* file, const FontMap& fonts)
{
    for (const auto& [key, font] : fonts)
        if (font)
            font->Dump(file, 0, 0);
}

void WriteOpeningLog(const std::string& path, const VimaPtr& area, const VimaPtr& defrun, const FontMap& fonts)
{
    // Mode "w" discards the log of the previous area, so the file describes the latest call only.
    GuardedLog(path, "w",
               [&](FILE* file)
               {
                   WritePhaseMarker(file, GIVEN);
                   WriteLogHeader(file, "The \"area\" Parameter:", LeadingNewlines::no);
                   area->Dump(file, 0, 0);
                   // The run's address, written as a plain hexadecimal pointer.
                   char label[64];
                   // The fixed text and 16 hexadecimal digits take 42 characters, which fits the
                   // 64 of the label; a null run prints as 0x0.
                   std::snprintf(label, sizeof label, "The \"defrun\" Parameter: 0x%" PRIxPTR,
                                 reinterpret_cast<uintptr_t>(defrun.Get()));
                   WriteLogHeader(file, label);
                   WriteLogHeader(file, "The \"fontMap\" Parameter:");
                   DumpFonts(file, fonts);
               });
}

void WriteMappedLog(const std::string& path, const VimaPtr& area, const VimaPtr& defrun, const FontMap& fonts)
{
    GuardedLog(path, "a",
               [&](FILE* file)
               {
                   WritePhaseMarker(file, MAPPED);
                   WriteLogHeader(file, "The \"area\"", LeadingNewlines::no);
                   area->Dump(file, 0, 0);
                   WriteLogHeader(file, "The \"defrun\":");
                   if (defrun)
                       defrun->Dump(file, 0, 0);
                   WriteLogHeader(file, "The \"fontMap\":");
                   DumpFonts(file, fonts);
               });
}

// Moves the area's text runs and word information, in child order, to the end of the list; they lose their parent.
void CollectRunsAndWordInfos(VimaNode& area, std::list<VimaPtr>& runList)
{
    // Works on a copy because Detach changes the child list being walked. The copied pointers also
    // keep each child alive between leaving its parent and joining the run list.
    const std::vector<VimaPtr> children(area.Children().begin(), area.Children().end());
    for (const VimaPtr& child : children)
        if (child->GetType() == VN_TEXTRUN || child->GetType() == VN_PWORDINFO)
        {
            child->Detach();
            runList.push_back(child);
        }
}

void RefuseArea()
{
    L_NewError(ERROR_MODULE, __FILE__, __LINE__, "This Area is neither Text nor Table!", NOT_TEXT_NOR_TABLE, L_NULL_ID,
               LOG_ENTRY_INDENT);
}
} // namespace

void CollectDropCapFontsFromMap(FontMap& fonts, std::list<VimaPtr>& out)
{
    // The pointer test must come first, as entries that are not physical fonts convert to null.
    // The list receives the map's own pointer, so both refer to the same font node.
    for (const auto& [key, node] : fonts)
        if (const VimaTypedPtr<VimaPFont> font = node; font && font->m_pFont.subSuperScript == L_SU_DROPCAP)
            out.push_back(node);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the real-time formatter's hook passes its pointers by value
void AreaFormatter(VimaPtr area, VimaPtr defrun, bool mapFonts, FontMap* fontMap)
{
    PF_LOG("Begin AreaFormatter");
    const torbell::SettingsLocation settings(SETTINGS_FILE);
    const DEFAULT_LOCATION_ID location = settings.Id();
    const std::string path = GetDefaultValue(LOG_SECTION, LOG_KEY, "", location);
    // Stands in for a missing map so that the steps below need no null checks; anything put into
    // it is gone on return.
    FontMap noFonts;
    FontMap& fonts = fontMap ? *fontMap : noFonts;
    // Comes out null for a node that is not a logical area, which is refused before anything is
    // logged or changed. The static casts below rely on this check.
    const VimaTypedPtr<VimaLArea> logArea = area;
    if (!logArea)
        return RefuseArea();
    WriteOpeningLog(path, area, defrun, fonts);

    std::list<VimaPtr> TextAreas;
    std::list<VimaPtr> TableAreas;
    std::list<VimaPtr> PictureAreas;
    std::list<VimaPtr> RunList;
    std::list<VimaPtr> DropFonts;
    const int32_t type = static_cast<VimaLArea&>(*logArea).m_Type;
    if (type == L_AREA_TEXT)
        TextAreas.push_back(area);
    else if (type == L_AREA_TABLE)
        TableAreas.push_back(area);
    else
        return RefuseArea();

    // Mapping gets the address of the local default run and may replace it, so later steps must
    // use defrun as it stands after this call.
    if (mapFonts)
        fontmap::FontMapper::MapAreaRealTime(area, &fonts, &defrun);
    WriteMappedLog(path, area, defrun, fonts);
    // Has to follow mapping, which receives the area with its runs still inside, and precede line
    // building, which takes them from RunList.
    CollectRunsAndWordInfos(*area, RunList);
    AppendPhaseDump(path, RUNS, RunList);
    // Collected after mapping because mapping is given the same font map and can change it.
    CollectDropCapFontsFromMap(fonts, DropFonts);
    AppendPhaseDump(path, DROP_FONTS, DropFonts);

    BuildTextLines(static_cast<VimaLArea&>(*logArea).m_letters, DropFonts, TextAreas, TableAreas, RunList, defrun);
    AppendPhaseDump(path, TEXT_AREAS, TextAreas);
    AppendPhaseDump(path, TABLE_AREAS, TableAreas);

    // Exactly one of the text and table lists started with this area, and PictureAreas is passed
    // empty. The settings object behind location lives until the function returns, so it covers
    // this last use.
    MainWorkFlow(area, TextAreas, TableAreas, PictureAreas, defrun, DropFonts, nullptr, false, location);
    PF_LOG("End AreaFormatter");
}
