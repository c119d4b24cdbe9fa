// Run-time modules: opened once from the library's own folder and kept until the process ends.
#include "Torbell/TorbellApi.h"
#include "Torbell/TorbellModules.h"

#include "Failure.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

namespace torbell
{
namespace
{

constexpr const char* MODULE_SUFFIX = ".so";

// The reason of this thread's latest failed load; a later success does not clear it.
thread_local std::string t_moduleError;

// One lock guards both containers: `byFile` answers repeated loads, and `handles` tells which
// pointers LoadLibraryA gave out.
struct ModuleTable
{
    std::mutex lock;
    std::map<std::string, void*> byFile;
    std::set<void*> handles;
};

ModuleTable& Modules()
{
    static ModuleTable table;
    return table;
}

// "QTX.DLL" and "Trazeq.dlc" become "qtx.so" and "trazeq.so"; a name that could leave the folder is refused.
std::string ModuleFileName(const std::string& name)
{
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        return {};
    // Only the last extension goes: "a.b.dll" gives "a.b.so". A name without a dot is kept whole,
    // as rfind then gives npos, and ".dll" leaves nothing and is refused.
    std::string base = name.substr(0, name.rfind('.'));
    if (base.empty())
        return {};
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(base.begin(), base.end(), base.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return base + MODULE_SUFFIX;
}

// Keeps the reason twice, for GetModuleError and as the thread's failure, and returns the null
// handle for the caller to pass on.
HMODULE LoadFailed(std::string reason)
{
    t_moduleError = std::move(reason);
    Fail(TORBELL_NOT_FOUND, "LoadLibraryA", t_moduleError);
    return nullptr;
}

} // namespace

std::string GetModuleError()
{
    return t_moduleError;
}

// Asks the dynamic linker which file holds this very function, then resolves symbolic links, so
// that modules are sought beside the real library and not beside a link to it. If the path cannot
// be resolved, its folder is used as the linker gave it.
std::string ModuleFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::error_code error;
    const auto library = std::filesystem::canonical(info.dli_fname, error);
    return error ? std::filesystem::path(info.dli_fname).parent_path().string() : library.parent_path().string();
}

} // namespace torbell

HMODULE LoadLibraryA(const char* name)
{
    using namespace torbell;
    if (name == nullptr)
        return LoadFailed("no module name");
    const std::string file = ModuleFileName(name);
    if (file.empty())
        return LoadFailed(std::string("\"") + name + "\" is not a module name");
    const std::string folder = ModuleFolder();
    if (folder.empty())
        return LoadFailed("the library's own folder is unknown");

    ModuleTable& modules = Modules();
    // Held through dlopen, so that two threads asking for one module cannot both load and enter
    // it. A module's initialisers must therefore not call these functions.
    const std::lock_guard guard(modules.lock);
    if (const auto known = modules.byFile.find(file); known != modules.byFile.end())
        return known->second;
    const std::string path = (std::filesystem::path(folder) / file).string();
    // RTLD_NOW makes a missing symbol fail here rather than at a later call; RTLD_LOCAL keeps the
    // module's symbols from resolving those of modules loaded afterwards.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        // dlerror clears its message as it gives it, so it is called once and the result kept.
        const char* reason = dlerror();
        return LoadFailed(reason != nullptr ? reason : path + ": cannot be loaded");
    }
    modules.byFile.emplace(file, handle);
    modules.handles.insert(handle);
    return handle;
}

FARPROC GetProcAddress(HMODULE module, const char* entry)
{
    using namespace torbell;
    if (module == nullptr || entry == nullptr)
        return nullptr;
    ModuleTable& modules = Modules();
    const std::lock_guard guard(modules.lock);
    // A pointer that LoadLibraryA did not give never reaches dlsym; the answer is null, with no
    // failure recorded.
    if (!modules.handles.contains(module))
        return nullptr;
    dlerror();
    return dlsym(module, entry);
}

int FreeLibrary(HMODULE module)
{
    using namespace torbell;
    if (module == nullptr)
        return 0;
    ModuleTable& modules = Modules();
    const std::lock_guard guard(modules.lock);
    // Callers load and free around each call; the module itself stays, so addresses taken earlier stay valid.
    return modules.handles.contains(module) ? 1 : 0;
}

int RecGetAddr(const char* module, const char* entry, void** address)
{
    using namespace torbell;
    if (address == nullptr)
        return Fail(TORBELL_BAD_ARGUMENT, "RecGetAddr", "no place for the address");
    *address = nullptr;
    if (entry == nullptr)
        return Fail(TORBELL_BAD_ARGUMENT, "RecGetAddr", "no entry name");
    HMODULE handle = LoadLibraryA(module);
    // LoadLibraryA has already recorded the reason. It also refuses a null module name, so
    // `module` is not null when the message below is built from it.
    if (handle == nullptr)
        return TORBELL_NOT_FOUND;
    *address = GetProcAddress(handle, entry);
    if (*address == nullptr)
        return Fail(TORBELL_NOT_FOUND, "RecGetAddr", std::string(module) + " has no entry " + entry);
    return TORBELL_OK;
}
