// Which areas of a page's flow stand beside others and are written as frames at their places. The page formatter
// places a page's areas where the page has them; a word processor's flow sets one object under another, so an
// area beside another is a frame at its place. The frame takes no room from the flow: the gaps between the flow's
// areas already leave it.
#pragma once

#include "Zelto/Zelto.h"

#include <cstddef>
#include <vector>

namespace trazeq
{

// An area of the page's flow as the side-area pass sees it.
struct FlowArea
{
    _ZS_OBJID area{};
    _ZS_RECT box{};
    std::vector<_ZS_RECT> rects; // its shape, top to bottom: text that wraps beside another area has several
    _ZS_OBJID column{};          // null for an area directly on the page
    bool picture = true;         // it holds pictures alone
    size_t firstRead = 0;        // the place of its first object in reading order
    bool read = false;           // it holds something of the reading order
    bool paragraphs = false;     // it holds paragraphs of its own, not tables and pictures alone

    // What the pass decides: whether it stays in the flow, and where not, the frame's box and whether the flow's
    // text wraps round the frame.
    bool stays = true;
    _ZS_RECT frame{};
    bool wraps = false;
};

// Decides which areas stay in the flow. Of the areas of one column that share a band, one stays: text before
// pictures, then the first in reading order. The page's own areas (`column` null) stay but beside an area that
// stays, or where one read after them stands below them; an area beside no other stays. An area that leaves is
// framed at its box, a little wider to its right (never past what stands there, nor the page's `pageWidth`). The
// text of the flow wraps round a frame of text, and round a picture's only where the box of an area of paragraphs
// that stays reaches into it; elsewhere the text beside a picture keeps its own lines, as its indents set them.
void PlaceSideAreas(std::vector<FlowArea>& areas, int32_t pageWidth);

// Where the side areas' frames are written among the objects of the flow, so that each lands on the page of the text
// beside it: just before the first object of the flow, in reading order, whose top lies below the frame's top, and
// never before a frame higher up. `frameTops` are the frames' tops in their order down the page, `flowTops` the tops
// of the flow's objects in reading order. Gives for each frame the place of the object of the flow it is written
// before; `flowTops.size()` for a frame below the whole flow, which is written after the flow's other objects and
// before its last paragraph, the one that ends the page's section.
std::vector<size_t> SidesAmongFlow(const std::vector<int32_t>& frameTops, const std::vector<int32_t>& flowTops);

} // namespace trazeq
