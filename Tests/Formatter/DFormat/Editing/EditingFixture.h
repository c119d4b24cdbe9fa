// A stored page in memory with a physical and a logical page, an editor over it, and readers of its structure.
// Every warning or error the store's log receives fails the test unless the test took it with TakeErrors.
#pragma once

#include "Tests/Support/LogCapture.h"

#include "Formatter/DFormat/Editing/ObjectEditor.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// SetUp builds the page, the test body edits it through m_editor, and TearDown judges what was
// left behind. A test must close every object it opens itself, because the count of open objects
// has to return to its value at the end of SetUp.
class EditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_header = L_NewZeltoPage("*editing-test", L_ZP_CREATE);
        ASSERT_FALSE(IsNullId(m_header));
        ASSERT_FALSE(IsNullId(L_PGAddEmptyPhysicalPage(m_header)));
        m_page = L_PGAddLogicalPage(m_header);
        ASSERT_FALSE(IsNullId(m_page));
        // Taken last, so the header and pages that SetUp itself leaves open belong to the baseline
        // and are not reported as leaks.
        m_openBefore = ZeltoOpenObjectCount();
    }
    void TearDown() override
    {
        for (const LoggedError& e : m_log.m_errors)
            ADD_FAILURE() << "unexpected log error: " << e.text;
        // Compared before the header is closed, since the baseline was counted while it was still
        // open.
        EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore) << "an object was left open";
        EXPECT_EQ(L_CloseZeltoPage(m_header), ZE_OK);
    }

    // Hands over the logged texts and empties the log, so errors a test expects no longer fail it
    // in TearDown. Errors logged after this call count again.
    std::vector<std::string> TakeErrors()
    {
        std::vector<std::string> texts;
        for (const LoggedError& e : m_log.m_errors)
            texts.push_back(e.text);
        m_log.m_errors.clear();
        return texts;
    }

    // New objects come open from the store; the fixture closes them so that only the editor's opens count.
    template <class Close>
    static _ZS_OBJID Closed(_ZS_OBJID id, Close close)
    {
        EXPECT_FALSE(IsNullId(id));
        close(id);
        return id;
    }
    // The add function must match the kind of parent: the default suits a logical page, while an
    // area inside a column needs L_LCOLAddLArea.
    _ZS_OBJID Area(_ZS_OBJID parent, _ZS_OBJID (*add)(_ZS_OBJID) = L_LPGAddLArea)
    {
        return Closed(add(parent), L_LACloseLArea);
    }
    static _ZS_OBJID Para(_ZS_OBJID area) { return Closed(L_LAAddLPara(area), L_LPCloseLPara); }
    static _ZS_OBJID Group(_ZS_OBJID parent, int type, _ZS_OBJID (*add)(_ZS_OBJID) = L_LGAddLGroup)
    {
        const _ZS_OBJID group = add(parent);
        // The type is set while the group is still open from being added; Closed then ends that
        // opening.
        EXPECT_EQ(L_LGSetType(group, type), ZE_OK);
        return Closed(group, L_LGCloseLGroup);
    }
    _ZS_OBJID Article() { return Closed(L_LPGAddLArticle(m_page), L_LARTCloseLArticle); }
    static void List(_ZS_OBJID group, const std::vector<_ZS_OBJID>& paras)
    {
        for (const _ZS_OBJID p : paras)
            EXPECT_EQ(L_LGAddLParaId(group, p), ZE_OK);
    }

    // Collects the ids an iterator pair yields, in store order. The init call restarts the
    // iteration on the owner, so one owner can be walked repeatedly. The loop ends at the first
    // result other than ZE_OK or the first null id, and that id is not added.
    template <class Init, class Next>
    static std::vector<_ZS_OBJID> Walk(_ZS_OBJID owner, Init init, Next next)
    {
        std::vector<_ZS_OBJID> ids;
        EXPECT_EQ(init(owner, nullptr, L_FALSE), ZE_OK);
        for (_ZS_OBJID id{}; next(owner, &id, nullptr, nullptr) == ZE_OK && !IsNullId(id);)
            ids.push_back(id);
        return ids;
    }
    static std::vector<_ZS_OBJID> Members(_ZS_OBJID group)
    {
        return Walk(group, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId);
    }
    static std::vector<_ZS_OBJID> ArticleChildren(_ZS_OBJID article)
    {
        return Walk(article, L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId);
    }
    std::vector<_ZS_OBJID> PageChildren() const { return Walk(m_page, L_LPGInitArealikeIterator, L_LPGNextArealikeId); }
    static std::vector<_ZS_OBJID> Paralikes(_ZS_OBJID area)
    {
        return Walk(area, L_LAInitLParlikeIterator, L_LANextLParlikeId);
    }
    static int32_t GroupType(_ZS_OBJID group)
    {
        int32_t type = -1;
        EXPECT_EQ(L_LGGetType(group, &type), ZE_OK);
        return type;
    }
    static _ZS_OBJID ParentOf(_ZS_OBJID id)
    {
        _ZS_OBJID parent{};
        EXPECT_EQ(L_LOGetParentId(id, &parent), ZE_OK);
        return parent;
    }
    static bool Exists(_ZS_OBJID id) { return L_GetObjType(id) != L_OT_NONE; }

    // The tree under a group or an article as text: "type[children]", paragraphs by their letter in names.
    std::string Outline(_ZS_OBJID id, const std::vector<std::pair<_ZS_OBJID, char>>& names) const
    {
        // A paragraph missing from names prints as "?", so an unexpected member shows up in the
        // compared text instead of vanishing.
        if (L_GetObjType(id) == L_OT_LPARA)
        {
            for (const auto& [para, name] : names)
                if (para == id)
                    return std::string(1, name);
            return "?";
        }
        // Whatever is neither a paragraph nor an article is read as a group. An article holding a
        // group of type 15, whose one group of type 17 lists a and b, gives "article[15[17[a
        // b]]]".
        const bool article = L_GetObjType(id) == L_OT_LARTICLE;
        std::string text = article ? "article[" : std::to_string(GroupType(id)) + "[";
        const std::vector<_ZS_OBJID> children = article ? ArticleChildren(id) : Members(id);
        for (size_t i = 0; i < children.size(); ++i)
            text += (i == 0 ? "" : " ") + Outline(children[i], names);
        return text + "]";
    }

    LogCapture m_log;
    _ZE_ERROR m_lastError = ZE_OK;
    // Members are initialized in the order of declaration, so m_lastError has to stay above the
    // editor that is constructed with it.
    CObjectEditor m_editor{m_lastError};
    _ZS_OBJID m_header{};
    _ZS_OBJID m_page{};
    int32_t m_openBefore = 0;
};
