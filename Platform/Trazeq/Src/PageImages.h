// Page images decoded for the pictures cut from them, on the writing thread or a few pages ahead of it.
#pragma once

#include "Zelto/Zelto.h"

#include "Torbell/TorbellImage.h"

#include <cstddef>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace trazeq
{

// The bytes of a pixel of a grey and of a colour page image.
constexpr int GREY_BYTES = 1;
constexpr int COLOUR_BYTES = 4;

// The pixels of a picture's box cut from its page image, one or four bytes a pixel; `why` says why there are none.
struct PictureCut
{
    _ZS_RECT box{}; // page twips, as the picture gives it
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    int bytes = 0;
    std::string png; // the pixels as a PNG file, once a cut made ahead is encoded; its pixels are then let go
    std::string why;
};

// A page image as decoded, in the buffer that the image layer handed out. `why` says what failed when not ok.
// An image decoded ahead holds the cuts of its page's pictures instead, and no pixels once they are made.
struct DecodedImage
{
    DecodedImage() = default;
    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;
    ~DecodedImage();

    // The cut made ahead for a box, or null.
    const PictureCut* CutFor(const _ZS_RECT& box) const;

    _ZS_OBJID image{};
    IMG_AREA area{};
    unsigned char* pixels = nullptr;
    bool ok = false;
    std::string why;
    std::vector<PictureCut> cuts;
};

// Where a page image object's pixels are read from, and the boxes of the pictures to cut from them.
struct ImageSource
{
    _ZS_OBJID image{};
    std::string path;
    int32_t page = 0;
    std::vector<_ZS_RECT> boxes;
};

// Cuts a box, in page twips, from a decoded image that still holds its pixels.
PictureCut CutBox(const DecodedImage& decoded, const _ZS_RECT& box);

// The source of an image object, from the store; nothing when the object has no readable image.
std::optional<ImageSource> SourceOf(_ZS_OBJID image);
// Decodes an image object's pixels, reading the store and the image layer.
std::shared_ptr<DecodedImage> DecodeImage(_ZS_OBJID image);

// Decodes the images of the pages still to be written, in their order and a few at a time on threads of their
// own, so that a page with a picture finds its pictures ready: decoding is most of the cost of such a page. The
// sources are read from the store at the start, on the calling thread; the threads call the image layer only,
// cut the sources' boxes and let the whole image go, so that no more than the images being decoded are held.
// At most IMAGES_AHEAD images are being decoded or waiting, and none is started while a page holds its own.
class ImagesAhead
{
public:
    // A colour page of 300 dpi takes over a tenth of a second to decode and holds some 60 MB while it does: four
    // decoding at once keep the writing thread from waiting on documents rich in pictures, at a bounded cost.
    static constexpr std::size_t IMAGES_AHEAD = 4;

    explicit ImagesAhead(std::vector<ImageSource> sources);
    ~ImagesAhead();
    ImagesAhead(const ImagesAhead&) = delete;
    ImagesAhead& operator=(const ImagesAhead&) = delete;

    // The image decoded ahead, once it is ready; null when it was not among the sources still ahead, and then
    // the images listed before it are given up, since the pages are written in order.
    std::shared_ptr<DecodedImage> Take(_ZS_OBJID image);
    // Starts decoding the next images, up to IMAGES_AHEAD; called when a page has let go of its image.
    void KeepUp();

private:
    std::vector<ImageSource> m_sources;
    std::size_t m_next = 0; // the first source not yet started
    std::deque<std::pair<_ZS_OBJID, std::future<std::shared_ptr<DecodedImage>>>> m_running;
};

} // namespace trazeq
