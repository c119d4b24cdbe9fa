/*
 * Builds elements from formats; the set's ordering turns duplicates away.
 */
#include "Formatter/DFormat/Styles/PreferredParaFormats.h"

ParaFormatElementSet g_preferredParaFormats;

void AddParaFormatElement(ParaFormatElementSet& formats, const _ZS_PARAFORMAT& format)
{
    formats.emplace(format);
}
