// PLACEHOLDERS of the phase workers not yet written. Each does nothing; remove one here when its real worker lands.
#include "Formatter/PageFormatter/PhaseSteps.h"

void FormatDropCaps(std::list<VimaPtr>&, VimaPtr, std::list<VimaPtr>&, VimaPtr&) {} // PLACEHOLDER
