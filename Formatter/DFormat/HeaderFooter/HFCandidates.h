// The header and footer candidate lines of one page.
//
// The page readers put the paragraphs of the page's header and footer groups into m_headerParas and
// m_footerParas (marked lines). FindHeaderFooterCandidates adds possible lines: short paragraphs, at most six a
// side with the lines already there, that stand clear above or below the page's body text. It judges geometry
// and text length only and changes nothing but the two candidate lists; no store call, no failure.
#pragma once

#include "Formatter/DFormat/DocFormatter/DFPageRecord.h"

void FindHeaderFooterCandidates(CDFPageRecord& page);
