// For tests only: fails one chosen store call, as the store itself fails, so that a test can show that its caller
// survives the failure of any call it makes. The library never includes this header.
//
// A store call is one L_* call made from outside the store; the calls it makes inside itself are part of it. The
// log calls (ZeltoLog.h), the names of enum values and L_GetObjType, whose L_OT_NONE only says that an id names
// nothing, are not store calls here. The chosen call fails as it does when its object is not there: a _ZE_ERROR
// call returns ZE_STORE_ERROR, an Add, Insert or New call the null id; nothing is changed and out values are left
// as they were.
//
// Arm and stop the count between store calls, while no other thread is inside the store. Calls of every thread
// count, in the order they take the store lock. Off, the count costs each call one predictable branch.
#pragma once

#include "Zelto/ZeltoTypes.h"

#include <cstdint>

// Counts store calls from here on, from 1; call number `failAt` fails (0: none does, only count).
ZELTO_API void ZeltoFailCall(uint64_t failAt);
// Stops counting and returns the number of store calls made since ZeltoFailCall.
ZELTO_API uint64_t ZeltoStopCounting();
// Whether the chosen call was made and failed, since ZeltoFailCall.
ZELTO_API bool ZeltoChosenCallFailed();
// The steps that the store's searches took since ZeltoFailCall, while it counted: each cell or grid position a
// table's grid looked at to find or lay out its cells, and each page a search by file name looked at. It shows
// how the work of many calls grows, where a timer would only show the machine's load.
ZELTO_API uint64_t ZeltoSearchSteps();
