// Scope guards for the C handles that the image readers hold: an open file, a Leptonica image.
#pragma once

#include <allheaders.h>

#include <cstdio>
#include <memory>

namespace torbell
{
struct FileClose
{
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileClose>;

struct PixFree
{
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<PIX, PixFree>;
} // namespace torbell
