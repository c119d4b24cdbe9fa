// The faces the command chooses, from whole pages of page files. Each page was laid out by a word processor in
// one face, with the metric-compatible twins the machine has, printed, and read back with every glyph's outline
// box as its letter box, as a perfect recogniser would report it: a notice in Calibri 10 and 14 pt, a memo in
// Cambria 11 pt, minutes in Arial 11 and 16 pt, a history in Times New Roman 12 and 16 pt.
#include "DocxParts.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The words of the document, counted by the face and the size in points their run names.
std::map<std::pair<std::string, double>, int> WordsByFaceAndSize(const std::string& documentXml)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(documentXml.c_str()));
    std::map<std::pair<std::string, double>, int> words;
    for (const pugi::xpath_node& run : document.select_nodes("//w:r[w:t]"))
    {
        const pugi::xml_node props = run.node().child("w:rPr");
        const std::string face = props.child("w:rFonts").attribute("w:ascii").as_string();
        const double size = props.child("w:sz").attribute("w:val").as_double() / 2;
        for (const pugi::xml_node text : run.node().children("w:t"))
        {
            std::istringstream in(text.text().as_string());
            for (std::string word; in >> word;)
                ++words[{face, size}];
        }
    }
    return words;
}

struct PageCase
{
    const char* file;
    const char* face;
    std::vector<double> sizes; // points, as the page was set
};

// A folder of the test's own for the command's settings, so that no user's Formatter.ini is read.
class SettingsFolder
{
public:
    explicit SettingsFolder(const fs::path& dir) : m_dir(dir / "settings") { fs::create_directories(m_dir); }
    void Write(const std::string& settings) const { std::ofstream(m_dir / "Formatter.ini") << settings; }
    std::string Variable() const { return "FORMATTER_CONFIG_DIR=" + m_dir.string() + " "; }

private:
    fs::path m_dir;
};

// The document the command writes from one page file of Pages/, its parts by name.
std::map<std::string, std::string> Format(const char* file, const fs::path& dir, const SettingsFolder& settings)
{
    const fs::path output = dir / (std::string(file) + ".docx");
    const std::string command = settings.Variable() + FORMATTER_COMMAND + " -q " +
                                (fs::path(FACES_PAGES_DIR) / file).string() + " -o " + output.string();
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return DocxParts(output);
}

// The command's own size corrections keep the page's sizes, which are whole points here.
TEST(CommandFaces, PagesComeOutInTheirFacesAndSizes)
{
    const PageCase cases[] = {
        {"calibri-notice.lff", "Calibri", {10, 14}},
        {"cambria-memo.lff", "Cambria", {11}},
        {"arial-minutes.lff", "Arial", {11, 16}},
        {"times-history.lff", "Times New Roman", {12, 16}},
    };
    const fs::path dir = fs::temp_directory_path() / ("formatter-faces-" + std::to_string(getpid()));
    const SettingsFolder settings(dir);
    for (const PageCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        std::map<std::string, std::string> parts = Format(c.file, dir, settings);
        const std::string documentXml = parts["word/document.xml"];
        ASSERT_FALSE(documentXml.empty());
        // The document names the faces it stands in for, never the twins that the machine has.
        for (const auto& [name, part] : parts)
            for (const char* twin : {"Carlito", "Caladea", "Liberation"})
                EXPECT_EQ(part.find(twin), std::string::npos) << twin << " in " << name;

        std::map<double, int> wordsPerSetSize;
        int words = 0;
        for (const auto& [faceAndSize, count] : WordsByFaceAndSize(documentXml))
        {
            const auto& [face, size] = faceAndSize;
            EXPECT_EQ(face, c.face) << count << " words at " << size << " pt";
            bool near = false;
            for (const double set : c.sizes)
                if (size == set)
                {
                    wordsPerSetSize[set] += count;
                    near = true;
                }
            EXPECT_TRUE(near) << count << " words at " << size << " pt";
            words += count;
        }
        EXPECT_GT(words, 250);
        for (const double set : c.sizes)
            EXPECT_GT(wordsPerSetSize[set], 0) << set << " pt";
    }
    fs::remove_all(dir);
}

// A user's Formatter.ini overrides the command's size corrections: here each takes a point off every size.
TEST(CommandFaces, TheUsersSizeCorrectionsOverrideTheCommands)
{
    const fs::path dir = fs::temp_directory_path() / ("formatter-corrections-" + std::to_string(getpid()));
    const SettingsFolder settings(dir);
    settings.Write("[Tunables]\nPageFormatter_FM_FontSize_under8 = 100\nPageFormatter_FM_FontSize_till14 = 100\n"
                   "PageFormatter_FM_FontSize_till25 = 100\nPageFormatter_FM_FontSize_below25 = 100\n");
    std::map<double, int> wordsPerSize;
    for (const auto& [faceAndSize, count] :
         WordsByFaceAndSize(Format("times-history.lff", dir, settings)["word/document.xml"]))
        wordsPerSize[faceAndSize.second] += count;
    EXPECT_GT(wordsPerSize[11], 250); // set in 12 points
    EXPECT_GT(wordsPerSize[15], 0);   // set in 16 points
    EXPECT_EQ(wordsPerSize.size(), 2U);
    fs::remove_all(dir);
}

} // namespace
