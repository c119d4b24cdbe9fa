/*
 * Writes the font mapper's log entries and its divide-by-zero errors through the store's logging
 * calls.
 */
#include "Formatter/FontMapper/FontMapLog.h"

#include "Zelto/Zelto.h"

namespace fontmap
{
namespace
{
constexpr const char* LOG_MODULE = "FontMapper";
constexpr int32_t LOG_INDENT = 2;
// The store's code for a formatter's internal error.
constexpr int32_t INTERNAL_ERROR_CODE = 38;
} // namespace

void MapLog(const char* sourceFile, int line, const char* text)
{
    L_NewLog(LOG_MODULE, sourceFile, line, LOG_INDENT);
    L_WriteStrLog(text);
}

void MapLog(const char* sourceFile, int line, const char* text, int32_t value)
{
    // The text overload opens the entry, so it must run before the number is written.
    MapLog(sourceFile, line, text);
    L_WriteIntLog(value);
}

void MapDivideByZero(const char* sourceFile, int line)
{
    // Only records the error; the caller chooses its own fallback.
    L_NewError(LOG_MODULE, sourceFile, line, "Divide by zero!", INTERNAL_ERROR_CODE, L_NULL_ID, LOG_INDENT);
}

} // namespace fontmap
