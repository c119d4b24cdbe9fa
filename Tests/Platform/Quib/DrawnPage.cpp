/*
 * Draws synthetic pages and runs the recognition and table entry points of quib.dll on them.
 * DrawnPage keeps an 8-bit grey sheet that text, rules and fills change in call order, and Save
 * writes it as a PNG. RecognizeShape and ParseTableOf load such a file into a Pages object, add
 * the zones, close the physical page and only then call the entry point. What the call left on the
 * temporary page is copied into a ReadPage, which outlives the store's pages.
 */
#include "DrawnPage.h"

#include "Quib/Quib.h"
#include "Torbell/TorbellModules.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <leptonica/allheaders.h>

#include <gtest/gtest.h>

#include <map>
#include <unistd.h>

namespace quibtest
{
namespace
{

// The fonts are read from fixed paths, so the drawn pages depend on these files being installed. A
// Face without an entry here makes at() throw.
std::string FaceFile(Face face)
{
    static const std::string liberation = "/usr/share/fonts/truetype/liberation2/";
    static const std::string crosextra = "/usr/share/fonts/truetype/crosextra/";
    static const std::map<Face, std::string> files{
        {Face::Serif, liberation + "LiberationSerif-Regular.ttf"},
        {Face::SerifBold, liberation + "LiberationSerif-Bold.ttf"},
        {Face::SerifItalic, liberation + "LiberationSerif-Italic.ttf"},
        {Face::Sans, liberation + "LiberationSans-Regular.ttf"},
        {Face::SansBold, liberation + "LiberationSans-Bold.ttf"},
        {Face::Mono, liberation + "LiberationMono-Regular.ttf"},
        {Face::Humanist, crosextra + "Carlito-Regular.ttf"},
        {Face::HumanistItalic, crosextra + "Carlito-Italic.ttf"},
        {Face::HumanistBold, crosextra + "Carlito-Bold.ttf"},
    };
    return files.at(face);
}

// Expects a page that already has a zone; ParseTableOf calls it right after adding its single one.
_ZS_OBJID FirstZone(_ZS_OBJID physical)
{
    _ZS_OBJID zone{};
    L_OBJTYPE type = L_OT_NONE;
    L_PPGInitPZoneIterator(physical, nullptr, L_FALSE);
    L_PPGNextPZoneId(physical, &zone, &type);
    return zone;
}

// The callback gets nothing but the progress record, so the list to fill is reached through this
// pointer. It is set around one call of the entry point, and a callback on another thread would
// find its own null pointer and record nothing.
thread_local std::vector<int32_t>* t_progress = nullptr;

int32_t RecordProgress(QuibProgress* record)
{
    if (t_progress != nullptr)
        t_progress->push_back(record->value);
    return 0;
}

// A page that holds the image, so that the store hands out its handles, and the temporary page beside it.
struct Pages
{
    // The members are initialised in the order they are declared, and tempPhysical is made from
    // temp, so temp has to stay above it.
    _ZS_OBJID holder = L_NewZeltoPage("*QUIBIMAGE.lff", L_ZP_CREATE);
    _ZS_OBJID image{};
    L_HIMG ocrHandle = 0;
    L_HIMG handle = 0;
    _ZS_OBJID temp = L_NewZeltoPage("*TMPZELTO.lff", L_ZP_CREATE);
    _ZS_OBJID tempPhysical = L_PGAddEmptyPhysicalPage(temp);

    explicit Pages(const std::filesystem::path& file)
    {
        const _ZS_OBJID physical = L_PGAddEmptyPhysicalPage(holder);
        image = L_PPGAddPImage(physical);
        // The image needs its file before the two handles are asked for. Both handles go to the
        // entry points later, as separate arguments.
        L_PISetFileImage(image, file.c_str(), 0);
        L_PIGetOCRHImg(image, &ocrHandle);
        L_PIGetHImg(image, &handle);
    }
    // Closing the pages ends the use of every id taken from them, so Read has to run while this
    // object lives.
    ~Pages()
    {
        L_CloseZeltoPage(temp);
        L_CloseZeltoPage(holder);
    }

