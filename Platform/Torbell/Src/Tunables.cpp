// The registry of tunables: each one registers itself while it lives and is given its value when the file is read.
#include "Torbell/TorbellSettingNames.h"
#include "Torbell/TorbellSettings.h"
#include "Torbell/TorbellTunables.h"

#include "Failure.h"
#include "IniFile.h"

#include <charconv>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace torbell
{
namespace
{

struct TunableTable
{
    std::mutex lock;
    bool loaded = false;
    std::map<std::string, std::string> values; // lower-cased name to text
    std::map<std::string, int> supplied;       // lower-cased name to the host's value
    std::set<INT_THRESHOLD*> integers;
    std::set<ARRAY_THRESHOLD*> texts;
};

TunableTable& Tunables()
{
    static TunableTable table;
    return table;
}

const std::string* ValueOf(const TunableTable& table, const std::string& name)
{
    if (name.empty())
        return nullptr;
    const auto found = table.values.find(LowerAscii(name));
    return found != table.values.end() ? &found->second : nullptr;
}

// Called with the table's lock held.
void LoadLocked(TunableTable& table)
{
    const auto path = FindConfigFile(SETTINGS_FILE);
    table.values = path ? IniFile::Read(*path).Section(TUNABLES_SECTION) : std::map<std::string, std::string>{};
    table.loaded = true;
    for (INT_THRESHOLD* tunable : table.integers)
        tunable->Assign(ValueOf(table, tunable->Name()));
    for (ARRAY_THRESHOLD* tunable : table.texts)
        tunable->Assign(ValueOf(table, tunable->Name()));
}

void EnsureLoaded()
{
    TunableTable& table = Tunables();
    const std::lock_guard guard(table.lock);
    if (!table.loaded)
        LoadLocked(table);
}

std::optional<int> ParseInt(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Called with the table's lock held.
int SuppliedOrDefault(const std::string& name, int defaultValue)
{
    const TunableTable& table = Tunables();
    const auto found = name.empty() ? table.supplied.end() : table.supplied.find(LowerAscii(name));
    return found != table.supplied.end() ? found->second : defaultValue;
}

} // namespace

void ReloadTunables()
{
    TunableTable& table = Tunables();
    const std::lock_guard guard(table.lock);
    LoadLocked(table);
}

void SupplyTunable(const std::string& name, int value)
{
    TunableTable& table = Tunables();
    const std::lock_guard guard(table.lock);
    table.supplied[LowerAscii(name)] = value;
    if (!table.loaded)
        return;
    for (INT_THRESHOLD* tunable : table.integers)
        if (LowerAscii(tunable->Name()) == LowerAscii(name))
            tunable->Assign(ValueOf(table, tunable->Name()));
}

} // namespace torbell

using namespace torbell;

INT_THRESHOLD::INT_THRESHOLD(const char* name, int defaultValue, const char*, const char*)
    : m_name(name != nullptr ? name : ""), m_default(defaultValue), m_value(defaultValue)
{
    TunableTable& table = Tunables();
    const std::lock_guard guard(table.lock);
    table.integers.insert(this);
    if (table.loaded)
        Assign(ValueOf(table, m_name));
}

INT_THRESHOLD::~INT_THRESHOLD()
{
    TunableTable& table = Tunables();
    const std::lock_guard guard(table.lock);
    table.integers.erase(this);
}

INT_THRESHOLD::operator int() const
{
    EnsureLoaded();
    return m_value.load(std::memory_order_relaxed);
}

void INT_THRESHOLD::Assign(const std::string* text)
{
    const auto value = text != nullptr ? ParseInt(*text) : std::nullopt;
    if (text != nullptr && !value)
        Fail(TORBELL_UNREADABLE, "INT_THRESHOLD", m_name + ": \"" + *text + "\" is not a whole number");
    m_value.store(value ? *value : SuppliedOrDefault(m_name, m_default), std::memory_order_relaxed);
}

ARRAY_THRESHOLD::ARRAY_THRESHOLD(const char* name, char* buffer, int size, const char*, const char*)
    : m_name(name != nullptr ? name : ""), m_buffer(buffer), m_size(size > 0 ? size : 1)
{
    if (m_buffer == nullptr)
        m_own.assign(static_cast<size_t>(m_size), '\0');
    Storage()[0] = '\0';
    TunableTable& table = Tunables();
    const std::lock_guard guard(table.lock);
    table.texts.insert(this);
    if (table.loaded)
        Assign(ValueOf(table, m_name));
}

ARRAY_THRESHOLD::~ARRAY_THRESHOLD()
{
    TunableTable& table = Tunables();
    const std::lock_guard guard(table.lock);
    table.texts.erase(this);
}

char* ARRAY_THRESHOLD::Storage() const
{
    return m_buffer != nullptr ? m_buffer : m_own.data();
}

ARRAY_THRESHOLD::operator const char*() const
{
    EnsureLoaded();
    return Storage();
}

bool ARRAY_THRESHOLD::HasValue() const
{
    EnsureLoaded();
    return Storage()[0] != '\0';
}

void ARRAY_THRESHOLD::Assign(const std::string* text)
{
    char* storage = Storage();
    storage[0] = '\0';
    if (text == nullptr)
        return;
    if (text->size() >= static_cast<size_t>(m_size) || text->find('\0') != std::string::npos)
    {
        Fail(TORBELL_TOO_LARGE, "ARRAY_THRESHOLD",
             m_name + ": a value of " + std::to_string(text->size()) + " characters does not fit in " +
                 std::to_string(m_size - 1));
        return;
    }
    std::memcpy(storage, text->c_str(), text->size() + 1);
}
