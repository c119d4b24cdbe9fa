// The document store: pages, their physical and logical objects, and the logical document of a storage.
//
// Every L_* function may be called from any thread. Calls return a _ZE_ERROR (0 on success), except the Add and
// Insert calls, which return the new object's id (the null id on failure).
#pragma once

#include "Zelto/ZeltoDocument.h"
#include "Zelto/ZeltoLog.h"
#include "Zelto/ZeltoNames.h"
#include "Zelto/ZeltoPage.h"
#include "Zelto/ZeltoStorage.h"
#include "Zelto/ZeltoTypes.h"
#if __has_include("Zelto/ZeltoPhysical.h")
#include "Zelto/ZeltoPhysical.h"
#endif
#if __has_include("Zelto/ZeltoLogical.h")
#include "Zelto/ZeltoLogical.h"
#endif
