// The converter module: writes pages of the store out as a word-processor document (.docx).
//
// Callers load the module by name ("Trazeq.dlc") and look its entries up by name. A converter is a small
// integer that the caller picks; it is made by CreateConv, used by WriteToFile and ended by CloseConv. InitConv
// comes first and names the folder against which relative output paths are taken.
//
// WriteToFile reads only the store. It writes the page of a page header id, or every page of a logical document
// id in the document's order, with the document's headers and footers. A page without a logical half is written
// as its recognised text, zone after zone. The file appears whole or not at all: it is written beside its place
// and renamed. A page image that cannot be read costs the pictures cut from it, not the text: the converter posts
// a warning (L_NewError, module "CONV") and goes on. Failures are posted the same way and give a nonzero result.
//
// CutAhead may hand a converter, before WriteToFile, the boxes (page twips) of pictures to be cut from a page
// image's file and page while the caller goes on with the pages; the converter cuts them on threads of its own
// and a later WriteToFile takes the cuts of the pictures it writes in the same boxes, cutting the others itself.
// Handing is only a hint: the document is the same with or without it. The cuts are held until CloseConv, which
// waits for those in progress; once a bound of held bytes is reached, further images are refused.
//
// Every entry is safe from any thread; one converter is used by one thread at a time.
#pragma once

#include "Zelto/ZeltoTypes.h"

// Results of the entries.
enum TrazeqResult : int
{
    TRAZEQ_OK = 0,
    TRAZEQ_NOT_INITIALISED = 1, // CreateConv or WriteToFile before InitConv
    TRAZEQ_BAD_ARGUMENT = 2,    // a null path, or an id that is neither a page header nor a logical document
    TRAZEQ_NO_CONVERTER = 3,    // a converter that CreateConv did not make, or one made twice
    TRAZEQ_BAD_FORMAT = 4,      // an output format the converter does not write
    TRAZEQ_STORE_ERROR = 5,     // the store refused a call while the pages were read
    TRAZEQ_WRITE_ERROR = 6,     // the file could not be written
    TRAZEQ_REFUSED = 7,         // CutAhead took no more images, or had this one already; the writer cuts it
};

// Output formats of CreateConv.
inline constexpr int TRAZEQ_FORMAT_DOCX = 1;

extern "C"
{
    using InitConvFunction = int (*)(const char* folder);
    using CreateConvFunction = int (*)(int converter, int format);
    using WriteToFileFunction = int (*)(int converter, _ZS_OBJID id, const char* path);
    using CloseConvFunction = int (*)(int converter);
    using CutAheadFunction = int (*)(int converter, const char* image, int32_t page, const _ZS_RECT* boxes, int count);
}
