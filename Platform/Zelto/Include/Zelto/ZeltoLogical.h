// The logical half of a page: its layout (areas, columns, multi-columns, frames, rule lines), its reading structure
// (articles and groups), its text (paragraphs, runs, text lines, cross references, field codes), its tables and
// pictures, and its fonts and styles.
//
// Ownership: the store owns every object; a caller names one by its id. Records passed in are copied; shapes,
// strings and arrays handed out stay the store's until the next call on the same object.
// Threads: every call may come from any thread; calls are serialised by the store's lock.
// Failure: a null, dead or wrong-kind id gives an error code and changes nothing. Add and Insert calls return the
// new object's id, left open, or the null id when they fail.
#pragma once

#include "Zelto/ZeltoLogicalLayout.h"
#include "Zelto/ZeltoLogicalTable.h"
#include "Zelto/ZeltoLogicalText.h"
