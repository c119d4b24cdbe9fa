// Rules that belong to the text: a line drawn under words is their underline, one drawn through their middle
// strikes them out. Either is the words' font, not a rule of the page.
#pragma once

#include "Model.h"

namespace quib
{

// Marks the words that a rule underlines or strikes through and takes those rules out of the list. Word
// looks are measured.
void ReadTextRules(std::vector<RuleLine>& rules, std::vector<RecZone>& zones);

} // namespace quib
