// Store objects that a sketch cannot draw, added to a sketched page through the store's own calls. Each builder
// leaves its page as the tests expect to load it; a failing store call ends the test (an exception).
#pragma once

#include "Zelto/Zelto.h"

#include <filesystem>

// A table zone whose 2 x 3 table has a merged cell and solid borders, a frame holding a frame, a rule line, a word
// with two alternatives, and a second (bold) font added late, so that its key is far from where a fresh save puts
// it; the first five letters use it. The page needs at least five letters.
void AddPhysicalObjects(_ZS_OBJID header);

// A page image read from the file, so that the page's zones can be recognised.
void AddPageImage(_ZS_OBJID header, const std::filesystem::path& image);

struct StoredLayout
{
    _ZS_OBJID header{};
    _ZS_OBJID column{};
    _ZS_OBJID bodyGroup{};
    _ZS_OBJID ruleLine{};
};

// The layout half of a logical page. Area A (anchored forward to the outer frame), a frame holding a frame holding
// area B, an extra frame, a multi-column whose column holds area C and a rule line anchored forward to area D,
// area D; an article with a body group (a nested area group naming A's paragraph) and an area group directly under
// it naming D's paragraph.
StoredLayout AddLayout(_ZS_OBJID header);

struct StoredText
{
    _ZS_OBJID header{};
    _ZS_OBJID font{};
};

// The text half of a logical page. A font, a character style on it and a paragraph style on that; an area whose
// paragraph has two runs (the first in the style and font, bold), a text line, a field code and a cross
// reference; an area with a 2 x 2 table whose top row is one merged cell, and whose bottom left cell has a leader
// and a paragraph.
StoredText AddText(_ZS_OBJID header);
