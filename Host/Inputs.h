// The command's inputs: recognised page files and page images (PNG, JPEG, TIFF with every page), in the order
// given. A file is told by its first bytes, not by its name.
#pragma once

#include <string>
#include <vector>

namespace host
{
enum class InputKind
{
    PageFile,
    Image,
};

struct Input
{
    std::string file;
    InputKind kind = InputKind::PageFile;
    int imagePage = 0;  // the page of an image file, from 0
    int imagePages = 1; // how many pages the image file has

    // The input as messages name it: the file, with the page where the file has several.
    std::string Name() const;
    // The page file name that --keep-pages gives it.
    std::string PageFileName() const;
};

// Every page of every file, in order. Throws a Failure for a file that is missing, unreadable or a broken image.
std::vector<Input> ListInputs(const std::vector<std::string>& files);

bool HasImages(const std::vector<Input>& inputs);
} // namespace host
