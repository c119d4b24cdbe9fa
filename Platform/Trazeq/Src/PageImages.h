// The pictures cut from page images, on the writing thread or a few pages ahead of it.
#pragma once

#include "Zelto/Zelto.h"

#include <cstddef>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace trazeq
{

// A picture's box cut from its page image as a PNG file; `why` says why there is none.
struct PictureCut
{
    _ZS_RECT box{}; // page twips, as the picture gives it
    std::string png;
    std::string why;
};

// The pictures cut from one page image. `why` says what failed when not ok.
struct ImageCuts
{
    // The cut made for a box, or null.
    const PictureCut* CutFor(const _ZS_RECT& box) const;

    _ZS_OBJID image{};
    bool ok = false;
    std::string why;
    std::vector<PictureCut> cuts;
    int32_t resolution = 0; // the dots per inch across and down at which the boxes were cut
    int32_t resolutionY = 0;
};

// Where a page image object's pixels are read from, and the boxes of the pictures to cut from them.
struct ImageSource
{
    _ZS_OBJID image{};
    std::string path;
    int32_t page = 0;
    std::vector<_ZS_RECT> boxes;
    // The resolution the store gives the image (a page file's own, or what it read from the file), which the
    // page's twips were measured at; 0 when it gives none, and the file's own resolution, else 300 dpi, holds.
    int32_t resolution = 0;
    int32_t resolutionY = 0;
};

// The source of an image object, from the store; nothing when the object has no readable image.
std::optional<ImageSource> SourceOf(_ZS_OBJID image);
// Cuts the source's boxes from its image, reading only the rows they lie in, and encodes them; calls the image
// layer only. A source without boxes is only opened, to know whether it can be read.
std::shared_ptr<ImageCuts> CutSource(const ImageSource& source);
// Cuts boxes, in page twips, from an image object, reading the store and the image layer.
std::shared_ptr<ImageCuts> CutImage(_ZS_OBJID image, std::vector<_ZS_RECT> boxes);

class EarlyCuts;

// Cuts the pictures of the pages still to be written, in their order and a few images at a time on threads of
// their own, so that a page with a picture finds its pictures ready: reading the image is most of the cost of
// such a page. The sources are read from the store at the start, on the calling thread; the threads call the
// image layer only, or wait for cuts made early. At most IMAGES_AHEAD images are being cut or waiting, and none
// is started while a page holds its own.
class ImagesAhead
{
public:
    // A colour page of 300 dpi takes some 40 ms to read down to a picture in its middle, holding a few rows at a
    // time: four at once keep the writing thread from waiting on documents rich in pictures.
    static constexpr std::size_t IMAGES_AHEAD = 4;

    // Cuts handed early to `early`, when given, are used where they hold a source's boxes.
    ImagesAhead(std::vector<ImageSource> sources, EarlyCuts* early);
    ~ImagesAhead();
    ImagesAhead(const ImagesAhead&) = delete;
    ImagesAhead& operator=(const ImagesAhead&) = delete;

    // The image's cuts made ahead, once they are ready; null when it was not among the sources still ahead, and
    // then the images listed before it are given up, since the pages are written in order.
    std::shared_ptr<ImageCuts> Take(_ZS_OBJID image);
    // Starts cutting the next images, up to IMAGES_AHEAD; called when a page has let go of its image.
    void KeepUp();

private:
    std::vector<ImageSource> m_sources;
    EarlyCuts* m_early;
    std::size_t m_next = 0; // the first source not yet started
    std::deque<std::pair<_ZS_OBJID, std::future<std::shared_ptr<ImageCuts>>>> m_running;
};

} // namespace trazeq
