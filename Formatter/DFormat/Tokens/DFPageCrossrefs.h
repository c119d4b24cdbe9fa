// The page formatter's cross-reference pass: the web and e-mail addresses in the paragraphs of a page's areas
// become cross-reference children of those paragraphs.
//
// Runs on the caller's thread and changes the mirror tree of the page being formatted, which belongs to that call.
// The new cross references have no id yet; they are written when the page is saved. References a paragraph has
// already are left alone.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <list>

// owner is the physical page or an area whose letters the paragraphs' ranges index (the page's letter array or
// the area's own letters); for any other owner, or without areas, nothing happens. Each paragraph is searched in
// its own letters; in a centred or right-aligned paragraph a line end inside it ends an address. A paragraph whose
// range lies outside the letters is logged and skipped, and so is a reference that cannot be made.
void FindPageCrossRefs(const VimaPtr& owner, const std::list<VimaPtr>* areas);
