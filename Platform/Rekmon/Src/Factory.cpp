// The module's entry object: reads the settings, then hands out logs, dumps and drawings that write where the
// settings say. Whatever the settings leave off is refused, so the caller keeps its null pointer and writes
// nothing.
#include "Dump.h"
#include "Log.h"
#include "Outputs.h"
#include "Settings.h"

#include <memory>
#include <optional>

namespace rekmon
{
namespace
{

constexpr int APPLOG_OK = 0;
constexpr int APPLOG_NO_SETTINGS = 1; // the settings file is missing or unreadable, or was never opened
constexpr int APPLOG_REFUSED = 2;     // the settings leave this output off, or the name is no plain name
constexpr int APPLOG_FAILED = 3;      // the output could not be opened

class Factory final : public IAppLogFactory
{
public:
    int OpenSettings(const char* fileName) override
    {
        m_settings = ReadSettings(fileName ? fileName : "");
        return m_settings ? APPLOG_OK : APPLOG_NO_SETTINGS;
    }

    int OpenLog(const char* name, IAppLog** log) override
    {
        return Open(name, log,
                    [&](const std::string& plain) -> std::unique_ptr<Log>
                    {
                        if (!m_settings->IsLogEnabled(plain))
                            return nullptr;
                        return std::make_unique<Log>(RecordFile(m_settings->folder / (plain + ".log")));
                    });
    }

    int GetObjDump(const char* name, IObjDump** dump) override
    {
        return Open(name, dump,
                    [&](const std::string& plain) -> std::unique_ptr<ObjDump>
                    {
                        if (!m_settings->dumps)
                            return nullptr;
                        return std::make_unique<ObjDump>(PlainFile(m_settings->folder / (plain + ".txt")));
                    });
    }

    int GetDrawing(const char* name, IAppLogDrawing** drawing) override
    {
        return Open(name, drawing,
                    [&](const std::string& plain) -> std::unique_ptr<Drawing>
                    {
                        if (!m_settings->drawings)
                            return nullptr;
                        return std::make_unique<Drawing>(m_settings->folder, plain);
                    });
    }

    void Release() override { delete this; }

private:
    template <typename Interface, typename Make>
    int Open(const char* name, Interface** out, Make make)
    {
        if (!out)
            return APPLOG_REFUSED;
        *out = nullptr;
        if (!m_settings)
            return APPLOG_NO_SETTINGS;
        const std::string plain = name ? name : "";
        if (!IsPlainName(plain))
            return APPLOG_REFUSED;
        try
        {
            auto object = make(plain);
            if (!object)
                return APPLOG_REFUSED;
            *out = object.release();
            return APPLOG_OK;
        }
        catch (const std::exception&)
        {
            return APPLOG_FAILED;
        }
    }

    std::optional<Settings> m_settings;
};

} // namespace
} // namespace rekmon

extern "C" __attribute__((visibility("default"))) int CreateRekmon(IAppLogFactory** factory)
{
    if (!factory)
        return rekmon::APPLOG_REFUSED;
    *factory = std::make_unique<rekmon::Factory>().release();
    return rekmon::APPLOG_OK;
}
