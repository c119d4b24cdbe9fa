// Page files: the framework that reads and writes a whole page as JSON, and the helpers the halves use.
#include "PageFiles.h"
#include "StorePages.h"

#include "Torbell/TorbellChars.h"
#include "Zelto/ZeltoLog.h"
#include "Zelto/ZeltoPage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <unistd.h>

using namespace Zelto;
using nlohmann::json;

namespace
{

// A load parses the text into a read-only document, refuses repeated keys, reads the page header,
// hands registered halves the parts found under their keys and then runs their finish steps. A
// failed check throws PageFileError out of the nested readers; ReadPageText turns it into a "key:
// reason" string, and LoadPageFile empties the page and restores the header's old values. A save
// goes the other way: the halves fill JSON parts, and the finished text replaces the old file by a
// rename. Halves must be registered before either runs, and the parsed document belongs to a
// parser shared by all loads on a thread.
constexpr const char* kFormatName = "zelto-page";
// Matched exactly on load: a file with a lower number is refused just like one with a higher
// number.
constexpr int kFormatVersion = 1;
// Both ends are allowed. The difference of two accepted lengths is at most 2,000,000, so widths
// and heights computed from them stay far from the int32_t limits.
constexpr int32_t kLengthLimit = 1'000'000; // twips; anything farther is no page

// The list is a function-local static, built on first use, so a half can register from a static
// initialiser in another source file whatever order those run in.
std::vector<PageFileHalf>& Halves()
{
    static std::vector<PageFileHalf> halves;
    return halves;
}

// The parser has checked that the text is UTF-8.
std::u16string Utf16(std::string_view text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the number of continuation bytes: below 0x80 none, below 0xE0 one,
        // below 0xF0 two, otherwise three. This leans on the parser's check, since a stray
        // continuation byte would be taken for a lead here.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // The shifted mask keeps just the payload bits of the lead: 0x1F, 0x0F or 0x07 for one,
        // two or three further bytes. For C3 A9 the lead gives 3, and the loop makes (3 << 6) |
        // 0x29 = 0xE9.
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + static_cast<size_t>(k) < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        i += static_cast<size_t>(extra) + 1;
        if (code >= 0x10000)
        {
            // Code points above 0xFFFF need a surrogate pair. 0x1F600 leaves 0xF600 here; its
            // upper ten bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
        else
            out += static_cast<char16_t>(code);
    }
    return out;
}

json WriteHeader(const PageHeader& header, const Page& page)
{
    json statistics = json::array();
    // Each entry becomes a two-item array, the shape that ReadHeader takes apart again with
    // Items<2>.
    for (const auto& [type, value] : header.statistics)
        statistics.push_back({type, value});
    return {{"state", header.pageState}, {"background", header.backgroundColor},
            {"version", header.version}, {"languages", header.languages},
            {"statistics", statistics},  {"nextId", page.nextLocalId}};
}

// Every field may be missing, and a missing one leaves the header's present value alone. Values
// are stored as they are read, so a failure halfway leaves a partly changed header, which
// LoadPageFile puts right through Reset.
void ReadHeader(PageHeader& header, const FileValue& in, PageFileReader& reader)
{
    const FileKey key = "page";
    if (const auto state = reader.Optional(in, "state", key))
        header.pageState = reader.Unsigned(*state, FileKey(key, "state"));
    if (const auto background = reader.Optional(in, "background", key))
        header.backgroundColor = reader.Unsigned(*background, FileKey(key, "background"));
    if (const auto version = reader.Optional(in, "version", key))
        header.version = reader.Unsigned(*version, FileKey(key, "version"));
    if (const auto languages = reader.Optional(in, "languages", key))
    {
        const FileKey listKey(key, "languages");
        size_t i = 0;
        for (const FileValue language : reader.Array(*languages, listKey))
            header.languages.push_back(reader.Unsigned(language, FileKey(listKey, i++)));
    }
    if (const auto statistics = reader.Optional(in, "statistics", key))
    {
        const FileKey listKey(key, "statistics");
        size_t i = 0;
        for (const FileValue statistic : reader.Array(*statistics, listKey))
        {
            const FileKey at(listKey, i++);
            const auto [typeValue, value] = reader.Items<2>(statistic, at, "a statistic is [type, value]");
            const int32_t type = reader.Int(typeValue, at);
            // The type is checked before it is used as an index into the statistics.
            if (type < L_STAT_FIRST || type > L_STAT_LAST)
                reader.Fail(at, "no such statistic");
            header.statistics[type] = reader.Int(value, at);
        }
    }
    if (const auto nextId = reader.Optional(in, "nextId", key))
    {
        // One past the largest local id says that the page has given every id.
        const FileKey at(key, "nextId");
        uint64_t next = 0;
        // The value is read as 64 bits because 4294967296, one past the largest local id, is
        // allowed. A negative integer also fails this call, and is_int64 tells it from a fraction
        // or a string, so -1 is reported as "out of range" and 1.5 as "not an integer".
        if (nextId->get_uint64().get(next) != simdjson::SUCCESS)
            reader.Fail(at, nextId->is_int64() ? "out of range" : "not an integer");
        if (next > uint64_t{UINT32_MAX} + 1)
            reader.Fail(at, "out of range");
        Page& page = reader.TargetPage();
        // The counter can be raised but not lowered. ReadPageText has already moved it past the
        // ids in the file, so a nextId of 5 beside an object with id 12 leaves it at 13.
        page.nextLocalId = std::max(page.nextLocalId, next);
    }
}

// Puts the page back to a bare header after a refused file.
void Reset(Page& page, PageHeader& header, const PageHeader& before, uint64_t nextLocalId)
{
    for (ChildList* list : header.childLists)
        while (list->Size() != 0)
            DeleteSubtree(*list->At(0));
    // Objects made with a null list hang under no parent, so the child lists do not reach them.
    // They are gathered first because deleting changes the collection being walked; objects with a
    // parent go with that parent's subtree.
    std::vector<Object*> strays;
    for (Object* object : page.objects.All())
        if (object != &header && object->parent == nullptr)
            strays.push_back(object);
    for (Object* stray : strays)
        DeleteSubtree(*stray);
    header.pageState = before.pageState;
    header.backgroundColor = before.backgroundColor;
    header.version = before.version;
    header.languages = before.languages;
    header.statistics = before.statistics;
    page.nextLocalId = nextLocalId;
}

// The pointers lead into the vector behind Halves, so a half registered while such a list is in
// use, for example from inside a read callback, could leave them dangling. Halves with equal order
// keep the order in which they were registered.
std::vector<const PageFileHalf*> HalvesInOrder()
{
    std::vector<const PageFileHalf*> halves;
    for (const PageFileHalf& half : Halves())
        halves.push_back(&half);
    std::stable_sort(halves.begin(), halves.end(),
                     [](const PageFileHalf* a, const PageFileHalf* b) { return a->order < b->order; });
    return halves;
}

// A reason for the log, with every byte outside printable ASCII written as \xNN: a key the file gave may hold
// anything, and the log is read on a terminal.
std::string Printable(const std::string& text)
{
    constexpr unsigned char FIRST_PRINTABLE = 0x20;
    constexpr unsigned char LAST_PRINTABLE = 0x7E;
    std::string out;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= FIRST_PRINTABLE && byte <= LAST_PRINTABLE)
            out += c;
        else
        {
            // Four characters and the terminating null: the byte 0x1B becomes \x1B. A UTF-8
            // character comes out byte by byte, so the two bytes C3 A9 become \xC3\xA9.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

// Refuses an object that holds a key twice, anywhere in the file: which of the two would hold is no rule of JSON,
// and a reader that took either would keep a page the file does not plainly say.
void RefuseRepeatedKeys(const FileValue& value, const FileKey* key, PageFileReader& reader)
{
    if (value.is_array())
    {
        size_t i = 0;
        for (const FileValue item : FileArray(value))
        {
            const FileKey at = key != nullptr ? FileKey(*key, i) : FileKey("(top)");
            ++i;
            if (item.is_array() || item.is_object())
                RefuseRepeatedKeys(item, &at, reader);
        }
        return;
    }
    if (!value.is_object())
        return;
    const simdjson::dom::object fields(value);
    // One buffer serves every level of the recursion on this thread. That works because this level
    // is done with names before the recursion below starts; a use of names after a nested call
    // would see the child's keys.
    thread_local std::vector<std::string_view> names;
    names.clear();
    for (auto field = fields.begin(); field != fields.end(); ++field)
        names.push_back(field.key());
    // Sorting puts equal keys side by side, so one pass finds a repeat without comparing every
    // pair. The document is then walked again because the failure needs the key as a
    // null-terminated string, which the string_view does not promise.
    std::sort(names.begin(), names.end());
    if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end())
        for (auto field = fields.begin(); field != fields.end(); ++field)
            if (field.key() == *twice)
                reader.Fail(key != nullptr ? FileKey(*key, field.key_c_str()) : FileKey(field.key_c_str()),
                            "the key is given twice");
    for (auto field = fields.begin(); field != fields.end(); ++field)
    {
        const FileValue item = field.value();
        if (!item.is_array() && !item.is_object())
            continue;
        // This key lives on the stack of the present call and refers to its parent, so it has to
        // stay alive while the nested call may still spell out the path.
        const FileKey at = key != nullptr ? FileKey(*key, field.key_c_str()) : FileKey(field.key_c_str());
        RefuseRepeatedKeys(item, &at, reader);
    }
}

void ReadDocument(const FileValue& file, PageHeader& header, PageFileReader& reader)
{
    if (!file.is_object())
        reader.Fail("(top)", "a page file is one JSON object");
    // Repeats are refused before any field is looked up, because a lookup by name returns the
    // first match and would silently pass over a second one.
    RefuseRepeatedKeys(file, nullptr, reader);
    const FileValue format = reader.Field(file, "format", "format");
    if (!format.is_string() || std::string_view(format) != kFormatName)
        reader.Fail("format", std::string{"not \""} + kFormatName + "\"");
    if (reader.Int(reader.Field(file, "version", "version"), "version") != kFormatVersion)
        reader.Fail("version", "unknown version");
    if (const auto page = reader.Optional(file, "page", ""))
        ReadHeader(header, *page, reader);
    // Parts are looked up by key, so their place in the text does not matter; the halves' order
    // decides what is read first. Top-level keys that no half claims are ignored.
    for (const PageFileHalf* half : HalvesInOrder())
        if (const auto part = reader.Optional(file, half->key.c_str(), ""))
        {
            if (!part->is_object())
                reader.Fail(half->key, "not an object");
            half->read(header, *part, reader);
        }
    // A second loop, so that a finish step sees the results of every half. It also runs for a half
    // whose key the file lacks, so finish must cope with a part that was not read.
    for (const PageFileHalf* half : HalvesInOrder())
        if (half->finish)
            half->finish(header, reader);
}

// NAME.tmpPID beside the file; a name longer than 215 bytes gives its first 215 to the temporary, so that the
// suffix fits in a file name.
std::string TemporaryPageFile(const std::string& fileName)
{
    constexpr size_t MAX_BASE = 215; // bytes
    constexpr unsigned char CONTINUATION_MASK = 0xC0;
    constexpr unsigned char CONTINUATION = 0x80; // a byte inside a UTF-8 character
    const std::filesystem::path path(fileName);
    std::string base = path.filename().string();
    if (base.size() > MAX_BASE)
    {
        // The cut must not split a UTF-8 character. If a three-byte character fills bytes 213 to
        // 215, end steps from 215 back to its lead byte at 213, and the whole character is
        // dropped.
        size_t end = MAX_BASE;
        while (end > 0 && (static_cast<unsigned char>(base[end]) & CONTINUATION_MASK) == CONTINUATION)
            --end;
        base.resize(end);
    }
    // Keeping the temporary in the same folder keeps it on the same file system, which the rename
    // in SavePageFile needs. The process id keeps two processes from writing to the same
    // temporary.
    return (path.parent_path() / base).string() + ".tmp" + std::to_string(getpid());
}

// The parser of this thread, kept from one file to the next so that its buffers are allocated once.
simdjson::dom::parser& Parser()
{
    thread_local simdjson::dom::parser parser;
    return parser;
}

// The largest local id that an object of the file gives itself ("id"), 0 when none does; a value that is no local
// id is left for the reading to refuse.
uint64_t LargestOwnId(const FileValue& value)
{
    uint64_t largest = 0;
    if (simdjson::dom::array items; value.get_array().get(items) == simdjson::SUCCESS)
        for (const FileValue item : items)
            largest = std::max(largest, LargestOwnId(item));
    else if (simdjson::dom::object fields; value.get_object().get(fields) == simdjson::SUCCESS)
        for (const auto field : fields)
        {
            uint64_t id = 0;
            if (field.key == "id" && field.value.get_uint64().get(id) == simdjson::SUCCESS && id <= UINT32_MAX)
                largest = std::max(largest, id);
            else
                largest = std::max(largest, LargestOwnId(field.value));
        }
    return largest;
}

// Reads the page file's text into the header; why it is no page file ("key: reason"), or nothing when it was read
// whole.
std::optional<std::string> ReadPageText(const simdjson::padded_string& text, PageHeader& header, PageFileReader& reader)
{
    FileValue file;
    if (const simdjson::error_code error = Parser().parse(text).get(file); error != simdjson::SUCCESS)
    {
        // Running out of memory is passed on as bad_alloc, so that LoadPageFile reports
        // ZE_NO_MEMORY and does not blame the file's JSON.
        if (error == simdjson::MEMALLOC)
            throw std::bad_alloc();
        return std::string("(json): ") + simdjson::error_message(error);
    }
    try
    {
        // Objects without an id get fresh ones after the file's own, so that no file order makes a given id taken.
        Page& page = reader.TargetPage();
        // With ids 5 and 12 in the file the counter becomes at least 13, so an object read early
        // without an id cannot take 12 from a later one. The sum is made in 64 bits, since
        // 4294967295 + 1 does not fit in 32.
        page.nextLocalId = std::max(page.nextLocalId, LargestOwnId(file) + 1);
        ReadDocument(file, header, reader);
        return std::nullopt;
    }
    catch (const PageFileError& error)
    {
        return error.key + ": " + error.message;
    }
}

// The text of the page file, read whole; throws std::bad_alloc when memory runs out for it.
std::optional<simdjson::padded_string> ReadFileText(const std::string& fileName)
{
    simdjson::padded_string text;
    // The parser reads in wide blocks and may look past the end of the text, hence a padded string
    // and not a plain one.
    const simdjson::error_code error = simdjson::padded_string::load(fileName).get(text);
    if (error == simdjson::MEMALLOC)
        throw std::bad_alloc();
    if (error != simdjson::SUCCESS)
        return std::nullopt;
    return text;
}

} // namespace

