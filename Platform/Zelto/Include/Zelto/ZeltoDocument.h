// The logical document of a storage and its objects: document fonts (DF), character styles (DCS), paragraph
// styles (DPS), paragraph attributes (DP) and headers and footers (DHF).
//
// The document keeps its pages in order (page header ids with their stream names), the article sequence (a list
// of its own that page moves leave alone) and its objects. Document fonts and styles list the page objects they
// stand for (page fonts, page character and paragraph styles); a header or footer lists logical pages. A listed
// id is held once; deleting a listed object takes it out of every list.
//
// Every call is safe from any thread. Init calls take a null filter and L_TRUE to walk backwards; Next calls give
// the null id at the end. Names and formats handed out are store-owned, kept until the next call on the object.
#pragma once

#include "Zelto/ZeltoTypes.h"

// The kind of a document header or footer.
enum L_HDRFOOTERTYPE : int32_t
{
    L_HF_HEADER = 0,
    L_HF_FOOTER = 1,
};

ZELTO_API _ZE_ERROR L_DDOpenDLogicalDocument(_ZS_OBJID document);
ZELTO_API _ZE_ERROR L_DDCloseDLogicalDocument(_ZS_OBJID document);

// ---- Pages --------------------------------------------------------------------------------------------------

// A new page at the end, or after `after` (null: first). It adopts the page made by L_NewZeltoPage under the
// same name, with its contents; else it loads the page file of that name when there is one; else it gets an empty
// physical and logical page. The page header is left open, its new halves closed. The null id when the file is
// bad or no page number is left.
ZELTO_API _ZS_OBJID L_DDAddPage(_ZS_OBJID document, const char* streamName);
ZELTO_API _ZS_OBJID L_DDInsertPage(_ZS_OBJID document, _ZS_OBJID after, const char* streamName);
// Deletes the page and all its objects; its articles leave the article sequence.
ZELTO_API _ZE_ERROR L_DDDeletePage(_ZS_OBJID document, _ZS_OBJID page);
// Swaps two pages.
ZELTO_API _ZE_ERROR L_DDChangePageOrder(_ZS_OBJID document, _ZS_OBJID page1, _ZS_OBJID page2);
// Moves page1 after page2 (null: to the front).
ZELTO_API _ZE_ERROR L_DDMovePageAfter(_ZS_OBJID document, _ZS_OBJID page1, _ZS_OBJID page2);
ZELTO_API _ZE_ERROR L_DDInitPageIterator(_ZS_OBJID document);
// The next page header and its stream name (store-owned); the null id and null name at the end.
ZELTO_API _ZE_ERROR L_DDNextPage(_ZS_OBJID document, _ZS_OBJID* page, const char** streamName);

// ---- Article sequence ---------------------------------------------------------------------------------------

