#include "Vima/Core/DFError.h"

#include "Zelto/Zelto.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string_view>
#include <utility>

namespace
{
std::atomic<int> g_lastError{0};

constexpr const char* WARNING_PREFIX = "WARNING: ";
constexpr const char* ERROR_PREFIX = "ERROR : ";
constexpr std::string_view STEP_SEPARATOR = " : ";
// Room for a step line joined without the heap, the bytes of the terminating zero among them; nearly every
// operation's name and note fit.
constexpr size_t SHORT_STEP_LINE = 256;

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

// Every operation writes its lines, so the short ones, nearly all, are joined on the stack.
void DFLogStep(const char* module, const char* sourceFile, int line, int indent, const char* name, const char* what)
{
    const std::string_view first = name ? name : "";
    const std::string_view second = what ? what : "";
    if (first.size() + STEP_SEPARATOR.size() + second.size() >= SHORT_STEP_LINE)
    {
        const std::string text = std::string(first).append(STEP_SEPARATOR).append(second);
        DFLog(module, sourceFile, line, indent, text.c_str());
        return;
    }
    std::array<char, SHORT_STEP_LINE> text{};
    char* end = std::copy(first.begin(), first.end(), text.begin());
    end = std::copy(STEP_SEPARATOR.begin(), STEP_SEPARATOR.end(), end);
    std::copy(second.begin(), second.end(), end);
    DFLog(module, sourceFile, line, indent, text.data());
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
