// The cost of one editing command and of its undo on a formatted page of about 3,000 letters, through the
// formatter manager as an editor sends them: a block of two columns widened into free space, and the same block
// grown down the left margin of the block below it, whose text gives that space up and has its 1,500 letters
// formatted anew. Building and formatting the page is not timed; each iteration times either the command or its undo.
#include "Formatter/Formatter.h"
#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"
#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Tests/Support/LoadedPage.h"
#include "Tests/Support/PageSketch.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/VimaPZone.h"
#include "Zelto/Zelto.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

constexpr int UPPER_LINES = 24; // lines of each of the two upper columns
constexpr int UPPER_WIDTH = 30; // letters of an upper column's line
constexpr int GUTTER = 6;       // blanks between the upper columns
constexpr int LOWER_LINES = 24; // lines of the block across the page below them
constexpr int LOWER_WIDTH = 66; // letters of its line
constexpr int SIDE_REACH = 200; // how far the block grows sideways, twips

std::string Line(size_t& next, int width)
{
    static const std::vector<std::string> WORDS = {"the",   "editor", "moves", "an",   "area", "and",
                                                   "its",   "text",   "flows", "into", "the",  "new",
                                                   "shape", "while",  "undo",  "puts", "it",   "back"};
    std::string text;
    while (true)
    {
        const std::string& word = WORDS[next % WORDS.size()];
        const std::string add = (text.empty() ? "" : " ") + word;
        if (static_cast<int>(text.size() + add.size()) > width - 1 - static_cast<int>(next % 3))
            break;
        text += add;
        ++next;
    }
    return text;
}

// Two columns side by side, three blank lines, then one block across the page.
std::string TwoOverOneDrawing()
{
    std::string drawing = "\n";
    size_t next = 0;
    for (int row = 0; row < UPPER_LINES; ++row)
    {
        std::string left = Line(next, UPPER_WIDTH);
        left.resize(static_cast<size_t>(UPPER_WIDTH + GUTTER), ' ');
        drawing += left + Line(next, UPPER_WIDTH) + '\n';
    }
    drawing += "\n\n\n";
    for (int row = 0; row < LOWER_LINES; ++row)
        drawing += Line(next, LOWER_WIDTH) + '\n';
    return drawing;
}

struct Geometry
{
    _ZS_OBJID upper{};
    _ZS_RECT upperBox{};
    _ZS_RECT lowerBox{};
    // The left edges of the lower block's text and of its zone: a strip ending between them takes part of the
    // text's place but none of the zone.
    int32_t lowerTextLeft = 0;
    int32_t lowerZoneLeft = 0;
    int32_t letters = 0;
    bool found = false;
};

// The two multi-columns the page formats into: the two columns above, the block across the page below.
Geometry FindGeometry(_ZS_OBJID page)
{
    const LoadedPage loaded(page);
    Geometry geometry;
    std::vector<VimaPtr> blocks;
    for (const VimaPtr& child : loaded.LogPage()->Children())
        if (child->GetType() == VN_LMULTICOLUMN)
            blocks.push_back(child);
    if (blocks.size() != 2)
        return geometry;
    std::sort(blocks.begin(), blocks.end(),
              [](const VimaPtr& a, const VimaPtr& b)
              { return a->m_shape.GetBoundingRect().top < b->m_shape.GetBoundingRect().top; });
    geometry.upper = blocks[0]->m_ownID;
    geometry.upperBox = blocks[0]->m_shape.GetBoundingRect();
    geometry.lowerBox = blocks[1]->m_shape.GetBoundingRect();
    const VimaTypedPtr<VimaLArea> lowerArea(blocks[1]->FindDescendantOfType(VN_LAREA));
    const VimaPtr lowerText = blocks[1]->FindDescendantOfType(VN_LPARA);
    if (!lowerArea || !lowerArea->m_zone || !lowerText)
        return geometry;
    geometry.lowerTextLeft = lowerText->m_shape.GetBoundingRect().left;
    geometry.lowerZoneLeft = lowerArea->m_zone->m_shape.GetBoundingRect().left;
    geometry.letters = loaded.Page().m_letterArray.NumberOfLetters();
    geometry.found = geometry.lowerTextLeft < geometry.lowerZoneLeft;
    return geometry;
}

ZFMMessage Resize(_ZS_OBJID object, const VimaShape& to)
{
    ZFMMessage message(MT_Command);
    message.SetId(MI_ResizingPTLO);
    message.SetObjId(object);
    message.AddAttr(0, std::make_unique<ZFMShapeMsgAttr>(to.AsStoreShape()));
    return message;
}