// Enters an article after `after` (null: first). An article already in the sequence stays where it is.
ZELTO_API _ZE_ERROR L_DDInsertLArticle(_ZS_OBJID document, _ZS_OBJID after, _ZS_OBJID article);
// Takes an article out of the sequence; the article itself stays.
ZELTO_API _ZE_ERROR L_DDDeleteLArticleId(_ZS_OBJID document, _ZS_OBJID article);
ZELTO_API _ZE_ERROR L_DDInitLArticleIterator(_ZS_OBJID document, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_DDNextLArticleId(_ZS_OBJID document, _ZS_OBJID* article, L_ITERRESERVED reserved);

// ---- Document objects ---------------------------------------------------------------------------------------

// Each new object is appended and left open.
ZELTO_API _ZS_OBJID L_DDAddDFont(_ZS_OBJID document);
ZELTO_API _ZS_OBJID L_DDAddDCharStyle(_ZS_OBJID document);
ZELTO_API _ZS_OBJID L_DDAddDParaStyle(_ZS_OBJID document);
ZELTO_API _ZS_OBJID L_DDAddDParaAttr(_ZS_OBJID document);
ZELTO_API _ZS_OBJID L_DDAddHdr(_ZS_OBJID document);
ZELTO_API _ZS_OBJID L_DDAddFooter(_ZS_OBJID document);

ZELTO_API _ZE_ERROR L_DDInitDFontIterator(_ZS_OBJID document, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_DDNextDFontId(_ZS_OBJID document, _ZS_OBJID* font, L_ITERRESERVED reserved);
ZELTO_API _ZE_ERROR L_DDInitDCharStyleIterator(_ZS_OBJID document, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_DDNextDCharStyleId(_ZS_OBJID document, _ZS_OBJID* style, L_ITERRESERVED reserved);
ZELTO_API _ZE_ERROR L_DDInitDParaStyleIterator(_ZS_OBJID document, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_DDNextDParaStyleId(_ZS_OBJID document, _ZS_OBJID* style, L_ITERRESERVED reserved);
ZELTO_API _ZE_ERROR L_DDInitDParaAttrIterator(_ZS_OBJID document, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_DDNextDParaAttrId(_ZS_OBJID document, _ZS_OBJID* attr, L_ITERRESERVED reserved);
ZELTO_API _ZE_ERROR L_DDInitDHdrFooterIterator(_ZS_OBJID document, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_DDNextDHdrFooterId(_ZS_OBJID document, _ZS_OBJID* hdrFooter, L_ITERRESERVED reserved);

// ---- Document fonts -----------------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_DFOpenDFont(_ZS_OBJID font);
ZELTO_API _ZE_ERROR L_DFCloseDFont(_ZS_OBJID font);
ZELTO_API _ZE_ERROR L_DFDeleteDFont(_ZS_OBJID font);
ZELTO_API _ZE_ERROR L_DFGetFontName(_ZS_OBJID font, const char16_t** name);
ZELTO_API _ZE_ERROR L_DFSetFontName(_ZS_OBJID font, const char16_t* name);
ZELTO_API _ZE_ERROR L_DFGetFamily(_ZS_OBJID font, int32_t* family);
ZELTO_API _ZE_ERROR L_DFSetFamily(_ZS_OBJID font, int32_t family);
ZELTO_API _ZE_ERROR L_DFGetPitch(_ZS_OBJID font, int32_t* pitch);
ZELTO_API _ZE_ERROR L_DFSetPitch(_ZS_OBJID font, int32_t pitch);
// The page fonts this document font stands for.
ZELTO_API _ZE_ERROR L_DFAddLFont(_ZS_OBJID font, _ZS_OBJID pageFont);
ZELTO_API _ZE_ERROR L_DFDeleteLFontId(_ZS_OBJID font, _ZS_OBJID pageFont);
ZELTO_API _ZE_ERROR L_DFInitLFontIterator(_ZS_OBJID font, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_DFNextLFontId(_ZS_OBJID font, _ZS_OBJID* pageFont, L_ITERRESERVED reserved);

// ---- Document character styles ------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_DCSOpenDCharStyle(_ZS_OBJID style);
ZELTO_API _ZE_ERROR L_DCSCloseDCharStyle(_ZS_OBJID style);
ZELTO_API _ZE_ERROR L_DCSDeleteDCharStyle(_ZS_OBJID style);
ZELTO_API _ZE_ERROR L_DCSGetStyleName(_ZS_OBJID style, const char16_t** name);
ZELTO_API _ZE_ERROR L_DCSSetStyleName(_ZS_OBJID style, const char16_t* name);
ZELTO_API _ZE_ERROR L_DCSGetCharFormat(_ZS_OBJID style, _ZS_CHARFORMAT* format);
ZELTO_API _ZE_ERROR L_DCSSetCharFormat(_ZS_OBJID style, _ZS_CHARFORMAT format);
// The style's document font; the null id when none.
ZELTO_API _ZE_ERROR L_DCSGetFontId(_ZS_OBJID style, _ZS_OBJID* font);
ZELTO_API _ZE_ERROR L_DCSSetFontId(_ZS_OBJID style, _ZS_OBJID font);
ZELTO_API _ZE_ERROR L_DCSAddLCharStyle(_ZS_OBJID style, _ZS_OBJID pageStyle);
ZELTO_API _ZE_ERROR L_DCSDeleteLCharStyleId(_ZS_OBJID style, _ZS_OBJID pageStyle);
ZELTO_API _ZE_ERROR L_DCSInitLCharStyleIterator(_ZS_OBJID style, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_DCSNextLCharStyleId(_ZS_OBJID style, _ZS_OBJID* pageStyle, L_ITERRESERVED reserved);

// ---- Document paragraph styles ------------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_DPSOpenDParaStyle(_ZS_OBJID style);
ZELTO_API _ZE_ERROR L_DPSCloseDParaStyle(_ZS_OBJID style);
ZELTO_API _ZE_ERROR L_DPSDeleteDParaStyle(_ZS_OBJID style);
ZELTO_API _ZE_ERROR L_DPSGetStyleName(_ZS_OBJID style, const char16_t** name);
ZELTO_API _ZE_ERROR L_DPSSetStyleName(_ZS_OBJID style, const char16_t* name);
ZELTO_API _ZE_ERROR L_DPSGetParFormat(_ZS_OBJID style, _ZS_PARAFORMAT* format);
ZELTO_API _ZE_ERROR L_DPSSetParFormat(_ZS_OBJID style, _ZS_PARAFORMAT format);
ZELTO_API _ZE_ERROR L_DPSGetState(_ZS_OBJID style, int32_t* state);
ZELTO_API _ZE_ERROR L_DPSSetState(_ZS_OBJID style, int32_t state);
// The style's document character style; the null id when none.
ZELTO_API _ZE_ERROR L_DPSGetDCharStyle(_ZS_OBJID style, _ZS_OBJID* charStyle);
ZELTO_API _ZE_ERROR L_DPSSetDCharStyle(_ZS_OBJID style, _ZS_OBJID charStyle);
ZELTO_API _ZE_ERROR L_DPSAddLParaStyle(_ZS_OBJID style, _ZS_OBJID pageStyle);
ZELTO_API _ZE_ERROR L_DPSDeleteLParStyleId(_ZS_OBJID style, _ZS_OBJID pageStyle);
ZELTO_API _ZE_ERROR L_DPSInitLParaStyleIterator(_ZS_OBJID style, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_DPSNextLParaStyleId(_ZS_OBJID style, _ZS_OBJID* pageStyle, L_ITERRESERVED reserved);

// ---- Document paragraph attributes --------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_DPOpenDParaAttr(_ZS_OBJID attr);
ZELTO_API _ZE_ERROR L_DPCloseDParaAttr(_ZS_OBJID attr);
ZELTO_API _ZE_ERROR L_DPDeleteDParaAttr(_ZS_OBJID attr);
// merged L_TRUE: the format with the unset fields filled from its paragraph style; L_FALSE: as stored.
ZELTO_API _ZE_ERROR L_DPGetParFormat(_ZS_OBJID attr, _ZS_PARAFORMAT* format, L_BOOL merged);
ZELTO_API _ZE_ERROR L_DPSetParFormat(_ZS_OBJID attr, _ZS_PARAFORMAT format);
// The attribute's document paragraph style; the null id is accepted and read back as none.
ZELTO_API _ZE_ERROR L_DPGetDParaStyleId(_ZS_OBJID attr, _ZS_OBJID* style);
ZELTO_API _ZE_ERROR L_DPSetDParaStyleId(_ZS_OBJID attr, _ZS_OBJID style);

// ---- Document headers and footers ---------------------------------------------------------------------------

ZELTO_API _ZE_ERROR L_DHFOpenHdrFooter(_ZS_OBJID hdrFooter);
ZELTO_API _ZE_ERROR L_DHFCloseHdrFooter(_ZS_OBJID hdrFooter);
ZELTO_API _ZE_ERROR L_DHFDeleteHdrFooter(_ZS_OBJID hdrFooter);
// L_HF_HEADER or L_HF_FOOTER, as it was added.
ZELTO_API _ZE_ERROR L_DHFGetType(_ZS_OBJID hdrFooter, int32_t* type);
ZELTO_API _ZE_ERROR L_DHFGetWhereVisible(_ZS_OBJID hdrFooter, int32_t* whereVisible);
ZELTO_API _ZE_ERROR L_DHFSetWhereVisible(_ZS_OBJID hdrFooter, int32_t whereVisible);
ZELTO_API _ZE_ERROR L_DHFGetShape(_ZS_OBJID hdrFooter, _ZS_SHAPE* shape);
ZELTO_API _ZE_ERROR L_DHFSetShape(_ZS_OBJID hdrFooter, _ZS_SHAPE shape);
ZELTO_API _ZE_ERROR L_DHFGetLArticleId(_ZS_OBJID hdrFooter, _ZS_OBJID* article);
ZELTO_API _ZE_ERROR L_DHFSetLArticleId(_ZS_OBJID hdrFooter, _ZS_OBJID article);
ZELTO_API _ZE_ERROR L_DHFAddLLogicalPage(_ZS_OBJID hdrFooter, _ZS_OBJID logicalPage);
ZELTO_API _ZE_ERROR L_DHFDeleteLLogicalPageId(_ZS_OBJID hdrFooter, _ZS_OBJID logicalPage);
ZELTO_API _ZE_ERROR L_DHFInitLLogicalPageIterator(_ZS_OBJID hdrFooter, L_ITERFILTER filter, L_BOOL backwards);
ZELTO_API _ZE_ERROR L_DHFNextLLogicalPageId(_ZS_OBJID hdrFooter, _ZS_OBJID* logicalPage, L_ITERRESERVED reserved);
