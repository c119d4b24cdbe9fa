// Debug drawing of a page between the phases of the work flow: the page image with the outlines of the text
// areas, their blocks, paragraphs and text lines, each kind in a layer of its own. Nothing here changes the tree;
// the windows stay open until the process ends. Drawing happens only when a setting or a switch asks for it.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <list>
#include <memory>

class TorbellDebugWindow;
class VimaPhysPage;

// The box that page windows are fitted into, read from the settings by the driver's first call; 0 until then.
struct ScreenBox
{
    int32_t width = 0;
    int32_t height = 0;
};
ScreenBox& PageScreenBox();

// A page window of the physical page fitted into the box (keeping the page's proportions; a page or box without
// extent leaves the size to the library's own box), titled with the page image's file name, as the page opens
// its debug window. Null when the library makes no window.
std::unique_ptr<TorbellDebugWindow> OpenPageWindow(const VimaPhysPage& page, ScreenBox box);

// Opens a page window over the physical page's image and draws the areas (with their blocks, paragraphs and
// lines) into it.
void DrawPageWindow(const VimaPtr& physicalPage, std::list<VimaPtr>& areas);
// DrawPageWindow when the flag is set and there is a physical page.
void DrawPageIfEnabled(std::list<VimaPtr>& areas, bool flag, const VimaPtr& physicalPage);
