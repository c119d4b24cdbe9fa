// Which debug window, and which colour, each kind of node is drawn in.
//
// One window per node type code, plus one slot past the last code for the layout groups of reading-order
// detection, and the main window. A null window means that nodes of that type, with their subtrees, are not
// drawn. The style does not own its windows: they belong to the main window it was built from.
#pragma once

#include "Vima/Core/DebugWindow.h"
#include "Vima/Core/VimaTypes.h"

#include <array>
#include <cstddef>

class VimaDrawStyle
{
public:
    // The slot of reading-order detection's layout groups.
    static constexpr int32_t LAYOUT_GROUP_TYPE = VN_LAST + 1;
    static constexpr int32_t WINDOW_SLOTS = LAYOUT_GROUP_TYPE + 1;

    // Every slot shows the main window; with a main window, the kinds that have a layer of their own get a
    // window cloned from it.
    explicit VimaDrawStyle(IDebugWindow* main = nullptr);
    virtual ~VimaDrawStyle() = default;

    // The window of the node type; the depth is not used.
    virtual IDebugWindow* GetWindow(int32_t type, int32_t depth) const;
    // The pen colour of the node type; the depth is not used.
    virtual MW_COLOR GetColor(int32_t type, int32_t depth) const;

    void SetWindow(int32_t type, IDebugWindow* window);
    IDebugWindow* MainWindow() const { return m_main; }

private:
    std::array<IDebugWindow*, WINDOW_SLOTS> m_windows{};
    IDebugWindow* m_main = nullptr;
};
