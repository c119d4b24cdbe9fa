// Boxes cut from a page image by rows where its kind allows, else from the whole decoded page.
#pragma once

#include "Torbell/TorbellImageCut.h"

namespace torbell
{

// Cuts the boxes from the page the information describes; 0 or a TorbellResult code.
int CutImage(const PageImageInfo& info, const std::vector<PixelBox>& boxes, std::vector<ImageCut>* cuts);

} // namespace torbell
