// A rule underlines a word when it runs along most of the word's width a little below its baseline, within its
// descenders; it strikes the word through when it runs between the baseline and the x-height.
#include "TextRules.h"

#include "Statistics.h"

#include <cmath>

namespace quib
{
namespace
{

constexpr double MIN_COVER = 0.6;          // of a word's width that its rule runs along
constexpr double MAX_UNDERLINE_DROP = 0.6; // x-heights below the baseline that an underline may run
constexpr double MIN_STRIKE_RISE = 0.25;   // x-heights above the baseline that a strike-through runs, at least
constexpr double MAX_STRIKE_RISE = 0.85;   // and at most

enum class Mark
{
    None,
    Underline,
    Strike,
};

Mark MarkOf(const RuleLine& rule, const RecLine& line, const RecWord& word)
{
    const double xHeight = XHeight(word.look);
    const int cover = std::min(rule.x2, word.box.right) - std::max(rule.x1, word.box.left);
    if (rule.y1 != rule.y2 || xHeight <= 0 || cover < MIN_COVER * word.box.Width())
        return Mark::None;
    const double rise = (line.BaselineAt(word.box.CentreX()) - rule.y1) / xHeight;
    if (rise <= 0 && -rise <= MAX_UNDERLINE_DROP)
        return Mark::Underline;
    if (rise >= MIN_STRIKE_RISE && rise <= MAX_STRIKE_RISE)
        return Mark::Strike;
    return Mark::None;
}

} // namespace

void ReadTextRules(std::vector<RuleLine>& rules, std::vector<RecZone>& zones)
{
    std::erase_if(rules,
                  [&](const RuleLine& rule)
                  {
                      bool used = false;
                      for (RecZone& zone : zones)
                          for (RecLine& line : zone.lines)
                              for (RecWord& word : line.words)
                                  switch (MarkOf(rule, line, word))
                                  {
                                  case Mark::Underline:
                                      word.look.underline = used = true;
                                      break;
                                  case Mark::Strike:
                                      word.look.strikethrough = used = true;
                                      break;
                                  case Mark::None:
                                      break;
                                  }
                      return used;
                  });
}

} // namespace quib
