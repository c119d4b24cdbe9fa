// A recognised page laid out from fuzz bytes: the bytes choose the structure (fonts, text zones in one or two
// columns, tables with merged cells, graphics, rule lines, frames, drop capitals, words of many kinds) and the
// generator lays it out as the page-file format asks (letter boxes and baselines, one space with a box between
// words, a line-end space or hyphen closing every line, letters zone after zone and cell after cell), so that
// nearly every input gets past the reader. Running out of bytes reads as zeros; every input gives a page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct GeneratedPage
{
    std::string file;       // the page file's text
    std::u16string letters; // the codes of the letters that a document of the page must hold, in page order
    std::u16string mayDrop; // line-end hyphens, which a document may write as soft hyphens
    bool generated = true;  // false for a page file given as it stands, which the reader may refuse
};

GeneratedPage GeneratePage(const std::uint8_t* data, std::size_t size);
// A page file as it stands, such as a kept find: the letters of its text and table zones are the ones a document
// must hold.
GeneratedPage PageFromFile(std::string text);
