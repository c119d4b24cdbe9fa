// The letters of an area that gives up part of its shape: copied from the page, the covered ones taken out and the
// lines marked again, each ending in a blank.
#pragma once

#include "Vima/Geometry/VimaShape.h"
#include "Vima/Physical/LetterArray.h"

// Appends the letters low to high - 1 that the array holds, unchanged, to target.
void CopyRange(const LetterArray& from, L_COUNTRANGE range, LetterArray& target);

// Takes out every run of letters that the shape covers whole (with the unplaced letters inside or right after
// it), their make-up bits passed to the letter before; then marks the lines again. A line ends where the next
// positioned letter starts below the baseline, and always ends in a blank carrying the line-end bit: a tab, line
// feed or carriage return becomes a space, and after any other letter a space is put in. Nothing is marked in an
// array left empty.
void RemoveLettersInShape(LetterArray& letters, const VimaShape& shape);

// The opposite filter: every letter that the shape does not cover whole goes, with the unplaced letters up to the
// next covered one, their make-up bits passed to the letter before; then the lines are marked again as above.
void KeepLettersInShape(LetterArray& letters, const VimaShape& shape);
