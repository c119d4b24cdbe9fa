// A fresh folder for one test, removed with its contents afterwards, and the settings folder pointed at it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class TempFolder
{
public:
    TempFolder()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() / ("torbell-" + std::string(test->test_suite_name()) + "-" +
                                                           test->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }

    const std::filesystem::path& Path() const { return m_path; }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(m_path / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_path;
};

// Points $FORMATTER_CONFIG_DIR at a folder for the scope of one test.
class ConfigFolderScope
{
public:
    explicit ConfigFolderScope(const std::filesystem::path& folder)
    {
        if (const char* old = std::getenv("FORMATTER_CONFIG_DIR"))
            m_old = old;
        ::setenv("FORMATTER_CONFIG_DIR", folder.c_str(), 1);
    }
    ~ConfigFolderScope()
    {
        if (m_old.empty())
            ::unsetenv("FORMATTER_CONFIG_DIR");
        else
            ::setenv("FORMATTER_CONFIG_DIR", m_old.c_str(), 1);
    }

private:
    std::string m_old;
};
