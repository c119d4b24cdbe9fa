// What the recognition engine alone reads on a page image, as the measure of what the page shows: the module
// must keep every word of it, or name why it dropped it.
#pragma once

#include "DrawnPage.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quibtest
{

// The engine's reading of the whole image, word by word, with its own page layout; boxes in page twips.
struct EngineWord
{
    std::string text;
    _ZS_RECT box{};
    bool onInk = true; // some ink of the image lies in the box; read as one block, the engine can make up a
                       // dash in the blank gutter between two columns
};
std::vector<EngineWord> EngineWords(const std::filesystem::path& image);

// The words of the engine's reading that the page lost: no letter of the page meets them, they stand on ink, and
// they lie in no picture, on no leader and, made of dashes or underscores only, on no rule of the page. Each is
// given as its text.
std::vector<std::string> LostWords(const ReadPage& page, const std::vector<EngineWord>& read);

} // namespace quibtest