// ---- The framework ------------------------------------------------------------------------------------------

void Zelto::RegisterPageFileHalf(PageFileHalf half)
{
    Halves().push_back(std::move(half));
}

// The error_code overload does not throw: a path that cannot be examined gives false, as does a
// folder.
bool Zelto::PageFileExists(const std::string& fileName)
{
    std::error_code error;
    return std::filesystem::is_regular_file(fileName, error);
}

void Zelto::LogStoreError(const char* where, const std::string& text, _ZE_ERROR error, const _ZS_OBJID& id)
{
    L_NewError("ZELTO", where, 0, text.c_str(), error, id, 2);
}

// Expects a page that holds nothing but its header, since a failed load deletes every other
// object. On success the page keeps what was read; a file that cannot be opened returns before
// anything has been touched and needs no Reset.
_ZE_ERROR Zelto::LoadPageFile(const std::string& fileName, Page& page)
{
    PageHeader* header = HeaderOf(page);
    if (header == nullptr)
        return ZE_STORE_ERROR;
    // Just the fields that ReadHeader can change are kept, and Reset restores the same ones. A
    // header field added to the reading has to be added in both places, or a refused file would
    // leave its value behind.
    PageHeader before;
    before.pageState = header->pageState;
    before.backgroundColor = header->backgroundColor;
    before.version = header->version;
    before.languages = header->languages;
    before.statistics = header->statistics;
    const uint64_t nextLocalId = page.nextLocalId;
    std::optional<std::string> failure;
    try
    {
        const std::optional<simdjson::padded_string> text = ReadFileText(fileName);
        if (!text)
        {
            LogStoreError("PageFile", fileName + ": cannot be read", ZE_FILE_ERROR, header->id);
            return ZE_FILE_ERROR;
        }
        PageFileReader reader(page, fileName);
        failure = ReadPageText(*text, *header, reader);
        if (!failure)
            return ZE_OK;
    }
    catch (const std::bad_alloc&)
    {
        // Memory that runs out is no fault of the file: the page is left as it was, and the file is not called bad.
        Reset(page, *header, before, nextLocalId);
        LogStoreError("PageFile", fileName + ": memory ran out while the page file was read", ZE_NO_MEMORY, header->id);
        return ZE_NO_MEMORY;
    }
    Reset(page, *header, before, nextLocalId);
    // The reason may quote keys from the file, so it goes through Printable. Reset comes first and
    // does not affect it, because the failure text is an independent string.
    LogStoreError("PageFile", fileName + ": " + Printable(*failure), ZE_BAD_FILE, header->id);
    return ZE_BAD_FILE;
}

