// The page formatter's entries in the store's log (module "PF", the source file and line, indent 2).
#pragma once

#include <cstdint>

void PFLogAt(const char* sourceFile, int32_t line, const char* text);

#define PF_LOG(text) PFLogAt(__FILE__, __LINE__, text)
