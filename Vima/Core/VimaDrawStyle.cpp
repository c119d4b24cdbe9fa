/*
 * Maps a node type code to a debug window and to a pen colour. The constructor gives every slot
 * the main window, then puts clones in the slots of the kinds that have their own layer. Later
 * calls read or replace single slots, while colours come from a fixed switch that uses no state.
 */
#include "Vima/Core/VimaDrawStyle.h"

namespace
{
struct Layer
{
    int32_t type;
    const char* name;
};

// The kinds drawn on layers of their own, in the order their windows are cloned.
constexpr Layer LAYERS[] = {
    {VN_PCELL, "PCell"},       {VN_PTABLE, "PTable"},  {VN_PZONE, "PZones"},     {VN_PRULELINE, "PRuleLines"},
    {VN_PFRAME, "PFrame"},     {VN_LAREA, "LArea"},    {VN_LPARA, "LParagraph"}, {VN_LTABLE, "LTable"},
    {VN_LPICTURE, "LPicture"}, {VN_LGROUP, "LGroup"},  {VN_LCOLUMN, "LColumn"},  {VN_LMULTICOLUMN, "LMultiColumn"},
    {VN_LCELL, "LCell"},       {VN_LFRAMED, "LFrame"},
};

// Palette entries of the debug window.
constexpr MW_COLOR COLOR_PAGE = 1;
constexpr MW_COLOR COLOR_HEADER = 2;
constexpr MW_COLOR COLOR_GROUP = 3;
constexpr MW_COLOR COLOR_LOGICAL = 5;
constexpr MW_COLOR COLOR_FRAME = 6;
constexpr MW_COLOR COLOR_LINE = 7;
constexpr MW_COLOR COLOR_TABLE = 8;
constexpr MW_COLOR COLOR_WORD = 9;
constexpr MW_COLOR COLOR_OTHER = 10;
constexpr MW_COLOR COLOR_ZONE = 17;
constexpr MW_COLOR COLOR_AREA = 19;
} // namespace

VimaDrawStyle::VimaDrawStyle(IDebugWindow* main) : m_main(main)
{
    // Filling comes first so that kinds without a layer keep the main window. With a null main
    // window every slot stays null and nothing is cloned.
    m_windows.fill(main);
    if (!main)
        return;
    for (const Layer& layer : LAYERS)
        m_windows[static_cast<size_t>(layer.type)] = main->clone_window(layer.name);
    // Text lines are drawn with their paragraphs.
    m_windows[VN_LTEXTLINE] = m_windows[VN_LPARA];
    // This slot is VN_LAST + 1, just past the node type codes, which is why the array has VN_LAST
    // + 2 entries counting from code 0.
    m_windows[LAYOUT_GROUP_TYPE] = main->clone_window("LayoutGroup");
}

IDebugWindow* VimaDrawStyle::GetWindow(int32_t type, int32_t) const
{
    // The lower bound matters as much as the upper: cast to size_t, -1 would become a huge index.
    if (type < 0 || type >= WINDOW_SLOTS)
        return nullptr;
    return m_windows[static_cast<size_t>(type)];
}

// Changes one slot only: a new window for VN_LPARA leaves VN_LTEXTLINE on the window it had. A
// type out of range is ignored.
void VimaDrawStyle::SetWindow(int32_t type, IDebugWindow* window)
{
    if (type >= 0 && type < WINDOW_SLOTS)
        m_windows[static_cast<size_t>(type)] = window;
}

// Unlike GetWindow, a type out of range still gets an answer here, COLOR_OTHER.
MW_COLOR VimaDrawStyle::GetColor(int32_t type, int32_t) const
{
    switch (type)
    {
    case VN_PAGEHEADER:
        return COLOR_HEADER;
    case VN_PHYSPAGE:
        return COLOR_PAGE;
    case VN_PFRAME:
        return COLOR_FRAME;
    case VN_PWORDINFO:
        return COLOR_WORD;
    case VN_PRULELINE:
    case VN_PCELL:
    case VN_LRULELINE:
        return COLOR_LINE;
    case VN_PZONE:
        return COLOR_ZONE;
    case VN_PTABLE:
        return COLOR_TABLE;
    case VN_LOGPAGE:
    case VN_LPARA:
    case VN_LTABLE:
    case VN_LPICTURE:
    case VN_LCELL:
    case VN_LCOLUMN:
    case VN_LMULTICOLUMN:
    case VN_LFRAMED:
    case VN_LTEXTLINE:
        return COLOR_LOGICAL;
    case VN_LAREA:
        return COLOR_AREA;
    case VN_LGROUP:
    case LAYOUT_GROUP_TYPE:
        return COLOR_GROUP;
    default:
        return COLOR_OTHER;
    }
}
