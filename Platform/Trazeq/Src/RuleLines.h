// Rule lines that stand on the page: borders of the paragraphs they run between, or lines drawn beside the text.
#pragma once

#include "Placed/AlongPass.h"
#include "Placed/FlowObject.h"
#include "StoreCalls.h"

#include <pugixml.hpp>

#include <optional>
#include <set>
#include <vector>

namespace trazeq
{
class PropsElement;

// Places the page's rule lines (those outside every multi-column) in the page's flow, in its order;
// `framedPictures` are the boxes of the pictures written in frames, which a rule across cannot be a border, and
// `carriedElsewhere` the rules that a header or footer carries.
void PlaceRuleLines(_ZS_OBJID logical, std::vector<FlowObject>& flow, const std::vector<_ZS_RECT>& framedPictures,
                    const std::set<_ZS_OBJID, IdLess>& carriedElsewhere);
// Borders on a paragraph's edges: those the rule lines gave a paragraph of the flow, or the rule along a header's
// or footer's edge.
struct EdgeBorders
{
    std::optional<EdgeBorder> top;
    std::optional<EdgeBorder> bottom;
    std::optional<EdgeBorder> between;

    bool Any() const { return top || bottom || between; }
    static EdgeBorders Of(const FlowObject& object) { return {object.topBorder, object.bottomBorder, object.between}; }
};
// The borders among a paragraph's properties (`pPr`) as they are written, in a border element of their own; none
// where there are none.
void AppendEdgeBorders(PropsElement& pPr, const EdgeBorders& borders);
// The borders' edges, in a border element that holds others.
void AppendEdges(pugi::xml_node pBdr, const EdgeBorders& borders);
// The rules a paragraph of the flow holds, drawn after its text.
void AppendDrawnRules(pugi::xml_node paragraph, const FlowObject& object);

// The rule that runs along the content of the page's header (`header`) or footer, whose box is `content`; `text`
// holds the boxes of the rest of the page's content.
std::optional<EdgeRule> RuleAlong(_ZS_OBJID logical, const _ZS_RECT& content, bool header,
                                  const std::vector<_ZS_RECT>& text);

// Whether two pages' rules along one header or footer stand alike: a part that the pages share carries one.
bool SameRule(const EdgeRule& a, const EdgeRule& b);

} // namespace trazeq
