// The cost of finding a document's running heads and page numbers and building its headers and footers, as the
// document grows: a thousand pages should cost at most about twelve times what a hundred cost. Building the storage
// is not timed, and every run starts from caches that the building has not warmed.
#include "Benchmarks/Support/ColdCaches.h"
#include "Formatter/DocumentFunctions.h"
#include "Zelto/Zelto.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
// The document step that finds headers and footers.
constexpr DFOptions HEADERS_AND_FOOTERS = 4;

const std::u16string TITLE = u"Annual Report of the Society";
const std::u16string BODY = u"The committee met in the spring and again in the autumn of the year under review, and "
                            u"its members agreed on the figures that the following chapters present in detail.";

std::u16string Decimal(int n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

_ZS_OBJID AddArea(_ZS_OBJID logical, _ZS_OBJID group, _ZS_RECT rect, L_COUNTRANGE letters)
{
    _ZS_SHAPE shape{};
    shape.boundingBox = rect;
    shape.numberOfRects = 1;
    shape.rects = &rect;
    const _ZS_OBJID area = L_LPGAddLArea(logical);
    L_LASetShape(area, shape);
    const _ZS_OBJID para = L_LAAddLPara(area);
    L_LPSetShape(para, shape);
    L_LPSetTextRegion(para, letters);
    const _ZS_OBJID areaGroup = L_LGAddLGroup(group);
    L_LGSetType(areaGroup, L_GT_AREA);
    L_LGAddLParaId(areaGroup, para);
    L_LGCloseLGroup(areaGroup);
    L_LPCloseLPara(para);
    L_LACloseLArea(area);
    return area;
}

// A page with the running title on top, a body paragraph and its number at the bottom.
void AddPage(_ZS_OBJID document, int n)
{
    const std::string name = "*page" + std::to_string(n);
    const _ZS_OBJID page = L_DDAddPage(document, name.c_str());
    const _ZS_OBJID physical = L_PGAddEmptyPhysicalPage(page);
    const std::u16string footer = u"Page " + Decimal(n);
    const std::u16string text = TITLE + BODY + footer;
    std::vector<_ZS_LETTER> letters(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        letters[i].code = text[i];
    // The body runs over three lines.
    for (const size_t lineEnd : {TITLE.size() + 60, TITLE.size() + 120})
        letters[lineEnd].makeUp = L_MAKEUP_LINE_END;
    L_PPGSetLetters(physical, letters.data(), static_cast<int32_t>(letters.size()));
    L_PPGCloseLPhysicalPage(physical);
    const _ZS_OBJID logical = L_PGAddLogicalPage(page);
    L_LPGSetPageSize(logical, {12000, 16000});
    L_LPGSetMargin(logical, {500, 500, 500, 500});
    const _ZS_OBJID article = L_LPGAddLArticle(logical);
    const _ZS_OBJID group = L_LARTAddLGroup(article);
    L_LGSetType(group, L_GT_BODY);
    const auto titleEnd = static_cast<int32_t>(TITLE.size());
    const auto bodyEnd = titleEnd + static_cast<int32_t>(BODY.size());
    AddArea(logical, group, {3000, 600, 9000, 900}, {0, titleEnd});
    AddArea(logical, group, {1000, 2000, 11000, 12000}, {titleEnd, bodyEnd});
    AddArea(logical, group, {5000, 15000, 7000, 15300}, {bodyEnd, static_cast<int32_t>(text.size())});
    L_LGCloseLGroup(group);
    L_LARTCloseLArticle(article);
    L_LPGCloseLLogicalPage(logical);
    L_PGClosePage(page);
}

void BM_RunningHeads(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        const _ZS_OBJID storage = L_NewZeltoStorage("header footer benchmark");
        const _ZS_OBJID document = L_SAddNewLogicalDocument(storage);
        for (int n = 1; n <= pages; ++n)
            AddPage(document, n);
        L_DDCloseDLogicalDocument(document);
        bench::EvictCaches();
        state.ResumeTiming();

        benchmark::DoNotOptimize(DocFormatter(storage, HEADERS_AND_FOOTERS, nullptr));

        state.PauseTiming();
        L_CloseZeltoStorage(storage);
        state.ResumeTiming();
    }
    state.SetComplexityN(pages);
}
BENCHMARK(BM_RunningHeads)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
} // namespace
