// The cost of an editor's layout command and of its undo on a formatted page of about 3,000 letters in three
// columns, through the manager: reordering the page, breaking a multi-column, joining areas into columns and
// deleting an area with its zone. Each iteration runs the command and then its undo, so the page is the same for
// the next one; looking up the objects is not timed.
#include "Tests/Formatter/RTPageFormatter/RTEditorPage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace
{

constexpr int COLUMNS = 3;
constexpr int ROWS = 30;
constexpr int COLUMN_WIDTH = 40;
constexpr int LINES_PER_PARAGRAPH = 6; // a blank line of the drawing follows each paragraph

std::string ThreeColumnDrawing()
{
    static const char* const WORDS[] = {"the", "page", "of", "letters", "formats", "into", "lines", "and", "blocks"};
    std::string drawing = "\n";
    size_t next = 0;
    for (int row = 0; row < ROWS; ++row)
    {
        std::string line;
        for (int column = 0; column < COLUMNS; ++column)
        {
            std::string text;
            while (row % (LINES_PER_PARAGRAPH + 1) != LINES_PER_PARAGRAPH)
            {
                const std::string add = (text.empty() ? "" : " ") + std::string(WORDS[next % std::size(WORDS)]);
                if (static_cast<int>(text.size() + add.size()) > COLUMN_WIDTH - 1)
                    break;
                text += add;
                ++next;
            }
            text.resize(static_cast<size_t>(COLUMN_WIDTH + 3), ' ');
            line += text;
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        drawing += "    " + line + '\n';
    }
    return drawing;
}

std::vector<_ZS_OBJID> LayoutIds(const EditorOnPage& page, tagVN only = VN_NODE)
{
    std::vector<_ZS_OBJID> ids;
    for (const VimaPtr& child : page.formatter->LogPage()->Children())
        if ((only == VN_NODE && child->GetType() >= VN_LAREA && child->GetType() <= VN_LRULELINE) ||
            child->GetType() == only)
            ids.push_back(child->m_ownID);
    return ids;
}

// The command the picker builds from the open page, then its undo, timed together.
template <class Pick>
void CommandAndUndo(benchmark::State& state, ZFMMessageId id, Pick pick)
{
    EditorOnPage page(ThreeColumnDrawing().c_str(), _ZS_OBJID{0x70u, static_cast<uint16_t>(id), 1});
    if (!page.Ready())
    {
        state.SkipWithError("the page did not format");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        const ZFMMessage command = WithIdList(Command(id, page.Page()), pick(page));
        state.ResumeTiming();
        const std::vector<int> done = page.Codes(command);
        const std::vector<int> undone = page.Undo();
        if (done.empty() || std::any_of(done.begin(), done.end(), [](int code) { return code != RT_OK; }) ||
            undone != std::vector<int>{RT_OK})
        {
            state.SkipWithError("the command or its undo failed");
            break;
        }
    }
    state.counters["letters"] = page.formatter->PhysPage()->m_letterArray.NumberOfLetters();
    state.counters["listed"] = static_cast<double>(pick(page).size());
}

void Reorder(benchmark::State& state)
{
    CommandAndUndo(state, MI_ChangeRODOfTLO,
                   [](const EditorOnPage& page)
                   {
                       std::vector<_ZS_OBJID> ids = LayoutIds(page);
                       std::reverse(ids.begin(), ids.end());
                       return ids;
                   });
}
BENCHMARK(Reorder)->Unit(benchmark::kMillisecond);

void BreakMultiColumns(benchmark::State& state)
{
    CommandAndUndo(state, MI_BreakTLO, [](const EditorOnPage& page) { return LayoutIds(page, VN_LMULTICOLUMN); });
}
BENCHMARK(BreakMultiColumns)->Unit(benchmark::kMillisecond);

void JoinIntoColumns(benchmark::State& state)
{
    CommandAndUndo(state, MI_CreateMTLO, [](const EditorOnPage& page) { return LayoutIds(page); });
}
BENCHMARK(JoinIntoColumns)->Unit(benchmark::kMillisecond);

void DeleteFirstObject(benchmark::State& state)
{
    CommandAndUndo(state, MI_DeleteTLO, [](const EditorOnPage& page) { return std::vector{LayoutIds(page).front()}; });
}
BENCHMARK(DeleteFirstObject)->Unit(benchmark::kMillisecond);

} // namespace
