/*
 * Builds one string for a page by streaming into a single buffer: a heading, then the frames, then
 * the flow objects in the order given. Each object's block starts with its place and spacing, and
 * goes on to its line pitch, borders and drawn rules, each written only where the object has it.
 * Nothing is computed or changed here, so the text shows the values as the passes run before it
 * left them.
 */
#include "Placed/PlacedDump.h"

#include <sstream>

namespace trazeq
{
namespace
{
std::string Id(const _ZS_OBJID& id)
{
    return std::to_string(id.section) + ":" + std::to_string(id.page) + ":" + std::to_string(id.localId);
}

// Corners come as left, top, then right, bottom.
std::string Box(const _ZS_RECT& box)
{
    return "(" + std::to_string(box.left) + ", " + std::to_string(box.top) + ") to (" + std::to_string(box.right) +
           ", " + std::to_string(box.bottom) + ")";
}

const char* LineStyle(int32_t style)
{
    switch (style)
    {
    case L_LS_SOLID:
        return "solid";
    case L_LS_DOUBLE:
        return "double";
    case L_LS_DASHED:
        return "dashed";
    case L_LS_DOTTED:
        return "dotted";
    default:
        return "no line";
    }
}

// Ends its own line, unlike Id and Box, so callers add no newline.
std::string Border(const char* edge, const EdgeBorder& border)
{
    return std::string("    ") + edge + " border: " + LineStyle(border.line.lineStyle) + ", " +
           std::to_string(border.line.width) + " wide, " + std::to_string(border.space) + " pt from the text\n";
}

// Where the line pitch pass set a paragraph's lines, where it knows.
void Lines(std::ostringstream& out, const FlowObject& o)
{
    // A pitch of zero or less counts as unknown; lastBelow alone prints nothing, as it only
    // qualifies a last baseline.
    if (o.pitch <= 0 && !o.setBelow && !o.lastBaseline)
        return;
    out << "    lines at ";
    if (o.pitch > 0)
        out << "a pitch of " << o.pitch;
    else
        out << "the face's own pitch";
    if (o.setBelow)
        out << ", the first set below "
            << (o.setBelow->textTop ? "the top of the text at " : "the line above that ends at ") << o.setBelow->Foot();
    if (o.lastBaseline)
        out << "; last baseline at " << *o.lastBaseline;
    if (o.lastBaseline && o.lastBelow)
        out << ", its line reaching " << *o.lastBelow << " below it";
    out << "\n";
}

void Object(std::ostringstream& out, const FlowObject& o)
{
    out << "  " << (o.picture ? "picture " : "paragraph ") << Id(o.id) << " at " << Box(o.box) << "\n";
    out << "    space before " << o.spaceBefore << ", after " << o.spaceAfter << "; flow " << o.flowLeft << " to "
        << o.flowRight << ", indents " << o.leftIndent << " and " << o.rightIndent;
    // The move is reported only beside a stated right indent; FitToRule sets both together.
    if (o.statedRight)
        out << " (right stated " << *o.statedRight << (o.rightMoved ? ", moved to a rule's end" : "") << ")";
    if (o.beginsColumn)
        out << "; begins a column";
    if (o.spacerAbove > 0)
        out << "; under an empty line " << o.spacerAbove << " high";
    out << "\n";
    if (!o.picture)
        Lines(out, o);
    if (o.frameBorder)
        out << "    carries its frame's four edges\n";
    if (o.topBorder)
        out << Border("top", *o.topBorder);
    if (o.bottomBorder)
        out << Border("bottom", *o.bottomBorder);
    // RuleBetween prefers the bottom border to the top one, so this often repeats a line above.
    if (o.between)
        out << Border("between", *o.between);
    // The last number is the height Draw measured from, not the box's top: a box at 2000 with 120
    // before and 40 of border room gives 1840.
    for (const DrawnRule& drawn : o.drawn)
        out << "    holds a rule drawn from (" << drawn.rule.start.x << ", " << drawn.rule.start.y << ") to ("
            << drawn.rule.end.x << ", " << drawn.rule.end.y << "), measured from " << drawn.top << "\n";
}
} // namespace

std::string PlacedPageText(int pageNumber, const std::vector<PlacedFrame>& frames, const std::vector<FlowObject>& flow)
{
    std::ostringstream out;
    out << "page " << pageNumber << " (twips)\n";
    for (const PlacedFrame& frame : frames)
        out << "  frame of area " << Id(frame.area) << " at " << Box(frame.box) << "\n";
    for (const FlowObject& object : flow)
        Object(out, object);
    return out.str();
}

} // namespace trazeq
