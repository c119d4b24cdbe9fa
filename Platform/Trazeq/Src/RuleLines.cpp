// Rule lines that stand on the page: a horizontal rule between two paragraphs becomes a border of the nearer one,
// so that it moves with the text when the text reflows; one much shorter than that paragraph's border is drawn,
// held by it; a rule that no paragraph can carry is drawn, anchored to the paragraph above it.
#include "RuleLines.h"

#include "Docx.h"
#include "Measures.h"
#include "XmlText.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace trazeq
{
namespace
{
struct Rule
{
    _ZS_OBJID id{};
    _ZS_POINT start{};
    _ZS_POINT end{};
    _ZS_LINEATTR line{};

    int32_t Left() const { return std::min(start.x, end.x); }
    int32_t Right() const { return std::max(start.x, end.x); }
    int32_t Top() const { return std::min(start.y, end.y); }
    int32_t Middle() const { return (start.y + end.y) / 2; }
    bool IsHorizontal() const { return std::abs(end.y - start.y) * HORIZONTAL_SLOPE < std::abs(end.x - start.x); }
    // The height the line takes in the flow, in twips.
    int32_t Width() const { return std::max(1, line.width); }
};

std::vector<Rule> PageRules(_ZS_OBJID logical)
{
    std::vector<Rule> rules;
    for (const Child& child : PageArealikes(logical))
    {
        if (child.type != L_OT_LRULELINE)
            continue;
        Rule rule;
        rule.id = child.id;
        TRAZEQ_CHECK(L_LRLGetPosition(child.id, &rule.start, &rule.end));
        TRAZEQ_CHECK(L_LRLGetLineAttr(child.id, &rule.line));
        if (rule.line.lineStyle > L_LS_NOLINE)
            rules.push_back(rule);
    }
    return rules;
}

bool SharesColumns(const FlowObject& object, const Rule& rule)
{
    return HasBox(object.box) && object.box.left < rule.Right() && object.box.right > rule.Left();
}

// The flow objects nearest above and below a horizontal rule, among those it runs over.
struct Neighbours
{
    std::optional<size_t> above;
    std::optional<size_t> below;
};

Neighbours Around(const std::vector<FlowObject>& flow, const Rule& rule)
{
    Neighbours n;
    const int32_t y = rule.Middle();
    for (size_t i = 0; i < flow.size(); ++i)
    {
        const _ZS_RECT& box = flow[i].box;
        if (!SharesColumns(flow[i], rule))
            continue;
        if ((box.top + box.bottom) / 2 <= y)
        {
            if (!n.above || box.bottom > flow[*n.above].box.bottom)
                n.above = i;
        }
        else if (!n.below || box.top < flow[*n.below].box.top)
            n.below = i;
    }
    return n;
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

} // namespace

void WriteSpacing(FlowObject& object)
{
    auto spacing = ParagraphProperty(ParagraphProps(object.paragraph), "w:spacing");
    for (const auto& [name, value] : {std::pair{"w:before", object.spaceBefore}, {"w:after", object.spaceAfter}})
    {
        auto attribute = spacing.attribute(name);
        (attribute ? attribute : spacing.append_attribute(name)) = std::max(0, value);
    }
}

namespace
{

// The border of one edge at its distance from the text, and the room it takes off that side's spacing; what the
// paragraph's own spacing cannot give is taken from its neighbour's on that side.
// A border is as long as its paragraph's lines: a paragraph set from the left that is narrower than its rule
// reaches as far right as the rule, its right indent cut back to the rule's end; one that reaches further than its
// rule while its text ends within it stops at the rule's end. A centred or right-aligned one would move its text,
// and keeps its width.
void FitToRule(const FlowObject& object, const Rule& rule)
{
    if (!SetFromLeft(object.alignment))
        return;
    const auto pPr = object.paragraph.child("w:pPr");
    const int32_t wanted = std::max(0, object.flowRight - rule.Right());
    auto right = pPr.child("w:ind").attribute("w:right");
    const int32_t current = right ? right.as_int() : 0;
    if (right && wanted < current)
        right = wanted;
    else if (wanted > current && HasBox(object.box) && object.box.right <= rule.Right())
    {
        auto ind = ParagraphProperty(ParagraphProps(object.paragraph), "w:ind");
        (right ? right : ind.append_attribute("w:right")) = wanted;
    }
}

// Gives the paragraph a border on its top or bottom edge, the gap from its text away, and says that distance in
// points.
int32_t AddEdgeBorder(pugi::xml_node paragraph, Edge edge, const _ZS_LINEATTR& line, int32_t gap)
{
    const int32_t space = std::clamp((gap + TWIPS_PER_POINT / 2) / TWIPS_PER_POINT, 0, MAX_BORDER_SPACE_POINTS);
    auto pBdr = ParagraphProperty(ParagraphProps(paragraph), "w:pBdr");
    AppendBorderLine(pBdr, edge == Edge::Top ? "w:top" : "w:bottom", line);
    auto border = pBdr.last_child();
    // Edges stand top, left, bottom, right, between.
    if (edge == Edge::Top)
        pBdr.prepend_move(border);
    else if (auto after = pBdr.child("w:right") ? pBdr.child("w:right") : pBdr.child("w:between"))
        pBdr.insert_move_before(border, after);
    border.attribute("w:space") = space;
    return space;
}

// A paragraph carries one rule on each edge: false when the edge has one already.
bool Carry(std::vector<FlowObject>& flow, size_t index, Edge edge, const Rule& rule, int32_t gap)
{
    FlowObject& object = flow[index];
    if (object.paragraph.child("w:pPr").child("w:pBdr").child(edge == Edge::Top ? "w:top" : "w:bottom"))
        return false;
    const int32_t space = AddEdgeBorder(object.paragraph, edge, rule.line, gap);
    FitToRule(object, rule);

    int32_t room = space * TWIPS_PER_POINT + rule.Width();
    if (edge == Edge::Top)
        object.topBorderRoom = room;
    int32_t& own = edge == Edge::Top ? object.spaceBefore : object.spaceAfter;
    const int32_t taken = std::min(room, std::max(0, own));
    own -= taken;
    room -= taken;
    WriteSpacing(object);
    const bool hasNeighbour = edge == Edge::Top ? index > 0 : index + 1 < flow.size();
    // A picture keeps its own spacing.
    if (room > 0 && hasNeighbour && !flow[edge == Edge::Top ? index - 1 : index + 1].picture)
    {
        FlowObject& neighbour = flow[edge == Edge::Top ? index - 1 : index + 1];
        int32_t& theirs = edge == Edge::Top ? neighbour.spaceAfter : neighbour.spaceBefore;
        theirs = std::max(0, theirs - room);
        WriteSpacing(neighbour);
    }
    return true;
}

// Paragraphs of a run that all carry the same rule on one edge show it between them too: a word processor joins
// the borders of neighbours whose borders agree.
void RuleBetween(std::vector<FlowObject>& flow)
{
    for (FlowObject& object : flow)
    {
        auto pBdr = object.paragraph.child("w:pPr").child("w:pBdr");
        auto edge = pBdr.child("w:bottom") ? pBdr.child("w:bottom") : pBdr.child("w:top");
        if (!edge || pBdr.child("w:between"))
            continue;
        auto between = pBdr.append_copy(edge);
        between.set_name("w:between");
    }
}

std::string Points(int32_t twips)
{
    return std::to_string(static_cast<double>(twips) / TWIPS_PER_POINT) + "pt";
}

// A rule drawn as a line beside the text, held by a paragraph of the flow: at its place on the page across, and
// as far from the paragraph's top as the page has it (above it, for a paragraph below the rule), so that it moves
// with that paragraph. A word processor measures a shape that a paragraph holds from the top of the paragraph's
// space before, above a top border it carries.
void Draw(const Rule& rule, const FlowObject& anchor)
{
    const int32_t top = anchor.box.top - std::max(0, anchor.spaceBefore) - anchor.topBorderRoom;
    pugi::xml_node paragraph = anchor.paragraph;
    auto shape = paragraph.append_child("w:r").append_child("w:pict").append_child("v:line");
    shape.append_attribute("from") = (Points(rule.start.x) + "," + Points(rule.start.y - top)).c_str();
    shape.append_attribute("to") = (Points(rule.end.x) + "," + Points(rule.end.y - top)).c_str();
    shape.append_attribute("style") =
        "position:absolute;mso-position-horizontal-relative:page;mso-position-vertical-relative:text;z-index:-1";
    shape.append_attribute("strokeweight") = Points(rule.Width()).c_str();
    shape.append_attribute("strokecolor") =
        ("#" + (IsAutoColour(rule.line.color) ? std::string("000000") : HexColour(rule.line.color))).c_str();
    if (rule.line.lineStyle == L_LS_DASHED || rule.line.lineStyle == L_LS_DOTTED)
        shape.append_child("v:stroke").append_attribute("dashstyle") =
            rule.line.lineStyle == L_LS_DASHED ? "dash" : "dot";
}

// The paragraph whose top is the lowest above the rule's top, preferring those the rule runs over; the first of
// the flow when none stands above.
const FlowObject& AnchorOf(const std::vector<FlowObject>& flow, const Rule& rule)
{
    const FlowObject* best = nullptr;
    const auto better = [&](const FlowObject& o)
    {
        if (!HasBox(o.box) || o.box.top > rule.Top())
            return false;
        if (!best)
            return true;
        if (SharesColumns(o, rule) != SharesColumns(*best, rule))
            return SharesColumns(o, rule);
        return o.box.top > best->box.top;
    };
    for (const FlowObject& object : flow)
        if (better(object))
            best = &object;
    return best ? *best : flow.front();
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
    const Neighbours n = Around(flow, rule);
    const int32_t y = rule.Middle();
    std::vector<Neighbour> near;
    if (n.above)
        near.push_back({*n.above, Edge::Bottom, std::max(0, y - flow[*n.above].box.bottom)});
    if (n.below)
        near.push_back({*n.below, Edge::Top, std::max(0, flow[*n.below].box.top - y)});
    std::stable_sort(near.begin(), near.end(), [](const Neighbour& a, const Neighbour& b) { return a.gap < b.gap; });
    return near;
}

// A paragraph near a rule whose column can give its border the rule's length.
bool StandsToCarry(const std::vector<FlowObject>& flow, const Neighbour& n, const Rule& rule)
{
    return !flow[n.index].picture && n.gap <= MAX_BORDER_SPACE_POINTS * TWIPS_PER_POINT && Spans(flow[n.index], rule);
}
} // namespace

namespace
{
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

// Whether a paragraph begins with a break to the next column: a word processor may measure what it holds from
// where it begins, at the foot of the column before.
bool BeginsColumn(const FlowObject& object)
{
    const pugi::xml_node br = object.paragraph.child("w:r").child("w:br");
    return br && std::string(br.attribute("w:type").value()) == "column";
}

// The paragraph that holds a rule too short to be its border: the nearer of those that would carry it but for
// its length. Drawn at its place from that paragraph's top, the rule keeps its distance from it as a border would,
// whichever way the text around reflows.
std::optional<size_t> HolderOf(const std::vector<FlowObject>& flow, const Rule& rule)
{
    for (const Neighbour& n : NeighboursOf(flow, rule))
        if (StandsToCarry(flow, n, rule))
            return BorderFits(flow[n.index], rule) || BeginsColumn(flow[n.index]) ? std::nullopt
                                                                                  : std::optional<size_t>{n.index};
    return std::nullopt;
}
} // namespace

void PlaceRuleLines(_ZS_OBJID logical, std::vector<FlowObject>& flow, const std::vector<_ZS_RECT>& framedPictures,
                    const std::set<_ZS_OBJID, IdLess>& carriedElsewhere)
{
    std::vector<Rule> rules = PageRules(logical);
    std::erase_if(rules, [&](const Rule& rule) { return carriedElsewhere.contains(rule.id); });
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
        Draw(*rule, holder ? flow[*holder] : AnchorOf(flow, *rule));
    }
    RuleBetween(flow);
}

std::optional<EdgeRule> RuleAlong(_ZS_OBJID logical, const _ZS_RECT& content, bool header,
                                  const std::vector<_ZS_RECT>& text)
{
    if (!HasBox(content))
        return std::nullopt;
    std::optional<EdgeRule> along;
    for (const Rule& rule : PageRules(logical))
    {
        const int32_t y = rule.Middle();
        const int32_t gap = header ? y - content.bottom : content.top - y;
        if (!rule.IsHorizontal() || gap < 0 || gap > MAX_BORDER_SPACE_POINTS * TWIPS_PER_POINT ||
            rule.Left() > content.left + ALONG_REACH || rule.Right() < content.right - ALONG_REACH)
            continue;
        // The page's text that the rule runs over stands farther from it, on its other side.
        const auto nearer = [&](const _ZS_RECT& box)
        {
            if (!HasBox(box) || box.right <= rule.Left() || box.left >= rule.Right())
                return false;
            const int32_t distance = header ? box.top - y : y - box.bottom;
            return distance <= gap;
        };
        if (std::ranges::any_of(text, nearer) || (along && along->gap <= gap))
            continue;
        along = EdgeRule{rule.id, rule.line, rule.Left(), rule.Right(), y, gap};
    }
    return along;
}

bool SameRule(const EdgeRule& a, const EdgeRule& b)
{
    return a.line == b.line && std::abs(a.gap - b.gap) <= SAME_RULE && std::abs(a.left - b.left) <= SAME_RULE &&
           std::abs(a.right - b.right) <= SAME_RULE;
}

namespace
{
// How a line of its own stands between a rule's ends: at its right end, its left, or its middle; none when at none.
std::optional<int32_t> AlignmentAlong(const _ZS_RECT& box, const EdgeRule& rule)
{
    if (std::abs(box.right - rule.right) <= ALONG_END_NEAR)
        return L_ALIGN_RIGHT;
    if (std::abs(box.left - rule.left) <= ALONG_END_NEAR)
        return L_ALIGN_LEFT;
    if (std::abs((box.left + box.right) - (rule.left + rule.right)) <= ALONG_MIDDLE_NEAR_TWICE)
        return L_ALIGN_CENTERED;
    return std::nullopt;
}
} // namespace

bool CarryAlong(pugi::xml_node paragraph, const HeaderLine& line, const EdgeRule& rule, bool header, int32_t textLeft,
                int32_t textRight)
{
    const char* edge = header ? "w:bottom" : "w:top";
    if (!paragraph || !HasBox(line.box) || paragraph.child("w:pPr").child("w:pBdr").child(edge))
        return false;
    // The border runs between the paragraph's indents, which move to the rule's ends; the text moves with the
    // indent it is set from. A line of its own that would move is set from the end or the middle it stands at.
    const pugi::xml_node current = paragraph.child("w:pPr").child("w:ind");
    const int32_t left = current.attribute("w:left").as_int(0);
    const int32_t right = current.attribute("w:right").as_int(0);
    // Never narrower than the text: a line cut short would break again.
    const int32_t newLeft = std::min(rule.left, line.box.left) - textLeft;
    const int32_t newRight = textRight - std::max(rule.right, line.box.right);
    // Lines of another width would break elsewhere.
    if (line.lines != 1 && (std::abs(newLeft - left) > ALONG_MOVE || std::abs(newRight - right) > ALONG_MOVE))
        return false;
    const int32_t moved = line.alignment == L_ALIGN_CENTERED ? ((newLeft - left) - (newRight - right)) / 2
                          : line.alignment == L_ALIGN_RIGHT  ? right - newRight
                                                             : newLeft - left;
    // A line whose items stand at tab stops keeps them only set as it is.
    const bool settable = line.lines == 1 && !paragraph.select_node("w:r/w:tab") &&
                          !current.attribute("w:firstLine").as_int(0) && !current.attribute("w:hanging").as_int(0);
    std::optional<int32_t> alignment = line.alignment;
    if (std::abs(moved) > ALONG_MOVE)
        alignment = settable ? AlignmentAlong(line.box, rule) : std::nullopt;
    if (!alignment)
        return false;
    auto pPr = ParagraphProps(paragraph);
    if (*alignment != line.alignment)
    {
        auto jc = ParagraphProperty(pPr, "w:jc");
        jc.remove_attribute("w:val");
        jc.append_attribute("w:val") = *alignment == L_ALIGN_RIGHT  ? "right"
                                       : *alignment == L_ALIGN_LEFT ? "left"
                                                                    : "center";
    }
    auto ind = ParagraphProperty(pPr, "w:ind");
    for (const auto& [name, value] : {std::pair{"w:left", newLeft}, {"w:right", newRight}})
    {
        auto attribute = ind.attribute(name);
        (attribute ? attribute : ind.append_attribute(name)) = value;
    }
    AddEdgeBorder(paragraph, header ? Edge::Bottom : Edge::Top, rule.line, rule.gap);
    return true;
}

} // namespace trazeq
