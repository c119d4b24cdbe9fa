#include "PageImages.h"

#include "Docx.h"
#include "Png.h"

#include <algorithm>
#include <malloc.h>
#include <system_error>
#include <utility>

namespace trazeq
{
namespace
{

std::shared_ptr<DecodedImage> DecodeSource(const ImageSource& source)
{
    auto decoded = std::make_shared<DecodedImage>();
    decoded->image = source.image;
    HIMG opened = 0;
    if (torbell::OpenPageImage(source.path, source.page, 0, &opened) != 0)
    {
        decoded->why = "the page image " + source.path + " cannot be read";
        return decoded;
    }
    if (RecGetImgArea(opened, 0, 0, &decoded->area, &decoded->pixels) == 0 && decoded->pixels)
        decoded->ok = true;
    else
        decoded->why = "the page image " + source.path + " cannot be decoded";
    torbell::ClosePageImage(opened);
    return decoded;
}

// Gives each cut its PNG file in place of its pixels.
void Encode(std::vector<PictureCut>& cuts)
{
    for (PictureCut& cut : cuts)
        if (!cut.pixels.empty())
        {
            cut.png = EncodePng(cut.pixels, cut.width, cut.height,
                                cut.bytes == GREY_BYTES ? PixelKind::Grey : PixelKind::Rgba);
            cut.pixels = {};
        }
}

// Decodes ahead: the source's pictures are cut and encoded at once and the page's pixels let go, with what the
// decoder used beside them, since this thread decodes no more.
std::shared_ptr<DecodedImage> DecodeAhead(const ImageSource& source)
{
    std::shared_ptr<DecodedImage> decoded = DecodeSource(source);
    if (decoded->ok && !source.boxes.empty())
    {
        for (const _ZS_RECT& box : source.boxes)
            decoded->cuts.push_back(CutBox(*decoded, box));
        RecFreeImgArea(decoded->pixels);
        decoded->pixels = nullptr;
    }
    malloc_trim(0);
    Encode(decoded->cuts);
    return decoded;
}
} // namespace

DecodedImage::~DecodedImage()
{
    if (pixels)
        RecFreeImgArea(pixels);
}

const PictureCut* DecodedImage::CutFor(const _ZS_RECT& box) const
{
    const auto found = std::find_if(cuts.begin(), cuts.end(), [&](const PictureCut& cut) { return cut.box == box; });
    return found != cuts.end() ? &*found : nullptr;
}

PictureCut CutBox(const DecodedImage& decoded, const _ZS_RECT& box)
{
    PictureCut cut;
    cut.box = box;
    const IMG_AREA& area = decoded.area;
    const int dpi = area.xResolution > 0 ? area.xResolution : torbell::DEFAULT_IMAGE_RESOLUTION;
    const int dpiY = area.yResolution > 0 ? area.yResolution : dpi;
    const auto toPixels = [](int32_t twips, int resolution, int limit)
    { return std::clamp(static_cast<int>(int64_t{twips} * resolution / TWIPS_PER_INCH), 0, limit); };
    const int left = toPixels(box.left, dpi, area.width);
    const int right = toPixels(box.right, dpi, area.width);
    const int top = toPixels(box.top, dpiY, area.height);
    const int bottom = toPixels(box.bottom, dpiY, area.height);
    if (right <= left || bottom <= top)
    {
        cut.why = "it lies outside its page image";
        return cut;
    }
    const int bytes = area.width > 0 ? area.bytesPerLine / area.width : 0;
    if (bytes != GREY_BYTES && bytes != COLOUR_BYTES)
    {
        cut.why = "its page image has an unknown pixel layout";
        return cut;
    }
    cut.width = right - left;
    cut.height = bottom - top;
    cut.bytes = bytes;
    const auto row = static_cast<size_t>(cut.width) * bytes;
    cut.pixels.resize(row * cut.height);
    for (int y = 0; y < cut.height; ++y)
        std::copy_n(decoded.pixels + static_cast<size_t>(top + y) * area.bytesPerLine +
                        static_cast<size_t>(left) * bytes,
                    row, cut.pixels.data() + static_cast<size_t>(y) * row);
    return cut;
}

std::optional<ImageSource> SourceOf(_ZS_OBJID image)
{
    L_HIMG handle = 0;
    const char* path = nullptr;
    int32_t page = 0;
    if (IsNullId(image) || L_GetObjType(image) != L_OT_PIMAGE || L_PIGetHImg(image, &handle) != ZE_OK ||
        L_PIGetHImgSource(handle, &path, &page) != ZE_OK || !path || !*path)
        return std::nullopt;
    return ImageSource{image, path, page};
}

std::shared_ptr<DecodedImage> DecodeImage(_ZS_OBJID image)
{
    if (const std::optional<ImageSource> source = SourceOf(image))
        return DecodeSource(*source);
    auto decoded = std::make_shared<DecodedImage>();
    decoded->image = image;
    decoded->why = "the page has no image";
    return decoded;
}

ImagesAhead::ImagesAhead(std::vector<ImageSource> sources) : m_sources(std::move(sources))
{
    KeepUp();
}

// The future of each decoding still running waits for its thread.
ImagesAhead::~ImagesAhead() = default;

std::shared_ptr<DecodedImage> ImagesAhead::Take(_ZS_OBJID image)
{
    const auto running =
        std::find_if(m_running.begin(), m_running.end(), [&](const auto& decoding) { return decoding.first == image; });
    if (running != m_running.end())
    {
        std::shared_ptr<DecodedImage> decoded = running->second.get();
        m_running.erase(m_running.begin(), running + 1);
        return decoded;
    }
    const auto first = m_sources.begin() + static_cast<std::ptrdiff_t>(m_next);
    const auto waiting =
        std::find_if(first, m_sources.end(), [&](const ImageSource& source) { return source.image == image; });
    if (waiting != m_sources.end())
    {
        m_running.clear();
        m_next = static_cast<std::size_t>(waiting - m_sources.begin()) + 1;
    }
    return nullptr;
}

void ImagesAhead::KeepUp()
{
    for (; m_running.size() < IMAGES_AHEAD && m_next < m_sources.size(); ++m_next)
    {
        try
        {
            m_running.emplace_back(m_sources[m_next].image,
                                   std::async(std::launch::async, DecodeAhead, m_sources[m_next]));
        }
        catch (const std::system_error&)
        {
            // No thread to be had: the images still ahead are decoded when their pages ask for them.
            m_next = m_sources.size();
            return;
        }
    }
}

} // namespace trazeq
