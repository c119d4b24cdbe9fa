#include "Placed/RulePass.h"

#include "Measures.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace trazeq
{

bool Rule::IsHorizontal() const
{
    return std::abs(end.y - start.y) * HORIZONTAL_SLOPE < std::abs(end.x - start.x);
}

int32_t BorderSpace(int32_t gap)
{
    return std::clamp((gap + TWIPS_PER_POINT / 2) / TWIPS_PER_POINT, 0, MAX_BORDER_SPACE_POINTS);
}

namespace
{
bool SharesColumns(const FlowObject& object, const Rule& rule)
{
    return HasBox(object.box) && object.box.left < rule.Right() && object.box.right > rule.Left();
}

bool Crosses(const Rule& rule, const _ZS_RECT& box)
{
    const int32_t y = rule.Middle();
    return box.left < rule.Right() && box.right > rule.Left() && box.top < y && box.bottom > y;
}

bool CrossesPicture(const std::vector<FlowObject>& flow, const std::vector<_ZS_RECT>& framed, const Rule& rule)
{
    return std::ranges::any_of(flow, [&](const FlowObject& o) { return o.picture && Crosses(rule, o.box); }) ||
           std::ranges::any_of(framed, [&](const _ZS_RECT& box) { return Crosses(rule, box); });
}

enum class Edge
{
    Top,
    Bottom,
};

// The paragraphs nearest above and below a horizontal rule, among those it runs over, nearer first, with their
// distances from it.
struct Neighbour
{
    size_t index = 0;
    Edge edge = Edge::Top; // the paragraph's edge that faces the rule
    int32_t gap = 0;
};

std::vector<Neighbour> NeighboursOf(const std::vector<FlowObject>& flow, const Rule& rule)
{
    std::optional<size_t> above;
    std::optional<size_t> below;
    const int32_t y = rule.Middle();
    for (size_t i = 0; i < flow.size(); ++i)
    {
        const _ZS_RECT& box = flow[i].box;
        if (!SharesColumns(flow[i], rule))
            continue;
        if ((box.top + box.bottom) / 2 <= y)
        {
            if (!above || box.bottom > flow[*above].box.bottom)
                above = i;
        }
        else if (!below || box.top < flow[*below].box.top)
            below = i;
    }
    std::vector<Neighbour> near;
    if (above)
        near.push_back({*above, Edge::Bottom, std::max(0, y - flow[*above].box.bottom)});
    if (below)
        near.push_back({*below, Edge::Top, std::max(0, flow[*below].box.top - y)});
    std::stable_sort(near.begin(), near.end(), [](const Neighbour& a, const Neighbour& b) { return a.gap < b.gap; });
    return near;
}

// Whether the column or page a paragraph stands in reaches across most of the rule, so that its border is as long.
bool Spans(const FlowObject& object, const Rule& rule)
{
    const int32_t covered = std::min(object.flowRight, rule.Right()) - std::max(object.flowLeft, rule.Left());
    return covered * SPAN_PARTS >= (rule.Right() - rule.Left()) * SPAN_COVERED;
}

// Whether the border a paragraph would give a rule is not far longer than the rule: a border runs between the
// paragraph's indents, or on to the rule's end where the paragraph is set from the left (as FitToRule makes it),
// so that a short rule under a centred title or over the notes at a page's foot would be drawn out to the whole
// width of its paragraph.
bool BorderFits(const FlowObject& object, const Rule& rule)
{
    const int32_t left = object.flowLeft + object.leftIndent;
    int32_t right = object.flowRight - object.rightIndent;
    if (SetFromLeft(object.alignment) &&
        (right < rule.Right() || (HasBox(object.box) && object.box.right <= rule.Right())))
        right = std::min(rule.Right(), object.flowRight);
    return right - left <= (rule.Right() - rule.Left()) * BORDER_PER_RULE;
}

// A paragraph near a rule whose column can give its border the rule's length.
bool StandsToCarry(const std::vector<FlowObject>& flow, const Neighbour& n, const Rule& rule)
{
    return !flow[n.index].picture && n.gap <= MAX_BORDER_SPACE_POINTS * TWIPS_PER_POINT && Spans(flow[n.index], rule);
}

// A border is as long as its paragraph's lines: a paragraph set from the left that is narrower than its rule
// reaches as far right as the rule, its right indent cut back to the rule's end; one that reaches further than its
// rule while its text ends within it stops at the rule's end. A centred or right-aligned one would move its text,
// and keeps its width.
void FitToRule(FlowObject& object, const Rule& rule)
{
    if (!SetFromLeft(object.alignment))
        return;
    const int32_t wanted = std::max(0, object.flowRight - rule.Right());
    const int32_t current = object.statedRight.value_or(0);
    if ((object.statedRight && wanted < current) ||
        (wanted > current && HasBox(object.box) && object.box.right <= rule.Right()))
    {
        object.statedRight = wanted;
        object.rightMoved = true;
    }
}

bool HasEdge(const FlowObject& object, Edge edge)
{
    return object.frameBorder || (edge == Edge::Top ? object.topBorder : object.bottomBorder);
}

// The paragraph carries the rule on the edge, the gap from its text away. The border's room comes off that side's
// spacing; what the paragraph's own spacing cannot give is taken from its neighbour's on that side, unless the
// neighbour is a picture, which keeps its own. A paragraph carries one rule on each edge: false when the edge has
// one already.
bool Carry(std::vector<FlowObject>& flow, size_t index, Edge edge, const Rule& rule, int32_t gap)
{
    FlowObject& object = flow[index];
    if (HasEdge(object, edge))
        return false;
    const EdgeBorder border{rule.line, BorderSpace(gap)};
    (edge == Edge::Top ? object.topBorder : object.bottomBorder) = border;
    FitToRule(object, rule);

    int32_t room = border.space * TWIPS_PER_POINT + rule.Width();
    if (edge == Edge::Top)
        object.topBorderRoom = room;
    int32_t& own = edge == Edge::Top ? object.spaceBefore : object.spaceAfter;
    const int32_t taken = std::min(room, std::max(0, own));
    own -= taken;
    room -= taken;
    object.spacingMoved = true;
    const bool hasNeighbour = edge == Edge::Top ? index > 0 : index + 1 < flow.size();
    if (room > 0 && hasNeighbour && !flow[edge == Edge::Top ? index - 1 : index + 1].picture)
    {
        FlowObject& neighbour = flow[edge == Edge::Top ? index - 1 : index + 1];
        int32_t& theirs = edge == Edge::Top ? neighbour.spaceAfter : neighbour.spaceBefore;
        theirs = std::max(0, theirs - room);
        neighbour.spacingMoved = true;
    }
    return true;
}

// Gives a horizontal rule to the nearer of the paragraphs above and below it that can carry it. False when
// neither can.
bool CarryByNeighbour(std::vector<FlowObject>& flow, const Rule& rule)
{
    for (const Neighbour& n : NeighboursOf(flow, rule))
        if (StandsToCarry(flow, n, rule) && BorderFits(flow[n.index], rule) &&
            Carry(flow, n.index, n.edge, rule, n.gap))
            return true;
    return false;
}

// The paragraph that holds a rule too short to be its border: the nearer of those that would carry it but for
// its length. Drawn at its place from that paragraph's top, the rule keeps its distance from it as a border would,
// whichever way the text around reflows. A paragraph that begins a column is none: a word processor may measure
// what it holds from where it begins, at the foot of the column before.
std::optional<size_t> HolderOf(const std::vector<FlowObject>& flow, const Rule& rule)
{
    for (const Neighbour& n : NeighboursOf(flow, rule))
        if (StandsToCarry(flow, n, rule))
            return BorderFits(flow[n.index], rule) || flow[n.index].beginsColumn ? std::nullopt
                                                                                 : std::optional<size_t>{n.index};
    return std::nullopt;
}

// The paragraph whose top is the lowest above the rule's top, preferring those the rule runs over; the first of
// the flow when none stands above.
size_t AnchorOf(const std::vector<FlowObject>& flow, const Rule& rule)
{
    std::optional<size_t> best;
    const auto better = [&](const FlowObject& o)
    {
        if (!HasBox(o.box) || o.box.top > rule.Top())
            return false;
        if (!best)
            return true;
        if (SharesColumns(o, rule) != SharesColumns(flow[*best], rule))
            return SharesColumns(o, rule);
        return o.box.top > flow[*best].box.top;
    };
    for (size_t i = 0; i < flow.size(); ++i)
        if (better(flow[i]))
            best = i;
    return best.value_or(0);
}

// A drawn rule stands as far from its holder's top as the page has it (above it, for a paragraph below the rule).
// A word processor measures a shape that a paragraph holds from the top of the paragraph's space before, above a
// top border it carries.
void Draw(const Rule& rule, FlowObject& holder)
{
    holder.drawn.push_back({rule, holder.box.top - std::max(0, holder.spaceBefore) - holder.topBorderRoom});
}

// Paragraphs of a run that all carry the same rule on one edge show it between them too: a word processor joins
// the borders of neighbours whose borders agree.
void RuleBetween(std::vector<FlowObject>& flow)
{
    for (FlowObject& object : flow)
        if (object.frameBorder)
            object.between = EdgeBorder{object.frameBorder->bottom, 0};
        else if (object.bottomBorder || object.topBorder)
            object.between = object.bottomBorder ? object.bottomBorder : object.topBorder;
}
} // namespace

void PlaceRules(const std::vector<Rule>& rules, std::vector<FlowObject>& flow,
                const std::vector<_ZS_RECT>& framedPictures)
{
    if (rules.empty() || flow.empty())
        return;
    const auto flowing = [&](const Rule& rule)
    { return rule.IsHorizontal() && !CrossesPicture(flow, framedPictures, rule); };
    std::vector<const Rule*> drawn;
    for (const Rule& rule : rules)
        if (!flowing(rule) || !CarryByNeighbour(flow, rule))
            drawn.push_back(&rule);
    // The rules left are drawn once every border stands, from the spacing their paragraphs keep then.
    for (const Rule* rule : drawn)
    {
        const std::optional<size_t> holder = flowing(*rule) ? HolderOf(flow, *rule) : std::nullopt;
        Draw(*rule, flow[holder ? *holder : AnchorOf(flow, *rule)]);
    }
    RuleBetween(flow);
}

} // namespace trazeq