_ZE_ERROR Zelto::SavePageFile(const Page& page, const std::string& fileName)
{
    const auto* header = dynamic_cast<const PageHeader*>(page.root);
    if (header == nullptr)
        return ZE_STORE_ERROR;
    // The JSON object keeps its keys sorted, so the text does not depend on the order in which the
    // halves add their parts.
    json file = {{"format", kFormatName}, {"version", kFormatVersion}};
    file["page"] = WriteHeader(*header, page);
    PageFileWriter writer(page);
    for (const PageFileHalf* half : HalvesInOrder())
    {
        json part = json::object();
        // The callback takes a non-const header, hence the cast. The page is const to the caller,
        // so a half's writer must leave it unchanged.
        half->write(const_cast<PageHeader&>(*header), part, writer);
        // A half with nothing to say leaves no key at all, and on load its read step is then
        // skipped.
        if (!part.empty())
            file[half->key] = std::move(part);
    }
    const std::string text = file.dump() + "\n";
    // The old file stays whole until the new one is complete on disk.
    const std::string temporary = TemporaryPageFile(fileName);
    errno = 0;
    FILE* out = std::fopen(temporary.c_str(), "wb");
    bool written = out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // The flush hands the C library's buffer to the system and fsync sends it on to the disk, in
    // that order; fsync alone would miss bytes still in the buffer. Both must succeed before the
    // rename, or a crash could leave an incomplete file under the real name.
    written = out != nullptr && std::fflush(out) == 0 && written && fsync(fileno(out)) == 0;
    // An opened file is closed even after a failed write, and a failure reported only by the close
    // still prevents the rename.
    if (out != nullptr && std::fclose(out) != 0)
        written = false;
    std::string cause = written ? "" : std::strerror(errno);
    std::error_code error;
    if (written)
        std::filesystem::rename(temporary, fileName, error);
    if (!written || error)
    {
        // The message is copied before the removal below, which reuses the same error object and
        // would overwrite it.
        if (error)
            cause = error.message();
        std::filesystem::remove(temporary, error);
        LogStoreError("PageFile", fileName + ": cannot be written: " + cause, ZE_FILE_ERROR, header->id);
        return ZE_FILE_ERROR;
    }
    return ZE_OK;
}

