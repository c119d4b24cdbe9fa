// Seeded random sequences of layout commands, undos and redos on formatted pages, checked against a model of the
// history: every bracketed command is one step, refused or not; undo of k steps gives the page of k steps back and
// redo the later one; the open page always equals a fresh load; every command gets one result; and reordering,
// breaking, joining into columns and retyping keep every paragraph's text.
#include "Tests/Formatter/RTPageFormatter/RTEditorPage.h"
#include "Tests/Support/StoredPages.h"

#include <algorithm>
#include <random>
#include <string>

namespace
{

constexpr const char* SIX_BLOCKS = R"(
                                          Page 12 Running Head


    Left words here      Middle words      Right words here
    and more left.       and middle.       and more right.

    First paragraph runs on      The second column
    to its second line.          starts here.)";

// The paragraph texts of the open page, sorted: what a command that only moves text must keep.
std::vector<std::string> ParagraphTexts(const EditorOnPage& page)
{
    std::vector<VimaPtr> paras;
    page.formatter->LogPage()->CollectOfTypeToVector(VN_LPARA, paras);
    std::vector<std::string> texts;
    for (const VimaPtr& para : paras)
        texts.push_back(layout_outline::ParaText(*para, page.formatter->PhysPage()->m_letterArray));
    std::sort(texts.begin(), texts.end());
    return texts;
}

class RandomEditor
{
public:
    RandomEditor(EditorOnPage& page, unsigned seed) : m_page(page), m_random(seed) {}

    // One command, undo or redo, checked against the history.
    void Step()
    {
        const int draw = Pick(0, 9);
        if (draw < 2)
            return Walk(true);
        if (draw < 3)
            return Walk(false);
        Edit();
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // A few page-level objects, looked up afresh (undo stores objects under new ids), now and then one that is
    // gone, or an object inside one.
    std::vector<_ZS_OBJID> SomeObjects()
    {
        std::vector<_ZS_OBJID> layout;
        for (const VimaPtr& child : m_page.formatter->LogPage()->Children())
            if (child->GetType() >= VN_LAREA && child->GetType() <= VN_LRULELINE)
                layout.push_back(child->m_ownID);
        std::vector<_ZS_OBJID> ids;
        const int count = Pick(0, 3);
        for (int n = 0; n < count && !layout.empty(); ++n)
            ids.push_back(layout[static_cast<size_t>(Pick(0, static_cast<int>(layout.size()) - 1))]);
        if (Pick(0, 9) == 0)
            ids.push_back(_ZS_OBJID{m_page.Page().section, m_page.Page().page, 0x7ffff});
        return ids;
    }

    void Edit()
    {
        static constexpr ZFMMessageId EDITS[] = {MI_ChangeRODOfTLO, MI_ChangeRODInPTLO, MI_DeleteTLO,     MI_BreakTLO,
                                                 MI_CreatePTLO,     MI_CreateMTLO,      MI_ChangeAreaType};
        const ZFMMessageId id = EDITS[Pick(0, 6)];
        const std::vector<_ZS_OBJID> ids = SomeObjects();
        _ZS_OBJID object = m_page.Page();
        if (id == MI_ChangeRODInPTLO && !ids.empty())
            object = ids.front();
        ZFMMessage message = WithIdList(Command(id, object), ids);
        if (id == MI_ChangeAreaType)
            message = WithIntAttr(std::move(message), 1, Pick(3, 6));
        const std::vector<std::string> textsBefore = ParagraphTexts(m_page);

        const std::vector<int> codes = m_page.Codes(message);
        m_trail +=
            "command " + std::to_string(static_cast<int>(id)) + " of " + std::to_string(ids.size()) + " objects:";
        for (const int code : codes)
            m_trail += ' ' + std::to_string(code);
        m_trail += '\n';
        ASSERT_NE(codes, std::vector<int>{-1}) << "one result message";
        const bool movesOnly = id == MI_ChangeRODOfTLO || id == MI_ChangeRODInPTLO || id == MI_BreakTLO ||
                               id == MI_CreateMTLO || id == MI_ChangeAreaType;
        if (movesOnly)
        {
            EXPECT_EQ(ParagraphTexts(m_page), textsBefore) << "command " << static_cast<int>(id);
        }
        m_history.resize(m_done + 1);
        m_history.push_back(m_page.Stored());
        ++m_done;
        ExpectOpenEqualsStored();
    }

    void Walk(bool back)
    {
        const std::vector<int> codes = back ? m_page.Undo() : m_page.Redo();
        m_trail += back ? "undo\n" : "redo\n";
        ASSERT_EQ(codes, std::vector<int>{RT_OK});
        if (back && m_done > 0)
            --m_done;
        else if (!back && m_done + 1 < m_history.size())
            ++m_done;
        EXPECT_EQ(m_page.Stored(), m_history[m_done]) << m_trail;
        ExpectOpenEqualsStored();
    }

    void ExpectOpenEqualsStored() { EXPECT_TRUE(m_page.OpenEqualsStored()) << m_trail; }

    EditorOnPage& m_page;
    std::mt19937 m_random;
    std::vector<std::string> m_history{m_page.Stored()};
    size_t m_done = 0;
    // What the sequence did, for the failure messages.
    std::string m_trail;
};

} // namespace

TEST(RandomLayoutCommands, SeededSequencesKeepTheHistoryAndTheStoreInStep)
{
    constexpr unsigned SEEDS[] = {20261228u, 7u, 4242u};
    constexpr int STEPS = 60;
    for (const unsigned seed : SEEDS)
    {
        SCOPED_TRACE(seed);
        EditorOnPage page(SIX_BLOCKS, _ZS_OBJID{0x66u, static_cast<uint16_t>(seed & 0xff), 1}, &AddPhysicalObjects);
        ASSERT_TRUE(page.Ready());
        RandomEditor editor(page, seed);
        for (int step = 0; step < STEPS && !::testing::Test::HasFatalFailure(); ++step)
        {
            SCOPED_TRACE(step);
            editor.Step();
        }
        if (::testing::Test::HasFailure())
            return;
    }
}
