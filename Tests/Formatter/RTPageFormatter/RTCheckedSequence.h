// A sequence of an editor's commands, undos and redos on one formatted page, checked step by step against a model
// of the history. Whoever drives it picks the commands; the sequence runs them and holds the page to its promises:
// every command gets one result message; every bracketed command is one step of the history, refused or not, and a
// command group counts as one; undo and redo give the pages (logical layout and zones) of the step before and the
// step after, and undoing every step gives the first page again; after every step the open page reads field for
// field as a fresh load of the store, the letters the page had keep their codes and boxes, each paragraph's letters
// lie in the page, no letter stands in two paragraphs, and no store object is left open.
#pragma once

#include "Tests/Formatter/RTPageFormatter/RTEditorPage.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// What a command must keep of the page's text.
enum class Keeps
{
    Nothing,    // it may cut text away or read it afresh
    Letters,    // every printing letter stays in some paragraph; a picture made text may bring more
    Paragraphs, // every paragraph's text stays: the command only moves text
};

// The pages as the store holds them, read afresh: the logical layout and the zones.
inline std::string StoredPages(const EditorOnPage& page)
{
    const LoadedPage loaded(page.Page());
    return page.Stored() + ZoneOutline(loaded.Page());
}

// The paragraph texts of the open page, sorted: what a command that only moves text must keep.
inline std::vector<std::string> ParagraphTexts(const EditorOnPage& page)
{
    std::vector<VimaPtr> paras;
    page.formatter->LogPage()->CollectOfTypeToVector(VN_LPARA, paras);
    std::vector<std::string> texts;
    for (const VimaPtr& para : paras)
        texts.push_back(layout_outline::ParaText(*para, page.formatter->PhysPage()->m_letterArray));
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The printing letters of the open page's paragraphs, sorted.
inline std::string PrintingLetters(const EditorOnPage& page)
{
    std::string letters;
    for (const std::string& text : ParagraphTexts(page))
        for (const char c : text)
            if (c != ' ')
                letters += c;
    std::sort(letters.begin(), letters.end());
    return letters;
}

// The lines around the first line where two outlines differ, each side's own.
inline std::string FirstDifference(const std::string& open, const std::string& stored)
{
    constexpr size_t CONTEXT_LINES = 8;
    std::vector<std::string> lines[2];
    for (int side = 0; side < 2; ++side)
    {
        std::istringstream in(side == 0 ? open : stored);
        for (std::string line; std::getline(in, line);)
            lines[side].push_back(line);
    }
    size_t first = 0;
    while (first < lines[0].size() && first < lines[1].size() && lines[0][first] == lines[1][first])
        ++first;
    std::string out;
    for (int side = 0; side < 2; ++side)
    {
        out += side == 0 ? "open page:\n" : "store:\n";
        const size_t from = first > CONTEXT_LINES ? first - CONTEXT_LINES : 0;
        for (size_t i = from; i < lines[side].size() && i < first + CONTEXT_LINES; ++i)
            out += (i == first ? "> " : "  ") + lines[side][i] + '\n';
    }
    return out;
}

class CheckedSequence
{
public:
    explicit CheckedSequence(EditorOnPage& page) : m_page(page) {}
    virtual ~CheckedSequence() = default;
    CheckedSequence(const CheckedSequence&) = delete;
    CheckedSequence& operator=(const CheckedSequence&) = delete;

    // Closes a group left open, so that the sequence ends balanced, then undoes every step: the page must be the
    // first one again.
    void Finish()
    {
        if (m_inGroup)
            Group();
        m_trail += "back to the start\n";
        while (m_done > 0)
            Walk(true);
        Require(StoredPages(m_page) == m_history.front(), "undo back to the start gives the start");
    }

protected:
    // Reports the promise broken, with the trail; it does not come back.
    [[noreturn]] virtual void Broken(const std::string& promise) = 0;

    void Require(bool holds, const std::string& promise)
    {
        if (!holds)
            Broken(promise);
    }

    // A bracketed command, as the trail names it, and what it must keep of the text.
    void Run(const ZFMMessage& message, const std::string& what, Keeps keeps)
    {
        const std::vector<std::string> textsBefore = ParagraphTexts(m_page);
        const std::string lettersBefore = PrintingLetters(m_page);
        const std::vector<int> codes = Send(message, what);
        if (keeps == Keeps::Paragraphs)
            Require(ParagraphTexts(m_page) == textsBefore, "a command that moves text keeps every paragraph's text");
        if (keeps == Keeps::Letters)
        {
            const std::string letters = PrintingLetters(m_page);
            Require(std::includes(letters.begin(), letters.end(), lettersBefore.begin(), lettersBefore.end()),
                    "letters lost: " + lettersBefore + " became " + letters);
        }
        Done();
        CheckPage();
    }

    // A command that is no step of the history, such as asking for the status.
    void Unbracketed(const ZFMMessage& message, const std::string& what)
    {
        Send(message, what);
        CheckPage();
    }

    // A group opens or closes; the whole group is one step.
    void Group()
    {
        const ZFMMessageId id = m_inGroup ? MI_EndCmdGroup : MI_BeginCmdGroup;
        m_trail += m_inGroup ? "end of group\n" : "group\n";
        Require(m_page.Codes(Command(id, m_page.Page())).empty(), "a group opens and closes without a code");
        m_inGroup = !m_inGroup;
        if (m_inGroup)
            m_history.resize(m_done + 1);
        else
            Done();
    }

    void Walk(bool back)
    {
        const std::vector<int> codes = back ? m_page.Undo() : m_page.Redo();
        Require(codes == std::vector<int>{RT_OK}, back ? "undo succeeds" : "redo succeeds");
        if (back && m_done > 0)
            --m_done;
        else if (!back && m_done + 1 < m_history.size())
            ++m_done;
        m_trail += (back ? "undo to step " : "redo to step ") + std::to_string(m_done) + '\n';
        Require(StoredPages(m_page) == m_history[m_done], "undo and redo give the pages of the history");
        CheckPage();
    }

    bool InGroup() const { return m_inGroup; }

    // What must hold of the open page after every step; a sequence that asks more adds its own checks.
    virtual void CheckPage()
    {
        const std::string open = TreeOutline(*m_page.formatter->PageHeader());
        const std::string stored = StoreOutline(m_page.Page());
        if (open != stored)
            Broken("the open page reads as a fresh load\n" + FirstDifference(open, stored));
        const auto letters = m_page.formatter->PhysPage()->m_letterArray.Letters();
        Require(letters.size() >= m_firstLetters.size(), "no letter the page had is lost");
        for (size_t i = 0; i < m_firstLetters.size(); ++i)
            Require(letters[i].code == m_firstLetters[i].code && letters[i].left == m_firstLetters[i].left &&
                        letters[i].top == m_firstLetters[i].top && letters[i].right == m_firstLetters[i].right &&
                        letters[i].bottom == m_firstLetters[i].bottom,
                    "letter " + std::to_string(i) + " keeps its code and box");
        std::vector<VimaPtr> paras;
        m_page.formatter->LogPage()->CollectOfTypeToVector(VN_LPARA, paras);
        std::vector<int> owners(letters.size(), 0);
        for (const VimaPtr& para : paras)
        {
            const L_COUNTRANGE range = para->m_Range;
            if (range.low < 0 && range.high < 0)
                continue;
            Require(range.low >= 0 && range.low <= range.high && range.high <= static_cast<int32_t>(letters.size()),
                    "a paragraph's letters lie in the page");
            for (int32_t i = range.low; i < range.high; ++i)
                Require(++owners[static_cast<size_t>(i)] == 1, "no letter stands in two paragraphs");
        }
        Require(ZeltoOpenObjectCount() == m_opens, "no store object is left open");
    }

    EditorOnPage& m_page;
    // What the sequence did, for the failure messages.
    std::string m_trail;

private:
    std::vector<int> Send(const ZFMMessage& message, const std::string& what)
    {
        const std::vector<int> codes = m_page.Codes(message);
        m_trail += what + ":";
        for (const int code : codes)
            m_trail += ' ' + std::to_string(code);
        m_trail += '\n';
        Require(codes != std::vector<int>{-1}, "one result message");
        return codes;
    }

    // The step just taken becomes the newest of the history, unless a group gathers it.
    void Done()
    {
        if (m_inGroup)
            return;
        m_history.resize(m_done + 1);
        m_history.push_back(StoredPages(m_page));
        ++m_done;
        m_trail += "step " + std::to_string(m_done) + '\n';
    }

    std::vector<std::string> m_history{StoredPages(m_page)};
    size_t m_done = 0;
    bool m_inGroup = false;
    const std::vector<_ZS_LETTER> m_firstLetters{m_page.formatter->PhysPage()->m_letterArray.Letters().begin(),
                                                 m_page.formatter->PhysPage()->m_letterArray.Letters().end()};
    const int32_t m_opens = ZeltoOpenObjectCount();
};