// ---- Writer helpers -----------------------------------------------------------------------------------------

json PageFileWriter::Id(const _ZS_OBJID& id) const
{
    if (IsNullId(id))
        return 0;
    if (id.page == m_page.number && id.section == 0)
        return id.localId;
    return json::array({id.section, id.page, id.localId});
}

json PageFileWriter::Rect(const _ZS_RECT& rect)
{
    return json::array({rect.left, rect.top, rect.right, rect.bottom});
}

json PageFileWriter::Line(const _ZS_LINEATTR& line)
{
    return json::array({line.lineStyle, line.width, line.color});
}

// The order is top, bottom, left, right, unlike a rectangle's left, top, right, bottom;
// PageFileReader::Border relies on it.
json PageFileWriter::Border(const _ZS_BORDER& border)
{
    return json::array({Line(border.top), Line(border.bottom), Line(border.left), Line(border.right)});
}

json PageFileWriter::ShapeRects(const Shape& shape)
{
    json rects = json::array();
    for (const _ZS_RECT& rect : shape.rects)
        rects.push_back(Rect(rect));
    return rects;
}

json PageFileWriter::Text(const std::u16string& text)
{
    return torbell::Utf8(text);
}

// ---- Reader helpers -----------------------------------------------------------------------------------------

std::string FileKey::Text() const
{
    std::string text = m_parent != nullptr ? m_parent->Text() : std::string();
    if (m_name == nullptr)
        return text + "[" + std::to_string(m_index) + "]";
    return text.empty() ? text + m_name : text + "." + m_name;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): readers fail through the reader they read with
