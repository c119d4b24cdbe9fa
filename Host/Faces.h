// The faces the command lets the font mapper choose from.
#pragma once

namespace host
{
// The library's recommended faces and, beside them, "Calibri" and "Cambria", the faces most office documents are
// set in; the mapper picks among them by the letters' widths. Call it before the first page is read: it
// also reads the installed faces, while the memory is whole.
void OfferFaces();
} // namespace host
