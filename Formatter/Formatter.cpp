#include "Formatter/Formatter.h"

#include "Formatter/FontMapper/FontMapper.h"
#include "Formatter/PageFormatter/PageDrawing.h"
#include "Formatter/PageFormatter/PageFormatterLog.h"
#include "Formatter/PageFormatter/PageFormatterMain.h"
#include "Formatter/PageFormatter/PageParaStyles.h"
#include "Torbell/TorbellModules.h"
#include "Torbell/TorbellSettings.h"
#include "Torbell/TorbellTunables.h"
#include "Vima/Core/TorbellDebugWindow.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Vima/Physical/VimaPhysPage.h"
#include "Zelto/Zelto.h"

#include <memory>
#include <string>

namespace
{
constexpr const char* SETTINGS_FILE = "Formatter.ini";
constexpr const char* SECTION = "PageFormatter";
constexpr int32_t DEFAULT_SCREEN_HEIGHT = 1150;
constexpr int32_t DEFAULT_SCREEN_WIDTH = 1600;
constexpr int32_t PATH_TUNABLE_SIZE = 260; // characters
constexpr int32_t PROGRESS_DONE = 100;
constexpr int32_t PROGRESS_ROD_START = 65;
constexpr int32_t PROGRESS_ROD_END = 95;
constexpr int32_t NEW_PAGE_FLAGS = 0x40;
constexpr const char* CONVERTER = "Trazeq.dlc";
// The converter's handle of its one conversion.
constexpr int CONVERSION = 1;
constexpr int CONVERSION_KIND = 1;

int IgnoreProgress(int)
{
    return 0;
}

ARRAY_THRESHOLD& DumpBeforeTunable()
{
    static ARRAY_THRESHOLD tunable("PageFormatter_DumpZeltoBeforePF", nullptr, PATH_TUNABLE_SIZE, nullptr, nullptr);
    return tunable;
}

ARRAY_THRESHOLD& DumpAfterTunable()
{
    static ARRAY_THRESHOLD tunable("PageFormatter_DumpZeltoAfterPF", nullptr, PATH_TUNABLE_SIZE, nullptr, nullptr);
    return tunable;
}

// The converter module, loaded for one dump and freed on every way out.
class ConverterModule
{
public:
    ConverterModule() : m_module(LoadLibraryA(CONVERTER)) {}
    ~ConverterModule()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    ConverterModule(const ConverterModule&) = delete;
    ConverterModule& operator=(const ConverterModule&) = delete;
    explicit operator bool() const { return m_module != nullptr; }
    template <class F>
    F* Entry(const char* name) const
    {
        return reinterpret_cast<F*>(GetProcAddress(m_module, name));
    }

private:
    HMODULE m_module;
};

// Writes a stored page to a file through the converter. A debugging aid: a dump that cannot be made is skipped
// without a word, and formatting goes on.
void DumpStoreWithConverter(const char* path, _ZS_OBJID page)
{
    if (!path || !*path)
        return;
    const ConverterModule converter;
    if (!converter)
        return;
    auto* init = converter.Entry<int(const char*)>("InitConv");
    auto* create = converter.Entry<int(int, int)>("CreateConv");
    auto* write = converter.Entry<int(int, _ZS_OBJID, const char*)>("WriteToFile");
    if (!init || !create || !write || init(".") != 0 || create(CONVERSION, CONVERSION_KIND) != 0 ||
        write(CONVERSION, page, path) != 0)
        return;
    if (auto* close = converter.Entry<int(int)>("CloseConv"))
        close(CONVERSION);
}

void DumpStore(const std::string& setting, ARRAY_THRESHOLD& tunable, _ZS_OBJID page)
{
    DumpStoreWithConverter(setting.c_str(), page);
    DumpStoreWithConverter(static_cast<const char*>(tunable), page);
}

void DumpTree(VimaPageHeader& page, const char* key, DEFAULT_LOCATION_ID location)
{
    const std::string path = GetDefaultValue(SECTION, key, "", location);
    if (!path.empty())
        page.DumpToFile(path.c_str());
}

// The loaded tree and its registry, released on every way out: the registry goes first, then the tree's links.
// A load that fails part way (memory ran out) releases what it had read before the registry goes.
class PageTree
{
public:
    explicit PageTree(_ZS_OBJID source)
        : m_registry(std::make_unique<VimaObjectRegistry>()),
          m_page(VimaPageHeader::OpenPage(source, m_registry.get(), nullptr))
    {
    }
    ~PageTree()
    {
        m_registry.reset();
        m_page->SetRegistry(nullptr);
        m_page->ReleaseTree();
    }
    PageTree(const PageTree&) = delete;
    PageTree& operator=(const PageTree&) = delete;
    const VimaPageHeaderPtr& Page() const { return m_page; }

private:
    std::unique_ptr<VimaObjectRegistry> m_registry;
    VimaPageHeaderPtr m_page;
};

// A logical page the source already has would receive a second set of areas: formatting starts from an empty one.
void DropStoredLogicalPage(VimaPageHeader& page)
{
    if (!page.m_logicalPage)
        return;
    VimaPtr logical = page.m_logicalPage;
    page.m_logicalPage.Reset();
    logical->ReleaseTree();
    page.RemoveChild(logical);
}

// The debugging window, when the settings ask for one; a failure there leaves formatting without it.
std::unique_ptr<TorbellDebugWindow> OpenDebugWindow(const VimaPhysPage& physical, DEFAULT_LOCATION_ID location)
{
    if (!GetDefaultValue(SECTION, "Draw_Reading_Order_Detection", false, location))
        return nullptr;
    try
    {
        const ScreenBox box{GetDefaultValue(SECTION, "ScreenWidth", DEFAULT_SCREEN_WIDTH, location),
                            GetDefaultValue(SECTION, "ScreenHeight", DEFAULT_SCREEN_HEIGHT, location)};
        return OpenPageWindow(physical, box);
    }
    catch (...) // the window is a debugging aid only
    {
        return nullptr;
    }
}

PFORMAT_ERROR FormatPage(_ZS_OBJID source, _ZS_OBJID target, int (*progress)(int), DEFAULT_LOCATION_ID location)
{
    const PageTree tree(source);
    VimaPageHeader& page = *tree.Page();
    VimaPtr physicalNode;
    page.GetPhysPage(physicalNode);
    if (!physicalNode)
    {
        PF_LOG("The page has no physical page");
        return PFORMAT_NOT_DONE;
    }
    auto& physical = static_cast<VimaPhysPage&>(*physicalNode);
    DropStoredLogicalPage(page);
    DumpStore(GetDefaultValue(SECTION, "PageFormatter_DumpZeltoBeforePF", "", location), DumpBeforeTunable(), source);
    const auto window = OpenDebugWindow(physical, location);
    if (GetDefaultValue(SECTION, "Draw_Before_PF", false, location))
        page.DrawDebug("Before PF");

    PF_LOG("Begin Map Fonts");
    VimaPtr mapped = tree.Page();
    fontmap::FontMapper::MapPage(&mapped);
    PF_LOG("End Map Fonts");
    DumpTree(page, "Dump_Before_PFMain", location);
    PF_LOG("Begin PageFormatterMain");
    RunPageFormatter(tree.Page(), window.get(), progress, PROGRESS_ROD_START, PROGRESS_ROD_END);
    PF_LOG("End PageFormatterMain");
    DumpTree(page, "Dump_After_PFMain", location);
    PF_LOG("Begin Paragraph Styles");
    FindPageParaStyles(tree.Page());
    DumpTree(page, "Dump_After_STYLE", location);
    PF_LOG("Begin Save to Zelto");
    const int32_t failedCalls = page.SaveToPageHeader(target);
    return failedCalls == 0 ? PFORMAT_OK : PFORMAT_NOT_DONE;
}

// Closes the page made from a file on every way out; the close's result is kept for the caller.
class NewPageFile
{
public:
    explicit NewPageFile(const char* file) : m_page(L_NewZeltoPage(file, NEW_PAGE_FLAGS)) {}
    ~NewPageFile() { Close(); }
    NewPageFile(const NewPageFile&) = delete;
    NewPageFile& operator=(const NewPageFile&) = delete;
    _ZS_OBJID Id() const { return m_page; }
    bool Made() const { return !(m_page == L_NULL_ID); }
    _ZE_ERROR Close()
    {
        if (!Made() || m_closed)
            return m_closeResult;
        m_closed = true;
        m_closeResult = L_CloseZeltoPage(m_page);
        return m_closeResult;
    }

private:
    _ZS_OBJID m_page;
    bool m_closed = false;
    _ZE_ERROR m_closeResult{};
};
} // namespace

PFORMAT_ERROR DoPageFormat(_ZS_OBJID source, _ZS_OBJID target, int (*progress)(int))
{
    PF_LOG("Begin Page Formatter");
    if (!progress)
        progress = IgnoreProgress;
    const torbell::SettingsLocation settings(SETTINGS_FILE);
    const PFORMAT_ERROR result = FormatPage(source, target, progress, settings.Id());
    DumpStore(GetDefaultValue(SECTION, "PageFormatter_DumpZeltoAfterPF", "", settings.Id()), DumpAfterTunable(),
              target);
    progress(PROGRESS_DONE);
    PF_LOG("End Page Formatter");
    return result;
}

PFORMAT_ERROR DoPageFormat(_ZS_OBJID source, const char* file, int (*progress)(int))
{
    if (!progress)
        progress = IgnoreProgress;
    NewPageFile page(file);
    if (!page.Made())
        return PFORMAT_NO_PAGE;
    const PFORMAT_ERROR result = DoPageFormat(source, page.Id(), progress);
    if (page.Close() != ZE_OK)
        return PFORMAT_NOT_DONE;
    return result;
}
