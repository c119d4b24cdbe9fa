// Page images: PNG, JPEG and TIFF files (any page of a TIFF), opened under a 32-bit handle and read as pixels.
//
// Opening reads only the file's header; the pixels are decoded by RecGetImgArea. A file that is missing, of
// another format, damaged, or larger than MAX_IMAGE_SIDE or MAX_IMAGE_PIXELS gives an error code and no
// handle or buffer; nothing in an image file can make the library read or write outside its buffers.
// Handles and buffers belong to the library; every function is safe from any thread.
#pragma once

#include "Torbell/TorbellApi.h"

#include <cstdint>
#include <string>

// An image handle; 0 is no image.
using HIMG = uint32_t;

// Six 32-bit words describing an image or its pixel buffer.
struct IMG_AREA
{
    int32_t width;        // pixels
    int32_t height;       // pixels
    int32_t xResolution;  // dots per inch
    int32_t yResolution;  // dots per inch
    int32_t bytesPerLine; // of the pixel buffer, rows top down and without padding
    int32_t depth;        // bits per pixel in the low 16 bits
};
static_assert(sizeof(IMG_AREA) == 24, "the record is six 32-bit words");

// Decodes the whole image into a new buffer: 8-bit grey (0 black, 255 white) for black-and-white and grey images,
// 32-bit R, G, B, 255 bytes for colour images; area describes the buffer. The two reserved arguments must be 0.
// Returns 0, or a torbell::TorbellResult code with *pixels null.
TORBELL_API int RecGetImgArea(HIMG image, int reserved1, int reserved2, IMG_AREA* area, unsigned char** pixels);
// Releases a buffer of RecGetImgArea. TORBELL_BAD_HANDLE for any other pointer, which is left alone.
TORBELL_API int RecFreeImgArea(unsigned char* pixels);

namespace torbell
{

inline constexpr int MAX_IMAGE_SIDE = 65535;                     // pixels, either side
inline constexpr int64_t MAX_IMAGE_PIXELS = 200LL * 1000 * 1000; // a 600 dpi page of A2 is about 140 million
inline constexpr int DEFAULT_IMAGE_RESOLUTION = 300;             // dots per inch, for files that state none

struct PageImageInfo
{
    std::string file;
    int page = 0;         // page of the file, from 0
    IMG_AREA record = {}; // the file's own depth (1, 8, 24, ...), resolution and a packed row size
    int samplesPerPixel = 0;
    bool colour = false;           // RecGetImgArea gives 32-bit pixels
    bool statesResolution = false; // the file gives its resolution; else the record's is the fallback
};

// Opens page `page` (from 0; negative means 0) of the file; the resolution comes from the file, else from
// fallbackResolution (DEFAULT_IMAGE_RESOLUTION when it is not positive).
TORBELL_API int OpenPageImage(const std::string& file, int page, int fallbackResolution, HIMG* image);
TORBELL_API int GetPageImageInfo(HIMG image, PageImageInfo* info);
// The image's record as the store gives it: word 3 the resolution, word 6 the depth.
TORBELL_API int GetImgInfo(HIMG image, IMG_AREA* record);
// Forgets the handle; buffers already handed out stay valid until freed.
TORBELL_API int ClosePageImage(HIMG image);
// The number of pages of an image file (1 for PNG and JPEG).
TORBELL_API int CountImagePages(const std::string& file, int* pages);

} // namespace torbell
