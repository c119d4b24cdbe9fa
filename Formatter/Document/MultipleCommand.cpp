// A batch of page-list changes carried out on the section's formatter, with one format run for the whole batch.
#include "Formatter/Document/DocumentSection.h"

#include <span>

namespace
{
// Progress: 65 for each command on top of 20 for the batch.
constexpr int COMMAND_PROGRESS_SHARE = 65;
constexpr int BATCH_PROGRESS_BASE = 20;

// Every pointer of the batch is checked before any command runs, so a bad batch changes nothing.
bool IsWellFormed(const DF_TCommand& command)
{
    if (command.code != DF_CMD_INSERT_PAGE)
        return true;
    return command.streamName != nullptr && command.afterPage != nullptr && command.newPage != nullptr;
}

std::span<const DF_TCommand> Batch(const DFOperation& op, const DF_TCommand* commands, int count)
{
    if (count < 0 || (count > 0 && commands == nullptr))
        op.Raise("Bad argument !");
    const auto batch = count == 0 ? std::span<const DF_TCommand>() : std::span(commands, static_cast<size_t>(count));
    for (const DF_TCommand& command : batch)
        if (!IsWellFormed(command))
            op.Raise("Bad argument !");
    return batch;
}

void RunCommand(CDocFormatter& formatter, const DF_TCommand& command)
{
    const auto mode = static_cast<uint32_t>(command.mode);
    switch (command.code)
    {
    case DF_CMD_INSERT_PAGE:
        formatter.m_options = mode;
        *command.newPage = formatter.InsertPage(command.streamName, *command.afterPage);
        formatter.ForceToFormatPage(*command.newPage, mode);
        break;
    case DF_CMD_REMOVE_PAGE:
        formatter.m_options = mode;
        formatter.RemovePage(command.page);
        break;
    case DF_CMD_REMOVE_PAGE_DATA:
        formatter.m_options = mode;
        formatter.RemovePageData(command.page);
        // The page keeps its place but lost its record: it is read afresh now, so that the format run styles
        // it again and no step meets a page of the document without a record.
        formatter.UpdatePageList();
        formatter.ForceToFormatPage(command.page, mode);
        break;
    case DF_CMD_SWAP_PAGES:
        formatter.m_options = mode;
        formatter.ForceToFormatPage(command.page, mode);
        formatter.ForceToFormatPage(command.otherPage, mode);
        formatter.ChangePageOrder(command.page, command.otherPage);
        break;
    case DF_CMD_MOVE_PAGE:
        formatter.m_options = mode;
        formatter.ForceToFormatPage(command.page, mode);
        formatter.MovePage(command.page, command.otherPage);
        break;
    default:
        break; // an unknown command is skipped
    }
}
} // namespace

DFORMAT_ERROR MultipleCommand(_ZS_OBJID storage, const DF_TCommand* commands, int count, DFProgressFunc progress)
{
    if (!progress)
        progress = DontDoAnything;
    DF_OPERATION(op, "MultipleCommand");
    progress(0);
    const UnreadPages unread;
    return RunGuarded(op, StopReport::AsStopped, CloseSectionWork,
                      [&]
                      {
                          const auto batch = Batch(op, commands, count);
                          CDocFormatter& formatter = FormatterFor(storage, 0);
                          const CDocFormatter::WorkScope scope(formatter.WorkGate());
                          formatter.LogDoc()->Update();
                          TakeCallback(formatter, progress);
                          formatter.m_progressTotal = COMMAND_PROGRESS_SHARE * count + BATCH_PROGRESS_BASE;
                          formatter.SetProgressValue(SETUP_PROGRESS);
                          formatter.UpdatePageList();
                          formatter.LogDoc()->OpenLogDoc();
                          for (const DF_TCommand& command : batch)
                              RunCommand(formatter, command);
                          formatter.OpenWorkingPages();
                          formatter.Format();
                          formatter.LogDoc()->Save();
                          formatter.IncProgressValue(SAVED_PROGRESS);
                          formatter.ClosePages();
                          formatter.LogDoc()->CloseLogDoc();
                          progress(PROGRESS_DONE);
                          op.End();
                          return unread.Grew() ? DF_INTERNAL_FAILED : DF_SUCCESS;
                      });
}