void PageFileReader::Fail(const FileKey& key, const std::string& why) const
{
    // The path is turned into a string before the throw, because the keys it is made from are
    // locals that vanish as the stack unwinds.
    throw PageFileError{key.Text(), why};
}

FileValue PageFileReader::Field(const FileValue& object, const char* name, const FileKey& key) const
{
    const std::optional<FileValue> found = Optional(object, name, key);
    if (!found)
        Fail(FileKey(key, name), "missing");
    return *found;
}

// Only an absent key gives nothing. A key whose value is null is returned as a value, and a typed
// reader such as Int then refuses it.
std::optional<FileValue> PageFileReader::Optional(const FileValue& object, const char* name, const FileKey& key) const
{
    simdjson::dom::object fields;
    if (object.get_object().get(fields) != simdjson::SUCCESS)
        Fail(key, "not an object");
    FileValue found;
    if (fields.at_key(name).get(found) != simdjson::SUCCESS)
        return std::nullopt;
    return found;
}

FileArray PageFileReader::Array(const FileValue& value, const FileKey& key) const
{
    FileArray list;
    if (value.get_array().get(list) != simdjson::SUCCESS)
        Fail(key, "not an array");
    return list;
}

size_t PageFileReader::Count(const FileArray& list)
{
    // The parser's count stops at its largest; only a list that long is counted item by item.
    constexpr size_t COUNT_TOP = 0xFFFFFF;
    const size_t size = list.size();
    // A count equal to COUNT_TOP may stand for that many items or more, so that case is counted
    // too.
    if (size < COUNT_TOP)
        return size;
    return static_cast<size_t>(std::distance(list.begin(), list.end()));
}