    void AddZone(int32_t type, _ZS_RECT box) { AddZone(type, std::vector<_ZS_RECT>{box}); }
    // The list must not be empty, as the bounding box starts from its first rectangle. The
    // rectangles {0, 0, 10, 5} and {0, 5, 4, 9} give the box {0, 0, 10, 9}, and the shape carries
    // both the box and the parts.
    void AddZone(int32_t type, std::vector<_ZS_RECT> rects)
    {
        _ZS_RECT box = rects.front();
        for (const _ZS_RECT& r : rects)
            box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                   std::max(box.bottom, r.bottom)};
        const _ZS_OBJID zone = L_PPGAddPZone(tempPhysical);
        L_PZSetType(zone, type);
        L_PZSetOrigin(zone, L_ZO_USER);
        L_PZSetShape(zone, {box, static_cast<int32_t>(rects.size()), rects.data()});
        L_PZSetContents(zone, L_ZC_DEFAULT);
        L_PZClosePZone(zone);
    }

    // Copies letters, zones, fonts, rules and word ranges by value. The result code is just
    // carried along, so a page is read the same way after a failed call.
    ReadPage Read(int32_t result) const
    {
        ReadPage page;
        page.result = result;
        _ZS_LETTER* letters = nullptr;
        int32_t count = 0;
        L_PPGGetLetters(tempPhysical, &letters, &count);
        page.letters.assign(letters, letters + count);
        _ZS_OBJID id{};
        L_OBJTYPE type = L_OT_NONE;
        L_PPGInitPZoneIterator(tempPhysical, nullptr, L_FALSE);
        // Each of these loops ends on a status other than ZE_OK or on a null id, whichever comes
        // first.
        while (L_PPGNextPZoneId(tempPhysical, &id, &type) == ZE_OK && !IsNullId(id))
        {
            ReadZone zone;
            _ZS_SHAPE shape{};
            L_PZGetType(id, &zone.type);
            L_PZGetRange(id, &zone.range);
            L_PZGetShape(id, &shape);
            zone.box = shape.boundingBox;
            _ZS_OBJID table{};
            if (L_PZGetPTableId(id, &table) == ZE_OK && !IsNullId(table))
            {
                L_PTGetRowColNumber(table, &zone.table.rows, &zone.table.cols);
                for (int r = 0; r < zone.table.rows; ++r)
                    for (int c = 0; c < zone.table.cols; ++c)
                    {
                        _ZS_OBJID cell{};
                        // Counts the grid positions that answer with a cell. Ids are not compared,
                        // so one cell returned for two positions would count twice.
                        if (L_PTGetPCellInGrid(table, r, c, &cell) == ZE_OK && !IsNullId(cell))
                            ++zone.table.cells;
                    }
            }
            page.zones.push_back(zone);
        }
        L_PPGInitPFontIterator(tempPhysical, nullptr, L_FALSE);
        while (L_PPGNextPFontId(tempPhysical, &id, &type) == ZE_OK && !IsNullId(id))
        {
            _ZS_PFONT font;
            L_PFGetPFont(id, &font);
            page.fonts.push_back(font);
            // Kept in step with fonts: the key at an index belongs to the font at the same index,
            // which FontOf relies on.
            page.fontKeys.push_back(id.localId);
        }
        L_PPGInitPRuleLineIterator(tempPhysical, nullptr, L_FALSE);
        while (L_PPGNextPRuleLineId(tempPhysical, &id, &type) == ZE_OK && !IsNullId(id))
        {
            _ZS_POINT start{};
            _ZS_POINT end{};
            _ZS_LINEATTR attr{};
            L_PRLGetPosition(id, &start, &end);
            L_PRLGetLineAttr(id, &attr);
            // Turns the centre line into a box. A line from (100, 50) to (300, 50) of width 4
            // gives {98, 48, 302, 52}; a width of 0 or 1 still gets a half of 1, so the box is
            // never empty.
            const int32_t half = std::max<int32_t>(attr.width / 2, 1);
            page.rules.push_back({std::min(start.x, end.x) - half, std::min(start.y, end.y) - half,
                                  std::max(start.x, end.x) + half, std::max(start.y, end.y) + half});
        }
        _ZS_RANGE range{};
        L_PPGInitPWordInfoIterator(tempPhysical, nullptr);
        while (L_PPGNextPWordInfoId(tempPhysical, &id, &range) == ZE_OK && !IsNullId(id))
            page.words.push_back(range);
        return page;
    }
};

// The caller names the function twice, as a type and as a string. The cast cannot check that the
// two agree, so they must be changed together.
template <typename Entry>
Entry Lookup(const char* name)
{
    const HMODULE module = LoadLibraryA("quib.dll");
    EXPECT_NE(module, nullptr) << torbell::GetModuleError();
    auto* entry = reinterpret_cast<Entry>(GetProcAddress(module, name));
    FreeLibrary(module);
    return entry;
}

} // namespace

