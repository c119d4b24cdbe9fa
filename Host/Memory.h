// How much memory the command may still take before the system or its limits refuse it.
#pragma once

#include <cstdint>

namespace host
{
// The least of: the memory the system has available, what the address space limit leaves beside what the process
// has mapped, and what the control group's limit leaves beside what the group uses. Bytes; a limit that cannot
// be read counts as none.
uint64_t MemoryAtHand();
} // namespace host
