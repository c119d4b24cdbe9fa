// Recording a failure for the calling thread and returning its code in one expression.
#pragma once

#include "Torbell/TorbellApi.h"

#include <string>

namespace torbell
{

// Stores the failure as the thread's last one and gives its code back.
int Fail(int code, const char* place, std::string message);

} // namespace torbell
