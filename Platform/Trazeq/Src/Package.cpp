#include "Package.h"

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace trazeq
{
namespace
{
// 1 January 1980, the first time a zip entry can carry.
constexpr time_t PART_TIME = 315532800;
// The deflate level of the text parts.
constexpr zip_uint32_t TEXT_COMPRESSION = 9;

// A PNG is deflated already: deflating it again costs time and gains nothing.
bool IsPacked(const std::string& name)
{
    return name.ends_with(".png");
}

std::string ZipError(zip_t* archive)
{
    return zip_error_strerror(zip_get_error(archive));
}

std::string ZipError(zip_error_t& failure)
{
    std::string text = zip_error_strerror(&failure);
    zip_error_fini(&failure);
    return text;
}

struct SourceFree
{
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceFree>;

bool AddParts(zip_t* archive, const std::map<std::string, std::string>& parts, std::string& error)
{
    for (const auto& [name, data] : parts)
    {
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0)
        {
            if (source)
                zip_source_free(source);
            error = ZipError(archive);
            return false;
        }
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), PART_TIME, 0);
        if (IsPacked(name))
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        else
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, TEXT_COMPRESSION);
    }
    return true;
}

// The archive's bytes as the buffer it was written into holds them.
bool ReadBack(zip_source_t* buffer, std::string& bytes, std::string& error)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0 || zip_source_open(buffer) != 0)
    {
        error = zip_error_strerror(zip_source_error(buffer));
        return false;
    }
    bytes.resize(stat.size);
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
    {
        error = "the package cannot be read back";
        return false;
    }
    return true;
}

bool WriteFile(const std::string& file, const std::string& bytes, std::string& error)
{
    FILE* out = std::fopen(file.c_str(), "wb");
    bool written = out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (out != nullptr && std::fclose(out) != 0)
        written = false;
    if (!written)
    {
        error = std::strerror(errno);
        std::remove(file.c_str());
    }
    return written;
}
} // namespace

// The archive is made in memory and written out here, rather than by the zip library, which writes a temporary
// of its own under a random name that a stopped process would leave behind.
bool Package::Write(const std::string& path, std::string& error) const
{
    zip_error_t failure;
    zip_error_init(&failure);
    const SourcePtr buffer(zip_source_buffer_create(nullptr, 0, 0, &failure));
    if (!buffer)
    {
        error = ZipError(failure);
        return false;
    }
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &failure);
    if (!archive)
    {
        error = ZipError(failure);
        return false;
    }
    zip_source_keep(buffer.get()); // the archive lets go of it when closed; its bytes are read after
    zip_error_fini(&failure);
    if (!AddParts(archive, m_parts, error))
    {
        zip_discard(archive);
        return false;
    }
    if (zip_close(archive) != 0)
    {
        error = ZipError(archive);
        zip_discard(archive);
        return false;
    }
    std::string bytes;
    if (!ReadBack(buffer.get(), bytes, error))
        return false;
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    if (!WriteFile(temporary, bytes, error))
        return false;
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace trazeq
