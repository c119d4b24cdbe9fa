// Run-time modules: the plug-ins that the library loads by name (the character library, the application log,
// the recogniser, the converter). A module is looked for only in the folder of the library itself, under its
// lower-case base name with ".so" (so "rekmon.dll" is <library folder>/rekmon.so). Once loaded a module stays
// loaded until the process ends, because some callers load and free it around every call. Safe from any thread.
#pragma once

#include <string>

#if defined(FORMATTER_BUILDING_PLATFORM)
#define TORBELL_API __attribute__((visibility("default")))
#else
#define TORBELL_API
#endif

using HMODULE = void*;
using FARPROC = void*;

// Loads the module of that name; null when it is missing or not loadable (the reason is kept for
// GetModuleError).
TORBELL_API HMODULE LoadLibraryA(const char* name);
// The address of an exported entry of a loaded module, or null.
TORBELL_API FARPROC GetProcAddress(HMODULE module, const char* entry);
// Drops the caller's handle; the module itself stays loaded.
TORBELL_API int FreeLibrary(HMODULE module);
// Loads the module (as LoadLibraryA) and looks up one entry: 0 with *address set, else a torbell::TorbellResult
// code with *address null. The module stays loaded, so the address stays valid for the life of the process.
TORBELL_API int RecGetAddr(const char* module, const char* entry, void** address);

namespace torbell
{
// Why the last LoadLibraryA of this thread failed.
TORBELL_API std::string GetModuleError();
// Where modules are looked for: the folder that holds the Torbell library itself.
TORBELL_API std::string ModuleFolder();
} // namespace torbell
