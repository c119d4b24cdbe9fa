// Pictures of a document's pages, cut from their page images: every page's pictures come out as they do when the
// page is written alone, whether its picture zone holds a picture or not, its picture lies outside the zones,
// or its image cannot be read.
#include "Converter.h"
#include "DocxParts.h"

#include "Torbell/TorbellImage.h"
#include "Zelto/Zelto.h"
#include "Zelto/ZeltoLog.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr int CONVERTER = 3;

// The PNG bytes of each drawing of a written file, in the order of the text.
std::vector<std::string> Drawings(const fs::path& file)
{
    auto parts = DocxParts(file);
    pugi::xml_document document;
    pugi::xml_document relations;
    EXPECT_TRUE(document.load_string(parts["word/document.xml"].c_str()));
    relations.load_string(parts["word/_rels/document.xml.rels"].c_str());
    std::vector<std::string> drawings;
    for (const pugi::xpath_node& blip : document.select_nodes("//a:blip"))
    {
        const std::string id = blip.node().attribute("r:embed").value();
        const std::string target =
            relations.select_node(("//Relationship[@Id='" + id + "']").c_str()).node().attribute("Target").value();
        drawings.push_back(parts["word/" + target]);
    }
    return drawings;
}

struct Pixels
{
    IMG_AREA area{};
    std::vector<unsigned char> bytes;
};

// The pixels of an image file as the image layer decodes the whole of it.
Pixels DecodeFile(const fs::path& file)
{
    Pixels decoded;
    HIMG image = 0;
    EXPECT_EQ(torbell::OpenPageImage(file.string(), 0, 0, &image), torbell::TORBELL_OK);
    unsigned char* pixels = nullptr;
    EXPECT_EQ(RecGetImgArea(image, 0, 0, &decoded.area, &pixels), torbell::TORBELL_OK);
    if (pixels)
        decoded.bytes.assign(pixels, pixels + static_cast<size_t>(decoded.area.bytesPerLine) * decoded.area.height);
    RecFreeImgArea(pixels);
    torbell::ClosePageImage(image);
    return decoded;
}

// The pixels of a box in page twips of a decoded page, by the page's resolution.
std::vector<unsigned char> PixelsOfBox(const Pixels& page, const _ZS_RECT& box)
{
    const auto pixel = [&](int32_t twips) { return static_cast<int>(int64_t{twips} * page.area.xResolution / 1440); };
    const int bytes = page.area.bytesPerLine / page.area.width;
    std::vector<unsigned char> out;
    for (int y = pixel(box.top); y < pixel(box.bottom); ++y)
    {
        const unsigned char* row = page.bytes.data() + static_cast<size_t>(y) * page.area.bytesPerLine;
        out.insert(out.end(), row + static_cast<size_t>(pixel(box.left)) * bytes,
                   row + static_cast<size_t>(pixel(box.right)) * bytes);
    }
    return out;
}

class PicturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_storage = L_NewZeltoStorage("converter pictures test");
        m_document = L_SAddNewLogicalDocument(m_storage);
        ZeltoSetLogReceiver(
            [this](const ZeltoLogRecord& r)
            {
                if (r.event == ZeltoLogEvent::Error)
                    m_errors.emplace_back(r.text);
            });
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        ZeltoSetLogReceiver({});
        L_CloseZeltoStorage(m_storage);
        std::error_code error;
        fs::remove_all(m_folder, error);
    }

    // A page whose image is the file, with a picture zone over the top of the page or none, and a picture or none.
    void AddPage(const std::string& image, bool pictureZone, std::optional<_ZS_RECT> picture)
    {
        const _ZS_OBJID page = L_DDAddPage(m_document, ("*page" + std::to_string(m_pages.size() + 1)).c_str());
        const _ZS_OBJID physical = L_PGAddEmptyPhysicalPage(page);
        L_PPGSetPageSize(physical, {12240, 15840});
        const _ZS_OBJID pageImage = L_PPGAddPImage(physical);
        L_PISetFileImage(pageImage, image.c_str(), 0);
        if (pictureZone)
        {
            const _ZS_OBJID zone = L_PPGAddPZone(physical);
            L_PZSetType(zone, L_ZT_GRAPHIC);
            _ZS_RECT top{1000, 1000, 11000, 6000};
            L_PZSetShape(zone, Box(top));
        }
        const _ZS_OBJID logical = L_PGAddLogicalPage(page);
        L_LPGSetPageSize(logical, {12240, 15840});
        const _ZS_OBJID body = L_LARTAddLGroup(L_LPGAddLArticle(logical));
        L_LGSetType(body, L_GT_BODY);
        if (picture)
        {
            const _ZS_OBJID object = L_LAAddLPic(L_LPGAddLArea(logical));
            L_LPISetShape(object, Box(*picture));
            L_LPISetImage(object, pageImage, Box(*picture));
            L_LGAddLPictureId(body, object);
        }
        m_pages.push_back(page);
    }

    // Another picture of the last page's image, in an area of its own or in the one cell of a table there.
    void AddPicture(_ZS_RECT box, bool inCell)
    {
        _ZS_OBJID logical{}, physical{}, image{}, article{}, body{};
        L_PGGetLogicalPage(m_pages.back(), &logical);
        L_PGGetPhysicalPage(m_pages.back(), &physical);
        L_PPGInitPImageIterator(physical, nullptr, L_FALSE);
        L_PPGNextPImageId(physical, &image, nullptr);
        L_LPGInitArticleIterator(logical, nullptr, L_FALSE);
        L_LPGNextArticleId(logical, &article, nullptr);
        L_LARTInitLGrouplikeIterator(article, nullptr, L_FALSE);
        L_LARTNextLGrouplikeId(article, &body, nullptr, nullptr);
        const _ZS_OBJID area = L_LPGAddLArea(logical);
        _ZS_OBJID picture{};
        if (inCell)
        {
            const _ZS_OBJID table = L_LAAddLTable(area);
            const int32_t height = box.bottom - box.top;
            const int32_t width = box.right - box.left;
            L_LTSetRows(table, 1, &height);
            L_LTSetCols(table, 1, &width);
            _ZS_OBJID cell{};
            L_LTGetLCell(table, 0, 0, &cell);
            picture = L_LCAddLPicture(cell);
            L_LGAddLTableId(body, table);
        }
        else
        {
            picture = L_LAAddLPic(area);
            L_LGAddLPictureId(body, picture);
        }
        L_LPISetShape(picture, Box(box));
        L_LPISetImage(picture, image, Box(box));
    }

    std::vector<std::string> Write(_ZS_OBJID id, const std::string& name)
    {
        EXPECT_EQ(m_write(CONVERTER, id, (m_folder / name).c_str()), TRAZEQ_OK);
        return Drawings(m_folder / name);
    }

    size_t PicturesLeftOut() const
    {
        return static_cast<size_t>(std::count_if(m_errors.begin(), m_errors.end(),
                                                 [](const std::string& e)
                                                 { return e.find("the picture is left out") != std::string::npos; }));
    }

    WriteToFileFunction m_write = LoadWriter(CONVERTER);
    fs::path m_folder = fs::temp_directory_path() / ("trazeq-pictures-" + std::to_string(getpid()));
    _ZS_OBJID m_storage{}, m_document{};
    std::vector<_ZS_OBJID> m_pages;
    std::vector<std::string> m_errors;
};

