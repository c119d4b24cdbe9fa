#include "PngRows.h"

#include <png.h>

#include <array>
#include <csetjmp>

namespace trazeq
{
namespace
{
constexpr size_t SIGNATURE_BYTES = 8;
constexpr int GREY_BYTES = 1;
constexpr int COLOUR_BYTES = 4;
constexpr png_uint_32 OPAQUE = 0xFF;

png_structp Png(void* png)
{
    return static_cast<png_structp>(png);
}

png_infop Info(void* info)
{
    return static_cast<png_infop>(info);
}

// The library's complaints about a damaged file come back as a failed read, not as text on standard error; the
// image layer, which reads the file again, says what is wrong with it.
[[noreturn]] void Fail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void Ignore(png_structp, png_const_charp) {}
} // namespace

PngRows::PngRows(const std::string& path) : m_file(std::fopen(path.c_str(), "rb"))
{
    std::array<unsigned char, SIGNATURE_BYTES> signature{};
    if (m_file == nullptr || std::fread(signature.data(), 1, signature.size(), m_file) != signature.size() ||
        png_sig_cmp(signature.data(), 0, signature.size()) != 0)
        return;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    m_png = png;
    if (png == nullptr)
        return;
    m_info = png_create_info_struct(png);
    if (m_info == nullptr || !Start())
        m_bytes = 0;
}

PngRows::~PngRows()
{
    if (m_png != nullptr)
    {
        png_structp png = Png(m_png);
        png_infop info = Info(m_info);
        png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    }
    if (m_file != nullptr)
        std::fclose(m_file);
}

// libpng leaves a failing call by a jump back here; nothing between the mark and the calls needs destroying.
bool PngRows::Start()
{
    png_structp png = Png(m_png);
    png_infop info = Info(m_info);
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, m_file);
    png_set_sig_bytes(png, SIGNATURE_BYTES);
    png_read_info(png, info);
    const png_byte type = png_get_color_type(png, info);
    const png_byte depth = png_get_bit_depth(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || png_get_valid(png, info, PNG_INFO_tRNS) != 0)
        return false;
    if (type == PNG_COLOR_TYPE_RGB && depth == 8)
    {
        png_set_filler(png, OPAQUE, PNG_FILLER_AFTER);
        m_bytes = COLOUR_BYTES;
    }
    else if (type == PNG_COLOR_TYPE_GRAY && (depth == 8 || depth == 1))
    {
        if (depth == 1)
            png_set_expand_gray_1_2_4_to_8(png);
        m_bytes = GREY_BYTES;
    }
    else
        return false;
    png_read_update_info(png, info);
    m_width = static_cast<int>(png_get_image_width(png, info));
    m_height = static_cast<int>(png_get_image_height(png, info));
    return png_get_rowbytes(png, info) == static_cast<size_t>(m_width) * static_cast<size_t>(m_bytes);
}

bool PngRows::Next(unsigned char* out)
{
    if (m_bytes == 0)
        return false;
    png_structp png = Png(m_png);
    if (setjmp(png_jmpbuf(png)))
    {
        m_bytes = 0;
        return false;
    }
    png_read_row(png, out, nullptr);
    return true;
}

} // namespace trazeq
