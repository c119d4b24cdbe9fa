// The handles of open page images and the pixel buffers handed out for them.
#include "Torbell/TorbellImage.h"

#include "Failure.h"
#include "ImageCut.h"
#include "ImageFile.h"

#include <map>
#include <mutex>

namespace torbell
{
namespace
{

// One lock guards the handle counter and both maps; each is touched only while it is held.
struct ImageTable
{
    std::mutex lock;
    HIMG lastHandle = 0;
    std::map<HIMG, PageImageInfo> images;
    // Keyed by the pointer the caller got. The entry keeps the pixels alive until RecFreeImgArea,
    // whatever becomes of the image's handle.
    std::map<const unsigned char*, std::shared_ptr<unsigned char>> buffers;
};

ImageTable& Images()
{
    static ImageTable table;
    return table;
}

// Copies the information out under the lock, so the caller can work on its copy while another
// thread closes the handle. `info` is untouched when the handle is not open.
bool Find(HIMG image, PageImageInfo* info)
{
    ImageTable& table = Images();
    const std::lock_guard guard(table.lock);
    const auto found = table.images.find(image);
    if (found == table.images.end())
        return false;
    *info = found->second;
    return true;
}

} // namespace

// The header is read before the lock is taken, so a slow file does not hold up other threads, and
// a file that fails uses up no handle.
int OpenPageImage(const std::string& file, int page, int fallbackResolution, HIMG* image)
{
    if (image == nullptr)
        return Fail(TORBELL_BAD_ARGUMENT, "OpenPageImage", "no place for the handle");
    *image = 0;
    PageImageInfo info;
    // A negative page means the first: -1 is read as page 0.
    if (const int result = ReadImageHeader(file, page < 0 ? 0 : page, fallbackResolution, &info); result != 0)
        return result;
    ImageTable& table = Images();
    const std::lock_guard guard(table.lock);
    // Handles count up and skip 0; a handle still open is never given twice.
    do
        ++table.lastHandle;
    while (table.lastHandle == 0 || table.images.contains(table.lastHandle));
    table.images.emplace(table.lastHandle, std::move(info));
    *image = table.lastHandle;
    return TORBELL_OK;
}

int GetPageImageInfo(HIMG image, PageImageInfo* info)
{
    if (info == nullptr)
        return Fail(TORBELL_BAD_ARGUMENT, "GetPageImageInfo", "no place for the information");
    if (!Find(image, info))
        return Fail(TORBELL_BAD_HANDLE, "GetPageImageInfo", "image handle " + std::to_string(image) + " is not open");
    return TORBELL_OK;
}

// Like GetPageImageInfo, but hands out only the record part of what was read at opening; nothing
// is decoded.
int GetImgInfo(HIMG image, IMG_AREA* record)
{
    PageImageInfo info;
    if (record == nullptr)
        return Fail(TORBELL_BAD_ARGUMENT, "GetImgInfo", "no place for the record");
    if (!Find(image, &info))
        return Fail(TORBELL_BAD_HANDLE, "GetImgInfo", "image handle " + std::to_string(image) + " is not open");
    *record = info.record;
    return TORBELL_OK;
}

// Forgets the handle only: a decoding already under way has its own copy of the information, and
// buffers handed out stay valid. Closing twice gives TORBELL_BAD_HANDLE.
int ClosePageImage(HIMG image)
{
    ImageTable& table = Images();
    const std::lock_guard guard(table.lock);
    if (table.images.erase(image) == 0)
        return Fail(TORBELL_BAD_HANDLE, "ClosePageImage", "image handle " + std::to_string(image) + " is not open");
    return TORBELL_OK;
}

int CutPageImage(HIMG image, const std::vector<PixelBox>& boxes, std::vector<ImageCut>* cuts)
{
    if (cuts == nullptr)
        return Fail(TORBELL_BAD_ARGUMENT, "CutPageImage", "no place for the cuts");
    // Emptied before the handle is looked up, so a bad handle does not leave the cuts of an
    // earlier call behind.
    cuts->clear();
    PageImageInfo info;
    if (!Find(image, &info))
        return Fail(TORBELL_BAD_HANDLE, "CutPageImage", "image handle " + std::to_string(image) + " is not open");
    // Decoding runs without the lock, as RecGetImgArea's does.
    return CutImage(info, boxes, cuts);
}

// Works from the file name alone; no handle is needed or made.
int CountImagePages(const std::string& file, int* pages)
{
    if (pages == nullptr)
        return Fail(TORBELL_BAD_ARGUMENT, "CountImagePages", "no place for the count");
    return CountPages(file, pages);
}

} // namespace torbell

using namespace torbell;

// On success the caller holds a pointer that it must give back through RecFreeImgArea. On failure
// `*pixels` is null, if there is a place for it, and `*area` is unchanged, because the decoding
// fills a local record first.
int RecGetImgArea(HIMG image, int reserved1, int reserved2, IMG_AREA* area, unsigned char** pixels)
{
    constexpr const char* place = "RecGetImgArea";
    // Comes before the argument check, so that even a refused call leaves no stale pointer.
    if (pixels != nullptr)
        *pixels = nullptr;
    if (area == nullptr || pixels == nullptr || reserved1 != 0 || reserved2 != 0)
        return Fail(TORBELL_BAD_ARGUMENT, place, "a record and a buffer pointer are needed, and two zeros");
    PageImageInfo info;
    if (!Find(image, &info))
        return Fail(TORBELL_BAD_HANDLE, place, "image handle " + std::to_string(image) + " is not open");
    std::shared_ptr<unsigned char> buffer;
    IMG_AREA decoded{};
    // Decoding runs without the lock, so that pages of two storages decode at the same time.
    if (const int result = DecodeImage(info, &decoded, &buffer); result != TORBELL_OK)
        return result;
    ImageTable& table = Images();
    const std::lock_guard guard(table.lock);
    // Taken before the move, which empties `buffer`; the same address serves as the key and as the
    // caller's pointer.
    unsigned char* data = buffer.get();
    table.buffers.emplace(data, std::move(buffer));
    *area = decoded;
    *pixels = data;
    return TORBELL_OK;
}

// Takes only the exact pointer that was handed out: null, an address inside a buffer, or one
// already freed gives TORBELL_BAD_HANDLE. Erasing the entry drops the table's share of the pixels.
int RecFreeImgArea(unsigned char* pixels)
{
    ImageTable& table = Images();
    const std::lock_guard guard(table.lock);
    if (pixels == nullptr || table.buffers.erase(pixels) == 0)
        return Fail(TORBELL_BAD_HANDLE, "RecFreeImgArea", "not a buffer of RecGetImgArea");
    return TORBELL_OK;
}
