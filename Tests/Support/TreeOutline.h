// A mirror tree written out for comparison: every node's text dump, without what a save renews. A node's own id
// line is dropped, and each pointer the dumps print becomes the path of the node it points to in the tree ("p" the
// root, "p.2.0" the root's third child's first child), "none" for null and "outside" for a node elsewhere. The dumps
// print only a pointer's low bits, so each is taken from the node it belongs to, never read back from the text; a
// dump whose pointers disagree with the tree throws std::logic_error. The store ids a node prints for its links, and
// each letter's font key, are masked as "#": compare those by their targets. The anchors of areas, rule lines and
// framed objects follow, one line each, by path. Working fields that the store has no place
// for are left out: the letter ranges and shapes of the classes that store none, the language of a zone that
// holds no text, an area's own letter copy, a run's glyph extents, a paragraph's most frequent font size and the
// formatters' baseline differences; a zone saved without a range shows the store's empty one.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <string>

std::string TreeOutline(VimaNode& root);
