// NOT YET BUILT: empty stand-ins for the steps of RodSteps.h, so that the driver runs end to end. Each does nothing.
// This whole file is to be replaced by the steps themselves.
#include "Formatter/ReadOrder/RodSteps.h"

// clang-format off
void Increasing(const VimaPtr&, std::list<VimaPtr>&, std::list<VimaPtr>&, std::list<VimaPtr>&) {}   // NOT YET BUILT
void IncreaseTables(const VimaPtr&, std::list<VimaPtr>&, std::list<VimaPtr>&) {}                    // NOT YET BUILT
void TurnGraphicsIntoMC(VimaPtr&) {}                                                                // NOT YET BUILT
void MultiColumnAdjusting(VimaPtr&, std::list<VimaPtr>&) {}                                         // NOT YET BUILT
void PicturesToColumn(VimaPtr&) {}                                                                  // NOT YET BUILT
void IncreaseColumns(VimaPtr&, std::list<VimaPtr>&) {}                                              // NOT YET BUILT
void IncreaseToColumn(const VimaPtr&, std::list<VimaPtr>&) {}                                       // NOT YET BUILT
void MultiColumnAdjustingII(VimaPtr&) {}                                                            // NOT YET BUILT
void Join(VimaPtr&, std::list<VimaPtr>&, std::list<VimaPtr>&) {}                                    // NOT YET BUILT
void SmoothRuleLines(VimaPtr&) {}                                                                   // NOT YET BUILT
void SetDistanceFromText(VimaPtr&) {}                                                               // NOT YET BUILT
void SetMargin(VimaPtr&) {}                                                                         // NOT YET BUILT
void SetColSep(VimaPtr&) {}                                                                         // NOT YET BUILT
bool BuildArticles(VimaPtr&, std::list<VimaPtr>&, std::list<VimaPtr>&, std::list<VimaPtr>&) { return true; } // NOT YET BUILT
// clang-format on
