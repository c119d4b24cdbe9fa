// The faces the font mapper may choose. The host adds face names one by one or clears them; while none has been
// added the recommended list applies. Each mapping reads the list that applies when it starts.
//
// The name buffer is one for the process. Its calls are serialised, so a host may change it while a command
// thread maps, but a mapping sees the list as it was when the mapping began.
#pragma once

#include "Formatter/FormatterApi.h"

#include <cstddef>
#include <string>
#include <vector>

// Adds a face name to the buffer; a null name does nothing. An empty name is kept as an empty entry, which ends
// the list for the mapper: it then allows no face at all.
FORMATTER_API void AddFontMapFontName(char* name);
// Empties the buffer; the recommended list applies again.
FORMATTER_API void ClearAllFontMapFontNames();
// The recommended faces, a list of NUL-terminated names ended by one more NUL. Never null; owned by the library.
FORMATTER_API const char* RecommendedFonts();
// Kept for callers of the older interface; they do nothing.
FORMATTER_API void SetDefaultFontDirectory(const char* directory);
FORMATTER_API void SetFontFileNames(const char* names);

namespace fontmap
{

// The buffer as AddFontMapFontName left it: its bytes (names, their NULs and the closing NUL), the used length
// (without the closing NUL) and the size of its block.
struct FontNameBufferState
{
    bool exists = false;
    std::string bytes;
    size_t used = 0;
    size_t capacity = 0;
};
FontNameBufferState FontNameBuffer();

// The faces one mapping may choose from.
class FaceNameList
{
public:
    void Add(const char* name) { m_names.emplace_back(name); }
    // Exact, case-sensitive.
    bool Contains(const char* name) const;
    size_t Size() const { return m_names.size(); }

private:
    bool m_include = true;
    std::vector<std::string> m_names;
};

// The added names when the buffer exists, else the recommended ones, in order, up to the first empty name.
FaceNameList BuildFaceNameList();

} // namespace fontmap
