/*
 * Checks how values travel from the settings file in the configuration folder to two kinds of
 * reader. Settings are read by section and key through a location id, with the caller's default
 * for whatever is absent or unreadable. Tunables are objects that look up their name in the
 * Tunables section and follow the file when ReloadTunables runs. The folder is chosen by
 * environment variables, which are process-wide, so the tunable tests write the file, point the
 * folder at it and reload, in that order, before they read.
 */
#include "Torbell/TorbellSettingNames.h"
#include "Torbell/TorbellSettings.h"
#include "Torbell/TorbellTunables.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace
{

using namespace torbell;

// Holds a key given twice, numbers that do not parse, and a line without an equals sign that must
// not stop the reading of the lines after it.
constexpr const char* SAMPLE_SETTINGS = R"([PageFormatter]
ScreenHeight = 900
screenwidth=abc
Draw_Before_PF = Yes
Dump_Before_PFMain = /tmp/before.txt
ScreenHeight = 700
[LogParameters]
MainWorkFlow = /tmp/flow.log
not a key line
[Tunables]
PageFormatter_FM_FontSize_under8 = 30
PageFormatter_FM_FontSize_till14 = 5x
PageFormatter_DumpZeltoBeforePF = /tmp/store-before.txt
)";

TEST(Settings, ValuesComeFromTheConfigFolderWithDefaultsForTheRest)
{
    TempFolder folder;
    folder.Write(SETTINGS_FILE, SAMPLE_SETTINGS);
    ConfigFolderScope scope(folder.Path());

    const SettingsLocation location(SETTINGS_FILE);
    EXPECT_EQ(location.Result(), TORBELL_OK); // a skipped line still reads the rest
    const auto id = location.Id();
    EXPECT_EQ(GetDefaultValue("PageFormatter", "ScreenHeight", 1150, id), 900); // the first of two keys holds
    EXPECT_EQ(GetDefaultValue("pageformatter", "SCREENWIDTH", 1600, id), 1600); // not a number: the default
    EXPECT_TRUE(GetDefaultValue("PageFormatter", "Draw_Before_PF", false, id));
    EXPECT_FALSE(GetDefaultValue("PageFormatter", "Draw_After_ROD", false, id));
    EXPECT_EQ(GetDefaultValue("PageFormatter", "Dump_Before_PFMain", "", id), "/tmp/before.txt");
    EXPECT_EQ(GetDefaultValue("PageFormatter", "Dump_After_PFMain", "", id), "");
    EXPECT_EQ(GetDefaultValue("LogParameters", "MainWorkFlow", "", id), "/tmp/flow.log");
    EXPECT_EQ(GetDefaultValue("LogParameters", "ScreenHeight", 5, id), 5); // keys belong to their section
}

TEST(Settings, AMissingFileOrFolderGivesDefaults)
{
    TempFolder folder;
    ConfigFolderScope scope(folder.Path());
    const SettingsLocation location(SETTINGS_FILE);
    // The code reports the missing file, yet the id stays usable and answers with defaults, so a
    // caller can read without checking Result first.
    EXPECT_EQ(location.Result(), TORBELL_NOT_FOUND);
    EXPECT_EQ(GetDefaultValue("PageFormatter", "ScreenHeight", 1150, location.Id()), 1150);
    EXPECT_EQ(GetDefaultValue("PageFormatter", "Dump_After_STYLE", "none", location.Id()), "none");
    EXPECT_EQ(GetDefaultValue("PageFormatter", "ScreenHeight", 7, 0), 7); // no location
    // A null section name is answered with the default as well.
    EXPECT_EQ(GetDefaultValue(nullptr, "ScreenHeight", 7, location.Id()), 7);
}

// The files name files to write, so the working folder never supplies them.
TEST(Settings, TheWorkingFolderIsNeverRead)
{
    TempFolder work;
    work.Write(SETTINGS_FILE, "[PageFormatter]\nScreenHeight = 1\n");
    TempFolder config;
    ConfigFolderScope scope(config.Path());
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(work.Path());
    // Built while the working folder offers ScreenHeight = 1 and the configuration folder is
    // empty: a fallback to the working folder would give 1 below instead of 1150.
    const SettingsLocation location(SETTINGS_FILE);
    // Put back before work is destroyed, since its destructor deletes the folder the process would
    // otherwise still stand in.
    std::filesystem::current_path(old);
    EXPECT_EQ(GetDefaultValue("PageFormatter", "ScreenHeight", 1150, location.Id()), 1150);
}

