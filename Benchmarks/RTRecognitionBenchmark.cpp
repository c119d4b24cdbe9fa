// The cost of recognising a zone again on a formatted page of about 3,000 letters, through the formatter manager
// as an editor sends it: the zone's new contents, a scripted recogniser that answers at once with as many lines
// as the zone held, and the area formatted anew from them. Each iteration times the command; its undo is not.
#include "Benchmarks/Support/EditedPage.h"
#include "Tests/Formatter/RTPageFormatter/ScriptedRecogniser/ScriptedRecogniser.h"
#include "Tests/Platform/Quib/DrawnPage.h"
#include "Tests/Support/StoredPages.h"
#include "Torbell/TorbellModules.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

constexpr int LINES = 42;       // lines of the zone
constexpr int LINE_WIDTH = 70;  // letters of a line
constexpr int NEW_CONTENTS = 5; // the zone contents the command asks for
// A line takes another word while it is shorter than its width by more than the longest word and its space.
constexpr size_t WORD_ROOM = 12;
// The page image, pixels: a sheet of 8 by 11 inches at 300 dots an inch.
constexpr int SHEET_WIDTH = 2400;
constexpr int SHEET_HEIGHT = 3300;

std::filesystem::path g_image;

std::string TextLine(int row)
{
    static const std::vector<std::string> WORDS = {"recognised", "again", "the", "zone", "gives", "its", "area",
                                                   "new",        "words", "and", "undo", "puts",  "back"};
    std::string text;
    for (size_t next = static_cast<size_t>(row); text.size() + WORD_ROOM < LINE_WIDTH; ++next)
        text += (text.empty() ? "" : " ") + WORDS[next % WORDS.size()];
    return text;
}

std::string Drawing()
{
    std::string drawing = "\n";
    for (int row = 0; row < LINES; ++row)
        drawing += TextLine(row) + '\n';
    return drawing;
}

// The page sketch takes a function without context.
void AddImage(_ZS_OBJID header)
{
    AddPageImage(header, g_image);
}

std::unique_ptr<ZFMRealTimeFormatter> ScriptedFormatter()
{
    auto formatter = std::make_unique<CRTPageFormatter>(L_NULL_ID, nullptr);
    formatter->SetRecognitionModule(scripted::MODULE_NAME);
    return formatter;
}

void ZoneContentAgain(benchmark::State& state)
{
    g_image = quibtest::DrawnPage(SHEET_WIDTH, SHEET_HEIGHT).Save("benchmark-page.png");
    bench::EditedPage page(Drawing(), _ZS_OBJID{0x76u, 0, 1}, &AddImage, &ScriptedFormatter);
    const _ZS_OBJID target = page.Page();

    HMODULE module = LoadLibraryA(scripted::MODULE_NAME);
    const auto setScript = reinterpret_cast<scripted::SetScriptEntry>(GetProcAddress(module, scripted::SET_SCRIPT));
    FreeLibrary(module);

    // The zone and the lines the recogniser gives for it.
    _ZS_OBJID zone{};
    _ZS_RECT box{};
    {
        _ZS_OBJID physical{};
        L_PGGetPhysicalPage(target, &physical);
        L_OBJTYPE type = L_OT_NONE;
        L_PPGInitPZoneIterator(physical, nullptr, L_FALSE);
        L_PPGNextPZoneId(physical, &zone, &type);
        _ZS_SHAPE shape{};
        L_PZGetShape(zone, &shape);
        box = shape.boundingBox;
    }
    scripted::Script script;
    scripted::Answer answer;
    answer.zones.push_back({L_ZT_TEXT, box, {}});
    for (int row = 0; row < LINES; ++row)
        answer.zones.back().lines.push_back(TextLine(row + 1));
    script.answers = {answer};

    page.Run(bench::Command(MI_ReadPage, target)); // opening the page answers no code
    if (!page.Ready() || setScript == nullptr || IsNullId(zone))
        state.SkipWithError("the page did not format, or the scripted recogniser is missing");
    else
    {
        setScript(&script);
        ZFMMessage change = bench::Command(MI_ChangeZoneContent, zone);
        change.AddAttr(0u, std::make_unique<ZFMIntMsgAttr>(NEW_CONTENTS));
        for (auto _ : state)
        {
            const bool changed = page.Run(change);
            state.PauseTiming();
            const bool undone = page.Undo();
            script.calls.clear();
            state.ResumeTiming();
            if (!changed || !undone)
            {
                state.SkipWithError("the command or its undo failed");
                break;
            }
        }
        setScript(nullptr);
    }
}

} // namespace

BENCHMARK(ZoneContentAgain)->Unit(benchmark::kMillisecond);