struct DrawnPage::Sheet
{
    PIX* pix = nullptr;
    FT_Library library = nullptr;
    bool printed = false;
};

DrawnPage::DrawnPage(int width, int height) : m_sheet(std::make_unique<Sheet>())
{
    m_sheet->pix = pixCreate(width, height, 8);
    // A new PIX is all zero, which is black at 8 bits, so the sheet is first made white.
    pixSetAllArbitrary(m_sheet->pix, 255);
    pixSetResolution(m_sheet->pix, SHEET_DPI, SHEET_DPI);
    FT_Init_FreeType(&m_sheet->library);
}

// Defined here because destroying the unique_ptr needs the complete Sheet type.
DrawnPage::~DrawnPage()
{
    FT_Done_FreeType(m_sheet->library);
    pixDestroy(&m_sheet->pix);
}

int DrawnPage::Text(const std::string& text, Face face, int size, int x, int y, int grey)
{
    return Draw(text, face, size, x, y, grey, Ink::Darken);
}

// Unlike Text, this can put light letters on a dark ground, since it overwrites what is there.
int DrawnPage::Paint(const std::string& text, Face face, int size, int x, int y, int grey)
{
    return Draw(text, face, size, x, y, grey, Ink::Replace);
}

// The y is the baseline. The return value is the pen's x after the text, so that a caller can go
// on from there; if the font cannot be opened, the test fails and x comes back unchanged.
int DrawnPage::Draw(const std::string& text, Face face, int size, int x, int y, int grey, Ink mode)
{
    FT_Face ft = nullptr;
    const std::string path = FaceFile(face);
    if (FT_New_Face(m_sheet->library, path.c_str(), 0, &ft) != 0)
    {
        ADD_FAILURE() << path;
        return x;
    }
    FT_Set_Pixel_Sizes(ft, 0, size);
    // The pen in 64ths of a pixel: printed type advances by its outlines' own widths.
    constexpr int SUBPIXELS = 64;
    FT_Pos pen = static_cast<FT_Pos>(x) * SUBPIXELS;
    // As printed, glyphs are unhinted and the pen keeps its fraction between letters. Otherwise
    // each advance is cut to whole pixels and the pen stays a multiple of 64.
    const FT_Int32 load = m_sheet->printed ? FT_LOAD_RENDER | FT_LOAD_NO_HINTING : FT_LOAD_RENDER;
    for (size_t i = 0; i < text.size();)
    {
        // UTF-8, of one to three bytes a character.
        const auto lead = static_cast<unsigned char>(text[i++]);
        FT_ULong c = lead;
        const int extra = lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // Keeps the payload bits of the lead byte. For C4 8D the lead leaves 4, and the loop makes
        // 4 * 64 + 13 = 269, which is U+010D. A sequence cut off by the end of the string stops
        // there.
        c &= extra == 2 ? 0x0FU : extra == 1 ? 0x1FU : 0xFFU;
        for (int k = 0; k < extra && i < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3FU);
        // The fraction goes into the outline and the whole pixels into left: a pen of 6437 draws
        // at pixel 100 with a shift of 37. FreeType applies the transform while loading, so it has
        // to be set before FT_Load_Char.
        FT_Vector shift{m_sheet->printed ? pen % SUBPIXELS : 0, 0};
        FT_Set_Transform(ft, nullptr, &shift);
        if (FT_Load_Char(ft, c, load) != 0)
            continue;
        const int left = static_cast<int>(pen / SUBPIXELS);
        const FT_Bitmap& bitmap = ft->glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col)
            {
                const int px = left + ft->glyph->bitmap_left + static_cast<int>(col);
                // FreeType counts bitmap_top upwards from the baseline, while rows of the sheet
                // count downwards.
                const int py = y - ft->glyph->bitmap_top + static_cast<int>(row);
                const unsigned ink = bitmap.buffer[row * bitmap.pitch + col];
                // Blends from white towards grey by coverage: ink 128 with grey 55 gives 255 - 128
                // * 200 / 255 = 155. Grey must lie within 0 to 255.
                const l_uint32 level = 255 - ink * (255 - static_cast<unsigned>(grey)) / 255;
                l_uint32 old = 255;
                // Replace takes pixels at least half covered and gives them the flat grey, so its
                // edges are hard. Darken keeps the darker of old and new, so overlapping glyphs do
                // not erase each other, and it skips pixels off the sheet, where pixGetPixel
                // reports an error.
                if (mode == Ink::Replace && ink >= 128)
                    pixSetPixel(m_sheet->pix, px, py, static_cast<l_uint32>(grey));
                else if (mode == Ink::Darken && pixGetPixel(m_sheet->pix, px, py, &old) == 0)
                    pixSetPixel(m_sheet->pix, px, py, std::min(old, level));
            }
        // The unrounded advance is in 65536ths of a pixel.
        pen += m_sheet->printed ? ft->glyph->linearHoriAdvance / (65536 / SUBPIXELS)
                                : (ft->glyph->advance.x >> 6) * SUBPIXELS;
    }
    FT_Done_Face(ft);
    // Rounds to the nearest pixel: a pen of 6437 is 100.58 pixels and gives 101.
    return static_cast<int>((pen + SUBPIXELS / 2) / SUBPIXELS);
}

