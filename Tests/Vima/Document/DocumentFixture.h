// A storage with its logical document, made and discarded through the store, a registry for the mirrors and
// the document loaded into them.
#pragma once

#include "Tests/Support/LogCapture.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Document/VimaLogDoc.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class DocumentFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_storage = L_NewZeltoStorage("document test");
        ASSERT_FALSE(IsNullId(m_storage));
        m_document = L_SAddNewLogicalDocument(m_storage);
        ASSERT_FALSE(IsNullId(m_document));
        ASSERT_EQ(L_DDCloseDLogicalDocument(m_document), ZE_OK);
        m_openBefore = ZeltoOpenObjectCount();
    }
    void TearDown() override
    {
        for (const VimaPtr& doc : m_loadedDocs)
            doc->ReleaseTree();
        m_loadedDocs.clear();
        L_CloseZeltoStorage(m_storage);
    }

    // The logical document loaded afresh into a mirror of its own, released when the test ends.
    VimaTypedPtr<VimaLogDoc> LoadDoc()
    {
        VimaTypedPtr<VimaLogDoc> doc(VimaFactory::Create(VN_LOGDOC));
        doc->SetRegistry(&m_registry);
        doc->m_ownID = m_document;
        doc->Load(nullptr);
        m_loadedDocs.push_back(doc);
        return doc;
    }

    // A page of the document with a logical page; returns the page header's id.
    _ZS_OBJID AddPageWithLogicalPage(const std::string& name)
    {
        const _ZS_OBJID page = L_DDAddPage(m_document, ("*" + name).c_str());
        EXPECT_FALSE(IsNullId(page));
        const _ZS_OBJID logical = L_PGAddLogicalPage(page);
        EXPECT_FALSE(IsNullId(logical));
        L_LPGCloseLLogicalPage(logical);
        L_PGClosePage(page);
        return page;
    }
    _ZS_OBJID LogicalPageOf(_ZS_OBJID page)
    {
        _ZS_OBJID logical{};
        EXPECT_EQ(L_PGGetLogicalPage(page, &logical), ZE_OK);
        return logical;
    }
    // What the store's id iterator of an object gives, in order.
    template <class Init, class Next>
    static std::vector<_ZS_OBJID> StoredIds(_ZS_OBJID owner, Init init, Next next)
    {
        std::vector<_ZS_OBJID> ids;
        EXPECT_EQ(init(owner, nullptr, L_FALSE), ZE_OK);
        for (_ZS_OBJID id{}; next(owner, &id, nullptr) == ZE_OK && !IsNullId(id);)
            ids.push_back(id);
        return ids;
    }

    LogCapture m_log;
    VimaObjectRegistry m_registry;
    _ZS_OBJID m_storage{};
    _ZS_OBJID m_document{};
    int32_t m_openBefore = 0;

private:
    std::vector<VimaPtr> m_loadedDocs;
};
