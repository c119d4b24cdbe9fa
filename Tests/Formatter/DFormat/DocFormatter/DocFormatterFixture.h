// A storage with its logical document and pages built through the store, and a log capture that fails the test
// on any warning or error it did not expect.
#pragma once

#include "Tests/Support/LogCapture.h"

#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Gives each test a fresh storage and the helpers that fill it with pages. SetUp closes the new
// document before it takes m_openBefore, the open-object count that tests compare with later.
// NewPage leaves the page and its logical page open and keeps the latter in m_logical, which
// ClosePage closes; one page must therefore be filled and closed before the next is begun.
// TearDown holds the captured log against the text fragments in m_expected.
class DocFormatterFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_storage = L_NewZeltoStorage("document formatter test");
        ASSERT_FALSE(IsNullId(m_storage));
        m_document = L_SAddNewLogicalDocument(m_storage);
        ASSERT_FALSE(IsNullId(m_document));
        ASSERT_EQ(L_DDCloseDLogicalDocument(m_document), ZE_OK);
        m_openBefore = ZeltoOpenObjectCount();
    }
    void TearDown() override
    {
        std::vector<std::string> unexpected;
        for (const LoggedError& error : m_log.m_errors)
            if (!Expected(error.text))
                unexpected.push_back(error.text);
        // The message is built only on failure, so front() is not reached on an empty list. EXPECT
        // lets the method go on, and the storage is closed either way.
        EXPECT_TRUE(unexpected.empty()) << unexpected.front();
        L_CloseZeltoStorage(m_storage);
    }
    bool Expected(const std::string& text) const
    {
        for (const std::string& part : m_expected)
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Counts log entries, not occurrences: an entry holding the text twice adds one.
    size_t ErrorsWith(const std::string& part) const
    {
        size_t count = 0;
        for (const LoggedError& error : m_log.m_errors)
            count += error.text.find(part) != std::string::npos;
        return count;
    }

    // A page 12000 by 16000 twips with margins 10, 20, 30, 40 (top, bottom, right, left), left open.
    _ZS_OBJID NewPage(const std::string& name)
    {
        // The star becomes part of the name: "one" is added as "*one".
        const _ZS_OBJID page = L_DDAddPage(m_document, ("*" + name).c_str());
        EXPECT_FALSE(IsNullId(page));
        const _ZS_OBJID physical = L_PGAddEmptyPhysicalPage(page);
        EXPECT_FALSE(IsNullId(physical));
        // Letters for the paragraphs' text regions.
        std::vector<_ZS_LETTER> letters(PAGE_LETTERS);
        for (_ZS_LETTER& letter : letters)
            letter.code = u'x';
        EXPECT_EQ(L_PPGSetLetters(physical, letters.data(), PAGE_LETTERS), ZE_OK);
        L_PPGCloseLPhysicalPage(physical);
        m_logical = L_PGAddLogicalPage(page);
        EXPECT_FALSE(IsNullId(m_logical));
        EXPECT_EQ(L_LPGSetPageSize(m_logical, {12000, 16000}), ZE_OK);
        EXPECT_EQ(L_LPGSetMargin(m_logical, {10, 20, 30, 40}), ZE_OK);
        return page;
    }
    void ClosePage(_ZS_OBJID page)
    {
        L_LPGCloseLLogicalPage(m_logical);
        L_PGClosePage(page);
    }
    // A paragraph in the area, with its shape and letters, listed in the group.
    _ZS_OBJID AddParagraph(_ZS_OBJID area, _ZS_OBJID group, _ZS_RECT rect, L_COUNTRANGE letters)
    {
        const _ZS_OBJID para = L_LAAddLPara(area);
        EXPECT_FALSE(IsNullId(para));
        _ZS_SHAPE shape{};
        shape.boundingBox = rect;
        shape.numberOfRects = 1;
        // Points at the parameter, which lives until this method returns; the box doubles as the
        // single rectangle.
        shape.rects = &rect;
        EXPECT_EQ(L_LPSetShape(para, shape), ZE_OK);
        EXPECT_EQ(L_LPSetTextRegion(para, letters), ZE_OK);
        // The null id makes a paragraph that lies in the area but in no group.
        if (!IsNullId(group))
        {
            EXPECT_EQ(L_LGAddLParaId(group, para), ZE_OK);
        }
        L_LPCloseLPara(para);
        return para;
    }
    // The group comes back open; the caller closes it once its paragraphs are listed.
    _ZS_OBJID AddGroup(_ZS_OBJID article, int32_t type)
    {
        const _ZS_OBJID group = L_LARTAddLGroup(article);
        EXPECT_FALSE(IsNullId(group));
        EXPECT_EQ(L_LGSetType(group, type), ZE_OK);
        return group;
    }

    static constexpr int32_t PAGE_LETTERS = 200;

    LogCapture m_log;
    // Parts of log texts a test provokes on purpose; while it is empty, any logged error fails the
    // test.
    std::vector<std::string> m_expected;
    _ZS_OBJID m_storage{};
    _ZS_OBJID m_document{};
    _ZS_OBJID m_logical{};
    int32_t m_openBefore = 0;
};
