// Reading-order detection as the page formatter calls it: DoRod between text line building and the main work
// flow, BuildArticles after it.
#pragma once

#include "Formatter/ReadOrder/RodDriver.h"
#include "Formatter/ReadOrder/RodSteps.h"
