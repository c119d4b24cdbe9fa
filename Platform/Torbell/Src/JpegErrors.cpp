/*
 * ReportTo hooks two callbacks into libjpeg, and each of them finds its JpegErrors again through
 * the decoder's err pointer.
 */
#include "JpegErrors.h"

namespace torbell
{
namespace
{
JpegErrors& ErrorsOf(j_common_ptr decoder)
{
    // Holds only while `manager` is the first member of JpegErrors, so that both share one
    // address.
    return *reinterpret_cast<JpegErrors*>(decoder->err);
}

extern "C" void OnError(j_common_ptr decoder)
{
    JpegErrors& errors = ErrorsOf(decoder);
    decoder->err->format_message(decoder, errors.message);
    // libjpeg forbids error_exit to return, so control leaves by the jump.
    std::longjmp(errors.jump, 1);
}

// Level -1 is a warning; the others are traces, which are not wanted.
extern "C" void OnMessage(j_common_ptr decoder, int level)
{
    JpegErrors& errors = ErrorsOf(decoder);
    // Later warnings leave the first message alone; a fatal error still overwrites it.
    if (level >= 0 || errors.warned)
        return;
    decoder->err->format_message(decoder, errors.message);
    errors.warned = true;
    ++decoder->err->num_warnings;
}
} // namespace

void ReportTo(JpegErrors& errors, jpeg_decompress_struct& decoder)
{
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnError;
    errors.manager.emit_message = OnMessage;
}
} // namespace torbell
