// Reading the physical half of a page file. Every value is checked before it is kept: a range must lie in the
// letters, a letter's font must be on the page, a cell inside its grid, a length within the page's reach and
// an image inside the page file's folder. The first fault refuses the whole page, naming its key.
#include "PhysicalPageFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace Zelto
{
namespace
{

// Rebuilds a PPage from the JSON of the "physical" key. ReadPhysicalHalf makes the page under the
// header and hands it to a HalfReader, which reads the keys in an order where a step finds the
// things it refers to already in place. Objects are made straight into the page's lists and then
// filled; small helpers check types and bounds and call Fail with the key of the faulty value. The
// code after a Fail counts on it not returning. CheckRecognisedLetters is a separate pass over the
// finished page, registered beside the reader in PhysicalPageFile.cpp.
constexpr int64_t UINT16_TOP = std::numeric_limits<uint16_t>::max();
constexpr int64_t UINT8_TOP = std::numeric_limits<uint8_t>::max();
// 2 to the 20th is 1048576, so a grid of 1024 by 1024 is the largest square one accepted.
constexpr int64_t MAX_TABLE_POSITIONS = int64_t{1} << 20; // cells of one table; more is a damaged file
constexpr int MAX_FRAME_NESTING = 64;                     // frames inside frames
constexpr size_t LETTER_NUMBERS = 8;                      // a letter's numbers without its alternatives
constexpr size_t LETTER_NUMBERS_WITH_ALTERNATIVES = 12;   // with two alternative codes and their suspicions

constexpr uint16_t FIRST_TEXT_CODE = 0x20; // below it, only tab, line feed and carriage return are text
constexpr uint16_t CODE_TAB = 0x09;
constexpr uint16_t CODE_LINE_FEED = 0x0A;
constexpr uint16_t CODE_CARRIAGE_RETURN = 0x0D;
constexpr uint16_t NONCHARACTER_FFFE = 0xFFFE;
constexpr uint16_t NONCHARACTER_FFFF = 0xFFFF;

// The codes a document's text can hold, one unit a letter; surrogates are judged in pairs.
bool IsDocumentCode(uint16_t code)
{
    if (code < FIRST_TEXT_CODE)
        return code == CODE_TAB || code == CODE_LINE_FEED || code == CODE_CARRIAGE_RETURN;
    return code != NONCHARACTER_FFFE && code != NONCHARACTER_FFFF;
}

// UTF-16 writes a character above 0xFFFF as a high and a low unit: U+1F600 is 0xD83D followed by
// 0xDE00.
bool IsHighSurrogate(uint16_t code)
{
    return code >= 0xD800 && code <= 0xDBFF;
}

bool IsLowSurrogate(uint16_t code)
{
    return code >= 0xDC00 && code <= 0xDFFF;
}

FileKey Item(const FileKey& key, size_t index)
{
    return {key, index};
}

FileKey Sub(const FileKey& key, const char* name)
{
    return {key, name};
}

// Fills one page. The file reader and the page are held by reference and must outlive this object;
// m_fontKeys collects that page's fonts, so an instance serves a single Read.
class HalfReader
{
public:
    HalfReader(PageFileReader& reader, PPage& page) : r(reader), m_page(page) {}

    void Read(const FileValue& half, const FileKey& key)
    {
        m_page.size = Size(r.Field(half, "size", key), Sub(key, "size"));
        if (const auto margin = r.Optional(half, "margin", key))
            m_page.margin = Margin(*margin, Sub(key, "margin"));
        // Images come before zones, because a zone without an "image" key links to the first image
        // in the list.
        if (const auto image = r.Optional(half, "image", key))
            ReadImage(*image, Sub(key, "image"));
        if (const auto images = r.Optional(half, "moreImages", key))
            ForEach(*images, Sub(key, "moreImages"), [&](const FileValue& v, const FileKey& k) { ReadImage(v, k); });
        // Letters name fonts by position, so m_fontKeys has to be complete before the first letter
        // is read.
        ForEach(r.Field(half, "fonts", key), Sub(key, "fonts"),
                [&](const FileValue& v, const FileKey& k) { ReadFont(v, k); });
        const FileValue& letters = r.Field(half, "letters", key);
        m_page.letters.reserve(PageFileReader::Count(r.Array(letters, Sub(key, "letters"))));
        ForEach(letters, Sub(key, "letters"),
                [&](const FileValue& v, const FileKey& k) { m_page.letters.push_back(Letter(v, k)); });
        // Runs once the letters are complete, since a high surrogate is judged by the letter after
        // it.
        RefuseLoneSurrogates(Sub(key, "letters"));
        // Zones and words check their ranges against the number of letters, so they come after
        // them.
        ForEach(r.Field(half, "zones", key), Sub(key, "zones"),
                [&](const FileValue& v, const FileKey& k) { ReadZone(v, k); });
        if (const auto words = r.Optional(half, "words", key))
            ForEach(*words, Sub(key, "words"), [&](const FileValue& v, const FileKey& k) { ReadWord(v, k); });
        if (const auto lines = r.Optional(half, "ruleLines", key))
            ForEach(*lines, Sub(key, "ruleLines"), [&](const FileValue& v, const FileKey& k) { ReadRuleLine(v, k); });
        if (const auto frames = r.Optional(half, "frames", key))
            ForEach(*frames, Sub(key, "frames"),
                    [&](const FileValue& v, const FileKey& k) { ReadFrame(v, k, m_page.frames, 0); });
    }

private:
    template <class Fn>
    void ForEach(const FileValue& value, const FileKey& key, Fn&& fn)
    {
        size_t i = 0;
        for (const FileValue item : r.Array(value, key))
        {
            fn(item, Item(key, i));
            ++i;
        }
    }

    template <class Kind>
    Kind& Make(ChildList& list, const FileValue& object, const FileKey& key)
    {
        // Tested first, because LocalId looks a key up in the object.
        if (!object.is_object())
            r.Fail(key, "is not an object");
        // The object joins the list before its values are checked. A later fault refuses the page
        // as a whole, so a half-filled object is not kept.
        auto* made = dynamic_cast<Kind*>(&r.Make(Kind::Kind, &list, r.LocalId(object, key), key));
        if (made == nullptr)
            r.Fail(key, "cannot be made here");
        return *made;
    }

    template <size_t N>
    std::array<FileValue, N> Tuple(const FileValue& value, const FileKey& key)
    {
        return r.Items<N>(value, key, "needs " + std::to_string(N) + " numbers");
    }

    int32_t Bounded(const FileValue& value, const FileKey& key, int64_t low, int64_t high)
    {
        // The bounds are int64_t so that callers can pass the limits of unsigned types too. The
        // range test makes the callers' narrowing casts exact: 70000 for a 16-bit field is refused
        // instead of turning into 4464.
        const int32_t number = r.Int(value, key);
        if (number < low || number > high)
            r.Fail(key, "lies outside " + std::to_string(low) + " to " + std::to_string(high));
        return number;
    }

    int32_t OptionalInt(const FileValue& object, const char* name, const FileKey& key, int32_t fallback)
    {
        const auto value = r.Optional(object, name, key);
        return value ? r.Int(*value, Sub(key, name)) : fallback;
    }

    uint32_t OptionalUnsigned(const FileValue& object, const char* name, const FileKey& key, uint32_t fallback)
    {
        const auto value = r.Optional(object, name, key);
        return value ? r.Unsigned(*value, Sub(key, name)) : fallback;
    }

    _ZS_SIZE Size(const FileValue& value, const FileKey& key)
    {
        const auto pair = Tuple<2>(value, key);
        return {NonNegativeLength(pair[0], Item(key, 0)), NonNegativeLength(pair[1], Item(key, 1))};
    }

    // Used for the page size, row heights and column widths. Points and margins go through Length
    // alone and may be negative.
    int32_t NonNegativeLength(const FileValue& value, const FileKey& key)
    {
        const int32_t length = r.Length(value, key);
        if (length < 0)
            r.Fail(key, "is negative");
        return length;
    }

    _ZS_MARGIN Margin(const FileValue& value, const FileKey& key)
    {
        const auto four = Tuple<4>(value, key);
        return {r.Length(four[0], Item(key, 0)), r.Length(four[1], Item(key, 1)), r.Length(four[2], Item(key, 2)),
                r.Length(four[3], Item(key, 3))};
    }

    _ZS_POINT Point(const FileValue& value, const FileKey& key)
    {
        const auto pair = Tuple<2>(value, key);
        return {r.Length(pair[0], Item(key, 0)), r.Length(pair[1], Item(key, 1))};
    }

    // Letters index into the array read so far, which holds every letter once zones are read.
    _ZS_RANGE LetterRange(const FileValue& value, const FileKey& key)
    {
        const auto pair = Tuple<2>(value, key);
        const _ZS_RANGE range{r.Int(pair[0], Item(key, 0)), r.Int(pair[1], Item(key, 1))};
        // high is exclusive and may equal the count: with 10 letters, [3, 10] and the empty [10,
        // 10] pass while [3, 11] fails.
        if (range.low < 0 || range.low > range.high || range.high > static_cast<int32_t>(m_page.letters.size()))
            r.Fail(key, "is a range outside the letters");
        return range;
    }

    _ZS_RANGE GridRange(const FileValue& value, const FileKey& key, int32_t count)
    {
        const auto pair = Tuple<2>(value, key);
        const _ZS_RANGE range{r.Int(pair[0], Item(key, 0)), r.Int(pair[1], Item(key, 1))};
        // Unlike in a letter range, high is inclusive here: in a grid of 3 rows, [0, 2] covers
        // them all and [0, 3] fails. A grid without rows or columns therefore admits no cell from
        // the file.
        if (range.low < 0 || range.low > range.high || range.high >= count)
            r.Fail(key, "lies outside the table's grid");
        return range;
    }

    // "rect", and "rects" when the shape is more than its box.
    Shape BoxShape(const FileValue& object, const FileKey& key)
    {
        Shape shape;
        shape.boundingBox = r.Rect(r.Field(object, "rect", key), Sub(key, "rect"));
        // A present but empty "rects" keeps the shape empty; the box becomes its one rectangle
        // when the key is missing.
        if (const auto rects = r.Optional(object, "rects", key))
            shape.rects = r.ShapeRects(*rects, Sub(key, "rects")).rects;
        else
            shape.rects = {shape.boundingBox};
        return shape;
    }

    // "rects", one or more, and "box" when it is not their union; the store writes an empty shape with its box.
    Shape RectsShape(const FileValue& object, const FileKey& key)
    {
        Shape shape = r.ShapeRects(r.Field(object, "rects", key), Sub(key, "rects"));
        const auto box = r.Optional(object, "box", key);
        // With no rectangles there is nothing to form a box from, so an empty list is accepted
        // only when "box" is given.
        if (shape.rects.empty() && !box)
            r.Fail(Sub(key, "rects"), "holds no rectangle");
        shape.boundingBox = box ? r.Rect(*box, Sub(key, "box")) : UnionOf(shape.rects);
        return shape;
    }

    // The image's file must stay inside the page file's folder: the page names it, and a page from elsewhere
    // must not make the store read or hand out files beside it.
    std::string ImageFile(const FileValue& object, const FileKey& key)
    {
        const FileKey fileKey = Sub(key, "file");
        std::string_view text;
        if (r.Field(object, "file", key).get_string().get(text) != simdjson::SUCCESS)
            r.Fail(fileKey, "is not a text");
        // The view points into the parser's memory, so the name is copied.
        std::string name(text);
        // Normalising first brings hidden climbs to the front: a/../../b becomes ../b and is
        // refused, while img/../a.png becomes a.png and stays.
        const std::filesystem::path path = std::filesystem::path(name).lexically_normal();
        // A NUL inside the name would cut it short in calls that take C strings, so the name used
        // there would not be the one tested here. A root name such as C: on Windows, or a leading
        // slash, would ignore the folder altogether.
        if (name.empty() || name.find('\0') != std::string::npos || path.has_root_name() || path.has_root_directory() ||
            path.empty() || *path.begin() == "..")
            r.Fail(fileKey, "leaves the page file's folder");
        return name;
    }

    void ReadImage(const FileValue& object, const FileKey& key)
    {
        auto& image = Make<PImage>(m_page.images, object, key);
        const std::string file = ImageFile(object, key);
        const int32_t pageNumber = Bounded(r.Field(object, "page", key), Sub(key, "page"), 0, INT32_MAX);
        const int32_t dpi = Bounded(r.Field(object, "dpi", key), Sub(key, "dpi"), 0, INT32_MAX);
        image.appPageId = OptionalInt(object, "appPageId", key, -1);
        PlaceImageFile(image, file, pageNumber);
        // 0 stands for no resolution given and leaves the image as PlaceImageFile set it up.
        if (dpi > 0)
            GivePageResolution(image, dpi);
    }

    void ReadFont(const FileValue& object, const FileKey& key)
    {
        auto& font = Make<PFont>(m_page.fonts, object, key);
        _ZS_PFONT& f = font.record;
        // Fields narrower than 32 bits go through this check, so the casts below lose nothing.
        const auto field = [&](const char* name, int64_t low, int64_t high, int32_t fallback)
        {
            const auto value = r.Optional(object, name, key);
            return value ? Bounded(*value, Sub(key, name), low, high) : fallback;
        };
        constexpr int64_t I8_LOW = INT8_MIN;
        constexpr int64_t I8_TOP = INT8_MAX;
        constexpr int64_t I16_LOW = std::numeric_limits<int16_t>::min();
        constexpr int64_t I16_TOP = std::numeric_limits<int16_t>::max();
        f.style = static_cast<int8_t>(field("style", I8_LOW, I8_TOP, f.style));
        f.highLetterNumber = static_cast<uint16_t>(field("highLetterNumber", 0, UINT16_TOP, 0));
        f.highLetterSize = static_cast<uint16_t>(field("highLetterSize", 0, UINT16_TOP, 0));
        f.lowLetterNumber = static_cast<uint16_t>(field("lowLetterNumber", 0, UINT16_TOP, 0));
        f.lowLetterSize = static_cast<uint16_t>(field("lowLetterSize", 0, UINT16_TOP, 0));
        f.width = static_cast<int16_t>(field("width", I16_LOW, I16_TOP, 0));
        f.slant = static_cast<int8_t>(field("slant", I8_LOW, I8_TOP, 0));
        f.boldness = static_cast<uint8_t>(field("boldness", 0, UINT8_TOP, 0));
        f.smallCaps = static_cast<int8_t>(field("smallCaps", I8_LOW, I8_TOP, 0));
        f.underline = OptionalInt(object, "underline", key, 0);
        f.strikethrough = OptionalInt(object, "strikethrough", key, 0);
        f.subSuperScript = OptionalInt(object, "subSuperScript", key, L_SU_NONE);
        f.invertedText = OptionalInt(object, "invertedText", key, 0);
        f.language = OptionalInt(object, "language", key, 0);
        f.foregroundColor = OptionalUnsigned(object, "foregroundColor", key, f.foregroundColor);
        f.backgroundColor = OptionalUnsigned(object, "backgroundColor", key, f.backgroundColor);
        // Appended in file order, so the font at position n, counted from 1, sits at index n - 1.
        m_fontKeys.push_back(font.id.localId);
    }

    // [code, left, top, right, bottom, baseline, font, makeUp (, alt1, alt2, susp1, susp2)]
    _ZS_LETTER Letter(const FileValue& value, const FileKey& key)
    {
        const FileArray numbers = r.Array(value, key);
        const size_t count = numbers.size();
        // Checked before the copy below: v has room for 12 values, and a longer array would run
        // past its end.
        if (count != LETTER_NUMBERS && count != LETTER_NUMBERS_WITH_ALTERNATIVES)
            r.Fail(key, "needs 8 or 12 numbers");
        std::array<FileValue, LETTER_NUMBERS_WITH_ALTERNATIVES> v;
        std::copy(numbers.begin(), numbers.end(), v.begin());
        // Zeroed, so a letter of 8 numbers ends up with 0 for its alternatives and suspicions.
        _ZS_LETTER letter{};
        letter.code = static_cast<uint16_t>(Bounded(v[0], Item(key, 0), 0, UINT16_TOP));
        if (!IsDocumentCode(letter.code))
            r.Fail(Item(key, 0), "is no character a document can hold");
        letter.left = r.Length(v[1], Item(key, 1));
        letter.top = r.Length(v[2], Item(key, 2));
        letter.right = r.Length(v[3], Item(key, 3));
        letter.bottom = r.Length(v[4], Item(key, 4));
        letter.baseline = static_cast<int16_t>(
            Bounded(v[5], Item(key, 5), std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
        const int32_t font = r.Int(v[6], Item(key, 6));
        // 0 means no font, and positions count from 1: with two fonts, 0 to 2 are accepted and 2
        // takes m_fontKeys[1]. The letter then holds the font's local id, not its position.
        if (font < 0 || font > static_cast<int32_t>(m_fontKeys.size()))
            r.Fail(Item(key, 6), "names a font that isn't there");
        letter.font = font == 0 ? 0 : m_fontKeys[size_t(font) - 1];
        letter.makeUp = static_cast<uint16_t>(Bounded(v[7], Item(key, 7), 0, UINT16_TOP));
        if (count == LETTER_NUMBERS_WITH_ALTERNATIVES)
        {
            letter.alt1 = static_cast<uint16_t>(Bounded(v[8], Item(key, 8), 0, UINT16_TOP));
            letter.alt2 = static_cast<uint16_t>(Bounded(v[9], Item(key, 9), 0, UINT16_TOP));
            letter.susp1 = static_cast<uint8_t>(Bounded(v[10], Item(key, 10), 0, UINT8_TOP));
            letter.susp2 = static_cast<uint8_t>(Bounded(v[11], Item(key, 11), 0, UINT8_TOP));
        }
        return letter;
    }

    // A character past 16 bits is two letters, the high surrogate before the low one; half of one is nothing.
    void RefuseLoneSurrogates(const FileKey& key)
    {
        const std::vector<_ZS_LETTER>& letters = m_page.letters;
        for (size_t i = 0; i < letters.size(); ++i)
        {
            const bool high = IsHighSurrogate(letters[i].code);
            // A high surrogate needs a low one right behind it, and the size test keeps the last
            // letter from looking past the end. Any other letter passes unless it is a low
            // surrogate, which no high one has claimed.
            const bool paired =
                high ? i + 1 < letters.size() && IsLowSurrogate(letters[i + 1].code) : !IsLowSurrogate(letters[i].code);
            if (!paired)
                r.Fail(Item(Item(key, i), 0), "is half of a character: a surrogate without its pair");
            // Steps over the low half just matched, which would otherwise be refused on its own.
            // For 0xD83D, 0xDE00, 0x41 the loop looks at indices 0 and 2.
            i += high ? 1 : 0;
        }
    }

    void ReadZone(const FileValue& object, const FileKey& key)
    {
        auto& zone = Make<PZone>(m_page.zones, object, key);
        zone.type = r.Int(r.Field(object, "type", key), Sub(key, "type"));
        zone.shape = RectsShape(object, key);
        const auto range = r.Optional(object, "range", key);
        // The type is read first because it decides whether the range is required; other zones may
        // leave it out and keep their default range.
        if (!range && (zone.type == L_ZT_TEXT || zone.type == L_ZT_TABLE))
            r.Fail(Sub(key, "range"), "is missing: text and table zones hold letters");
        if (range)
            zone.range = LetterRange(*range, Sub(key, "range"));
        zone.backgroundColor = OptionalUnsigned(object, "background", key, zone.backgroundColor);
        zone.origin = OptionalInt(object, "origin", key, zone.origin);
        zone.contents = OptionalInt(object, "contents", key, zone.contents);
        zone.language = OptionalInt(object, "language", key, zone.language);
        zone.appZoneId = OptionalInt(object, "appZoneId", key, zone.appZoneId);
        // A recognised zone lies on the page image unless the file says otherwise.
        const auto image = r.Optional(object, "image", key);
        zone.image = image                      ? r.Id(*image, Sub(key, "image"))
                     : m_page.images.Size() > 0 ? m_page.images.At(0)->id
                                                : L_NULL_ID;
        if (const auto area = r.Optional(object, "area", key))
            zone.area = r.Id(*area, Sub(key, "area"));
        // A table is read whatever the zone's type. That a table zone has one is checked in
        // CheckRecognisedLetters, and there just for pages without a logical half.
        if (const auto table = r.Optional(object, "table", key))
            ReadTable(zone, *table, Sub(key, "table"));
    }

    void ReadTable(PZone& zone, const FileValue& object, const FileKey& key)
    {
        auto& table = Make<PTable>(zone.table, object, key);
        table.shape = BoxShape(object, key);
        table.tableType = OptionalInt(object, "type", key, 0);
        ForEach(r.Field(object, "rows", key), Sub(key, "rows"),
                [&](const FileValue& v, const FileKey& k) { table.heights.push_back(NonNegativeLength(v, k)); });
        ForEach(r.Field(object, "cols", key), Sub(key, "cols"),
                [&](const FileValue& v, const FileKey& k) { table.widths.push_back(NonNegativeLength(v, k)); });
        // Multiplied in 64 bits and tested before the grid is allocated: 65536 by 65536 would wrap
        // to 0 in 32 bits.
        if (int64_t{table.Rows()} * table.Cols() > MAX_TABLE_POSITIONS)
            r.Fail(key, "has too many cells");
        // 0 marks a position no cell covers yet; a covered one holds the local id of its cell.
        table.grid.assign(size_t(table.Rows()) * size_t(table.Cols()), 0);
        // Edges need one line more than there are rows or columns: 2 rows by 3 columns give 9
        // horizontal and 8 vertical pieces. Without the test, 0 rows by 3 columns would still get
        // 3 horizontal ones.
        if (table.Rows() > 0 && table.Cols() > 0)
        {
            table.horizontal.assign(size_t(table.Rows() + 1) * size_t(table.Cols()), _ZS_LINEATTR{});
            table.vertical.assign(size_t(table.Rows()) * size_t(table.Cols() + 1), _ZS_LINEATTR{});
        }
        ForEach(r.Field(object, "cells", key), Sub(key, "cells"),
                [&](const FileValue& v, const FileKey& k) { ReadCell(table, v, k); });
        // Has to wait until the file's cells have claimed their positions, or it would fill places
        // that belong to them.
        FillSingleCells(table, key);
        // Read last, so that the complete edge lists replace what the cells' borders drew.
        ReadEdges(object, key, "horizontalLines", table.horizontal);
        ReadEdges(object, key, "verticalLines", table.vertical);
    }

    void ReadCell(PTable& table, const FileValue& object, const FileKey& key)
    {
        auto& cell = Make<PCell>(table.cells, object, key);
        cell.rows = GridRange(r.Field(object, "rows", key), Sub(key, "rows"), table.Rows());
        cell.cols = GridRange(r.Field(object, "cols", key), Sub(key, "cols"), table.Cols());
        cell.shape = BoxShape(object, key);
        cell.backgroundColor = OptionalUnsigned(object, "background", key, cell.backgroundColor);
        for (int32_t row = cell.rows.low; row <= cell.rows.high; ++row)
            for (int32_t col = cell.cols.low; col <= cell.cols.high; ++col)
            {
                // Rows lie one after another: with 4 columns, row 2, column 1 is index 9.
                uint32_t& position = table.grid[size_t(row) * size_t(table.Cols()) + size_t(col)];
                if (position != 0)
                    r.Fail(key, "overlaps another cell");
                position = cell.id.localId;
            }
        if (const auto border = r.Optional(object, "border", key))
        {
            const _ZS_BORDER lines = r.Border(*border, Sub(key, "border"));
            // The border is drawn along the full side of a merged cell. Neighbours share an edge:
            // the right of column 0 and the left of column 1 are both Vertical(row, 1), so the
            // cell that comes later in the file decides.
            for (int32_t col = cell.cols.low; col <= cell.cols.high; ++col)
            {
                table.Horizontal(cell.rows.low, col) = lines.top;
                table.Horizontal(cell.rows.high + 1, col) = lines.bottom;
            }
            for (int32_t row = cell.rows.low; row <= cell.rows.high; ++row)
            {
                table.Vertical(row, cell.cols.low) = lines.left;
                table.Vertical(row, cell.cols.high + 1) = lines.right;
            }
        }
    }

    // Positions that no cell of the file covers get single cells, as a grid laid out by the store has.
    void FillSingleCells(PTable& table, const FileKey& key)
    {
        for (int32_t row = 0; row < table.Rows(); ++row)
            for (int32_t col = 0; col < table.Cols(); ++col)
            {
                uint32_t& position = table.grid[size_t(row) * size_t(table.Cols()) + size_t(col)];
                if (position != 0)
                    continue;
                // No file object stands behind this cell, so 0 is passed as local id, and the id
                // the cell then bears goes into the grid.
                auto& cell = static_cast<PCell&>(r.Make(L_OT_PCELL, &table.cells, 0, key));
                cell.rows = {row, row};
                cell.cols = {col, col};
                position = cell.id.localId;
            }
    }

    void ReadEdges(const FileValue& object, const FileKey& key, const char* name, std::vector<_ZS_LINEATTR>& edges)
    {
        const auto lines = r.Optional(object, name, key);
        if (!lines)
            return;
        const FileKey linesKey = Sub(key, name);
        const FileArray list = r.Array(*lines, linesKey);
        // The counts must agree before the loop, which indexes edges without a check of its own.
        if (PageFileReader::Count(list) != edges.size())
            r.Fail(linesKey, "does not match the grid");
        size_t i = 0;
        for (const FileValue line : list)
        {
            edges[i] = r.Line(line, Item(linesKey, i));
            ++i;
        }
    }

    void ReadWord(const FileValue& object, const FileKey& key)
    {
        if (!object.is_object())
            r.Fail(key, "is not an object");
        // Words are records rather than Objects, so AddWord takes the place of Make and reports
        // failure with null.
        WordRecord* made = AddWord(m_page, r.LocalId(object, key));
        if (made == nullptr)
            r.Fail(key, "no local id is left for it: the page's nextId lies too near the last");
        WordRecord& word = *made;
        word.SetShape(BoxShape(object, key));
        word.range = LetterRange(r.Field(object, "range", key), Sub(key, "range"));
        word.flags = OptionalUnsigned(object, "flags", key, 0);
        // More() is called once there is an alternative to store, not for words without one.
        if (const auto alternatives = r.Optional(object, "alternatives", key))
            ForEach(*alternatives, Sub(key, "alternatives"),
                    [&](const FileValue& v, const FileKey& k) { word.More().alternatives.push_back(r.Text(v, k)); });
    }

    void ReadRuleLine(const FileValue& object, const FileKey& key)
    {
        auto& line = Make<PRuleLine>(m_page.ruleLines, object, key);
        line.start = Point(r.Field(object, "start", key), Sub(key, "start"));
        line.end = Point(r.Field(object, "end", key), Sub(key, "end"));
        line.line = r.Line(r.Field(object, "line", key), Sub(key, "line"));
        const auto origStart = r.Optional(object, "origStart", key);
        const auto origEnd = r.Optional(object, "origEnd", key);
        // Each end falls back by itself, so a file may give just one of the two.
        line.origStart = origStart ? Point(*origStart, Sub(key, "origStart")) : line.start;
        line.origEnd = origEnd ? Point(*origEnd, Sub(key, "origEnd")) : line.end;
        line.status = OptionalUnsigned(object, "status", key, 0);
    }

    void ReadFrame(const FileValue& object, const FileKey& key, ChildList& list, int depth)
    {
        // Tested before the frame is made, so the recursion is bounded by the limit and not by the
        // file. The outermost frames have depth 0, which lets 65 levels through.
        if (depth > MAX_FRAME_NESTING)
            r.Fail(key, "nests frames too deeply");
        auto& frame = Make<PFrame>(list, object, key);
        frame.shape = BoxShape(object, key);
        frame.border = r.Border(r.Field(object, "border", key), Sub(key, "border"));
        frame.backgroundColor = OptionalUnsigned(object, "background", key, frame.backgroundColor);
        frame.frameType = OptionalInt(object, "type", key, 0);
        if (const auto nested = r.Optional(object, "frames", key))
            ForEach(*nested, Sub(key, "frames"),
                    [&](const FileValue& v, const FileKey& k) { ReadFrame(v, k, frame.frames, depth + 1); });
    }

    PageFileReader& r;
    PPage& m_page;
    std::vector<uint32_t> m_fontKeys; // by position in the file, from 0
};

} // namespace

// Looks at the logical half as well, so it has to run after both halves are read. It works on the
// finished objects and uses the file keys just to name a fault.
void CheckRecognisedLetters(PageHeader& header, PageFileReader& reader)
{
    PPage* page = PhysicalPageOf(header);
    if (page == nullptr || header.logical.Size() != 0)
        return; // a formatted page keeps its letters in its paragraphs
    const FileKey physical("physical");
    const FileKey zones(physical, "zones");
    // One flag a letter, set by the zones that hold it. Overlapping zones do no harm, since a flag
    // is just set twice.
    std::vector<bool> held(page->letters.size(), false);
    for (size_t i = 0; i < page->zones.Size(); ++i)
    {
        const auto& zone = static_cast<const PZone&>(*page->zones.At(i));
        if (zone.type != L_ZT_TEXT && zone.type != L_ZT_TABLE)
            continue;
        const FileKey zoneKey(zones, i);
        if (zone.type == L_ZT_TABLE && zone.table.Size() == 0)
            reader.Fail(FileKey(zoneKey, "table"), "is missing: a table zone holds its table");
        // LetterRange has already held the range within the letters, so the iterators stay inside
        // held.
        std::fill(held.begin() + zone.range.low, held.begin() + zone.range.high, true);
    }
    // With 10 letters and zones over [0, 4] and [5, 10], letter 4 is the first one not held and is
    // the one named.
    if (const auto lost = std::find(held.begin(), held.end(), false); lost != held.end())
    {
        const FileKey letters(physical, "letters");
        reader.Fail(FileKey(letters, static_cast<size_t>(lost - held.begin())),
                    "lies in no text or table zone, where the formatter finds letters");
    }
}

void ReadPhysicalHalf(PageHeader& header, const FileValue& half, PageFileReader& reader)
{
    const std::string key = "physical";
    // The file has no physical half, so no page is made under the header.
    if (half.is_null())
        return;
    if (!half.is_object())
        reader.Fail(key, "is not an object");
    auto* page = dynamic_cast<PPage*>(&reader.Make(L_OT_PHYSPAGE, &header.physical, reader.LocalId(half, key), key));
    if (page == nullptr)
        reader.Fail(key, "cannot be made here");
    HalfReader(reader, *page).Read(half, key);
}

} // namespace Zelto
