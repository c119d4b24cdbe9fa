// Reading image files through Leptonica: the header of one page, and its pixels normalised to grey or colour.
#pragma once

#include "Torbell/TorbellImage.h"

#include <memory>

namespace torbell
{

// Reads what the header of the page says; 0 or a TorbellResult code (also recorded as the thread's failure).
int ReadImageHeader(const std::string& file, int page, int fallbackResolution, PageImageInfo* info);
// Decodes the page into rows as RecGetImgArea describes them, in a buffer that keeps what holds it alive.
int DecodeImage(const PageImageInfo& info, IMG_AREA* area, std::shared_ptr<unsigned char>* pixels);
int CountPages(const std::string& file, int* pages);

} // namespace torbell
