// The memory of one document's tables: pools of nodes that lie together in the order they were made, so that a
// walk over a table reads memory in order, and that go all at once when the document goes.
//
// Owned by the document, which declares it before every table that draws on it. Once the document's destructor
// has begun (Close), the tables' nodes are no longer handed back one by one: the pool frees every chunk together
// when it is destroyed. One thread at a time, like the document.
#pragma once

#include "Vima/Core/VimaBlockPool.h"

using VimaTablePool = VimaBlockPool;