// The folder is worked out anew on each call, so a change to a variable shows at once.
// FORMATTER_CONFIG_DIR is used as it stands, while the other two get a formatter subfolder, below
// .config in the case of HOME.
TEST(Settings, TheFolderFollowsTheVariablesInOrder)
{
    ::unsetenv("FORMATTER_CONFIG_DIR");
    ::setenv("XDG_CONFIG_HOME", "/srv/config", 1);
    EXPECT_EQ(ConfigFolder(), "/srv/config/formatter");
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1); // not valid: the home folder is used
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(ConfigFolder(), "/home/someone/.config/formatter");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ConfigFolder(), "/home/someone/.config/formatter");
    ::setenv("FORMATTER_CONFIG_DIR", "/etc/formatter-test", 1);
    EXPECT_EQ(ConfigFolder(), "/etc/formatter-test");
    ::unsetenv("FORMATTER_CONFIG_DIR");
}

TEST(Settings, LocationsRefuseNamesThatLeaveTheFolderAndUnknownKinds)
{
    TempFolder folder;
    ConfigFolderScope scope(folder.Path());
    // The refusals below happen while the id is valid and give BAD_ARGUMENT. After the free, the
    // same id with good arguments gives BAD_HANDLE, so the codes tell a bad request from a stale
    // id.
    const auto id = CreateDefaultLocationId();
    EXPECT_EQ(SetDefaultLocation("../Formatter.ini", DEFAULT_LOCATION_CONFIG_FOLDER, id), TORBELL_BAD_ARGUMENT);
    EXPECT_EQ(SetDefaultLocation("/etc/passwd", DEFAULT_LOCATION_CONFIG_FOLDER, id), TORBELL_BAD_ARGUMENT);
    EXPECT_EQ(SetDefaultLocation(nullptr, DEFAULT_LOCATION_CONFIG_FOLDER, id), TORBELL_BAD_ARGUMENT);
    EXPECT_EQ(SetDefaultLocation(SETTINGS_FILE, 2, id), TORBELL_BAD_ARGUMENT);
    FreeDefaultLocationId(id);
    EXPECT_EQ(SetDefaultLocation(SETTINGS_FILE, DEFAULT_LOCATION_CONFIG_FOLDER, id), TORBELL_BAD_HANDLE);
    FreeDefaultLocationId(id); // twice is harmless
}

// Each tunable is built when its library loads; the file may give it a value, else it keeps its default.
TEST(Tunables, NamedTunablesReadTheirSectionAndKeepDefaultsOtherwise)
{
    TempFolder folder;
    folder.Write(SETTINGS_FILE, SAMPLE_SETTINGS);
    ConfigFolderScope scope(folder.Path());
    // The scope only changes the environment variable; the reload is what makes tunables take
    // their values from the new folder.
    ReloadTunables();

    const INT_THRESHOLD under8(FONT_SIZE_UNDER8.key, FONT_SIZE_UNDER8.defaultValue, nullptr, nullptr);
    const INT_THRESHOLD till14(FONT_SIZE_TILL14.key, FONT_SIZE_TILL14.defaultValue, nullptr, nullptr);
    const INT_THRESHOLD till25(FONT_SIZE_TILL25.key, FONT_SIZE_TILL25.defaultValue, nullptr, nullptr);
    // A tunable without a name has nothing to look up in the file and stays at its default.
    const INT_THRESHOLD unnamed(nullptr, 0, nullptr, nullptr);
    const ARRAY_THRESHOLD before(DUMP_STORE_BEFORE_PF_TUNABLE, nullptr, PATH_TUNABLE_SIZE, nullptr, nullptr);
    const ARRAY_THRESHOLD after(DUMP_STORE_AFTER_PF_TUNABLE, nullptr, PATH_TUNABLE_SIZE, nullptr, nullptr);

    EXPECT_EQ(static_cast<int>(under8), 30);
    EXPECT_EQ(static_cast<int>(till14), 50); // "5x" is no number
    EXPECT_EQ(static_cast<int>(till25), 100);
    EXPECT_EQ(static_cast<int>(unnamed), 0);
    EXPECT_TRUE(before.HasValue());
    EXPECT_STREQ(before, "/tmp/store-before.txt");
    EXPECT_FALSE(after.HasValue());
    // Without a value the tunable still converts to an empty string, so HasValue is the way to ask
    // whether the file named a path.
    EXPECT_STREQ(after, "");

    folder.Write(SETTINGS_FILE, "[Tunables]\nPageFormatter_FM_FontSize_under8=-4\n");
    // The objects are const and are not rebuilt, yet they follow the reload: under8 goes from 30
    // to -4, and before loses its path because the new file no longer names it.
    ReloadTunables();
    EXPECT_EQ(static_cast<int>(under8), -4);
    EXPECT_FALSE(before.HasValue());
}

