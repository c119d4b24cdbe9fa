// The engine's layout parts a page into lines before it reads them, and the dot of an i in a large line can stand
// level with a line of small lettering beside it: it is read there as a word of one mark (a degree sign, a
// full stop, an "e") in which the engine has little confidence, and the i below loses its dot.
#include "StrayMarks.h"

namespace quib
{
namespace
{

constexpr float MAX_MARK_CONFIDENCE = 60; // the engine's, 0 to 100: a mark read more surely is a letter
constexpr int MAX_MARK_SHARE = 2;         // a mark is at most half as tall as the word it stands in

struct Host
{
    RecLine* line = nullptr;
    RecWord* word = nullptr;
};

bool IsMark(const RecWord& word)
{
    return word.letters.size() == 1 && word.confidence < MAX_MARK_CONFIDENCE;
}

// The word of another line whose box holds the mark's centre and that is at least twice as tall as the mark.
Host HostOf(const RecWord& mark, const RecLine& markLine, std::vector<RecZone>& zones)
{
    for (RecZone& zone : zones)
        for (RecLine& line : zone.lines)
            if (&line != &markLine)
                for (RecWord& word : line.words)
                    if (word.box.Holds(mark.box.CentreX(), mark.box.CentreY()) &&
                        word.box.Height() >= MAX_MARK_SHARE * mark.box.Height())
                        return {&line, &word};
    return {};
}

// The letter under the mark: the one whose columns hold its centre, else the nearest.
RecLetter* LetterUnder(const PixelBox& mark, RecWord& word)
{
    RecLetter* nearest = nullptr;
    int least = 0;
    for (RecLetter& letter : word.letters)
    {
        const int x = mark.CentreX();
        const int distance = x < letter.box.left     ? letter.box.left - x
                             : x >= letter.box.right ? x - letter.box.right + 1
                                                     : 0;
        if (nearest == nullptr || distance < least)
            nearest = &letter, least = distance;
    }
    return nearest;
}

void Refit(RecLine& line)
{
    line.box = {};
    for (const RecWord& word : line.words)
        line.box = Union(line.box, word.box);
}

} // namespace

void JoinStrayMarks(std::vector<RecZone>& zones)
{
    for (RecZone& zone : zones)
        for (RecLine& line : zone.lines)
        {
            const size_t before = line.words.size();
            std::erase_if(line.words,
                          [&](const RecWord& mark)
                          {
                              if (!IsMark(mark))
                                  return false;
                              const Host host = HostOf(mark, line, zones);
                              RecLetter* letter = host.word != nullptr ? LetterUnder(mark.box, *host.word) : nullptr;
                              if (letter == nullptr)
                                  return false;
                              letter->box = Union(letter->box, mark.box);
                              host.word->box = Union(host.word->box, mark.box);
                              Refit(*host.line);
                              return true;
                          });
            if (line.words.size() != before)
                Refit(line);
        }
    for (RecZone& zone : zones)
        std::erase_if(zone.lines, [](const RecLine& line) { return line.words.empty(); });
    std::erase_if(zones, [](const RecZone& zone) { return zone.kind != ZoneKind::Graphic && zone.lines.empty(); });
}

} // namespace quib
