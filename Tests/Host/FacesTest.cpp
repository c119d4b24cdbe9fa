// The faces the command chooses, from whole pages of page files. Each page was laid out by a word processor in
// one face, with the metric-compatible twins the machine has, printed, and read back with every glyph's outline
// box as its letter box, as a perfect recogniser would report it: a notice in Calibri 10 and 14 pt, a memo in
// Cambria 11 pt, minutes in Arial 11 and 16 pt, a history in Times New Roman 12 and 16 pt.
#include "DocxParts.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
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

// The size correction of the mapper takes half a point off sizes up to 14 points, and a whole point above.
bool NearSetSize(double size, double set)
{
    return std::abs(size - set) <= (set > 14 ? 1.0 : 0.5);
}

TEST(CommandFaces, PagesComeOutInTheirFacesAndSizes)
{
    const PageCase cases[] = {
        {"calibri-notice.lff", "Calibri", {10, 14}},
        {"cambria-memo.lff", "Cambria", {11}},
        {"arial-minutes.lff", "Arial", {11, 16}},
        {"times-history.lff", "Times New Roman", {12, 16}},
    };
    const fs::path dir = fs::temp_directory_path() / ("formatter-faces-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const PageCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        const fs::path output = dir / (std::string(c.file) + ".docx");
        const std::string command = std::string(FORMATTER_COMMAND) + " -q " +
                                    (fs::path(FACES_PAGES_DIR) / c.file).string() + " -o " + output.string();
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::map<std::string, std::string> parts = DocxParts(output);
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
                if (NearSetSize(size, set))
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

} // namespace
