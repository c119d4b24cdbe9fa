// The workers of the main work flow's phases, from the text line, block and paragraph passes. Each works on the
// lists it is given, returns nothing, and lets its failures out to the work flow.
#pragma once

#include "Formatter/PageFormatter/AreaParagraphFormats.h"
#include "Formatter/PageFormatter/BlockAlignment.h"
#include "Formatter/PageFormatter/CellParagraphs.h"
#include "Formatter/PageFormatter/DropCaps.h"
#include "Formatter/PageFormatter/IrregularParagraphs.h"
#include "Formatter/PageFormatter/LetterArrayRebuild.h"
#include "Formatter/PageFormatter/LineBlocks.h"
#include "Formatter/PageFormatter/ParagraphBuilding.h"
#include "Formatter/PageFormatter/TabPhases.h"
#include "Formatter/PageFormatter/TextLineBuilding.h"
#include "Vima/Core/VimaNode.h"

#include <list>