int32_t PageFileReader::Int(const FileValue& value, const FileKey& key) const
{
    int64_t number = 0;
    // True just for integers above the int64_t range. They are caught first because get_int64
    // fails on them as it does on text or fractions, and they would be reported as "not an
    // integer". The value 1.0 is a fraction to the parser and is refused as such.
    if (value.is_uint64() && !value.is_int64())
        Fail(key, "out of range");
    if (value.get_int64().get(number) != simdjson::SUCCESS)
        Fail(key, "not an integer");
    if (number < INT32_MIN || number > INT32_MAX)
        Fail(key, "out of range");
    return static_cast<int32_t>(number);
}

uint32_t PageFileReader::Unsigned(const FileValue& value, const FileKey& key) const
{
    // The signed 64-bit type holds the whole uint32_t range as well as negative numbers, so
    // 4294967295 is accepted and -1 is reported as out of range instead of wrapping.
    int64_t number = 0;
    if (value.is_uint64() && !value.is_int64())
        Fail(key, "out of range");
    if (value.get_int64().get(number) != simdjson::SUCCESS)
        Fail(key, "not an integer");
    if (number < 0 || number > UINT32_MAX)
        Fail(key, "out of range");
    return static_cast<uint32_t>(number);
}

int32_t PageFileReader::Length(const FileValue& value, const FileKey& key) const
{
    const int32_t length = Int(value, key);
    if (length < -kLengthLimit || length > kLengthLimit)
        Fail(key, "a length beyond 1,000,000 twips");
    return length;
}

_ZS_RECT PageFileReader::Rect(const FileValue& value, const FileKey& key) const
{
    const auto [left, top, right, bottom] = Items<4>(value, key, "a rectangle is [left, top, right, bottom]");
    return _ZS_RECT{Length(left, key), Length(top, key), Length(right, key), Length(bottom, key)};
}

_ZS_LINEATTR PageFileReader::Line(const FileValue& value, const FileKey& key) const
{
    const auto [style, width, colour] = Items<3>(value, key, "a line is [style, width, colour]");
    return _ZS_LINEATTR{Int(style, key), Length(width, key), Unsigned(colour, key)};
}

