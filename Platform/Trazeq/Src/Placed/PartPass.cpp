#include "Placed/PartPass.h"

#include "Measures.h"
#include "Placed/RulePass.h"

#include <algorithm>

namespace trazeq
{
namespace
{
// The paragraph `from` stands to the right of the line `into` on the page: its runs move to the end of the line,
// after a tab to a stop at its right edge, a right tab, so that "... 2" ends where the page has it. The line is
// set from the left, its indent and its tabs putting each item in its place: centred, it would move on a page
// wider than the one the part was made from.
void Join(PartPlaced& into, size_t from, const HeaderLine& fromLine, int32_t textLeft)
{
    HeaderLine& line = *into.line;
    if (!into.indents)
        into.indents.emplace(line);
    into.alignment = L_ALIGN_LEFT;
    // Set from the left, the line begins where its first item stands, however that item was set in its area.
    if (line.alignment == L_ALIGN_CENTERED || line.alignment == L_ALIGN_RIGHT)
    {
        line.left = std::max(0, line.box.left - textLeft);
        into.indents->Set(PartIndents::Edge::Left, *line.left);
    }
    into.rightStops.push_back(std::max(0, fromLine.box.right - textLeft));
    // The line reaches as far right as its last item.
    if (line.left || line.right || line.firstLine)
    {
        line.right = fromLine.right;
        into.indents->Move(PartIndents::Edge::Right, fromLine.right);
    }
    line.tabs = true;
    // The joined line is one line, set from the left.
    line.box.right = std::max(line.box.right, fromLine.box.right);
    line.alignment = L_ALIGN_LEFT;
    line.lines = 1;
    into.joined.push_back(from);
}

// The part's first and last objects that write an element of their own, where any does.
std::optional<std::pair<size_t, size_t>> Ends(const std::vector<PartObject>& objects, const PlacedPart& part)
{
    std::optional<std::pair<size_t, size_t>> ends;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].writes && !part.objects[i].joinedTo)
            ends = std::pair{ends ? ends->first : i, i};
    return ends;
}

// The rule along a header's foot is its last paragraph's bottom border, along a footer's head its first's top,
// where that paragraph stands at the part's edge and carrying the rule keeps its text in place.
void CarryAlong(const std::vector<PartObject>& objects, const std::vector<size_t>& lines, PartKind kind,
                const EdgeRule& rule, int32_t textLeft, int32_t textRight, PlacedPart& part)
{
    const auto ends = Ends(objects, part);
    if (lines.empty() || !ends)
        return;
    const bool header = kind == PartKind::Header;
    const size_t edge = header ? lines.back() : lines.front();
    // A drop capital's own paragraph stands ahead of its paragraph.
    const bool atEdge = header ? edge == ends->second : edge == ends->first && !objects[edge].dropCapital;
    PartPlaced& placed = part.objects[edge];
    const std::optional<AlongPlacement> along =
        atEdge ? PlaceAlong(*placed.line, rule, textLeft, textRight) : std::nullopt;
    if (!along)
        return;
    part.carriesRule = true;
    if (along->alignment)
        placed.alignment = along->alignment;
    if (!placed.indents)
        placed.indents.emplace(*objects[edge].line);
    placed.indents->Set(PartIndents::Edge::Left, along->left);
    placed.indents->Set(PartIndents::Edge::Right, along->right);
    const EdgeBorder border{rule.line, BorderSpace(rule.gap)};
    (header ? placed.bottomBorder : placed.topBorder) = border;
}
} // namespace

PartIndents::PartIndents(const HeaderLine& line)
{
    for (const auto& [edge, value] :
         {std::pair{Edge::Left, line.left}, {Edge::Right, line.right}, {Edge::FirstLine, line.firstLine}})
        if (value)
            m_items.emplace_back(edge, *value);
    m_stated = !m_items.empty();
}

void PartIndents::Set(Edge edge, int32_t value)
{
    m_stated = true;
    const auto at = std::ranges::find(m_items, edge, &Indent::first);
    if (at != m_items.end())
        at->second = value;
    else
        m_items.emplace_back(edge, value);
}

void PartIndents::Move(Edge edge, std::optional<int32_t> value)
{
    m_stated = true;
    std::erase_if(m_items, [&](const Indent& indent) { return indent.first == edge; });
    if (value)
        m_items.emplace_back(edge, *value);
}

PlacedPart PlacePart(const std::vector<PartObject>& objects, PartKind kind, const std::optional<EdgeRule>& along,
                     int32_t textLeft, int32_t textRight)
{
    PlacedPart part;
    part.objects.resize(objects.size());
    std::vector<size_t> lines; // the objects that stand as lines of their own, in order
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const PartObject& object = objects[i];
        if (!object.writes || !object.line)
            continue;
        // A paragraph beside one already placed, on its line, joins it after a tab; a drop capital stands over
        // lines of its own paragraph, and joins none.
        const auto beside = std::ranges::find_if(lines, [&](size_t l)
                                                 { return SideBySide(part.objects[l].line->box, object.line->box); });
        if (beside == lines.end() || object.dropCapital || objects[*beside].dropCapital)
        {
            part.objects[i].line = object.line;
            lines.push_back(i);
            continue;
        }
        Join(part.objects[*beside], i, *object.line, textLeft);
        part.objects[i].joinedTo = *beside;
    }
    if (along)
        CarryAlong(objects, lines, kind, *along, textLeft, textRight, part);
    // A part ends in a paragraph, and a footer's last paragraph ends at its text.
    const auto ends = Ends(objects, part);
    const bool footer = kind == PartKind::Footer;
    if (ends && objects[ends->second].paragraph)
        part.objects[ends->second].endsAtText = footer;
    else
    {
        part.closingParagraph = true;
        part.closingEndsAtText = footer;
    }
    return part;
}

} // namespace trazeq
