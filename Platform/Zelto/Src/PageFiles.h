// The page-file framework as its two halves see it: the writer's helpers (the file is built as a JSON tree and
// dumped), the reader's helpers (the file is parsed once into a read-only document and read through checked
// accessors), the keys that name a place in a file, and the registration of a half.
#pragma once

#include "Model.h"

#include <nlohmann/json_fwd.hpp>
#include <simdjson.h>

#include <array>
#include <optional>
#include <string>

namespace Zelto
{

// A value of a page file being read, and its lists and objects; they live as long as the read.
using FileValue = simdjson::dom::element;
using FileArray = simdjson::dom::array;

// What a half's writer uses: ids as the file keeps them (a local id of this page; 0 for null).
class PageFileWriter
{
public:
    explicit PageFileWriter(const Page& page) : m_page(page) {}
    nlohmann::json Id(const _ZS_OBJID& id) const;
    static nlohmann::json Rect(const _ZS_RECT& rect);
    static nlohmann::json Line(const _ZS_LINEATTR& line);
    static nlohmann::json Border(const _ZS_BORDER& border);
    static nlohmann::json ShapeRects(const Shape& shape);   // the rectangles; the box is derived on load
    static nlohmann::json Text(const std::u16string& text); // UTF-8 in the file

private:
    const Page& m_page;
};

// Where a value stands in a page file, e.g. "physical.zones[2].range": a top-level name, or a name or an index
// under a parent key. It is made for every value read and spelt out only when a failure names it, since nearly
// every page is read whole. A key refers to its parent and its name, which outlive it: make it as an argument
// or as a local of the function that holds its parent.
class FileKey
{
public:
    // NOLINTNEXTLINE(google-explicit-constructor): a name stands for its key at every call
    FileKey(const char* name) : m_name(name) {}
    // NOLINTNEXTLINE(google-explicit-constructor)
    FileKey(const std::string& name) : m_name(name.c_str()) {}
    FileKey(const FileKey& parent, const char* name) : m_parent(&parent), m_name(name) {}
    FileKey(const FileKey& parent, size_t index) : m_parent(&parent), m_index(index) {}

    std::string Text() const;

private:
    const FileKey* m_parent = nullptr;
    const char* m_name = nullptr; // null for an index
    size_t m_index = 0;
};

// Thrown by PageFileReader::Fail; the framework turns it into ZE_BAD_FILE with file and key in the log.
struct PageFileError
{
    std::string key;
    std::string message;
};

// What a half's reader uses. Every helper checks its value and fails with the key path it is given, e.g.
// "physical.zones[2].range"; a failure discards the whole page. No object of the file holds a key twice: the
// framework has refused such a file before a half reads it.
class PageFileReader
{
public:
    PageFileReader(Page& page, std::string fileName) : m_page(page), m_fileName(std::move(fileName)) {}
    Page& TargetPage() const { return m_page; }
    // The page file being read; files it names (the scan) must lie in its folder.
    const std::string& FileName() const { return m_fileName; }

    [[noreturn]] void Fail(const FileKey& key, const std::string& why) const;
    FileValue Field(const FileValue& object, const char* name, const FileKey& key) const;
    std::optional<FileValue> Optional(const FileValue& object, const char* name, const FileKey& key) const;
    FileArray Array(const FileValue& value, const FileKey& key) const;
    // The items of a list that must hold exactly N of them; `what` says what the list is, e.g.
    // "a rectangle is [left, top, right, bottom]".
    template <size_t N>
    std::array<FileValue, N> Items(const FileValue& value, const FileKey& key, const std::string& what) const;
    // The number of items of a list.
    static size_t Count(const FileArray& list);
    int32_t Int(const FileValue& value, const FileKey& key) const;
    uint32_t Unsigned(const FileValue& value, const FileKey& key) const;
    int32_t Length(const FileValue& value, const FileKey& key) const; // within +-1,000,000 twips
    _ZS_RECT Rect(const FileValue& value, const FileKey& key) const;
    _ZS_LINEATTR Line(const FileValue& value, const FileKey& key) const;
    _ZS_BORDER Border(const FileValue& value, const FileKey& key) const;
    Shape ShapeRects(const FileValue& value, const FileKey& key) const;
    std::u16string Text(const FileValue& value, const FileKey& key) const; // UTF-8 in the file
    // An id written by PageFileWriter::Id; a same-page id need not exist yet (links may point forward).
    _ZS_OBJID Id(const FileValue& value, const FileKey& key) const;
    // The object's stored local id ("id"), or 0 when the file gives none; fails on a taken id.
    uint32_t LocalId(const FileValue& object, const FileKey& key) const;
    // Makes a kind under `list` (null: nowhere) with the stored local id or a fresh one; fails, naming `key`,
    // when the page has no fresh id left.
    Object& Make(L_OBJTYPE kind, ChildList* list, uint32_t localId, const FileKey& key) const;

private:
    Page& m_page;
    std::string m_fileName;
};

template <size_t N>
std::array<FileValue, N> PageFileReader::Items(const FileValue& value, const FileKey& key,
                                               const std::string& what) const
{
    const FileArray list = Array(value, key);
    if (list.size() != N)
        Fail(key, what);
    std::array<FileValue, N> items;
    size_t i = 0;
    for (const FileValue item : list)
        items[i++] = item;
    return items;
}

// One half of a page in its file. Halves are written and read in `order` (physical before logical), each under
// its key of the top-level object. A half whose key is missing from the file is not read.
struct PageFileHalf
{
    std::string key;
    int order = 0;
    std::function<void(PageHeader& header, nlohmann::json& half, PageFileWriter& writer)> write;
    std::function<void(PageHeader& header, const FileValue& half, PageFileReader& reader)> read;
    // Checks what the half can judge only once every half is read; may be empty.
    std::function<void(PageHeader& header, PageFileReader& reader)> finish;
};
void RegisterPageFileHalf(PageFileHalf half);

} // namespace Zelto
