// The page image: the file and page it comes from, what its header tells of it, and the handle under which
// the layer that reads pixels finds it again.
#include "PhysicalKinds.h"

#include "Torbell/TorbellImage.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace Zelto
{
namespace
{

// Handles name images across pages; 0 is never given out.
std::map<L_HIMG, const PImage*>& Handles()
{
    static std::map<L_HIMG, const PImage*> handles;
    return handles;
}

// The images of the store by the file and page they are read from, so that an image whose file tells no
// resolution finds another of the same source that knows one without a walk over the whole store.
using SourceKey = std::pair<std::string, int32_t>;
std::map<SourceKey, std::vector<const PImage*>>& BySource()
{
    static std::map<SourceKey, std::vector<const PImage*>> images;
    return images;
}

void Unlist(const PImage& image)
{
    const auto listed = BySource().find(SourceKey{image.sourcePath, image.pageNumber});
    if (listed == BySource().end())
        return;
    std::erase(listed->second, &image);
    if (listed->second.empty())
        BySource().erase(listed);
}

L_HIMG NextHandle()
{
    static L_HIMG last = 0;
    do
        ++last;
    while (last == 0 || Handles().contains(last));
    return last;
}

uint32_t BigEndian(const uint8_t* bytes, int width)
{
    uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

constexpr double INCHES_PER_METRE = 39.3701;
constexpr double TWIPS_PER_INCH = 1440;
constexpr size_t PNG_CHUNK_SCAN_LIMIT = 64; // chunks looked at before giving up on a resolution
constexpr std::array<uint8_t, 8> PNG_SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The bytes of the header chunk (size, bit depth, colour type, ...) and of the resolution chunk (two densities
// and their unit, where 1 is the metre).
constexpr uint32_t IHDR_LENGTH = 13;
constexpr uint32_t PHYS_LENGTH = 9;
constexpr uint8_t PHYS_PER_METRE = 1;

// Width, height, depth and resolution from a PNG header; false when the file is not a readable PNG.
bool ProbePng(std::ifstream& file, _ZS_IMGINFO& info)
{
    std::array<uint8_t, PNG_SIGNATURE.size()> signature{};
    file.read(reinterpret_cast<char*>(signature.data()), signature.size());
    if (!file || signature != PNG_SIGNATURE)
        return false;
    for (size_t chunk = 0; chunk < PNG_CHUNK_SCAN_LIMIT; ++chunk)
    {
        std::array<uint8_t, 8> head{};
        file.read(reinterpret_cast<char*>(head.data()), head.size());
        if (!file)
            return chunk > 0;
        const uint32_t length = BigEndian(head.data(), 4);
        const std::string type(head.begin() + 4, head.end());
        if (type == "IDAT" || type == "IEND")
            return chunk > 0;
        std::array<uint8_t, IHDR_LENGTH> body{};
        const size_t wanted = std::min<size_t>(length, body.size());
        file.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(wanted));
        if (!file)
            return chunk > 0;
        if (type == "IHDR" && length >= IHDR_LENGTH)
        {
            static constexpr std::array<int, 7> channelsByColourType{1, 0, 3, 1, 2, 0, 4};
            const uint8_t colourType = body[9];
            const int channels = colourType < channelsByColourType.size() ? channelsByColourType[colourType] : 1;
            info.width = static_cast<int32_t>(BigEndian(body.data(), 4));
            info.height = static_cast<int32_t>(BigEndian(body.data() + 4, 4));
            info.depth = body[8] * channels;
            info.bytesPerLine = static_cast<int32_t>((int64_t{info.width} * info.depth + 7) / 8);
        }
        else if (type == "pHYs" && length >= PHYS_LENGTH && body[8] == PHYS_PER_METRE)
        {
            info.resolution = static_cast<int32_t>(std::lround(BigEndian(body.data(), 4) / INCHES_PER_METRE));
            info.resolutionY = static_cast<int32_t>(std::lround(BigEndian(body.data() + 4, 4) / INCHES_PER_METRE));
        }
        file.seekg(static_cast<std::streamoff>(length - wanted + 4), std::ios::cur); // rest and checksum
    }
    return true;
}

// The path of the image as the store reaches it: relative names from the page file's folder.
std::string SourcePath(const PImage& image, const std::string& fileName)
{
    const std::filesystem::path name(fileName);
    if (name.empty() || name.is_absolute() || image.page == nullptr || image.page->temporary ||
        image.page->fileName.empty())
        return fileName;
    return (std::filesystem::path(image.page->fileName).parent_path() / name).lexically_normal().string();
}

// Only a file of its own is read for its header: a pipe or a device would be waited on for ever, or read away.
bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The resolution at which an image of that many pixels across fills the width of its physical page; 0 when the
// image lies on no page of a known width.
int32_t ResolutionFittingPage(const PImage& image, int32_t width)
{
    const auto* page = dynamic_cast<const PPage*>(image.parent);
    if (page == nullptr || page->size.width <= 0 || width <= 0)
        return 0;
    return static_cast<int32_t>(std::lround(double(width) * TWIPS_PER_INCH / page->size.width));
}

// The pixels across of an image file that no PNG header describes (JPEG, TIFF) and that states no resolution of
// its own, so that it is fitted to its page as a PNG is; 0 when it states one or cannot be read.
int32_t UnstatedWidth(const PImage& image)
{
    HIMG handle = 0;
    if (!IsRegularFile(image.sourcePath) ||
        torbell::OpenPageImage(image.sourcePath, image.pageNumber, 0, &handle) != torbell::TORBELL_OK)
        return 0;
    torbell::PageImageInfo header;
    const bool read = torbell::GetPageImageInfo(handle, &header) == torbell::TORBELL_OK;
    torbell::ClosePageImage(handle);
    return read && !header.statesResolution ? header.record.width : 0;
}

// The resolution the image's page gave it, which holds over what its file states: the image's own (moved to a copy
// of its file), else the one its page file gave the same file and page (the page stored its images anew).
std::optional<int32_t> PageResolution(const PImage& image)
{
    if (image.pageResolution && image.info.resolution > 0)
        return image.info.resolution;
    if (image.page != nullptr)
        if (const auto given = image.page->imageResolutions.find({image.sourcePath, image.pageNumber});
            given != image.page->imageResolutions.end())
            return given->second;
    return std::nullopt;
}

// What the file's header tells, at the resolution the page gave the image when it gave one; a resolution that
// neither tells is the one the image had already, else that of another image of the same file and page, so that
// an image stored anew under another page keeps its resolution, else the one that fits the image to its page, at
// which the page's recognition read it.
_ZS_IMGINFO DeriveInfo(const PImage& image, std::optional<int32_t> pageResolution)
{
    _ZS_IMGINFO info{};
    if (IsRegularFile(image.sourcePath))
        if (std::ifstream file(image.sourcePath, std::ios::binary);
            file && ProbePng(file, info) && info.resolution > 0 && !pageResolution)
            return info;
    if (pageResolution)
    {
        info.resolution = info.resolutionY = *pageResolution;
        return info;
    }
    const auto known = [&info](const _ZS_IMGINFO& other)
    {
        if (info.width == 0)
            return other;
        _ZS_IMGINFO kept = info;
        kept.resolution = other.resolution;
        kept.resolutionY = other.resolutionY;
        return kept;
    };
    if (image.info.resolution > 0)
        return known(image.info);
    if (const auto listed = BySource().find(SourceKey{image.sourcePath, image.pageNumber}); listed != BySource().end())
        for (const PImage* other : listed->second)
            if (other != &image && other->info.resolution > 0)
                return known(other->info);
    info.resolution = info.resolutionY =
        ResolutionFittingPage(image, info.width > 0 ? info.width : UnstatedWidth(image));
    return info;
}

} // namespace

void PlaceImageFile(PImage& image, std::string fileName, int32_t pageNumber)
{
    // Naming the file the image has already read changes nothing that the image knows.
    std::string sourcePath = SourcePath(image, fileName);
    if (image.fileName == fileName && image.pageNumber == pageNumber && image.sourcePath == sourcePath)
        return;
    Unlist(image);
    image.fileName = std::move(fileName);
    image.pageNumber = pageNumber;
    image.sourcePath = std::move(sourcePath);
    const std::optional<int32_t> pageResolution = PageResolution(image);
    image.info = DeriveInfo(image, pageResolution);
    image.pageResolution = pageResolution.has_value();
    BySource()[SourceKey{image.sourcePath, image.pageNumber}].push_back(&image);
}

void GivePageResolution(PImage& image, int32_t dpi)
{
    image.info.resolution = image.info.resolutionY = dpi;
    image.pageResolution = true;
    if (image.page != nullptr)
        image.page->imageResolutions[{image.sourcePath, image.pageNumber}] = dpi;
}

PImage::~PImage()
{
    {
        // Forgetting the image is no store call of its own.
        std::scoped_lock lock(StoreLock().Uncounted());
        Unlist(*this);
    }
    if (handle != 0)
    {
        std::scoped_lock lock(StoreLock());
        Handles().erase(handle);
    }
}

} // namespace Zelto

using namespace Zelto;

namespace
{

_ZE_ERROR GiveHandle(_ZS_OBJID image, L_HIMG* handle)
{
    if (!Need(handle))
        return ZE_BAD_ARGUMENT;
    return Write<PImage>(image,
                         [&](PImage& i)
                         {
                             if (i.handle == 0)
                             {
                                 i.handle = NextHandle();
                                 Handles()[i.handle] = &i;
                             }
                             *handle = i.handle;
                         });
}

} // namespace

_ZE_ERROR L_PIOpenImage(_ZS_OBJID image)
{
    return Open<PImage>(image);
}

_ZE_ERROR L_PICloseImage(_ZS_OBJID image)
{
    return Close<PImage>(image);
}

_ZE_ERROR L_PIGetFileImage(_ZS_OBJID image, const char** fileName, int32_t* pageNumber)
{
    if (!Need(fileName, pageNumber))
        return ZE_BAD_ARGUMENT;
    return Read<PImage>(image,
                        [&](PImage& i)
                        {
                            *fileName = i.fileName.c_str();
                            *pageNumber = i.pageNumber;
                        });
}

_ZE_ERROR L_PISetFileImage(_ZS_OBJID image, const char* fileName, int32_t pageNumber)
{
    if (!Need(fileName) || pageNumber < 0)
        return ZE_BAD_ARGUMENT;
    return Write<PImage>(image, [&](PImage& i) { PlaceImageFile(i, fileName, pageNumber); });
}

_ZE_ERROR L_PIGetAppPageId(_ZS_OBJID image, int32_t* appPageId)
{
    if (!Need(appPageId))
        return ZE_BAD_ARGUMENT;
    return Read<PImage>(image, [&](PImage& i) { *appPageId = i.appPageId; });
}

_ZE_ERROR L_PISetAppPageId(_ZS_OBJID image, int32_t appPageId)
{
    return Write<PImage>(image, [&](PImage& i) { i.appPageId = appPageId; });
}

_ZE_ERROR L_PIGetImgInfo(_ZS_OBJID image, _ZS_IMGINFO* info)
{
    if (!Need(info))
        return ZE_BAD_ARGUMENT;
    return Read<PImage>(image, [&](PImage& i) { *info = i.info; });
}

_ZE_ERROR L_PIGetHImg(_ZS_OBJID image, L_HIMG* handle)
{
    return GiveHandle(image, handle);
}

_ZE_ERROR L_PIGetOCRHImg(_ZS_OBJID image, L_HIMG* handle)
{
    return GiveHandle(image, handle);
}

// The handle lives as long as the image: callers that release it around every use would otherwise read a
// bitmap that a cached handle still names.
_ZE_ERROR L_PIReleaseHImg(_ZS_OBJID image)
{
    return Read<PImage>(image, [](PImage&) {});
}

_ZE_ERROR L_PIReleaseOCRHImg(_ZS_OBJID image)
{
    return Read<PImage>(image, [](PImage&) {});
}

_ZE_ERROR L_PIGetHImgSource(L_HIMG handle, const char** path, int32_t* pageNumber)
{
    if (!Need(path, pageNumber))
        return ZE_BAD_ARGUMENT;
    std::scoped_lock lock(StoreLock());
    const auto found = Handles().find(handle);
    if (found == Handles().end())
        return ZE_NOT_FOUND;
    *path = found->second->sourcePath.c_str();
    *pageNumber = found->second->pageNumber;
    return ZE_OK;
}
