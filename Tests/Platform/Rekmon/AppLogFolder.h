// A configuration folder of its own for one test, holding the application log's settings when they are given and
// named by $FORMATTER_CONFIG_DIR while the folder lives; and the text of a file the log wrote there.
#pragma once

#include "Rekmon/AppLog.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class AppLogFolder
{
public:
    explicit AppLogFolder(const std::string& settings = "")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "applog-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
        if (!settings.empty())
            std::ofstream(m_path / APPLOG_SETTINGS_FILE) << settings;
        setenv("FORMATTER_CONFIG_DIR", m_path.c_str(), 1);
    }
    ~AppLogFolder()
    {
        unsetenv("FORMATTER_CONFIG_DIR");
        std::filesystem::remove_all(m_path);
    }
    AppLogFolder(const AppLogFolder&) = delete;
    AppLogFolder& operator=(const AppLogFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::string Contents(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
