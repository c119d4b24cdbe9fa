// The physical half of a page file: what stands in the documented format, and the store's own keys that make a
// saved page load without loss (object ids, links, margins, the values the format leaves out).
#pragma once

#include "PageFiles.h"
#include "PhysicalKinds.h"

#include <nlohmann/json.hpp>

namespace Zelto
{

void WritePhysicalHalf(PageHeader& header, nlohmann::json& half, PageFileWriter& writer);
void ReadPhysicalHalf(PageHeader& header, const FileValue& half, PageFileReader& reader);
// Refuses a recognised page (one without a logical half) that would lose letters on its way to a document.
void CheckRecognisedLetters(PageHeader& header, PageFileReader& reader);

// The smallest rectangle around a shape's rectangles; all 0 for none.
_ZS_RECT UnionOf(const std::vector<_ZS_RECT>& rects);

} // namespace Zelto
