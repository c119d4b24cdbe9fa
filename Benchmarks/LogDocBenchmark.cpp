// The cost of keeping a document's fonts, styles and paragraph attributes in step with the store as the document
// grows: ten times the pages (and so the paragraphs) should cost at most about twelve times the time, also when
// the pages come one at a time with a save after each, as an incremental formatting run adds them.
#include "Benchmarks/Support/ColdCaches.h"
#include "Formatter/DFormat/LogDoc/CLogDoc.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Zelto/Zelto.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace
{
constexpr int PARAGRAPHS_PER_PAGE = 20;
constexpr std::array<const char16_t*, 3> FACES = {u"Serif", u"Sans", u"Mono"};
constexpr std::array<int32_t, 4> ALIGNMENTS = {L_ALIGN_LEFT, L_ALIGN_CENTERED, L_ALIGN_RIGHT, L_ALIGN_JUSTIFIED};

// A storage with an empty logical document, discarded with the object.
class Storage
{
public:
    Storage()
    {
        m_storage = L_NewZeltoStorage("log doc benchmark");
        m_document = L_SAddNewLogicalDocument(m_storage);
        L_DDCloseDLogicalDocument(m_document);
    }
    ~Storage() { L_CloseZeltoStorage(m_storage); }
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    _ZS_OBJID m_storage{};
    _ZS_OBJID m_document{};
};

// The page ids of one page's font and styles; values repeat every few pages, as a book's do.
struct PageStyleIds
{
    _ZS_OBJID page{}, font{}, paraStyle{};
};

PageStyleIds StorePage(const Storage& storage, int number)
{
    PageStyleIds ids;
    ids.page = L_DDAddPage(storage.m_document, ("*page" + std::to_string(number)).c_str());
    const _ZS_OBJID logical = L_PGAddLogicalPage(ids.page);
    ids.font = L_LPGAddLFont(logical);
    L_LFSetAttr(ids.font, _ZS_FONTATTR{FACES[number % FACES.size()], L_FF_ROMAN, L_FP_VARIABLE});
    const _ZS_OBJID charStyle = L_LPGAddLCharStyle(logical);
    _ZS_CHARFORMAT cf{};
    cf.set = L_CF_FONTSIZE;
    cf.fontSize = 1000 + 200 * (number % 2);
    L_LCSSetCharFormat(charStyle, cf);
    L_LCSSetLFontId(charStyle, ids.font);
    ids.paraStyle = L_LPGAddLParaStyle(logical);
    _ZS_PARAFORMAT pf{};
    pf.set = L_PF_ALIGNMENT;
    pf.alignment = ALIGNMENTS[number % ALIGNMENTS.size()];
    L_LPSSetParFormat(ids.paraStyle, pf);
    L_LPSSetLCharStyle(ids.paraStyle, charStyle);
    L_LFCloseLFont(ids.font);
    L_LCSCloseLCharStyle(charStyle);
    L_LPSCloseLParaStyle(ids.paraStyle);
    L_LPGCloseLLogicalPage(logical);
    L_PGClosePage(ids.page);
    return ids;
}

// Maps the page's font and style into the document and gives each of its paragraphs an attribute set.
void MapPage(CLogDoc& doc, const PageStyleIds& ids)
{
    doc.AddFont(ids.font);
    const VimaDParaStylePtr style = doc.AddParaStyle(ids.paraStyle, nullptr);
    for (int n = 0; n < PARAGRAPHS_PER_PAGE; ++n)
    {
        ParagraphAttrValue value{style->m_paraFormat, style};
        value.paraFormat.set |= L_PF_LEFTINDENT;
        value.paraFormat.leftIndent = 60 * (n % 5);
        doc.AddParaAttr(value, 100 + n);
    }
}

// A cache working on the storage's document, released when the scope ends.
class Cache
{
public:
    explicit Cache(const Storage& storage) : m_doc(CLogDoc::Create(storage.m_storage, storage.m_document, &m_registry))
    {
    }
    ~Cache() { m_doc->ReleaseTree(); }
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    void Load()
    {
        m_doc->OpenLogDoc();
        m_doc->Load();
        m_doc->CloseLogDoc();
    }
    // Adds a page to the store and to the cache, and saves, as formatting one more page does.
    void AddPageAndSave(const Storage& storage, int number)
    {
        const PageStyleIds ids = StorePage(storage, number);
        m_doc->OpenLogDoc();
        m_doc->Update();
        MapPage(*m_doc, ids);
        m_doc->Save();
        m_doc->CloseLogDoc();
    }

    VimaObjectRegistry m_registry;
    CLogDocPtr m_doc;
};

// A saved document of the given number of pages.
void BuildDocument(const Storage& storage, int pages)
{
    Cache cache(storage);
    cache.Load();
    cache.m_doc->OpenLogDoc();
    for (int number = 0; number < pages; ++number)
        MapPage(*cache.m_doc, StorePage(storage, number));
    cache.m_doc->Save();
    cache.m_doc->CloseLogDoc();
}

// A document is read once a formatting run, from a store that nothing has just read: every load starts from cold
// caches, so that a small document is not measured from the caches its last load filled.
void Load(benchmark::State& state)
{
    const Storage storage;
    BuildDocument(storage, static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        bench::EvictCaches();
        state.ResumeTiming();
        Cache cache(storage);
        cache.Load();
        benchmark::DoNotOptimize(cache.m_doc->m_paraAttrs.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(Load)->RangeMultiplier(10)->Range(100, 1000)->Unit(benchmark::kMillisecond)->Complexity();

void Update(benchmark::State& state)
{
    const Storage storage;
    BuildDocument(storage, static_cast<int>(state.range(0)));
    Cache cache(storage);
    cache.Load();
    for (auto _ : state)
    {
        cache.m_doc->OpenLogDoc();
        cache.m_doc->Update();
        cache.m_doc->CloseLogDoc();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(Update)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->Complexity();

// As another client does: one document paragraph style of the store gets a left indent that no other style has,
// a different one on each call, so an update cannot find the store as it left it.
void ChangeStyleInStore(_ZS_OBJID style, int32_t indent)
{
    L_DPSOpenDParaStyle(style);
    _ZS_PARAFORMAT format{};
    L_DPSGetParFormat(style, &format);
    format.set |= L_PF_LEFTINDENT;
    format.leftIndent = indent;
    L_DPSSetParFormat(style, format);
    L_DPSCloseDParaStyle(style);
}

// An update after another client changed one style, so that every object is read again and the change found.
void UpdateAfterChange(benchmark::State& state)
{
    const Storage storage;
    BuildDocument(storage, static_cast<int>(state.range(0)));
    Cache cache(storage);
    cache.Load();
    const _ZS_OBJID style = (*cache.m_doc->m_paraStyles.begin())->m_ownID;
    int32_t indent = 1;
    for (auto _ : state)
    {
        ChangeStyleInStore(style, indent++);
        cache.m_doc->OpenLogDoc();
        cache.m_doc->Update();
        cache.m_doc->CloseLogDoc();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(UpdateAfterChange)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->Complexity();

// A save of a loaded document of N pages in which one paragraph changed its format.
void SaveOneChange(benchmark::State& state)
{
    const Storage storage;
    BuildDocument(storage, static_cast<int>(state.range(0)));
    Cache cache(storage);
    cache.Load();
    const VimaDParaAttrPtr attr = *cache.m_doc->m_paraAttrs.begin();
    for (auto _ : state)
    {
        attr->m_paraFormat.leftIndent += 20;
        cache.m_doc->OpenLogDoc();
        cache.m_doc->Save();
        cache.m_doc->CloseLogDoc();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(SaveOneChange)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->Complexity();

// One more page on a document of N pages: update, map, save.
void AddOnePage(benchmark::State& state)
{
    const auto pages = static_cast<int>(state.range(0));
    const Storage storage;
    BuildDocument(storage, pages);
    Cache cache(storage);
    cache.Load();
    int number = pages;
    for (auto _ : state)
        cache.AddPageAndSave(storage, number++);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AddOnePage)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->Complexity();

// A whole document built page by page, with a save after each page.
void PageByPage(benchmark::State& state)
{
    const auto pages = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        const Storage storage;
        Cache cache(storage);
        cache.Load();
        for (int number = 0; number < pages; ++number)
            cache.AddPageAndSave(storage, number);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(PageByPage)->RangeMultiplier(10)->Range(10, 100)->Unit(benchmark::kMillisecond)->Complexity();
} // namespace
