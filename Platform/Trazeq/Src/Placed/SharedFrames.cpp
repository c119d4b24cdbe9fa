/*
 * Keeps a running foot for each shared frame: Hold starts it at the frame's top, Placed lowers it,
 * From reads it.
 */
#include "Placed/SharedFrames.h"

#include "Measures.h"

#include <algorithm>

namespace trazeq
{

void SharedFrames::Hold(_ZS_OBJID frame, int32_t top, const std::vector<FramedObject>& objects)
{
    if (objects.size() < 2)
        return;
    // Places 4, 5, 6 are shared; 4, 6 are not.
    for (size_t i = 0; i < objects.size(); ++i)
        if (!objects[i].paragraph || objects[i].place != objects.front().place + i)
            return;
    m_ends[frame] = top;
}

std::optional<int32_t> SharedFrames::From(_ZS_OBJID frame) const
{
    const auto shared = m_ends.find(frame);
    return shared == m_ends.end() ? std::nullopt : std::optional{shared->second};
}

void SharedFrames::Placed(_ZS_OBJID frame, const _ZS_RECT& box, bool written, int32_t after)
{
    const auto shared = m_ends.find(frame);
    if (shared == m_ends.end() || !written || !HasDepth(box))
        return;
    // Never moves up: from 1000, a bottom of 1400 with 120 after gives 1520; a negative space
    // counts as none.
    shared->second = std::max(shared->second, box.bottom + std::max(0, after));
}

} // namespace trazeq
