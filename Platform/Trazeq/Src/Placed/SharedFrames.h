// The frames that several objects of a page share, one under another. Plain values in and out, no store and no XML.
#pragma once

#include "Ids.h"

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

namespace trazeq
{

// An object that stands in a frame: its place among the page's objects in the order they are written, and whether
// it stands in a paragraph of its own, as a paragraph or a picture does and a table does not.
struct FramedObject
{
    size_t place = 0;
    bool paragraph = true;
};

// A frame that holds several paragraphs and pictures, written one after another, is one frame that they share: a
// word processor sets their paragraphs one under another in it, so each stands below where those above it end on
// the page, their space after included. A frame of one object, one that holds a table, or one whose objects others
// come between gives each of its objects a frame of its own at the object's box. A frame is named by its id: a
// framed object's, or a side area's.
class SharedFrames
{
public:
    // The frame, whose top stands at `top` on the page, holds `objects`, in the order they are written.
    void Hold(_ZS_OBJID frame, int32_t top, const std::vector<FramedObject>& objects);
    // Where what stands above the frame's next object ends: the frame's top for its first. None where the frame is
    // not shared.
    std::optional<int32_t> From(_ZS_OBJID frame) const;
    // An object of the frame is placed at `box`, keeping `after` below itself: where it is `written` and reaches down
    // the page, what follows it in the frame stands below it.
    void Placed(_ZS_OBJID frame, const _ZS_RECT& box, bool written, int32_t after);

private:
    std::map<_ZS_OBJID, int32_t, IdLess> m_ends; // of the shared frames: where what is placed in each so far ends
};

} // namespace trazeq
