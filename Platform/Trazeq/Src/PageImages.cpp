/*
 * Turns boxes in page twips into PNG pictures cut from page images, either when asked or ahead of
 * time on threads. CutImage looks an image object up through SourceOf and hands the result to
 * CutSource, which touches no store object and so also suits a thread. Failures travel as text in
 * `why`, with `ok` left false, instead of as exceptions. ImagesAhead keeps a queue of futures in
 * page order: Take removes from its front, and KeepUp refills it from m_sources.
 */
#include "PageImages.h"

#include "Docx.h"
#include "EarlyCuts.h"
#include "Png.h"

#include "Torbell/TorbellImageCut.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace trazeq
{
namespace
{

constexpr int GREY_DEPTH = 8;

// An image opened in the image layer for as long as the scope lasts.
struct OpenedImage
{
    OpenedImage() = default;
    OpenedImage(const OpenedImage&) = delete;
    OpenedImage& operator=(const OpenedImage&) = delete;
    ~OpenedImage()
    {
        // Zero means that nothing was opened, so CutSource can return early at any point.
        if (handle != 0)
            torbell::ClosePageImage(handle);
    }
    HIMG handle = 0;
};

// The pixels of a box in page twips at the resolution given, clamped to the image; empty when the box lies outside
// it.
torbell::PixelBox PixelsOf(const IMG_AREA& record, int dpi, int dpiY, const _ZS_RECT& box)
{
    // The product is taken in 64 bits because twips times dots can pass 32. At 300 dpi, 2880 twips
    // become 2880 * 300 / 1440 = 600 pixels; fractions are dropped.
    const auto toPixels = [](int32_t twips, int resolution, int limit)
    { return std::clamp(static_cast<int>(int64_t{twips} * resolution / TWIPS_PER_INCH), 0, limit); };
    return {toPixels(box.left, dpi, record.width), toPixels(box.top, dpiY, record.height),
            toPixels(box.right, dpi, record.width), toPixels(box.bottom, dpiY, record.height)};
}

bool IsEmpty(const torbell::PixelBox& box)
{
    // Clamping folds a box beyond an edge to no width or height: on an image 2550 wide, 2600 to
    // 2700 becomes 2550 to 2550.
    return box.right <= box.left || box.bottom <= box.top;
}

// A page image is read from a file of its own: a pipe or a device would be waited on for ever, or read away.
bool IsSpecialFile(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A path that does not exist gives false here, and opening it then reports the failure. A
    // directory counts as special.
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}
} // namespace

const PictureCut* ImageCuts::CutFor(const _ZS_RECT& box) const
{
    // Boxes match only when exactly equal, and the first of equal boxes is found. The pointer
    // holds as long as `cuts` is unchanged.
    const auto found = std::find_if(cuts.begin(), cuts.end(), [&](const PictureCut& cut) { return cut.box == box; });
    return found != cuts.end() ? &*found : nullptr;
}

std::shared_ptr<ImageCuts> CutSource(const ImageSource& source)
{
    auto made = std::make_shared<ImageCuts>();
    made->image = source.image;
    OpenedImage opened;
    IMG_AREA record{};
    if (IsSpecialFile(source.path))
    {
        made->why = "the page image " + source.path + " is not a file";
        return made;
    }
    if (torbell::OpenPageImage(source.path, source.page, 0, &opened.handle) != 0 ||
        torbell::GetImgInfo(opened.handle, &record) != 0)
    {
        made->why = "the page image " + source.path + " cannot be read";
        return made;
    }
    made->resolution = source.resolution > 0    ? source.resolution
                       : record.xResolution > 0 ? record.xResolution
                                                : torbell::DEFAULT_IMAGE_RESOLUTION;
    // A store resolution given for one direction serves both: 200 and 0 cut at 200 by 200, even
    // where the file states another vertical value.
    made->resolutionY = source.resolution > 0    ? (source.resolutionY > 0 ? source.resolutionY : source.resolution)
                        : record.yResolution > 0 ? record.yResolution
                                                 : made->resolution;
    std::vector<torbell::PixelBox> boxes;
    std::vector<size_t> cutOf; // the cut that each box fills
    for (const _ZS_RECT& box : source.boxes)
    {
        // Even a box that yields no picture gets its entry, so that CutFor finds the reason for
        // it.
        PictureCut& cut = made->cuts.emplace_back();
        cut.box = box;
        const torbell::PixelBox pixels = PixelsOf(record, made->resolution, made->resolutionY, box);
        if (IsEmpty(pixels))
            cut.why = "it lies outside its page image";
        else
        {
            // With three boxes, the second outside the image, cutOf holds 0 and 2, and the second
            // result goes to cuts[2].
            cutOf.push_back(made->cuts.size() - 1);
            boxes.push_back(pixels);
        }
    }
    std::vector<torbell::ImageCut> pixels;
    if (!boxes.empty() && torbell::CutPageImage(opened.handle, boxes, &pixels) != 0)
    {
        // One failed decoding drops every cut, so CutFor gives null and the reason stands on the
        // image.
        made->cuts.clear();
        made->why = "the page image " + source.path + " cannot be decoded";
        return made;
    }
    for (size_t n = 0; n < pixels.size(); ++n)
    {
        const IMG_AREA& area = pixels[n].area;
        made->cuts[cutOf[n]].png = EncodePng(pixels[n].pixels, area.width, area.height,
                                             area.depth == GREY_DEPTH ? PixelKind::Grey : PixelKind::Rgba);
        pixels[n].pixels = {};
    }
    made->ok = true;
    return made;
}

std::optional<ImageSource> SourceOf(_ZS_OBJID image)
{
    L_HIMG handle = 0;
    const char* path = nullptr;
    int32_t page = 0;
    if (IsNullId(image) || L_GetObjType(image) != L_OT_PIMAGE || L_PIGetHImg(image, &handle) != ZE_OK ||
        L_PIGetHImgSource(handle, &path, &page) != ZE_OK || !path || !*path)
        return std::nullopt;
    // Starts zeroed: a resolution left at 0 makes CutSource turn to the file's own.
    _ZS_IMGINFO info{};
    L_PIGetImgInfo(image, &info);
    return ImageSource{image, path, page, {}, info.resolution, info.resolutionY};
}

std::shared_ptr<ImageCuts> CutImage(_ZS_OBJID image, std::vector<_ZS_RECT> boxes)
{
    if (std::optional<ImageSource> source = SourceOf(image))
    {
        source->boxes = std::move(boxes);
        return CutSource(*source);
    }
    auto made = std::make_shared<ImageCuts>();
    made->image = image;
    made->why = "the page has no image";
    return made;
}

ImagesAhead::ImagesAhead(std::vector<ImageSource> sources, EarlyCuts* early)
    : m_sources(std::move(sources)), m_early(early)
{
    KeepUp();
}

// The future of each cutting still running waits for its thread.
ImagesAhead::~ImagesAhead() = default;

std::shared_ptr<ImageCuts> ImagesAhead::Take(_ZS_OBJID image)
{
    const auto running =
        std::find_if(m_running.begin(), m_running.end(), [&](const auto& decoding) { return decoding.first == image; });
    if (running != m_running.end())
    {
        // Blocks until that image is cut.
        std::shared_ptr<ImageCuts> made = running->second.get();
        // Dropping the earlier futures waits for their threads too. With A, B, C and D running,
        // taking C leaves D, and the next KeepUp can start three more.
        m_running.erase(m_running.begin(), running + 1);
        return made;
    }
    const auto first = m_sources.begin() + static_cast<std::ptrdiff_t>(m_next);
    const auto waiting =
        std::find_if(first, m_sources.end(), [&](const ImageSource& source) { return source.image == image; });
    if (waiting != m_sources.end())
    {
        // Whatever runs was listed before this image, so it is given up. The caller cuts this one
        // itself, and m_next moves past it.
        m_running.clear();
        m_next = static_cast<std::size_t>(waiting - m_sources.begin()) + 1;
    }
    return nullptr;
}

void ImagesAhead::KeepUp()
{
    for (; m_running.size() < IMAGES_AHEAD && m_next < m_sources.size(); ++m_next)
    {
        const ImageSource& source = m_sources[m_next];
        try
        {
            auto early = m_early ? m_early->Take(source.path, source.page) : std::nullopt;
            // std::async copies the source, so the thread does not depend on m_sources. The async
            // policy throws when no thread can start, where a deferred one would cut inside Take.
            m_running.emplace_back(source.image,
                                   std::async(std::launch::async, CutSourceWith, source, std::move(early)));
        }
        catch (const std::system_error&)
        {
            // No thread to be had: the images still ahead are cut when their pages ask for them.
            m_next = m_sources.size();
            // Cuttings already running stay queued for Take.
            return;
        }
    }
}

} // namespace trazeq