ZFMMessage Undo()
{
    ZFMMessage message(MT_Command);
    message.SetId(MI_Undo);
    return message;
}

// A formatted page with its manager and an editor client.
class EditedPage
{
public:
    EditedPage()
        : m_source(PageFromSketch(TwoOverOneDrawing())), m_target(L_NewZeltoPage("*target", L_ZP_CREATE)),
          m_formatted(DoPageFormat(m_source, m_target, nullptr) == PFORMAT_OK),
          m_manager(ZFMFormatterMgr::GetFormatterMgr(STORAGE))
    {
        if (m_formatted)
            m_geometry = FindGeometry(m_target);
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

    bool Usable() const { return m_formatted && m_manager && m_geometry.found; }
    const Geometry& Shape() const { return m_geometry; }

    // True when the command answered success alone.
    bool Run(const ZFMMessage& message)
    {
        ZFMMessageList command;
        command.AddMessage(message);
        ZFMMessageList result;
        m_manager->DoCommand(m_editor, command, result);
        if (result.size() != 1 || result.front().GetAttrCount() != 1)
            return false;
        const auto* code = dynamic_cast<const ZFMErrorCodeMsgAttr*>(result.front().GetAttr(0u));
        return code && static_cast<int>(code->GetValue()) == RT_OK;
    }

private:
    // A client that hears the reports and keeps none of them.
    class QuietSink : public ZFMSendNotification
    {
    public:
        bool Send(const ZFMMessageList&) override { return true; }
    };

    static constexpr _ZS_OBJID STORAGE{0x70u, 0, 1};
    _ZS_OBJID m_source;
    _ZS_OBJID m_target;
    bool m_formatted;
    ZFMFormatterMgr* m_manager;
    Geometry m_geometry;
    QuietSink m_sink;
    uint32_t m_editor = 0;
};

enum class Timed
{
    Command,
    Undo,
};

void ResizeAndUndo(benchmark::State& state, Timed timed, VimaShape (*newShape)(const Geometry&))
{
    EditedPage page;
    if (!page.Usable())
    {
        state.SkipWithError("the page did not format into two blocks, one over the other");
        return;
    }
    const ZFMMessage resize = Resize(page.Shape().upper, newShape(page.Shape()));
    for (auto _ : state)
    {
        if (timed == Timed::Undo)
            state.PauseTiming();
        const bool resized = page.Run(resize);
        if (timed == Timed::Undo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        const bool undone = page.Run(Undo());
        if (timed == Timed::Command)
            state.ResumeTiming();
        if (!resized || !undone)
        {
            state.SkipWithError("the resize or its undo failed");
            break;
        }
    }
    state.counters["letters"] = static_cast<double>(page.Shape().letters);
}

VimaShape IntoTheRightMargin(const Geometry& g)
{
    const _ZS_RECT u = g.upperBox;
    return VimaShape(MakeRect(u.left, u.top, u.right + SIDE_REACH, u.bottom));
}

// The upper block and a strip down the left margin of the lower one, beside its zone and over the edge of its text.
VimaShape DownTheMarginBelow(const Geometry& g)
{
    VimaShape shape(g.upperBox);
    const _ZS_RECT l = g.lowerBox;
    shape.AddRect(MakeRect(g.lowerTextLeft - SIDE_REACH, l.top, (g.lowerTextLeft + g.lowerZoneLeft) / 2, l.bottom));
    return shape;
}

void WidenIntoFreeSpace(benchmark::State& state)
{
    ResizeAndUndo(state, Timed::Command, IntoTheRightMargin);
}
BENCHMARK(WidenIntoFreeSpace)->Unit(benchmark::kMillisecond)->Iterations(200);

void UndoWiden(benchmark::State& state)
{
    ResizeAndUndo(state, Timed::Undo, IntoTheRightMargin);
}
BENCHMARK(UndoWiden)->Unit(benchmark::kMillisecond)->Iterations(200);

void GrowDownTheMarginBelow(benchmark::State& state)
{
    ResizeAndUndo(state, Timed::Command, DownTheMarginBelow);
}
BENCHMARK(GrowDownTheMarginBelow)->Unit(benchmark::kMillisecond)->Iterations(200);

void UndoGrowDownTheMarginBelow(benchmark::State& state)
{
    ResizeAndUndo(state, Timed::Undo, DownTheMarginBelow);
}
BENCHMARK(UndoGrowDownTheMarginBelow)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
