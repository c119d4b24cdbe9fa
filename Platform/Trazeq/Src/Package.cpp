#include "Package.h"

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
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
} // namespace

bool Package::Write(const std::string& path, std::string& error) const
{
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    int code = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
    {
        zip_error_t failure;
        zip_error_init_with_code(&failure, code);
        error = zip_error_strerror(&failure);
        zip_error_fini(&failure);
        return false;
    }
    for (const auto& [name, data] : m_parts)
    {
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0)
        {
            if (source)
                zip_source_free(source);
            error = ZipError(archive);
            zip_discard(archive);
            return false;
        }
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), PART_TIME, 0);
        if (IsPacked(name))
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        else
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, TEXT_COMPRESSION);
    }
    if (zip_close(archive) != 0)
    {
        error = ZipError(archive);
        zip_discard(archive);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace trazeq