void DrawnPage::Rule(int left, int top, int right, int bottom)
{
    // Clearing the bits makes black at 8 bits. The right and bottom edges are exclusive, as the
    // size is their plain difference.
    pixRasterop(m_sheet->pix, left, top, right - left, bottom - top, PIX_CLR, nullptr, 0, 0);
}

void DrawnPage::Turn(double degrees)
{
    // A positive angle turns clockwise. The zero width and height keep the sheet at its size, so
    // corners that turn past the edge are lost and the gaps are filled with white.
    PIX* turned = pixRotate(m_sheet->pix, static_cast<l_float32>(degrees * 3.14159265358979 / 180), L_ROTATE_AREA_MAP,
                            L_BRING_IN_WHITE, 0, 0);
    // ASSERT_NE returns from the function on failure, before the old sheet is destroyed, so the
    // page keeps a valid image. It also requires the function to return void.
    ASSERT_NE(turned, nullptr);
    pixDestroy(&m_sheet->pix);
    m_sheet->pix = turned;
}

// Affects text drawn from now on; what is already on the sheet stays as it is.
void DrawnPage::DrawAsPrinted()
{
    m_sheet->printed = true;
}

void DrawnPage::Threshold(double share)
{
    // Pixels darker than the limit become black; a share of 0.5 gives 127.
    PIX* binary = pixThresholdToBinary(m_sheet->pix, static_cast<l_int32>(share * 255));
    ASSERT_NE(binary, nullptr);
    // Goes back to 8 bits, with 0 bits as 255 and 1 bits as 0, because the other drawing methods
    // write grey values.
    PIX* sheet = pixConvert1To8(nullptr, binary, 255, 0);
    pixDestroy(&binary);
    ASSERT_NE(sheet, nullptr);
    // Copied before the old sheet goes, so that the saved file keeps its resolution.
    pixCopyResolution(sheet, m_sheet->pix);
    pixDestroy(&m_sheet->pix);
    m_sheet->pix = sheet;
}

void DrawnPage::Thicken()
{
    // Each pixel takes the darkest value of its 3 by 3 neighbourhood, so dark strokes grow by a
    // pixel on every side: one 2 pixels wide becomes 4.
    PIX* thick = pixErodeGray(m_sheet->pix, 3, 3);
    ASSERT_NE(thick, nullptr);
    pixDestroy(&m_sheet->pix);
    m_sheet->pix = thick;
}

void DrawnPage::Disc(int x, int y, int radius, int grey)
{
    // A radius of 0 sets one pixel, a radius of 1 the centre and its four direct neighbours.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius)
                pixSetPixel(m_sheet->pix, x + dx, y + dy, static_cast<l_uint32>(grey));
}

// Sets the grey outright, so it can lighten as well as darken. Right and bottom are exclusive, as
// in Rule.
void DrawnPage::Fill(int left, int top, int right, int bottom, int grey)
{
    BOX* box = boxCreate(left, top, right - left, bottom - top);
    pixSetInRectArbitrary(m_sheet->pix, box, static_cast<l_uint32>(grey));
    boxDestroy(&box);
}

