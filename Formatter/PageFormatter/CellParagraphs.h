// Paragraphs of table cells: the text lines of every cell of the listed table areas become paragraphs, formatted
// as one block per cell. An exception while one table is handled is dropped and the next table is taken; nothing
// leaves the worker.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <list>

void FindTablePara(std::list<VimaPtr>& TableAreas, VimaPtr& defrun);
void BuildCellParagraphs(const VimaPtr& table, const VimaPtr& defrun);
