// Where the command and the library look for the libraries they load, in the build tree and once installed: every
// entry of their search path is a folder fixed to the file itself or to the root, never an empty or relative one,
// which the loader would read from the working folder, so that a library planted among a user's scans would run.
#include <gtest/gtest.h>

#include <elf.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

template <typename Record>
std::optional<Record> RecordAt(const std::string& bytes, uint64_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < sizeof(Record))
        return std::nullopt;
    Record record;
    std::memcpy(&record, bytes.data() + offset, sizeof record);
    return record;
}

// The search paths (run path and the older run-time path) that a 64-bit ELF file's dynamic section names, or
// nothing when the file is none.
std::optional<std::vector<std::string>> SearchPaths(const fs::path& file)
{
    const std::string bytes = ReadFile(file);
    const auto header = RecordAt<Elf64_Ehdr>(bytes, 0);
    if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64)
        return std::nullopt;
    std::vector<Elf64_Shdr> sections;
    for (uint16_t i = 0; i < header->e_shnum; ++i)
        if (const auto section = RecordAt<Elf64_Shdr>(bytes, header->e_shoff + uint64_t{i} * header->e_shentsize))
            sections.push_back(*section);
    std::vector<std::string> paths;
    for (const Elf64_Shdr& dynamic : sections)
    {
        if (dynamic.sh_type != SHT_DYNAMIC || dynamic.sh_link >= sections.size())
            continue;
        const Elf64_Shdr& strings = sections[dynamic.sh_link];
        for (uint64_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size; at += sizeof(Elf64_Dyn))
        {
            const auto entry = RecordAt<Elf64_Dyn>(bytes, dynamic.sh_offset + at);
            if (!entry || entry->d_tag == DT_NULL)
                break;
            if ((entry->d_tag == DT_RUNPATH || entry->d_tag == DT_RPATH) && entry->d_un.d_val < strings.sh_size)
                paths.emplace_back(bytes.c_str() + strings.sh_offset + entry->d_un.d_val);
        }
    }
    return paths;
}

// The entries of a search path that the loader would take from the working folder.
std::vector<std::string> LooseEntries(const std::string& path)
{
    std::vector<std::string> loose;
    size_t start = 0;
    for (;;)
    {
        const size_t end = path.find(':', start);
        const std::string entry = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (entry.empty() || (entry.front() != '/' && entry.rfind("$ORIGIN", 0) != 0))
            loose.push_back("'" + entry + "'");
        if (end == std::string::npos)
            return loose;
        start = end + 1;
    }
}

// The command, the library, the layers it stands on and the modules loaded at run time, under a tree's folders.
std::vector<fs::path> Programs(const fs::path& bin, const fs::path& lib)
{
    std::vector<fs::path> programs{bin / "formatter"};
    for (const char* name : {"libFormatter.so", "libZelto.so", "libTorbell.so", "libGdi.so", "qtx.so", "quib.so",
                             "rekmon.so", "trazeq.so"})
        programs.push_back(lib / name);
    return programs;
}

void ExpectFixedSearchPaths(const std::vector<fs::path>& programs)
{
    for (const fs::path& program : programs)
    {
        const auto paths = SearchPaths(program);
        ASSERT_TRUE(paths) << program << " is no 64-bit ELF file";
        for (const std::string& path : *paths)
            EXPECT_EQ(LooseEntries(path), std::vector<std::string>{}) << program << " searches '" << path << "'";
    }
}

TEST(SearchPath, TheCheckFindsAnEmptyOrRelativeEntry)
{
    EXPECT_EQ(LooseEntries("/usr/lib:$ORIGIN/../lib"), std::vector<std::string>{});
    EXPECT_EQ(LooseEntries("/build/lib:"), std::vector<std::string>{"''"});
    EXPECT_EQ(LooseEntries(":/build/lib"), std::vector<std::string>{"''"});
    EXPECT_EQ(LooseEntries("/a::/b"), std::vector<std::string>{"''"});
    EXPECT_EQ(LooseEntries("lib:."), (std::vector<std::string>{"'lib'", "'.'"}));
}

TEST(SearchPath, TheBuildTreeLoadsNothingFromTheWorkingFolder)
{
    const fs::path command(FORMATTER_COMMAND);
    ExpectFixedSearchPaths(Programs(command.parent_path(), FORMATTER_LIBRARY_DIR));
}

TEST(SearchPath, TheInstalledTreeLoadsNothingFromTheWorkingFolder)
{
    const fs::path prefix = fs::temp_directory_path() / ("formatter-installed-" + std::to_string(getpid()));
    const std::string install = std::string("'") + CMAKE_COMMAND + "' --install '" + FORMATTER_BUILD_DIR +
                                "' --prefix '" + prefix.string() + "' >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
    ExpectFixedSearchPaths(Programs(prefix / FORMATTER_INSTALL_BINDIR, prefix / FORMATTER_INSTALL_LIBDIR));
    fs::remove_all(prefix);
}
} // namespace
