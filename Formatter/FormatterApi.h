// The export macro of the library: everything else has hidden visibility.
#pragma once

#if defined(FORMATTER_BUILDING_LIBRARY)
#define FORMATTER_API __attribute__((visibility("default")))
#else
#define FORMATTER_API
#endif
