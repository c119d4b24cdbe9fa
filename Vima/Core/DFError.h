// The formatters' error object and their log helpers.
//
// Every formatter of the document side reports through these: DFLog writes one line to the store's log, DFWarning
// posts a warning and returns, DFRaiseError posts an error and throws. Codes below DF_FIRST_OWN_CODE are the store's
// own (_ZE_ERROR) and are thrown as a plain int; codes from DF_FIRST_OWN_CODE on are the formatters' own and are
// thrown as CDFError. The store's log sees a formatter's own code as ZE_STORE_ERROR.
//
// Any thread may call. The last error code is one value for the process: the last DFWarning or DFRaiseError of
// any thread wins.
#pragma once

#include <string>

// The first of the formatters' own error codes; lower codes are store codes.
inline constexpr int DF_FIRST_OWN_CODE = 34;
// A step of a formatter failed.
inline constexpr int DF_STEP_FAILED = 34;
// A formatter's own data structures broke (out of memory among them).
inline constexpr int DF_INTERNAL_ERROR = 39;

// Module name under which the formatter helpers log.
inline constexpr const char* DF_LOG_MODULE = "DF";
// Indent of the formatters' log and error entries.
inline constexpr int DF_LOG_INDENT = 2;

// The formatters' own error: thrown by value, caught by reference.
class CDFError
{
public:
    CDFError(int code, std::string message, std::string sourceFile, int line);

    int m_code;
    std::string m_message;
    std::string m_sourceFile;
    int m_line;
};

// Opens a log entry for the module at the place and writes the text into it.
void DFLog(const char* module, const char* sourceFile, int line, int indent, const char* text);
// Logs "<name> : <what>" as DFLog does, for the Start and End lines of an operation; a null part reads as empty.
void DFLogStep(const char* module, const char* sourceFile, int line, int indent, const char* name, const char* what);

// Posts "WARNING: " and the message, records the code as the last error and returns.
void DFWarning(int code, const char* message, const char* sourceFile, int line);

// Posts "ERROR : " and the message, records the code as the last error and throws: an int for a store code, a
// CDFError for a formatter's own code.
[[noreturn]] void DFRaiseError(int code, const char* message, const char* sourceFile, int line);

// Posts the prefix followed by the message (a null message adds nothing) to the store's error log.
void DFPostError(const char* prefix, int code, const char* message, const char* sourceFile, int line);

// The code of the last DFWarning or DFRaiseError; 0 before the first and after DFClearLastError.
int DFGetLastError();
void DFClearLastError();

// The helpers at the caller's place.
#define DF_LOG(text) DFLog(DF_LOG_MODULE, __FILE__, __LINE__, DF_LOG_INDENT, (text))
#define DF_WARNING(code, message) DFWarning((code), (message), __FILE__, __LINE__)
#define DF_RAISE_ERROR(code, message) DFRaiseError((code), (message), __FILE__, __LINE__)
