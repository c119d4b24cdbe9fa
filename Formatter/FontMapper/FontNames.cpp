/*
 * Keeps the host's face names packed end to end in one heap block and turns them, or a built-in
 * list of the same layout, into the faces a mapping may use. Adding, clearing and reading share
 * the globals under one mutex, so pointer, used length and block size change together.
 */
#include "Formatter/FontMapper/FontNames.h"

#include "Torbell/TorbellMemory.h"

#include <cstring>
#include <mutex>

namespace
{
// Names, each with its NUL, and one more NUL at the end.
constexpr char RECOMMENDED_FONTS[] = "Arial\0"
                                     "Arial Narrow\0"
                                     "Bookman Old Style\0"
                                     "Comic Sans\0"
                                     "Courier New\0"
                                     "Garamond\0"
                                     "Haettenschweiler\0"
                                     "Lucida Console\0"
                                     "Tahoma\0"
                                     "Times New Roman\0"
                                     "Verdana\0";

// The buffer grows in blocks of this many bytes.
constexpr size_t NAME_BLOCK = 256;

std::mutex g_namesLock;
char* g_names = nullptr;
size_t g_namesUsed = 0;
size_t g_namesBlock = 0;

// Rounds up to a multiple of NAME_BLOCK, which must stay a power of two for the mask: 0 gives 0, 1
// gives 256, 257 gives 512.
size_t BlockSize(size_t used)
{
    return (used + NAME_BLOCK - 1) & ~(NAME_BLOCK - 1);
}
} // namespace

void AddFontMapFontName(char* name)
{
    if (name == nullptr)
        return;
    const std::lock_guard lock(g_namesLock);
    const size_t length = std::strlen(name) + 1;
    // The extra 1 is the closing NUL. With 250 bytes used, a 5-byte name just fits in 256; a
    // 6-byte one needs 257, so the block grows to 512.
    if (g_namesUsed + length + 1 > BlockSize(g_namesUsed) || g_names == nullptr)
    {
        const size_t grown = (g_namesUsed + length + NAME_BLOCK) & ~(NAME_BLOCK - 1);
        auto* block = static_cast<char*>(torbell::ReallocMemory(g_names, grown));
        if (block == nullptr)
            return;
        // Stored only once the allocation has succeeded; on failure the name is dropped and the
        // globals keep their values.
        g_names = block;
        g_namesBlock = grown;
    }
    std::memcpy(g_names + g_namesUsed, name, length);
    g_names[g_namesUsed + length] = '\0';
    // The closing NUL is not counted, so the next name overwrites it and the list stays unbroken.
    g_namesUsed += length;
}

void ClearAllFontMapFontNames()
{
    const std::lock_guard lock(g_namesLock);
    torbell::FreeMemory(g_names);
    g_names = nullptr;
    g_namesUsed = 0;
    g_namesBlock = 0;
}

const char* RecommendedFonts()
{
    return RECOMMENDED_FONTS;
}

void SetDefaultFontDirectory(const char*) {}

void SetFontFileNames(const char*) {}

namespace fontmap
{

FontNameBufferState FontNameBuffer()
{
    const std::lock_guard lock(g_namesLock);
    FontNameBufferState state;
    if (g_names == nullptr)
        return state;
    state.exists = true;
    // The length is explicit because the NUL after the first name would otherwise end the copy.
    state.bytes.assign(g_names, g_namesUsed + 1);
    state.used = g_namesUsed;
    state.capacity = g_namesBlock;
    return state;
}

bool FaceNameList::Contains(const char* name) const
{
    bool found = false;
    for (const auto& entry : m_names)
        found = found || entry == name;
    return m_include ? found : !found;
}

FaceNameList BuildFaceNameList()
{
    FaceNameList list;
    // Held for the whole walk, since an add may move the block being read.
    const std::lock_guard lock(g_namesLock);
    const char* names = g_names != nullptr ? g_names : RECOMMENDED_FONTS;
    for (const char* name = names; *name != '\0'; name += std::strlen(name) + 1)
        list.Add(name);
    return list;
}

} // namespace fontmap
