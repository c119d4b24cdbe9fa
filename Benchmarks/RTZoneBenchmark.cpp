// The cost of one zone command and of its undo on a formatted page of about 3,000 letters, through the formatter
// manager as an editor sends them: a band of lines cut out of the middle of a text zone, whose two pieces become
// zones and areas of their own with the letters they cover, and the same zone reshaped to its upper half. Both
// keep letters the page holds, so no recognition takes part. Building and formatting the page is not timed; each
// iteration times either the command or its undo.
#include "Formatter/Formatter.h"
#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"
#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Tests/Support/LoadedPage.h"
#include "Tests/Support/PageSketch.h"
#include "Vima/Physical/VimaPZone.h"
#include "Zelto/Zelto.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

constexpr int LINES = 44; // lines of the one text block
constexpr int WIDTH = 66; // letters of its line

std::string Drawing()
{
    static const std::vector<std::string> WORDS = {"the", "editor", "cuts",  "a",    "band", "out",   "of",
                                                   "the", "zone",   "and",   "each", "part", "keeps", "its",
                                                   "own", "words",  "while", "undo", "puts", "it",    "back"};
    std::string drawing = "\n";
    size_t next = 0;
    for (int row = 0; row < LINES; ++row)
    {
        std::string line;
        while (true)
        {
            const std::string add = (line.empty() ? "" : " ") + WORDS[next % WORDS.size()];
            if (static_cast<int>(line.size() + add.size()) > WIDTH - 1 - static_cast<int>(next % 3))
                break;
            line += add;
            ++next;
        }
        drawing += "    " + line + '\n';
    }
    return drawing;
}

// A formatted page with its manager and an editor client.
class EditedPage
{
public:
    EditedPage()
        : m_source(PageFromSketch(Drawing())), m_target(L_NewZeltoPage("*target", L_ZP_CREATE)),
          m_formatted(DoPageFormat(m_source, m_target, nullptr) == PFORMAT_OK),
          m_manager(ZFMFormatterMgr::GetFormatterMgr(STORAGE))
    {
        if (m_formatted)
        {
            const LoadedPage loaded(m_target);
            m_letters = loaded.Page().m_letterArray.NumberOfLetters();
            if (const VimaPtr zone = loaded.Page().FindChildByType(VN_PZONE))
            {
                m_zone = zone->m_ownID;
                m_zoneBox = zone->m_shape.GetBoundingRect();
            }
        }
        if (m_manager)
            m_editor = m_manager->RegisterClient(&m_sink);
    }
    ~EditedPage()
    {
        ZFMFormatterMgr::ReleaseFormatterMgr(STORAGE);
        L_CloseZeltoPage(m_target);
        L_CloseZeltoPage(m_source);
    }
    EditedPage(const EditedPage&) = delete;
    EditedPage& operator=(const EditedPage&) = delete;

    bool Usable() const { return m_formatted && m_manager && !IsNullId(m_zone); }
    _ZS_OBJID Page() const { return m_target; }
    _ZS_OBJID Zone() const { return m_zone; }
    const _ZS_RECT& ZoneBox() const { return m_zoneBox; }
    int32_t Letters() const { return m_letters; }

    // True when every code of the answer is success.
    bool Run(const ZFMMessage& message)
    {
        ZFMMessageList command;
        command.AddMessage(message);
        ZFMMessageList result;
        m_manager->DoCommand(m_editor, command, result);
        if (result.size() != 1)
            return false;
        for (uint32_t id = 0; id < result.front().GetAttrCount(); ++id)
            if (const auto* code = dynamic_cast<const ZFMErrorCodeMsgAttr*>(result.front().GetAttr(id));
                !code || static_cast<int>(code->GetValue()) != RT_OK)
                return false;
        return result.front().GetAttrCount() > 0;
    }

private:
    // A client that hears the reports and keeps none of them.
    class QuietSink : public ZFMSendNotification
    {
    public:
        bool Send(const ZFMMessageList&) override { return true; }
    };

    static constexpr _ZS_OBJID STORAGE{0x72u, 0, 1};
    _ZS_OBJID m_source;
    _ZS_OBJID m_target;
    bool m_formatted;
    ZFMFormatterMgr* m_manager;
    _ZS_OBJID m_zone{};
    _ZS_RECT m_zoneBox{};
    int32_t m_letters = 0;
    QuietSink m_sink;
    uint32_t m_editor = 0;
};

ZFMMessage Plain(ZFMMessageId id, _ZS_OBJID object)
{
    ZFMMessage message(MT_Command);
    message.SetId(id);
    message.SetObjId(object);
    return message;
}

// Four lines out of the middle of the zone.
ZFMMessage CutBand(const EditedPage& page)
{
    const _ZS_RECT z = page.ZoneBox();
    const int32_t middle = (z.top + z.bottom) / 2;
    ZFMMessage message = Plain(MI_SubRect, page.Page());
    message.AddAttr(0, std::make_unique<ZFMRectMsgAttr>(MakeRect(z.left - 50, middle - 2 * sketch::LINE_HEIGHT,
                                                                 z.right + 50, middle + 2 * sketch::LINE_HEIGHT)));
    return message;
}

ZFMMessage UpperHalf(const EditedPage& page)
{
    const _ZS_RECT z = page.ZoneBox();
    ZFMMessage message = Plain(MI_ChangeZoneShape, page.Zone());
    message.AddAttr(0, std::make_unique<ZFMShapeMsgAttr>(
                           VimaShape(MakeRect(z.left, z.top, z.right, (z.top + z.bottom) / 2)).AsStoreShape()));
    return message;
}

enum class Timed
{
    Command,
    Undo,
};

void CommandAndUndo(benchmark::State& state, Timed timed, ZFMMessage (*make)(const EditedPage&))
{
    EditedPage page;
    if (!page.Usable())
    {
        state.SkipWithError("the page did not format into one text zone");
        return;
    }
    const ZFMMessage command = make(page);
    for (auto _ : state)
    {
        if (timed == Timed::Undo)
            state.PauseTiming();
        const bool done = page.Run(command);
        if (timed == Timed::Undo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        const bool undone = page.Run(Plain(MI_Undo, L_NULL_ID));
        if (timed == Timed::Command)
            state.ResumeTiming();
        if (!done || !undone)
        {
            state.SkipWithError("the command or its undo failed");
            break;
        }
    }
    state.counters["letters"] = static_cast<double>(page.Letters());
}

void CutABandOutOfAZone(benchmark::State& state)
{
    CommandAndUndo(state, Timed::Command, CutBand);
}
BENCHMARK(CutABandOutOfAZone)->Unit(benchmark::kMillisecond)->Iterations(100);

void UndoCutABand(benchmark::State& state)
{
    CommandAndUndo(state, Timed::Undo, CutBand);
}
BENCHMARK(UndoCutABand)->Unit(benchmark::kMillisecond)->Iterations(100);

void ReshapeAZone(benchmark::State& state)
{
    CommandAndUndo(state, Timed::Command, UpperHalf);
}
BENCHMARK(ReshapeAZone)->Unit(benchmark::kMillisecond)->Iterations(100);

void UndoReshapeAZone(benchmark::State& state)
{
    CommandAndUndo(state, Timed::Undo, UpperHalf);
}
BENCHMARK(UndoReshapeAZone)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace
