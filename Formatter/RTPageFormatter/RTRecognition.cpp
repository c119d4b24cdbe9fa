// Recognition of zones whose letters the page does not hold, and the parsing of a table zone's grid. Both go
// through the recognition module on a page of their own. This formatter carries no such page: every zone that
// needs recognising fails its command as a failing recogniser does, with code 40, before any old zone is
// replaced, so the page keeps its zones and their letters.
#include "Formatter/RTPageFormatter/RTPageFormatter.h"

void CRTPageFormatter::RecognizeZone(const VimaShape&, int32_t, const VimaPtr&, std::list<VimaPtr>&,
                                     std::list<VimaPtr>&)
{
    RT_LOG(Log(), RTLogKind::Plain) << "Begin CRTPageFormatter::RecognizeZone";
    RT_LOG(Log(), RTLogKind::Error) << "\"Recognition failed\"";
    throw ZE_REFUSED;
}

void CRTPageFormatter::ParseTableZone(const VimaPtr&, LetterArray&)
{
    RT_LOG(Log(), RTLogKind::Error) << "\"Table parsing failed\"";
    throw ZE_REFUSED;
}
