// The weight of words: the stroke of regular text for each face and size on the page, and a word's stroke against
// the one for its own face and size.
#pragma once

#include "Model.h"

#include <map>
#include <vector>

namespace quib
{

// A word as its weight is judged: its face (0 unsure, 1 serif, 2 sans serif) and its x-height in pixels, 0 unknown.
struct WeighedWord
{
    const RecWord* word = nullptr;
    int style = 0;
    double size = 0;
};

// The stroke of regular text, over x-height and over capital height, at one x-height.
struct RegularStroke
{
    double perLow = 0;
    double perHigh = 0;
    double size = 0; // pixels; 0 where no body measured it
};

// The page's regular strokes. Its body text, which is taken to be regular, gives the stroke of its regular weight;
// so does each face's, and each size of a face that holds a body of its own. Blur and the threshold widen or narrow
// every stroke of a scan alike, so a word is judged against the page's own text rather than against a face's usual
// ratio.
class PageWeights
{
public:
    explicit PageWeights(const std::vector<WeighedWord>& words);

    // The regular stroke for a face at an x-height: that size's own body where the face has one, else the face's
    // body, else the page's, carried to the size: the scan's widening, measured where regular text stands in
    // several sizes, keeps its width while the type's own stroke grows with the size.
    RegularStroke RegularAt(int style, double size) const;

    // A word is bold when its stroke stands well above the regular one of its face and size: over its x-height
    // where it has x-height letters, else over its capital height. A word whose letter heights disagree is measured
    // against its line's x-height, where the line's other words show one.
    bool IsBold(const WeighedWord& word, int lineXHeight) const;

private:
    RegularStroke m_page;
    std::map<int, RegularStroke> m_faces;
    std::map<int, std::vector<RegularStroke>> m_sizes; // by face, the sizes with a body of their own
    double m_widening = 0;                             // pixels that the scan adds to every stroke
};

// A word whose x-height letters stand as tall as its capitals has a letter box that took in a neighbour's ink (the
// dot of an i, the top of an f), and either height may be the wrong one.
bool HeightsAgree(const RecWord& word);

} // namespace quib
