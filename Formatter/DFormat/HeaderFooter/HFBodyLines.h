// The lines that the page formatter set apart as a page's own header or footer and that no document header or
// footer took: they stand in the body of their page, and are set as its lines are.
#pragma once

#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"

#include <list>

struct HeaderFooterGroup;

// Called once the groups are built. A one-line paragraph among those lines that shows centred, and whose side
// spaces in the page's column nearest to it do not agree, is set at the left, as a one-line paragraph of the body
// is: in its own format and in its document paragraph attribute, when it has one. A page without columns, and a
// page worked up before, keep their lines as they are. A failing store call is posted under the step's operation
// and thrown as its code.
void SetReturnedLinesAsBody(CDocFormatter& formatter, const DFOperation& op,
                            const std::list<HeaderFooterGroup>& groups);
