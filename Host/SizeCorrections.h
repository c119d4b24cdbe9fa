// The font-size corrections the command gives the font mapper.
#pragma once

namespace host
{
// Supplies the command's four font-size corrections, which make the sizes written equal the sizes the page was
// set in, from its own recognition's letter heights and from page files that give a page's ink as it stands. A
// user's Formatter.ini still overrides each of them. Call it before the first page is formatted.
void SupplySizeCorrections();
} // namespace host