namespace
{
// The folder this test process saves its drawn pages in, removed with what it holds when the process ends.
const std::filesystem::path& SavedPagesFolder()
{
    struct Folder
    {
        // The process id keeps test processes that run side by side out of each other's folders.
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("quib-tests-" + std::to_string(getpid()));
        // A copy would remove the folder from its own destructor while the pages are still in use.
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
        Folder() = default;
        ~Folder()
        {
            std::error_code ignored;
            // The overload with an error code does not throw for a file system error, which a
            // destructor must not let escape.
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}
} // namespace

std::filesystem::path DrawnPage::Save(const std::string& name) const
{
    const std::filesystem::path& folder = SavedPagesFolder();
    // Does nothing when the folder exists. Saving under a name used before replaces that page.
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / name;
    pixWrite(file.c_str(), m_sheet->pix, IFF_PNG);
    return file;
}

std::vector<std::u16string> ReadPage::Lines() const
{
    // Starts with one open line, and each line end opens another. The letters A, B, end, C, end
    // give "AB", "C" and an empty line.
    std::vector<std::u16string> lines(1);
    for (const _ZS_LETTER& letter : letters)
        if ((letter.makeUp & L_MAKEUP_LINE_END) != 0)
            lines.emplace_back();
        else
            lines.back().push_back(letter.code);
    // Drops the line left open after the last line end; with no letters at all the result is
    // empty.
    lines.pop_back();
    return lines;
}

// The pointer leads into this page's own fonts, so it holds as long as the page lives and the list
// is unchanged. A letter whose key is not listed gives null.
const _ZS_PFONT* ReadPage::FontOf(const _ZS_LETTER& letter) const
{
    for (size_t i = 0; i < fontKeys.size(); ++i)
        if (fontKeys[i] == letter.font)
            return &fonts[i];
    return nullptr;
}

ReadPage RecognizeZone(const std::filesystem::path& image, int32_t zoneType, _ZS_RECT zone)
{
    return RecognizeShape(image, zoneType, {zone});
}

ReadPage RecognizeShape(const std::filesystem::path& image, int32_t zoneType, const std::vector<_ZS_RECT>& rects)
{
    Pages pages(image);
    pages.AddZone(zoneType, rects);
    // The zones are complete at this point; the page is closed before the entry point gets it.
    L_PPGCloseLPhysicalPage(pages.tempPhysical);
    const auto entry = Lookup<decltype(&KumbarRecognize2)>("KumbarRecognize2");
    if (entry == nullptr)
        return {};
    std::vector<int32_t> progress;
    t_progress = &progress;
    _ZS_OBJID temp = pages.temp;
    const int32_t result = entry(pages.ocrHandle, 0, pages.handle, &temp, 0, 0, QUIB_FORMATTER_FLAGS, &RecordProgress);
    // Cleared before the local list goes out of scope, so that a later callback does not write to
    // a dead vector.
    t_progress = nullptr;
    ReadPage page = pages.Read(result);
    page.progress = progress;
    return page;
}

ReadPage ParseTableOf(const std::filesystem::path& image, _ZS_RECT zone, const std::vector<_ZS_LETTER>& letters)
{
    Pages pages(image);
    // Here the letters are supplied and not recognised, so the result depends on the table step
    // alone.
    L_PPGSetLetters(pages.tempPhysical, letters.data(), static_cast<int32_t>(letters.size()));
    pages.AddZone(L_ZT_TABLE, zone);
    // The one zone takes the whole list of letters, from 0 to its size.
    L_PZSetRange(FirstZone(pages.tempPhysical), {0, static_cast<int32_t>(letters.size())});
    L_PPGCloseLPhysicalPage(pages.tempPhysical);
    const auto entry = Lookup<decltype(&ParseTable)>("ParseTable");
    if (entry == nullptr)
        return {};
    return pages.Read(entry(pages.ocrHandle, pages.handle, pages.temp, 0, 0));
}

// Each unit is cut to one char, so the text should be ASCII: U+010D would come out as the byte
// 0x0D.
std::string Narrow(const std::u16string& text)
{
    return {text.begin(), text.end()};
}

} // namespace quibtest
