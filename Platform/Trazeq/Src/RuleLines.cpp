// Rule lines that stand on the page: a horizontal rule between two paragraphs becomes a border of the nearer one,
// so that it moves with the text when the text reflows; one much shorter than that paragraph's border is drawn,
// held by it; a rule that no paragraph can carry is drawn, anchored to the paragraph above it.
#include "RuleLines.h"

#include "Docx.h"
#include "Measures.h"
#include "Placed/RulePass.h"
#include "XmlText.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace trazeq
{
namespace
{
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

// Gives the paragraph a border on its top or bottom edge, `space` points from its text.
void AppendEdgeBorder(pugi::xml_node pBdr, const char* edge, const EdgeBorder& border)
{
    AppendBorderLine(pBdr, edge, border.line, border.space);
}

std::string Points(int32_t twips)
{
    return std::to_string(static_cast<double>(twips) / TWIPS_PER_POINT) + "pt";
}

// A rule drawn as a line beside the text, held by its paragraph: at its place on the page across, and from the top
// that the paragraph's holding measures it from down the page.
void AppendDrawnRule(pugi::xml_node paragraph, const DrawnRule& drawn)
{
    const Rule& rule = drawn.rule;
    auto shape = paragraph.append_child("w:r").append_child("w:pict").append_child("v:line");
    shape.append_attribute("from") = (Points(rule.start.x) + "," + Points(rule.start.y - drawn.top)).c_str();
    shape.append_attribute("to") = (Points(rule.end.x) + "," + Points(rule.end.y - drawn.top)).c_str();
    shape.append_attribute("style") =
        "position:absolute;mso-position-horizontal-relative:page;mso-position-vertical-relative:text;z-index:-1";
    shape.append_attribute("strokeweight") = Points(rule.Width()).c_str();
    shape.append_attribute("strokecolor") =
        ("#" + (IsAutoColour(rule.line.color) ? std::string("000000") : HexColour(rule.line.color))).c_str();
    if (rule.line.lineStyle == L_LS_DASHED || rule.line.lineStyle == L_LS_DOTTED)
        shape.append_child("v:stroke").append_attribute("dashstyle") =
            rule.line.lineStyle == L_LS_DASHED ? "dash" : "dot";
}

} // namespace

void AppendEdgeBorders(PropsElement& pPr, const EdgeBorders& borders)
{
    if (borders.Any())
        AppendEdges(pPr.Append("w:pBdr"), borders);
}

void AppendEdges(pugi::xml_node pBdr, const EdgeBorders& borders)
{
    if (borders.top)
        AppendEdgeBorder(pBdr, "w:top", *borders.top);
    if (borders.bottom)
        AppendEdgeBorder(pBdr, "w:bottom", *borders.bottom);
    if (borders.between)
        AppendEdgeBorder(pBdr, "w:between", *borders.between);
}

void AppendDrawnRules(pugi::xml_node paragraph, const FlowObject& object)
{
    for (const DrawnRule& drawn : object.drawn)
        AppendDrawnRule(paragraph, drawn);
}

void PlaceRuleLines(_ZS_OBJID logical, std::vector<FlowObject>& flow, const std::vector<_ZS_RECT>& framedPictures,
                    const std::set<_ZS_OBJID, IdLess>& carriedElsewhere)
{
    std::vector<Rule> rules = PageRules(logical);
    std::erase_if(rules, [&](const Rule& rule) { return carriedElsewhere.contains(rule.id); });
    PlaceRules(rules, flow, framedPictures);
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

} // namespace trazeq
