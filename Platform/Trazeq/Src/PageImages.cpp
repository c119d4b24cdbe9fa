#include "PageImages.h"

#include <algorithm>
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
} // namespace

DecodedImage::~DecodedImage()
{
    if (pixels)
        RecFreeImgArea(pixels);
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
                                   std::async(std::launch::async, DecodeSource, m_sources[m_next]));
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
