#include "Vima/Core/DFError.h"

#include "Vima/Core/StoreCalls.h"

#include <atomic>
#include <utility>

namespace
{
std::atomic<int> g_lastError{0};

constexpr const char* WARNING_PREFIX = "WARNING: ";
constexpr const char* ERROR_PREFIX = "ERROR : ";

// The store knows only its own codes; a formatter's own code reaches it as a store error.
int StoreCodeOf(int code)
{
    return code < DF_FIRST_OWN_CODE ? code : ZE_STORE_ERROR;
}
} // namespace

CDFError::CDFError(int code, std::string message, std::string sourceFile, int line)
    : m_code(code), m_message(std::move(message)), m_sourceFile(std::move(sourceFile)), m_line(line)
{
}

void DFLog(const char* module, const char* sourceFile, int line, int indent, const char* text)
{
    L_NewLog(module, sourceFile, line, indent);
    L_WriteStrLog(text ? text : "");
}

void DFPostError(const char* prefix, int code, const char* message, const char* sourceFile, int line)
{
    std::string text = prefix ? prefix : "";
    if (message)
        text += message;
    L_NewError(DF_LOG_MODULE, sourceFile, line, text.c_str(), StoreCodeOf(code), L_NULL_ID, DF_LOG_INDENT);
}

void DFWarning(int code, const char* message, const char* sourceFile, int line)
{
    DFPostError(WARNING_PREFIX, code, message, sourceFile, line);
    g_lastError = code;
}

void DFRaiseError(int code, const char* message, const char* sourceFile, int line)
{
    DFPostError(ERROR_PREFIX, code, message, sourceFile, line);
    g_lastError = code;
    if (code < DF_FIRST_OWN_CODE)
        throw code;
    throw CDFError(code, message ? message : "", sourceFile ? sourceFile : "", line);
}

int DFGetLastError()
{
    return g_lastError;
}

void DFClearLastError()
{
    g_lastError = 0;
}