TEST_F(PicturesTest, EveryPageCutsItsPicturesAsItDoesAlone)
{
    const std::string colour = SAMPLES_DIR "/report/page-04.png";
    const std::string blackAndWhite = SAMPLES_DIR "/report/page-01.png";
    const std::string missing = (m_folder / "missing.png").string();
    _ZS_RECT inZone{3390, 2195, 8690, 4695};
    _ZS_RECT below{2000, 9000, 6000, 11000};
    AddPage(colour, true, inZone);
    AddPage(blackAndWhite, true, std::nullopt);
    AddPage(missing, true, inZone);
    AddPage(colour, false, below);
    AddPage(blackAndWhite, true, below);
    AddPage(colour, true, inZone);

    std::vector<std::string> alone;
    for (size_t n = 0; n < m_pages.size(); ++n)
        for (std::string& drawing : Write(m_pages[n], "page" + std::to_string(n + 1) + ".docx"))
            alone.push_back(std::move(drawing));
    ASSERT_EQ(alone.size(), 4U);
    EXPECT_NE(alone[0], alone[1]);
    EXPECT_EQ(alone[0], alone[3]);

    m_errors.clear();
    EXPECT_EQ(Write(m_document, "document.docx"), alone);
    EXPECT_EQ(PicturesLeftOut(), 1U);
}

// Every picture of a page is cut from the page's image, in colour or black and white: two in areas, cut and
// encoded as the image is decoded ahead, and one in a table's cell, cut from the image decoded again when its
// page is written, give the bytes their boxes give elsewhere.
TEST_F(PicturesTest, EveryPictureOfAPageIsCutFromItsImage)
{
    _ZS_RECT inZone{3390, 2195, 8690, 4695};
    _ZS_RECT lower{1000, 5000, 6000, 6500};
    for (const char* image : {SAMPLES_DIR "/report/page-04.png", SAMPLES_DIR "/report/page-01.png"})
    {
        AddPage(image, true, inZone);
        AddPicture(lower, false);
        AddPage(image, true, inZone);
        AddPicture(lower, true);
    }
    const std::vector<std::string> drawings = Write(m_document, "document.docx");
    ASSERT_EQ(drawings.size(), 8U);
    for (size_t image = 0; image < 2; ++image)
    {
        const auto at = [&](size_t n) { return drawings[image * 4 + n]; };
        EXPECT_NE(at(0), at(1)) << "image " << image;
        EXPECT_EQ(at(2), at(0)) << "image " << image;
        EXPECT_EQ(at(3), at(1)) << "image " << image;
    }
    EXPECT_NE(drawings[1], drawings[5]);
    EXPECT_EQ(PicturesLeftOut(), 0U);
}

// A picture holds the pixels of its box on the page, in colour and in black and white, whichever rows of the page
// image it lies in; the package stores its PNG part as it is, and its other parts deflated.
TEST_F(PicturesTest, APictureHoldsThePixelsOfItsBox)
{
    const std::vector<_ZS_RECT> boxes{{3390, 2195, 8690, 4695}, {0, 0, 1440, 720}, {7000, 14000, 12240, 15840}};
    for (const char* image : {SAMPLES_DIR "/report/page-04.png", SAMPLES_DIR "/report/page-01.png"})
    {
        const Pixels page = DecodeFile(image);
        for (const _ZS_RECT& box : boxes)
        {
            SCOPED_TRACE(std::string(image) + ", box from " + std::to_string(box.left) + ", " +
                         std::to_string(box.top));
            m_pages.clear();
            AddPage(image, true, box);
            const std::vector<std::string> drawings = Write(m_pages.back(), "page.docx");
            ASSERT_EQ(drawings.size(), 1U);
            std::ofstream(m_folder / "picture.png", std::ios::binary) << drawings.front();
            const Pixels picture = DecodeFile(m_folder / "picture.png");
            EXPECT_EQ(picture.area.depth, page.area.depth);
            EXPECT_TRUE(picture.bytes == PixelsOfBox(page, box));

            zip_t* archive = zip_open((m_folder / "page.docx").c_str(), ZIP_RDONLY, nullptr);
            ASSERT_NE(archive, nullptr);
            zip_stat_t stat;
            ASSERT_EQ(zip_stat(archive, "word/media/image1.png", 0, &stat), 0);
            EXPECT_EQ(stat.comp_method, ZIP_CM_STORE);
            ASSERT_EQ(zip_stat(archive, "word/document.xml", 0, &stat), 0);
            EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE);
            zip_discard(archive);
        }
    }
}

