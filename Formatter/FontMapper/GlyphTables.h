// Internal to the matcher: the log font of a candidate and the character set of a class.
#pragma once

#include "Formatter/FontMapper/FontMatcher.h"

namespace fontmap
{

BYTE ClassCharset(int charsetClass);
// The target flags with bold and underline taken from the block.
uint32_t CopyWeightFlags(uint32_t targetFlags, uint32_t blockFlags);
LOGFONTA MakeLogFont(const FontCandidate& candidate, uint32_t flags, BYTE charset);

// Heights are searched in whole points.
inline int32_t WholePoints(int32_t height)
{
    return (height / 20) * 20;
}

} // namespace fontmap
