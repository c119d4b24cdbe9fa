// The recognition module: page images in, recognised physical pages out, written into the store.
//
// The module is loaded at run time as "quib.dll" (quib.so beside the library) and offers its entries with C
// linkage. It fills a store page given by its page header: zones (text, table with their grid where rule lines
// draw one, graphic), letters with ink boxes and baselines in page twips, word information, and the physical
// fonts that the letters name, measured on the image (letter heights, bold, italic, fixed pitch; serif only
// where the image shows it plainly). Every text line ends in a space without box or font that carries the
// line-end bit. It finds no paragraphs, columns or reading order.
//
// Image handles: the handles that the store gives for a page image (L_PIGetHImg, L_PIGetOCRHImg), or, where
// the store knows no such handle, an image opened through Torbell (OpenPageImage). The resolution comes from
// the image, never from the page.
//
// Threads: every entry may be called from any thread. Each thread starts its own engine once for each set of
// languages and keeps it until the thread ends; calls on one thread run one after the other.
//
// Failure: every entry returns QUIB_OK or a QuibResult code and never throws. On failure the page holds what it
// held before, except that a recognition that failed after writing began is rolled back to no letters.
#pragma once

#include "Torbell/TorbellImage.h"
#include "Zelto/ZeltoTypes.h"

#include <cstdint>

#if defined(QUIB_BUILDING_MODULE)
#define QUIB_API extern "C" __attribute__((visibility("default")))
#else
#define QUIB_API extern "C"
#endif

enum QuibResult : int32_t
{
    QUIB_OK = 0,
    QUIB_BAD_ARGUMENT = 1, // a null pointer, a reserved argument not 0, or a language name that is not one
    QUIB_BAD_IMAGE = 2,    // the handle names no readable image
    QUIB_NO_LANGUAGE = 3,  // the language data is not installed
    QUIB_BAD_PAGE = 4,     // the page has no physical page, or the call's zone is missing
    QUIB_STORE_ERROR = 5,  // the store refused a call while the result was written
    QUIB_ENGINE_ERROR = 6, // the recognition engine failed on the image
    QUIB_TOO_LARGE = 7,    // the image is wider or taller than QUIB_MAX_IMAGE_SIDE
    QUIB_NO_MEMORY = 8,    // an allocation failed
};

// The widest and tallest image that the recognition engine reads, in pixels.
inline constexpr int32_t QUIB_MAX_IMAGE_SIDE = 32767;

// Recognition flags. The real-time formatter always sets QUIB_FORMATTER_FLAGS.
enum QuibFlags : uint32_t
{
    QUIB_LETTERS = 0x00001, // zones and letters
    QUIB_WORDS = 0x00100,   // word information for every word
    QUIB_FONTS = 0x10000,   // physical fonts measured on the image; without it letters name no font
    QUIB_FORMATTER_FLAGS = QUIB_LETTERS | QUIB_WORDS | QUIB_FONTS,
};

// The record handed to the progress callback; the second 32-bit field is the value.
struct QuibProgress
{
    uint32_t size = sizeof(QuibProgress);
    int32_t value = 0; // percent done, 0 to 100
};
static_assert(sizeof(QuibProgress) == 8);

// Called on the recognising thread; the result is ignored (recognition is not cancelled).
using QuibProgressCallback = int32_t (*)(QuibProgress* progress);

// Recognises the page image inside the one zone of the page's physical page. Before: a physical page with one
// zone of type text (0 or 3), table (1) or auto (6), with its shape in page twips and its contents. After: the
// zones found inside it in ascending letter order (the given zone reused for the first, or removed when nothing
// is found), typed text, table or graphic, each with shape, the given contents and letter range; a table zone
// has a table with cells; letters, word information and fonts as above. A blank image gives no letters.
// ocrImage and image name the same picture; the reserved arguments must be 0.
QUIB_API int32_t KumbarRecognize2(HIMG ocrImage, int32_t reserved1, HIMG image, _ZS_OBJID* pageHeader,
                                  int32_t reserved2, int32_t reserved3, uint32_t flags, QuibProgressCallback progress);

// Finds the grid of the table in the first zone of the page's physical page, whose letters are given (the
// zone's range covers them), and writes it under that zone: shape, row heights, column widths and cells, at
// least one row and one column. Lines that cross a cell border are split there, each part ending as a line,
// and the letters are ordered cell after cell. The reserved arguments must be 0.
QUIB_API int32_t ParseTable(HIMG ocrImage, HIMG image, _ZS_OBJID pageHeader, int32_t reserved1, int32_t reserved2);

// For hosts: recognises a whole page image (opened through Torbell) into the page header's physical page,
// which is created when the page has none. The page size becomes the image's size in twips and one auto zone
// covers the page. languages is "eng", "eng+deu", ...; null means QuibDefaultLanguages.
QUIB_API int32_t QuibRecognizeImage(HIMG image, _ZS_OBJID pageHeader, const char* languages, uint32_t flags,
                                    QuibProgressCallback progress);

// The languages that KumbarRecognize2 and ParseTable use, process-wide; "eng" until set. A name that is not a
// language list gives QUIB_BAD_ARGUMENT and changes nothing. Missing data shows at the next recognition.
QUIB_API int32_t QuibSetDefaultLanguages(const char* languages);
QUIB_API const char* QuibDefaultLanguages();

// Whether the data of every language of the list is installed: QUIB_OK, QUIB_NO_LANGUAGE or QUIB_BAD_ARGUMENT.
// The engine this starts for the calling thread is kept for its next recognition.
QUIB_API int32_t QuibCheckLanguages(const char* languages);