// A page image that is a pipe is never opened, which would wait for a writer for ever: its picture is left out
// and said so, and the page is written.
TEST_F(PicturesTest, APageImageThatIsNoFileIsLeftOut)
{
    const fs::path pipe = m_folder / "page.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    AddPage(pipe.string(), true, _ZS_RECT{3390, 2195, 8690, 4695});
    EXPECT_TRUE(Write(m_pages.back(), "page.docx").empty());
    EXPECT_EQ(PicturesLeftOut(), 1U);
    EXPECT_TRUE(std::any_of(m_errors.begin(), m_errors.end(),
                            [](const std::string& e) { return e.find("is not a file") != std::string::npos; }));
}

} // namespace

namespace
{
// Pictures handed early are cut while the caller goes on: the writer uses those whose boxes it writes and cuts
// the others (a box the zone does not give, a page not handed) itself, and the pictures are those written
// without them. The image file is then changed under the early cuts, so that the cuts taken from them show.
TEST_F(PicturesTest, PicturesHandedEarlyAreUsedAndChangeNothing)
{
    constexpr int EARLY = 4;
    HMODULE module = LoadLibraryA("Trazeq.dlc");
    auto create = reinterpret_cast<CreateConvFunction>(GetProcAddress(module, "CreateConv"));
    auto cutAhead = reinterpret_cast<CutAheadFunction>(GetProcAddress(module, "CutAhead"));
    auto close = reinterpret_cast<CloseConvFunction>(GetProcAddress(module, "CloseConv"));
    ASSERT_TRUE(create && cutAhead && close);
    const fs::path colour = m_folder / "colour.png";
    fs::copy_file(SAMPLES_DIR "/report/page-04.png", colour);
    const std::string blackAndWhite = SAMPLES_DIR "/report/page-01.png";
    _ZS_RECT zone{1000, 1000, 11000, 6000}; // the zone that AddPage gives
    _ZS_RECT inZone{3390, 2195, 8690, 4695};
    AddPage(colour.string(), true, zone);
    AddPicture(inZone, false);
    AddPage(blackAndWhite, true, zone);
    const std::vector<std::string> without = Write(m_document, "without.docx");
    ASSERT_EQ(without.size(), 3U);

    ASSERT_EQ(create(EARLY, TRAZEQ_FORMAT_DOCX), TRAZEQ_OK);
    EXPECT_EQ(cutAhead(EARLY, colour.c_str(), 0, &zone, 1), TRAZEQ_OK);
    EXPECT_EQ(cutAhead(EARLY, colour.c_str(), 0, &zone, 1), TRAZEQ_REFUSED);
    EXPECT_EQ(cutAhead(EARLY, nullptr, 0, &zone, 1), TRAZEQ_BAD_ARGUMENT);
    EXPECT_EQ(cutAhead(EARLY + 1, colour.c_str(), 0, &zone, 1), TRAZEQ_NO_CONVERTER);
    // Long enough for an idle thread to cut one page many times over, even in a build with sanitizers on a busy
    // machine; the converter tells no caller when a cut ahead is done.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    fs::copy_file(blackAndWhite, colour, fs::copy_options::overwrite_existing);
    EXPECT_EQ(m_write(EARLY, m_document, (m_folder / "early.docx").c_str()), TRAZEQ_OK);
    EXPECT_EQ(close(EARLY), TRAZEQ_OK);
    const std::vector<std::string> early = Drawings(m_folder / "early.docx");
    ASSERT_EQ(early.size(), 3U);
    EXPECT_EQ(early[0], without[0]) << "the zone's cut was not made early";
    EXPECT_NE(early[1], without[1]) << "the box not handed was not cut from the file as it is now";
    EXPECT_EQ(early[2], without[2]);
    EXPECT_EQ(PicturesLeftOut(), 0U);
}
} // namespace
