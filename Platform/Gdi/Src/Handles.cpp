/*
 * Keeps the live contexts and fonts in two maps under one mutex and hands out numbers from one
 * counter as their handles. A context names its font by number, and a font counts the contexts
 * that have it selected. NewContext, SelectFont and DeleteContext keep that count in step, and
 * DeleteFont refuses while it is above zero, so a context's font stays present as long as the
 * context holds it. Failures come back as return values; setting the thread's error is left to the
 * callers.
 */
#include "Handles.h"

#include <map>

namespace gdi
{
namespace
{

// A handle is a number that names an entry, never the entry's address, so that a stale handle is refused.
using HandleNumber = uintptr_t;
constexpr HandleNumber STOCK_FONT = 0x100;
constexpr HandleNumber FIRST_HANDLE = STOCK_FONT + 1;

struct FontEntry
{
    LOGFONTA font{};
    int selections = 0; // contexts that have the font selected
};

struct ContextEntry
{
    int mapMode = MM_TEXT;
    HandleNumber font = STOCK_FONT;
};

template <typename Handle>
HandleNumber NumberOf(Handle handle)
{
    return reinterpret_cast<HandleNumber>(handle);
}

template <typename Handle>
Handle HandleOf(HandleNumber number)
{
    // NOLINTNEXTLINE(performance-no-int-to-ptr): handles cross the C interface as numbers
    return reinterpret_cast<Handle>(number);
}

// Nothing in here locks. The functions below take the mutex first, and a pointer from Context or
// Font is good only while it is held, since another thread may erase the entry afterwards.
class Registry
{
public:
    static Registry& Instance()
    {
        static Registry registry;
        return registry;
    }

    std::mutex mutex;
    std::map<HandleNumber, ContextEntry> contexts;
    std::map<HandleNumber, FontEntry> fonts;

    // Contexts and fonts share the counter, which starts at 0x101 and does not go back, so a font
    // handle passed as a context is not found.
    HandleNumber Next() { return m_next++; }

    ContextEntry* Context(HDC dc)
    {
        const auto found = contexts.find(NumberOf(dc));
        return found != contexts.end() ? &found->second : nullptr;
    }

    FontEntry* Font(HandleNumber number)
    {
        const auto found = fonts.find(number);
        return found != fonts.end() ? &found->second : nullptr;
    }

private:
    // The stock font has no face name: it is what a context holds before a font of the caller's is selected.
    Registry() { fonts.emplace(STOCK_FONT, FontEntry{}); }

    HandleNumber m_next = FIRST_HANDLE;
};

thread_local DWORD t_lastError = 0;

} // namespace

void SetLastError(DWORD code)
{
    t_lastError = code;
}

HDC NewContext()
{
    Registry& registry = Registry::Instance();
    const std::lock_guard lock(registry.mutex);
    const HandleNumber number = registry.Next();
    registry.contexts.emplace(number, ContextEntry{});
    registry.fonts.at(STOCK_FONT).selections++;
    return HandleOf<HDC>(number);
}

bool DeleteContext(HDC dc)
{
    Registry& registry = Registry::Instance();
    const std::lock_guard lock(registry.mutex);
    const ContextEntry* context = registry.Context(dc);
    if (context == nullptr)
        return false;
    // The count must drop before the erase, because context points into the entry that is erased.
    if (FontEntry* font = registry.Font(context->font))
        font->selections--;
    registry.contexts.erase(NumberOf(dc));
    return true;
}

std::optional<ContextState> ReadContext(HDC dc)
{
    Registry& registry = Registry::Instance();
    const std::lock_guard lock(registry.mutex);
    const ContextEntry* context = registry.Context(dc);
    if (context == nullptr)
        return std::nullopt;
    // The font needs no null check: it is selected here, so DeleteFont has refused to remove it.
    return ContextState{context->mapMode, registry.Font(context->font)->font};
}

std::optional<int> ChangeMapMode(HDC dc, int mode)
{
    Registry& registry = Registry::Instance();
    const std::lock_guard lock(registry.mutex);
    ContextEntry* context = registry.Context(dc);
    if (context == nullptr)
        return std::nullopt;
    const int before = context->mapMode;
    context->mapMode = mode;
    return before;
}

HGDIOBJ SelectedFont(HDC dc)
{
    Registry& registry = Registry::Instance();
    const std::lock_guard lock(registry.mutex);
    const ContextEntry* context = registry.Context(dc);
    return context != nullptr ? HandleOf<HGDIOBJ>(context->font) : nullptr;
}

std::optional<HGDIOBJ> SelectFont(HDC dc, HGDIOBJ font)
{
    Registry& registry = Registry::Instance();
    const std::lock_guard lock(registry.mutex);
    ContextEntry* context = registry.Context(dc);
    FontEntry* chosen = registry.Font(NumberOf(font));
    // Both handles are checked before anything changes, so a refused call leaves the old selection
    // and the counts as they were.
    if (context == nullptr || chosen == nullptr)
        return std::nullopt;
    const HandleNumber before = context->font;
    registry.Font(before)->selections--;
    chosen->selections++;
    context->font = NumberOf(font);
    return HandleOf<HGDIOBJ>(before);
}

HFONT NewFont(const LOGFONTA& font)
{
    Registry& registry = Registry::Instance();
    const std::lock_guard lock(registry.mutex);
    const HandleNumber number = registry.Next();
    registry.fonts.emplace(number, FontEntry{font, 0});
    return HandleOf<HFONT>(number);
}

Deletion DeleteFont(HGDIOBJ font)
{
    Registry& registry = Registry::Instance();
    const std::lock_guard lock(registry.mutex);
    const HandleNumber number = NumberOf(font);
    const FontEntry* entry = registry.Font(number);
    if (entry == nullptr)
        return Deletion::Unknown;
    // Tested before the count, so deleting the stock font reports success even while it is
    // selected, and the entry stays.
    if (number == STOCK_FONT)
        return Deletion::Deleted;
    if (entry->selections > 0)
        return Deletion::StillSelected;
    registry.fonts.erase(number);
    return Deletion::Deleted;
}

} // namespace gdi

DWORD GetLastError()
{
    return gdi::t_lastError;
}
