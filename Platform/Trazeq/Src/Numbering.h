// The bullet lists of a document: each bullet of its own character, face, indents and tab is one list definition,
// which all the items written with it share, so that a word processor continues the list past its last item.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace trazeq
{
struct BulletDef
{
    std::u16string letter; // the bullet as the page has it
    std::string face;      // empty: the paragraph's own
    int32_t size = 0;      // hundredths of a point; 0: the paragraph\'s own
    int32_t left = 0;      // the items' left indent, twips
    int32_t hanging = 0;   // how far the bullet stands left of it
    int32_t tab = 0;       // the tab stop the text after the bullet starts at
    auto Key() const { return std::tie(letter, face, size, left, hanging, tab); }
    bool operator<(const BulletDef& other) const { return Key() < other.Key(); }
};

class Numbering
{
public:
    // The list of this bullet, numbered from 1 in the order first met.
    int ListOf(const BulletDef& bullet);
    bool Empty() const { return m_lists.empty(); }
    std::string Xml() const;

private:
    std::map<BulletDef, int> m_lists;
};
} // namespace trazeq
