// Seeded random sequences of layout commands, undos and redos on formatted pages, checked against a model of the
// history: every bracketed command is one step, refused or not; undo of k steps gives the page of k steps back and
// redo the later one, a command group counting as one step; the open page always equals a fresh load; every command
// gets one result; and reordering, breaking, joining into columns and retyping keep every paragraph's text.
#include "Tests/Formatter/RTPageFormatter/RTEditorPage.h"
#include "Tests/Support/StoredPages.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/VimaPZone.h"

#include <algorithm>
#include <list>
#include <random>
#include <string>

namespace
{

// How far a random resize moves an edge at a time: a quarter of a sketch line, page units.
constexpr int32_t BOX_STEP = 60;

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

bool InTree(VimaPtr node, const VimaPtr& root)
{
    for (; node; node = node->m_Parent)
        if (node == root)
            return true;
    return false;
}

// What must hold of the open page after every step, beside its equality with a fresh load: the members of every
// group stand in the tree, each once; zones and areas name each other; paragraph ranges lie in the letters; the
// letters the page had keep their codes and boxes; and no store object is left open.
void ExpectSoundPage(const EditorOnPage& page, const std::vector<_ZS_LETTER>& firstLetters, int32_t opens,
                     const std::string& trail)
{
    const VimaPtr logPage = page.formatter->LogPage();
    std::vector<VimaPtr> groups;
    logPage->CollectOfTypeToVector(VN_LARTICLE, groups);
    std::list<VimaPtr> pending(groups.begin(), groups.end());
    while (!pending.empty())
    {
        const VimaPtr node = pending.front();
        pending.pop_front();
        pending.insert(pending.end(), node->Children().begin(), node->Children().end());
        const VimaTypedPtr<VimaLGroup> group(node);
        if (!group)
            continue;
        for (const VimaPtr& member : group->m_grouplikes)
        {
            EXPECT_TRUE(InTree(member, logPage)) << "a member out of the tree\n" << trail;
            EXPECT_EQ(std::count(group->m_grouplikes.begin(), group->m_grouplikes.end(), member), 1)
                << "a member listed twice\n"
                << trail;
        }
    }
    for (const VimaPtr& child : page.formatter->PhysPage()->Children())
        if (const VimaTypedPtr<VimaPZone> zone(child); zone && zone->m_pArea)
        {
            EXPECT_EQ(VimaTypedPtr<VimaLArea>(zone->m_pArea)->m_zone, zone) << "zone and area apart\n" << trail;
        }
    std::vector<VimaPtr> areas;
    logPage->CollectOfTypeToVector(VN_LAREA, areas);
    for (const VimaPtr& node : areas)
        if (const VimaTypedPtr<VimaLArea> area(node); area->m_zone)
        {
            EXPECT_EQ(area->m_zone->m_pArea, node) << "area and zone apart\n" << trail;
        }

    const auto letters = page.formatter->PhysPage()->m_letterArray.Letters();
    std::vector<VimaPtr> paras;
    logPage->CollectOfTypeToVector(VN_LPARA, paras);
    for (const VimaPtr& para : paras)
        EXPECT_TRUE(para->m_Range.low >= 0 && para->m_Range.low <= para->m_Range.high &&
                    para->m_Range.high <= static_cast<int32_t>(letters.size()))
            << "a range outside the letters\n"
            << trail;
    ASSERT_GE(letters.size(), firstLetters.size());
    for (size_t i = 0; i < firstLetters.size(); ++i)
        EXPECT_TRUE(letters[i].code == firstLetters[i].code && letters[i].left == firstLetters[i].left &&
                    letters[i].top == firstLetters[i].top && letters[i].right == firstLetters[i].right &&
                    letters[i].bottom == firstLetters[i].bottom)
            << "letter " << i << " changed\n"
            << trail;
    EXPECT_EQ(ZeltoOpenObjectCount(), opens) << "store objects left open\n" << trail;
}

class RandomEditor
{
public:
    RandomEditor(EditorOnPage& page, unsigned seed) : m_page(page), m_random(seed) {}

    // One command, undo or redo, checked against the history.
    void Step()
    {
        const int draw = Pick(0, 11);
        if (draw < 2 && !m_inGroup)
            return Walk(true);
        if (draw < 3 && !m_inGroup)
            return Walk(false);
        if (draw == 11)
            return Group();
        Edit();
    }

