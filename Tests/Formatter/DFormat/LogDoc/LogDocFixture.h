// A storage whose pages carry page fonts and styles, and caches of its logical document that the test releases.
#pragma once

#include "DocumentFixture.h"

#include "Formatter/DFormat/LogDoc/CLogDoc.h"

#include <string>
#include <vector>

// What one page holds: a font, a character style on it and a paragraph style on that.
struct PageStyles
{
    _ZS_OBJID page{}, font{}, charStyle{}, paraStyle{};
};

class LogDocFixture : public DocumentFixture
{
protected:
    void TearDown() override
    {
        if (HasFailure())
            for (const LoggedError& e : m_log.m_errors)
                std::fprintf(stderr, "logged: %s (%s:%d, %d)\n", e.text.c_str(), e.sourceFile.c_str(), e.line, e.error);
        for (const VimaPtr& doc : m_docs)
            doc->ReleaseTree();
        m_docs.clear();
        DocumentFixture::TearDown();
    }

    CLogDocPtr NewCache()
    {
        CLogDocPtr doc = CLogDoc::Create(m_storage, m_document, &m_registry);
        m_docs.push_back(doc);
        return doc;
    }
    CLogDocPtr LoadedCache()
    {
        CLogDocPtr doc = NewCache();
        doc->OpenLogDoc();
        doc->Load();
        doc->CloseLogDoc();
        return doc;
    }

    // A page with one font, character style and paragraph style of the given values.
    PageStyles AddStyledPage(const std::string& name, const std::u16string& face, int32_t fontSize, int32_t alignment)
    {
        PageStyles p;
        p.page = AddPageWithLogicalPage(name);
        const _ZS_OBJID logical = LogicalPageOf(p.page);
        p.font = L_LPGAddLFont(logical);
        EXPECT_EQ(L_LFSetAttr(p.font, _ZS_FONTATTR{face.c_str(), L_FF_ROMAN, L_FP_VARIABLE}), ZE_OK);
        p.charStyle = L_LPGAddLCharStyle(logical);
        _ZS_CHARFORMAT cf{};
        cf.set = L_CF_FONTSIZE;
        cf.fontSize = fontSize;
        EXPECT_EQ(L_LCSSetCharFormat(p.charStyle, cf), ZE_OK);
        EXPECT_EQ(L_LCSSetLFontId(p.charStyle, p.font), ZE_OK);
        p.paraStyle = L_LPGAddLParaStyle(logical);
        _ZS_PARAFORMAT pf{};
        pf.set = L_PF_ALIGNMENT;
        pf.alignment = alignment;
        EXPECT_EQ(L_LPSSetParFormat(p.paraStyle, pf), ZE_OK);
        EXPECT_EQ(L_LPSSetLCharStyle(p.paraStyle, p.charStyle), ZE_OK);
        L_LFCloseLFont(p.font);
        L_LCSCloseLCharStyle(p.charStyle);
        L_LPSCloseLParaStyle(p.paraStyle);
        return p;
    }

    std::vector<_ZS_OBJID> StoredFonts() { return StoredIds(m_document, L_DDInitDFontIterator, L_DDNextDFontId); }
    std::vector<_ZS_OBJID> StoredCharStyles()
    {
        return StoredIds(m_document, L_DDInitDCharStyleIterator, L_DDNextDCharStyleId);
    }
    std::vector<_ZS_OBJID> StoredParaStyles()
    {
        return StoredIds(m_document, L_DDInitDParaStyleIterator, L_DDNextDParaStyleId);
    }
    std::vector<_ZS_OBJID> StoredParaAttrs()
    {
        return StoredIds(m_document, L_DDInitDParaAttrIterator, L_DDNextDParaAttrId);
    }
    // The warnings and errors the store's log received, without their prefixes' place.
    std::vector<std::string> ErrorTexts() const
    {
        std::vector<std::string> texts;
        for (const LoggedError& e : m_log.m_errors)
            texts.push_back(e.text);
        return texts;
    }

    std::vector<VimaPtr> m_docs;
};
