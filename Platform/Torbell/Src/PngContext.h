// A libspng context over an open PNG file: made once for the whole reader and the cutting by rows alike.
#pragma once

#include "Failure.h"
#include "Torbell/TorbellApi.h"

#include <spng.h>

#include <cstdio>
#include <memory>
#include <string>

namespace torbell
{
struct PngContextFree
{
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using PngContextPtr = std::unique_ptr<spng_ctx, PngContextFree>;

// A fresh context, or null when there is no memory for one: a failure of `file` recorded at `place`.
inline PngContextPtr NewPngContext(const std::string& file, const char* place)
{
    PngContextPtr context(spng_ctx_new(0));
    if (!context)
        Fail(TORBELL_NO_MEMORY, place, file + " needs more memory than there is");
    return context;
}

// Reads the header chunk of the open file; 0, or libspng's code for why it cannot be read.
inline int ReadHeaderChunk(spng_ctx* context, FILE* stream, spng_ihdr* header)
{
    const int result = spng_set_png_file(context, stream);
    return result != 0 ? result : spng_get_ihdr(context, header);
}
} // namespace torbell
