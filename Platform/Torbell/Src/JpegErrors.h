// libjpeg's failures kept from standard error: a fatal error jumps back out of the decoding with its message kept,
// the first warning is kept as the reason, and traces are dropped.
#pragma once

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace torbell
{
struct JpegErrors
{
    jpeg_error_mgr manager{};
    // Where a fatal error returns to; set before the first call that may fail.
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    // Whether the decoder warned of the file (cut short, corrupt data), and `message` says of what.
    bool warned = false;
};

// Makes the decoder report to the errors; before jpeg_create_decompress.
void ReportTo(JpegErrors& errors, jpeg_decompress_struct& decoder);
} // namespace torbell
