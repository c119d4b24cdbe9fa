// A document header's or footer's part, placed before any of it is written: the paragraphs that stand on one line
// of the page become one line, its items apart by tabs; the part carries the rule along its edge where that keeps
// its text in place; a footer ends at its text. Plain values in and out, no store and no XML.
#pragma once

#include "Placed/AlongPass.h"
#include "Placed/FlowObject.h"

#include <optional>
#include <utility>
#include <vector>

namespace trazeq
{

// An object of the part's content, in its order: what its writing gives (an element or none, a paragraph or a table,
// a paragraph of its own ahead of it for a drop capital) and, for a paragraph with a place on the page, its line.
struct PartObject
{
    bool writes = true;
    bool paragraph = true; // a paragraph or a picture, which stands in a paragraph; false for a table
    bool dropCapital = false;
    std::optional<HeaderLine> line;
};

// A paragraph's indents from the page's text width in the order they are written: those its properties state,
// then those that placing its line gives, each where the one it replaces stands, or after the others.
class PartIndents
{
public:
    enum class Edge
    {
        Left,
        Right,
        FirstLine, // negative for a hanging indent
    };
    using Indent = std::pair<Edge, int32_t>;

    explicit PartIndents(const HeaderLine& line);
    void Set(Edge edge, int32_t value);
    // The indent moves after the others, or goes where `value` is none.
    void Move(Edge edge, std::optional<int32_t> value);
    // Whether the paragraph states indents at all: an element of them is written, empty or not.
    bool Stated() const { return m_stated; }
    const std::vector<Indent>& Items() const { return m_items; }
    bool operator==(const PartIndents& other) const = default;

private:
    std::vector<Indent> m_items;
    bool m_stated = false;
};

// What the part's pass places for one object. A paragraph joined to the line of an earlier one is written there,
// its runs after that one's and a tab; the others are written in their own place.
struct PartPlaced
{
    std::optional<size_t> joinedTo;
    std::vector<size_t> joined;          // the objects whose runs follow this one's, in their order
    std::optional<HeaderLine> line;      // its line as the part sets it, once the joined ones are on it
    std::optional<int32_t> alignment;    // where placing its line sets it otherwise than its properties
    std::optional<PartIndents> indents;  // where placing its line moves them
    std::vector<int32_t> rightStops;     // right tab stops after its own, from the text's left, one a joined item
    std::optional<EdgeBorder> topBorder; // the rule along a footer's head, or a header's foot
    std::optional<EdgeBorder> bottomBorder;
    bool endsAtText = false; // a footer's last paragraph keeps no space after: its text ends at the footer's distance
};

enum class PartKind
{
    Header,
    Footer,
};

// The part as placed: a record for each object, whether the part carries the rule along, and the empty paragraph
// that closes a part whose last object is no paragraph (a footer's ending at its text).
struct PlacedPart
{
    std::vector<PartPlaced> objects;
    bool carriesRule = false;
    bool closingParagraph = false;
    bool closingEndsAtText = false;
};

// Places the part's objects, on a page whose text runs from `textLeft` to `textRight`; `along` is the rule that
// runs along it on every page it is shown on, where there is one.
PlacedPart PlacePart(const std::vector<PartObject>& objects, PartKind kind, const std::optional<EdgeRule>& along,
                     int32_t textLeft, int32_t textRight);

} // namespace trazeq