// A host's value stands in for the default of every tunable of its name, made before or after it is supplied,
// and the file still overrides it; a value in the file that does not read falls back to the host's.
TEST(Tunables, AHostsValueStandsInForTheDefaultAndTheFileOverridesIt)
{
    TempFolder folder;
    folder.Write(SETTINGS_FILE, "[Tunables]\nHostOverridden = 7\nHostUnreadable = 7x\n");
    ConfigFolderScope scope(folder.Path());
    ReloadTunables();
    const INT_THRESHOLD before("HostSupplied", 25, nullptr, nullptr);
    const INT_THRESHOLD overridden("HostOverridden", 25, nullptr, nullptr);
    const INT_THRESHOLD unreadable("HostUnreadable", 25, nullptr, nullptr);
    const INT_THRESHOLD other("HostNotSupplied", 25, nullptr, nullptr);
    // The lower-case hostsupplied has to reach the tunable HostSupplied, so names match without
    // regard to case. The 0 is a real value and must not be taken for nothing supplied.
    for (const char* name : {"hostsupplied", "HostOverridden", "HostUnreadable"})
        SupplyTunable(name, 0);
    const INT_THRESHOLD after("HostSupplied", 50, nullptr, nullptr);

    // The file comes first, then the host, then the tunable's own default: overridden reads 7 from
    // the file, unreadable drops 7x and takes the host's 0, and other, which has neither, keeps
    // 25.
    EXPECT_EQ(static_cast<int>(before), 0);
    EXPECT_EQ(static_cast<int>(after), 0);
    EXPECT_EQ(static_cast<int>(overridden), 7);
    EXPECT_EQ(static_cast<int>(unreadable), 0);
    EXPECT_EQ(static_cast<int>(other), 25);
    // Default() still gives the value passed at construction, not the host's 0.
    EXPECT_EQ(before.Default(), 25);

    folder.Write(SETTINGS_FILE, "[Tunables]\nHostSupplied = -3\n");
    ReloadTunables();
    EXPECT_EQ(static_cast<int>(before), -3);
    EXPECT_EQ(static_cast<int>(after), -3);
    // HostOverridden has gone from the file, so the tunable falls back to the host's 0 and not to
    // 25: a supplied value outlives a reload.
    EXPECT_EQ(static_cast<int>(overridden), 0);
}

// A path cut to fit would name another file; the tunable refuses it whole.
TEST(Tunables, ATextThatDoesNotFitIsRefusedNotCut)
{
    TempFolder folder;
    folder.Write(SETTINGS_FILE, "[Tunables]\nShortPath = /tmp/abcdefghij\nFitting = /tmp/abc\n");
    ConfigFolderScope scope(folder.Path());
    ReloadTunables();
    char buffer[10] = "unset";
    // /tmp/abcdefghij has 15 characters and needs 16 bytes with its terminator, so it is refused
    // at size 10; /tmp/abc needs 9 and fits.
    const ARRAY_THRESHOLD tooLong("ShortPath", nullptr, 10, nullptr, nullptr);
    const ARRAY_THRESHOLD fitting("Fitting", buffer, 10, nullptr, nullptr);
    EXPECT_FALSE(tooLong.HasValue());
    EXPECT_EQ(LastFailure().code, TORBELL_TOO_LARGE);
    EXPECT_STREQ(fitting, "/tmp/abc");
    EXPECT_STREQ(buffer, "/tmp/abc"); // the caller's buffer holds the value
}

// A line too long to read whole is refused whole, never cut into the name of another file.
TEST(Settings, ALineTooLongToReadWholeIsRefusedWhole)
{
    TempFolder folder;
    // The path has 5 + 240 + 9 = 254 characters, and with its key the settings line comes to 275
    // and the tunable's line to 288.
    const std::string longPath = "/tmp/" + std::string(240, 'x') + "/dump.txt";
    folder.Write(SETTINGS_FILE,
                 "[PageFormatter]\nDump_Before_PFMain = " + longPath +
                     "\nDump_After_PFMain = /tmp/after.txt\n[Tunables]\nPageFormatter_DumpZeltoBeforePF = " + longPath +
                     "\n");
    ConfigFolderScope scope(folder.Path());
    ReloadTunables();
    const SettingsLocation location(SETTINGS_FILE);
    const auto id = location.Id();
    EXPECT_EQ(GetDefaultValue("PageFormatter", "Dump_Before_PFMain", "", id), "");
    // Only the long line is lost; the key on the line after it still reads.
    EXPECT_EQ(GetDefaultValue("PageFormatter", "Dump_After_PFMain", "", id), "/tmp/after.txt");
    // 300 bytes could hold the path and its terminator, 255 in all, so the refusal comes from the
    // length of the line and not from the size of the buffer.
    char buffer[300] = "unset";
    const ARRAY_THRESHOLD dump("PageFormatter_DumpZeltoBeforePF", buffer, sizeof buffer, nullptr, nullptr);
    EXPECT_FALSE(dump.HasValue());
}

} // namespace