_ZS_BORDER PageFileReader::Border(const FileValue& value, const FileKey& key) const
{
    const auto [top, bottom, left, right] = Items<4>(value, key, "a border is four lines: top, bottom, left, right");
    // Each side gets its own index in the key, so a bad colour in the left line is reported under
    // "[2]".
    return _ZS_BORDER{Line(top, FileKey(key, size_t{0})), Line(bottom, FileKey(key, 1)), Line(left, FileKey(key, 2)),
                      Line(right, FileKey(key, 3))};
}

Shape PageFileReader::ShapeRects(const FileValue& value, const FileKey& key) const
{
    Shape shape;
    size_t i = 0;
    for (const FileValue rect : Array(value, key))
        shape.rects.push_back(Rect(rect, FileKey(key, i++)));
    if (!shape.rects.empty())
    {
        // The box starts from the first rectangle, not from zeros, which would stretch it to the
        // origin. [0, 0, 10, 10] and [5, -5, 20, 8] give [0, -5, 20, 10]. An empty list keeps the
        // box of a new Shape.
        shape.boundingBox = shape.rects.front();
        for (const _ZS_RECT& rect : shape.rects)
        {
            shape.boundingBox.left = std::min(shape.boundingBox.left, rect.left);
            shape.boundingBox.top = std::min(shape.boundingBox.top, rect.top);
            shape.boundingBox.right = std::max(shape.boundingBox.right, rect.right);
            shape.boundingBox.bottom = std::max(shape.boundingBox.bottom, rect.bottom);
        }
    }
    return shape;
}

std::u16string PageFileReader::Text(const FileValue& value, const FileKey& key) const
{
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS)
        Fail(key, "not a string");
    return Utf16(text);
}

// Accepts both forms that PageFileWriter::Id writes. A plain number belongs to the page being
// read, with 0 as the null id, while an array gives its own section and page, each limited to 16
// bits before the narrowing cast.
_ZS_OBJID PageFileReader::Id(const FileValue& value, const FileKey& key) const
{
    if (value.is_array())
    {
        const auto [section, page, localId] =
            Items<3>(value, key, "an id of another page is [section, page, local id]");
        const auto part = [&](const FileValue& item, uint32_t limit)
        {
            const uint32_t number = Unsigned(item, key);
            if (number > limit)
                Fail(key, "out of range");
            return number;
        };
        return _ZS_OBJID{static_cast<uint16_t>(part(section, UINT16_MAX)),
                         static_cast<uint16_t>(part(page, UINT16_MAX)), part(localId, UINT32_MAX)};
    }
    const uint32_t localId = Unsigned(value, key);
    return localId == 0 ? L_NULL_ID : _ZS_OBJID{0, m_page.number, localId};
}

uint32_t PageFileReader::LocalId(const FileValue& object, const FileKey& key) const
{
    const std::optional<FileValue> stored = Optional(object, "id", key);
    if (!stored)
        return 0;
    const FileKey idKey(key, "id");
    const uint32_t localId = Unsigned(*stored, idKey);
    // A stored 0 is refused, so a returned 0 can only mean that the file gives no id, which Make
    // takes as a request for a fresh one.
    if (localId < 2)
        Fail(idKey, "local ids 0 and 1 are not an object's");
    if (HoldsLocalId(m_page, localId))
        Fail(idKey, "the id is taken");
    return localId;
}

Object& PageFileReader::Make(L_OBJTYPE kind, ChildList* list, uint32_t localId, const FileKey& key) const
{
    std::unique_ptr<Object> object = MakeKind(kind);
    if (!object)
        Fail("(kind)", "no such kind");
    // Checked again here because the id may have been taken since LocalId looked, for example by
    // another object made in between.
    if (localId != 0 && HoldsLocalId(m_page, localId))
        Fail("id", "the id is taken");
    // Ownership moves out of the unique_ptr here, so the caller gets a plain reference, which ends
    // with the object, for instance when Reset deletes it after a failure.
    Object* made = Adopt(m_page, std::move(object), list, localId);
    if (made == nullptr)
        Fail(key, "no local id is left for it: the page's nextId lies too near the last");
    return *made;
}