    // Closes a group left open, so that every sequence ends balanced.
    void Finish()
    {
        if (m_inGroup)
            Group();
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // The page-level layout objects, looked up afresh: undo stores objects under new ids.
    std::vector<_ZS_OBJID> LayoutObjects() const
    {
        std::vector<_ZS_OBJID> layout;
        for (const VimaPtr& child : m_page.formatter->LogPage()->Children())
            if (child->GetType() >= VN_LAREA && child->GetType() <= VN_LRULELINE)
                layout.push_back(child->m_ownID);
        return layout;
    }
    // A few of them, now and then one that is gone, or an object inside one.
    std::vector<_ZS_OBJID> SomeObjects()
    {
        const std::vector<_ZS_OBJID> layout = LayoutObjects();
        std::vector<_ZS_OBJID> ids;
        const int count = Pick(0, 3);
        for (int n = 0; n < count && !layout.empty(); ++n)
            ids.push_back(layout[static_cast<size_t>(Pick(0, static_cast<int>(layout.size()) - 1))]);
        if (Pick(0, 9) == 0)
            ids.push_back(_ZS_OBJID{m_page.Page().section, m_page.Page().page, 0x7ffff});
        return ids;
    }

    // One layout object, or the page when it has none.
    _ZS_OBJID OneObject()
    {
        const std::vector<_ZS_OBJID> layout = LayoutObjects();
        return layout.empty() ? m_page.Page()
                              : layout[static_cast<size_t>(Pick(0, static_cast<int>(layout.size()) - 1))];
    }

    // A command group opens or closes; the whole group is one step.
    void Group()
    {
        const ZFMMessageId id = m_inGroup ? MI_EndCmdGroup : MI_BeginCmdGroup;
        m_trail += m_inGroup ? "end of group\n" : "group\n";
        ASSERT_EQ(m_page.Codes(Command(id, m_page.Page())), std::vector<int>{}) << m_trail;
        m_inGroup = !m_inGroup;
        if (m_inGroup)
            m_history.resize(m_done + 1);
        else
            Done();
    }

    // The step just taken becomes the newest of the history, unless a group gathers it.
    void Done()
    {
        if (m_inGroup)
            return;
        m_history.resize(m_done + 1);
        m_history.push_back(m_page.Stored());
        ++m_done;
    }

    // The object's box with each edge moved by up to a few steps, most often outwards, so that a resize now grows
    // an object into free space, now reaches its neighbours and now cuts into its own zone; a box on the page for
    // an object without one.
    _ZS_RECT NewBox(_ZS_OBJID object)
    {
        const VimaPtr node = m_page.formatter->FindPageObject(object);
        _ZS_RECT box = node ? node->m_shape.GetBoundingRect() : MakeRect(1440, 1440, 4000, 3000);
        if (box.left < 0)
            box = MakeRect(1440, 1440, 4000, 3000);
        const auto out = [&] { return Pick(-1, 4) * BOX_STEP; };
        return MakeRect(box.left - out(), box.top - out(), box.right + out(), box.bottom + out());
    }

    void Edit()
    {
        static constexpr ZFMMessageId EDITS[] = {MI_ChangeRODOfTLO, MI_ChangeRODInPTLO, MI_DeleteTLO,
                                                 MI_BreakTLO,       MI_CreatePTLO,      MI_CreateMTLO,
                                                 MI_ResizingPTLO,   MI_ChangeAreaType};
        const ZFMMessageId id = EDITS[Pick(0, 7)];
        const std::vector<_ZS_OBJID> ids = SomeObjects();
        _ZS_OBJID object = m_page.Page();
        if (id == MI_ChangeRODInPTLO && !ids.empty())
            object = ids.front();
        if (id == MI_ResizingPTLO)
            object = ids.empty() ? OneObject() : ids.front();
        ZFMMessage message = WithIdList(Command(id, object), ids);
        if (id == MI_ResizingPTLO)
            message = Resize(object, NewBox(object));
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
        Done();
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

    void ExpectOpenEqualsStored()
    {
        EXPECT_TRUE(m_page.OpenEqualsStored()) << m_trail;
        ExpectSoundPage(m_page, m_firstLetters, m_opens, m_trail);
    }

    EditorOnPage& m_page;
    std::mt19937 m_random;
    std::vector<std::string> m_history{m_page.Stored()};
    size_t m_done = 0;
    bool m_inGroup = false;
    const std::vector<_ZS_LETTER> m_firstLetters{m_page.formatter->PhysPage()->m_letterArray.Letters().begin(),
                                                 m_page.formatter->PhysPage()->m_letterArray.Letters().end()};
    const int32_t m_opens = ZeltoOpenObjectCount();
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
        editor.Finish();
        if (::testing::Test::HasFailure())
            return;
    }
}
