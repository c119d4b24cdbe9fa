// The undo list's steps over its markers: one command or one whole group per step, and a history whose markers
// do not pair up is given up rather than walked wrongly.
#include "Formatter/RTPageFormatter/RTUndoList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Runs the script on a fresh list: "[" a command's begin marker and "]" its end, "(" and ")" the group markers
// inside a command, "t" truncates the redo part, "u" and "r" undo and redo one step. The result is "undo/redo"
// steps, or "empty".
std::string Walk(const std::string& script)
{
    CRTUndoList list;
    for (char op : script)
        switch (op)
        {
        case '[':
            list.PushBegin();
            break;
        case ']':
            list.PushEnd();
            break;
        case '(':
            list.PushBeginGroup();
            break;
        case ')':
            list.PushEndGroup();
            break;
        case 't':
            list.TruncateRedo();
            break;
        case 'u':
            list.Undo();
            break;
        case 'r':
            list.Redo();
            break;
        default:
            ADD_FAILURE() << "no such step: " << op;
        }
    if (list.Empty())
        return "empty";
    return std::to_string(list.CountUndoSteps()) + '/' + std::to_string(list.CountRedoSteps());
}

} // namespace

TEST(UndoWalks, StepsTakeOneCommandOrOneGroupAndUnpairedMarkersEmptyTheList)
{
    struct Case
    {
        const char* what;
        const char* script;
        const char* result;
    };
    const std::vector<Case> cases{
        {"two commands", "t[]t[]", "2/0"},
        {"one undone", "t[]t[]u", "1/1"},
        {"both undone, one redone", "t[]t[]uur", "1/1"},
        {"redo with nothing undone does nothing", "t[]r", "1/0"},
        {"undo with nothing done does nothing", "t[]uu", "0/1"},
        {"a new command drops what was undone", "t[]t[]ut[]", "2/0"},
        {"a group of two commands is one step", "t[(]t[]t[)]", "1/0"},
        {"the group goes back and comes again whole", "t[]t[(]t[]t[)]u", "1/1"},
        {"redone whole", "t[]t[(]t[]t[)]ur", "2/0"},
        // A group end with no begin before it: the walk back finds no marker to stop at.
        {"group end without begin", "t[]t[)]u", "empty"},
        // A command that broke off before its end marker: redo finds no end to stop at.
        {"redo into a step without its end", "t[]t[r", "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Walk(c.script), c.result) << c.what;
}
