#include "Settings.h"

#include "Failure.h"

#include "Torbell/TorbellApi.h"
#include "Torbell/TorbellSettings.h"

#include <cstdio>
#include <filesystem>

namespace host
{
namespace
{
namespace fs = std::filesystem;

constexpr const char* SETTINGS_FILE = "Formatter.ini";

struct PathSetting
{
    const char* section;
    const char* key;
};

// Every value of Formatter.ini that names a file the library writes.
constexpr PathSetting WRITTEN_PATHS[] = {
    {"PageFormatter", "PageFormatter_DumpZeltoBeforePF"},
    {"PageFormatter", "PageFormatter_DumpZeltoAfterPF"},
    {"PageFormatter", "Dump_Before_PFMain"},
    {"PageFormatter", "Dump_After_PFMain"},
    {"PageFormatter", "Dump_After_STYLE"},
    {"PageFormatter", "Dump_Before_ROD"},
    {"PageFormatter", "Dump_After_ROD"},
    {"LogParameters", "MainWorkFlow"},
    {"LogParameters", "AreaFormatter"},
    {"Converter", "Dump_Placed"},
    {"Tunables", "PageFormatter_DumpZeltoBeforePF"},
    {"Tunables", "PageFormatter_DumpZeltoAfterPF"},
};
} // namespace

void CheckSettings(const Options& options, const std::vector<std::string>& inputs)
{
    const torbell::SettingsLocation settings(SETTINGS_FILE);
    const std::string file = torbell::FindConfigFile(SETTINGS_FILE).value_or(SETTINGS_FILE);
    // A bad line leaves the file read, and is told as the reading's last failure.
    if (const torbell::Failure failure = torbell::LastFailure();
        options.verbose && settings.Result() == torbell::TORBELL_OK && failure.code == torbell::TORBELL_UNREADABLE &&
        failure.place == "SetDefaultLocation")
        std::fprintf(stderr, "formatter: warning: %s\n", failure.message.c_str());
    for (const PathSetting& setting : WRITTEN_PATHS)
    {
        const std::string path = GetDefaultValue(setting.section, setting.key, "", settings.Id());
        if (path.empty())
            continue;
        std::error_code error;
        for (const std::string& input : inputs)
            if (fs::equivalent(path, input, error))
                throw Failure(file, std::string(setting.key) + " of [" + setting.section + "] names the input " +
                                        input + ", which the command never writes");
    }
}
} // namespace host
