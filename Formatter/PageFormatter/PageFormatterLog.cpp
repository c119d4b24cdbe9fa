/*
 * Writes one log entry per call: its heading first, then the text.
 */
#include "Formatter/PageFormatter/PageFormatterLog.h"

#include "Zelto/ZeltoLog.h"

namespace
{
constexpr int32_t LOG_INDENT = 2;
} // namespace

void PFLogAt(const char* sourceFile, int32_t line, const char* text)
{
    L_NewLog("PF", sourceFile, line, LOG_INDENT);
    L_WriteStrLog(text);
}
