// Document fonts, styles and paragraph attributes through the logical document, against the store's own lists.
#include "DocumentFixture.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Document/VimaDCharStyle.h"
#include "Vima/Document/VimaDFont.h"
#include "Vima/Document/VimaDHdrFooter.h"
#include "Vima/Document/VimaDParaAttr.h"
#include "Vima/Document/VimaDParaStyle.h"
#include "Vima/Document/VimaLogDoc.h"

#include <string>
#include <vector>

namespace
{
// Calls Dump, which adds the begin and end lines around the node. The two zeros come back in the
// text as the "0, 0:" before the type name.
std::string DumpOf(VimaNode& node)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&buffer, &size);
    node.Dump(file, 0, 0);
    // The close has to come before the copy: until a flush or close, buffer and size need not
    // match what was written.
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}
} // namespace

class DocumentStylesTest : public DocumentFixture
{
protected:
    // The page is made before the mirror is loaded, so m_doc holds it in m_pages from the start.
    // The open count is taken before LoadDoc, so an object left open by the load would be noticed
    // too.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_page = AddPageWithLogicalPage("p");
        const _ZS_OBJID logical = LogicalPageOf(m_page);
        // Three of each: the tests link the first one or two through FillDocument and keep the
        // rest for links made later or for a page style that must stay untouched.
        for (int i = 0; i < 3; ++i)
        {
            m_pageFonts.push_back(L_LPGAddLFont(logical));
            m_pageParaStyles.push_back(L_LPGAddLParaStyle(logical));
        }
        m_pageCharStyle = L_LPGAddLCharStyle(logical);
        for (const _ZS_OBJID& id : m_pageFonts)
            L_LFCloseLFont(id);
        for (const _ZS_OBJID& id : m_pageParaStyles)
            L_LPSCloseLParaStyle(id);
        L_LCSCloseLCharStyle(m_pageCharStyle);
        m_openBefore = ZeltoOpenObjectCount();
        m_doc = LoadDoc();
    }
    // The null id stands for an object the store does not have yet. The child belongs to the
    // document's tree at once, but it enters m_fonts or one of the sibling sets only when the
    // caller inserts it.
    template <class T>
    VimaTypedPtr<T> New(const VimaTypedPtr<VimaLogDoc>& doc)
    {
        return VimaTypedPtr<T>(doc->CreateChild(T::NODE_TYPE, L_NULL_ID));
    }
    // A font, a character style on it, a paragraph style on that, an attribute set and a header, all new.
    void FillDocument()
    {
        const auto font = New<VimaDFont>(m_doc);
        font->m_fontAttr.name = u"Serif Face";
        font->m_fontAttr.family = L_FF_ROMAN;
        font->m_lFontIds = {m_pageFonts[0], m_pageFonts[1]};
        const auto charStyle = New<VimaDCharStyle>(m_doc);
        charStyle->m_styleName = u"Character Style 1";
        charStyle->m_charFormat.fontSize = 1200;
        // The links are pointers because none of these objects has an id yet. A save must
        // therefore store the font before the character style, that before the paragraph style,
        // and that before the attribute set; otherwise a null id would be sent as the link.
        charStyle->m_Font = font;
        charStyle->m_lCharStyleIds = {m_pageCharStyle};
        const auto paraStyle = New<VimaDParaStyle>(m_doc);
        paraStyle->m_styleName = u"Style 1";
        paraStyle->m_charStyle = charStyle;
        paraStyle->m_paraFormat.set = L_PF_ALIGNMENT;
        paraStyle->m_paraFormat.alignment = L_ALIGN_CENTERED;
        paraStyle->m_lParaStyleIds = {m_pageParaStyles[0]};
        const auto attr = New<VimaDParaAttr>(m_doc);
        attr->m_paraStyle = paraStyle;
        attr->m_paraFormat.set = L_PF_LEFTINDENT;
        attr->m_paraFormat.leftIndent = 240;
        m_doc->m_fonts.insert(font);
        m_doc->m_charStyles.insert(charStyle);
        m_doc->m_paraStyles.insert(paraStyle);
        m_doc->m_paraAttrs.insert(attr);
    }

    _ZS_OBJID m_page{}, m_pageCharStyle{};
    std::vector<_ZS_OBJID> m_pageFonts, m_pageParaStyles;
    VimaTypedPtr<VimaLogDoc> m_doc;
};

TEST_F(DocumentStylesTest, SavedObjectsReloadWithTheirValuesLinksAndPageIds)
{
    FillDocument();
    m_doc->Save(m_storage, VN_LOGDOC);
    // The message is evaluated only when the assertion fails, that is when the list is not empty,
    // so index 0 is valid there.
    ASSERT_TRUE(m_log.m_errors.empty()) << m_log.m_errors[0].text;
    // The stored sets are what the next save compares with, so they must have caught up with the
    // current sets by now.
    EXPECT_EQ(m_doc->m_storedFonts, m_doc->m_fonts);
    EXPECT_EQ(m_doc->m_storedParaAttrs, m_doc->m_paraAttrs);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);

    const auto doc = LoadDoc();
    ASSERT_EQ(doc->m_fonts.size(), 1u);
    ASSERT_EQ(doc->m_charStyles.size(), 1u);
    ASSERT_EQ(doc->m_paraStyles.size(), 1u);
    ASSERT_EQ(doc->m_paraAttrs.size(), 1u);
    const VimaDFontPtr font = *doc->m_fonts.begin();
    const VimaDCharStylePtr charStyle = *doc->m_charStyles.begin();
    const VimaDParaStylePtr paraStyle = *doc->m_paraStyles.begin();
    const VimaDParaAttrPtr attr = *doc->m_paraAttrs.begin();
    EXPECT_EQ(font->m_fontAttr.name, u"Serif Face");
    EXPECT_EQ(font->m_fontAttr.family, L_FF_ROMAN);
    EXPECT_EQ(font->m_lFontIds, (VimaIdSet{m_pageFonts[0], m_pageFonts[1]}));
    EXPECT_EQ(font->m_storedLFontIds, font->m_lFontIds);
    // Compared as pointers: the link has to lead to the very mirror held in m_fonts, not to a
    // second mirror of the same stored font.
    EXPECT_EQ(charStyle->m_Font, font);
    EXPECT_EQ(charStyle->m_fontId, font->m_ownID);
    EXPECT_EQ(charStyle->m_charFormat.fontSize, 1200);
    EXPECT_EQ(charStyle->m_styleName, u"Character Style 1");
    EXPECT_EQ(charStyle->m_lCharStyleIds, VimaIdSet{m_pageCharStyle});
    EXPECT_EQ(paraStyle->m_charStyle, charStyle);
    EXPECT_EQ(paraStyle->m_paraFormat.alignment, L_ALIGN_CENTERED);
    EXPECT_EQ(paraStyle->m_state, 1);
    EXPECT_EQ(attr->m_paraStyle, paraStyle);
    EXPECT_EQ(attr->m_paraFormat.leftIndent, 240);
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
    EXPECT_TRUE(m_log.m_errors.empty());
}

TEST_F(DocumentStylesTest, OnlyTheDifferenceOfTheLinkedPageObjectsIsSent)
{
    FillDocument();
    const VimaDFontPtr font = *m_doc->m_fonts.begin();
    m_doc->Save(m_storage, VN_LOGDOC);
    // Asks the store afresh on each call, so it shows the links as they are after the latest save
    // and not what the mirror believes.
    const auto linked = [&] { return StoredIds(font->m_ownID, L_DFInitLFontIterator, L_DFNextLFontId); };

    // The sets are compared at save time, so the steps in between do not count. Stored is {0, 1}
    // and current ends as {1, 2}: font 0 is unlinked, font 2 is linked and font 1 is left alone.
    font->m_lFontIds.erase(m_pageFonts[0]);
    font->m_lFontIds.insert(m_pageFonts[2]);
    // Added and removed again before the save: nothing is sent for it.
    font->m_lFontIds.insert(m_pageFonts[0]);
    font->m_lFontIds.erase(m_pageFonts[0]);
    m_doc->Save(m_storage, VN_LOGDOC);
    EXPECT_EQ(linked(), (std::vector<_ZS_OBJID>{m_pageFonts[1], m_pageFonts[2]}));
    EXPECT_EQ(font->m_storedLFontIds, font->m_lFontIds);

    // Re-linked behind the mirror's back: an unchanged mirror sends no second delete.
    ASSERT_EQ(L_DFAddLFont(font->m_ownID, m_pageFonts[0]), ZE_OK);
    // Both sets are {1, 2} at this point, so the link to font 0 stays and the store lists three.
    m_doc->Save(m_storage, VN_LOGDOC);
    EXPECT_EQ(linked().size(), 3u);
    EXPECT_TRUE(m_log.m_errors.empty());
}

TEST_F(DocumentStylesTest, AnObjectLeavingTheCurrentSetIsDeletedOnce)
{
    FillDocument();
    const auto second = New<VimaDFont>(m_doc);
    m_doc->m_fonts.insert(second);
    m_doc->Save(m_storage, VN_LOGDOC);
    const auto fonts = [&] { return StoredIds(m_document, L_DDInitDFontIterator, L_DDNextDFontId); };
    ASSERT_EQ(fonts().size(), 2u);
    // Leaving m_fonts does not touch the store. The font is still in m_storedFonts, and that
    // difference is what makes the next save delete it.
    m_doc->m_fonts.erase(second);
    m_doc->Save(m_storage, VN_LOGDOC);
    EXPECT_EQ(fonts(), std::vector<_ZS_OBJID>{(*m_doc->m_fonts.begin())->m_ownID});
    // By now the font must be gone from the stored set as well. Another delete would name an id
    // the store no longer has and would show up in the error log.
    m_doc->Save(m_storage, VN_LOGDOC);
    EXPECT_TRUE(m_log.m_errors.empty());
}

TEST_F(DocumentStylesTest, ObjectsAreStoredInCreationOrder)
{
    // Twelve fonts, because an order by address would hardly come out right by chance with so
    // many. Saving and loading both have to keep the order for the names to match.
    for (int i = 0; i < 12; ++i)
    {
        const auto font = New<VimaDFont>(m_doc);
        // Counting from 'a', i = 0 gives Fa and i = 11 gives Fl.
        font->m_fontAttr.name = u"F" + std::u16string(1, static_cast<char16_t>(u'a' + i));
        m_doc->m_fonts.insert(font);
    }
    m_doc->Save(m_storage, VN_LOGDOC);
    const auto doc = LoadDoc();
    std::u16string names;
    // Dropping the leading F leaves one letter for each font, so the joined text shows the order
    // directly.
    for (const VimaDFontPtr& font : doc->m_fonts)
        names += font->m_fontAttr.name.substr(1);
    EXPECT_EQ(names, u"abcdefghijkl");
}

TEST_F(DocumentStylesTest, ARenamedParagraphStyleRenamesEveryLinkedPageStyle)
{
    FillDocument();
    m_doc->Save(m_storage, VN_LOGDOC);
    const VimaDParaStylePtr style = *m_doc->m_paraStyles.begin();
    style->m_styleName = u"Heading";
    // FillDocument linked page style 0 only. Style 1 joins in the save that also carries the
    // rename, so the name has to go to the links as they are after the update, not to those stored
    // before.
    style->m_lParaStyleIds.insert(m_pageParaStyles[1]); // linked by the same save
    m_doc->Save(m_storage, VN_LOGDOC);
    for (const _ZS_OBJID& id : {m_pageParaStyles[0], m_pageParaStyles[1]})
    {
        const char16_t* name = nullptr;
        ASSERT_EQ(L_LPSGetStyleName(id, &name), ZE_OK);
        EXPECT_EQ(std::u16string(name), u"Heading");
    }
    const char16_t* untouched = nullptr;
    ASSERT_EQ(L_LPSGetStyleName(m_pageParaStyles[2], &untouched), ZE_OK);
    // An unlinked page style may have no name at all, and building a string from a null pointer is
    // undefined, hence the empty fallback.
    EXPECT_NE(std::u16string(untouched ? untouched : u""), u"Heading");

    // A page style linked later, without a rename, is given the name as well.
    style->m_lParaStyleIds.insert(m_pageParaStyles[2]);
    // The name has not changed since the last save, so a check for a rename alone would skip this
    // page style. The new link by itself must cause the name to be written.
    m_doc->Save(m_storage, VN_LOGDOC);
    const char16_t* linked = nullptr;
    ASSERT_EQ(L_LPSGetStyleName(m_pageParaStyles[2], &linked), ZE_OK);
    EXPECT_EQ(std::u16string(linked ? linked : u""), u"Heading");
}

TEST_F(DocumentStylesTest, ACharacterStyleWhoseFontIsUnknownKeepsItsFontId)
{
    FillDocument();
    m_doc->Save(m_storage, VN_LOGDOC);
    const VimaDCharStylePtr saved = *m_doc->m_charStyles.begin();
    // A registry that knows no font makes the lookup by font id fail, although the font itself is
    // in the store.
    VimaObjectRegistry empty;
    const VimaDCharStylePtr style(VimaFactory::Create(VN_DCHARSTYLE));
    style->SetRegistry(&empty);
    style->m_ownID = saved->m_ownID;
    style->m_fontId = saved->m_fontId;
    style->LoadAndRegister();
    EXPECT_FALSE(style->m_Font);
    // The pointer stays empty, but the id is kept: it is all that is left of the link while the
    // font has no mirror.
    EXPECT_EQ(style->m_fontId, saved->m_fontId);
    // The missing font does not stop the style from being registered itself.
    EXPECT_EQ(empty.Find(style->m_ownID), style);
    // TearDown releases the documents made by LoadDoc, and this mirror is not one of them.
    style->ReleaseTree();
}

TEST_F(DocumentStylesTest, AFailedSaveThrowsYetDeletesQueuedPagesAndLeavesNothingOpen)
{
    FillDocument();
    // This queues the page's id; the page stays in the store until a save.
    m_doc->RemovePage(m_doc->m_pages.front());
    // The character style names a font that was never saved, which the store refuses.
    const VimaDCharStylePtr style = *m_doc->m_charStyles.begin();
    // A font straight from the factory has the null id, and it is not in m_fonts, so this save
    // does not give it one.
    style->m_Font = VimaDFontPtr(VimaFactory::Create(VN_DFONT));
    EXPECT_THROW(m_doc->Save(m_storage, VN_LOGDOC), _ZE_ERROR);
    // The queue is emptied although the save throws, so the removal must also run on the failing
    // path.
    EXPECT_TRUE(m_doc->m_removedPageIds.empty());
    ASSERT_EQ(L_DDInitPageIterator(m_document), ZE_OK);
    _ZS_OBJID page{};
    const char* name = nullptr;
    EXPECT_EQ(L_DDNextPage(m_document, &page, &name), ZE_OK);
    // The iterator reports its end as ZE_OK with a null id. The document had a single page, so a
    // null id on the first step means that none is left.
    EXPECT_TRUE(IsNullId(page)); // the queued page went all the same
    EXPECT_EQ(ZeltoOpenCount(m_document), 0);
    EXPECT_EQ(ZeltoOpenCount(style->m_ownID), 0);
    ASSERT_FALSE(m_log.m_errors.empty());
    // The last entry is checked, since the number of errors logged on the way out is not laid down
    // here.
    EXPECT_NE(m_log.m_errors.back().text.find("L_DCSSetFontId"), std::string::npos);
    EXPECT_EQ(m_log.m_errors.back().sourceFile, "Vima/Document/VimaDCharStyle.cpp");
}

TEST_F(DocumentStylesTest, DumpsOfTheDocumentObjects)
{
    FillDocument();
    const VimaDFontPtr font = *m_doc->m_fonts.begin();
    const std::string fontDump = DumpOf(*font);
    const auto idLine = [](_ZS_OBJID id)
    {
        return "  Obj Id: (" + std::to_string(id.section) + ", " + std::to_string(id.page) + ", " +
               std::to_string(id.localId) + ")\n";
    };
    // The linked page fonts are listed after the end line of the object's block, in id order.
    EXPECT_TRUE(fontDump.ends_with("End Vima Object ************************\n\n" + idLine(m_pageFonts[0]) +
                                   idLine(m_pageFonts[1])))
        << fontDump;
    EXPECT_NE(fontDump.find("0, 0: DFont ["), std::string::npos);

    const VimaDParaAttrPtr attr = *m_doc->m_paraAttrs.begin();
    EXPECT_NE(DumpOf(*attr).find("  paraStyle   : \n Vima*ParaStyle\n"), std::string::npos);
    attr->m_paraStyle = nullptr;
    // Without a style the dump says so on the last line before the end of the block; with one, the
    // style's own type line follows the label.
    EXPECT_TRUE(DumpOf(*attr).ends_with("  Has NO paraStyle   : \n"
                                        "************************ End Vima Object ************************\n\n"));
}

TEST_F(DocumentStylesTest, ANewDocumentIsAddedUnderItsStorageWithAllItsObjects)
{
    // This storage and registry are separate from the fixture's, so both the mirror's release and
    // the storage's close are done by hand at the end.
    const _ZS_OBJID storage = L_NewZeltoStorage("new document");
    VimaObjectRegistry registry;
    const VimaTypedPtr<VimaLogDoc> doc(VimaFactory::Create(VN_LOGDOC));
    doc->SetRegistry(&registry);
    EXPECT_THROW(doc->Load(nullptr), _ZE_ERROR); // the null id: the store refuses the open
    // A refused load must leave no half-built children behind.
    EXPECT_TRUE(doc->Children().empty());
    // Emptied so that the check after the save sees the errors of that save alone.
    m_log.m_errors.clear();

    const auto font = New<VimaDFont>(doc);
    font->m_fontAttr.name = u"Sans";
    const auto footer = New<VimaDHdrFooter>(doc);
    footer->m_hdrfooter = L_HF_FOOTER;
    footer->m_article = L_LPGAddLArticle(LogicalPageOf(m_page)); // any stored article will do
    doc->m_fonts.insert(font);
    doc->m_hdrFooters.insert(footer);
    // If Save trusted this set, the font would count as stored already and would not be added. The
    // font list read from the store further down shows that it was.
    doc->m_storedFonts.insert(font); // a stale stored set of a document that is not in the store
    doc->Save(storage, VN_LOGDOC);
    ASSERT_TRUE(m_log.m_errors.empty()) << m_log.m_errors[0].text;
    _ZS_OBJID stored{};
    // The mirror began with the null id, so its id must be the one of the logical document that
    // the save added under this storage.
    ASSERT_EQ(L_SGetLogicalDocument(storage, &stored), ZE_OK);
    EXPECT_EQ(stored, doc->m_ownID);
    EXPECT_EQ(StoredIds(stored, L_DDInitDFontIterator, L_DDNextDFontId), std::vector<_ZS_OBJID>{font->m_ownID});
    EXPECT_EQ(StoredIds(stored, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId),
              std::vector<_ZS_OBJID>{footer->m_ownID});

    doc->Load(nullptr);
    ASSERT_EQ(doc->m_hdrFooters.size(), 1u);
    EXPECT_EQ((*doc->m_hdrFooters.begin())->m_hdrfooter, L_HF_FOOTER);
    // One font and one footer. Loading into a mirror that already had these children must not
    // double them.
    EXPECT_EQ(doc->Children().size(), 2u);
    EXPECT_EQ(ZeltoOpenCount(doc->m_ownID), 0);
    doc->ReleaseTree();
    L_CloseZeltoStorage(storage);
}

// A save writes an object only when the mirror changed it since the store last had it: what another client wrote
// meanwhile into an unchanged object stays, and every change of the mirror's own reaches the store.
TEST_F(DocumentStylesTest, ASaveWritesOnlyTheObjectsTheMirrorChanged)
{
    FillDocument();
    m_doc->Save(m_storage, VN_LOGDOC);
    const VimaDFontPtr font = *m_doc->m_fonts.begin();
    const VimaDParaStylePtr style = *m_doc->m_paraStyles.begin();
    const VimaDParaAttrPtr attr = *m_doc->m_paraAttrs.begin();
    // The three helpers read from the store itself, because the mirror keeps its own values
    // whatever another client writes.
    const auto storedName = [&]
    {
        const char16_t* name = nullptr;
        EXPECT_EQ(L_DFGetFontName(font->m_ownID, &name), ZE_OK);
        return StoreString(name);
    };
    const auto storedIndent = [&]
    {
        _ZS_PARAFORMAT format{};
        EXPECT_EQ(L_DPGetParFormat(attr->m_ownID, &format, L_FALSE), ZE_OK);
        return format.leftIndent;
    };
    const auto storedStyle = [&]
    {
        _ZS_OBJID id{};
        EXPECT_EQ(L_DPGetDParaStyleId(attr->m_ownID, &id), ZE_OK);
        return id;
    };

    // Both writes bypass the mirror, which still holds "Serif Face" and 240. Those equal what it
    // last saved, so the next save sends neither.
    ASSERT_EQ(L_DFSetFontName(font->m_ownID, u"Other Client"), ZE_OK);
    ASSERT_EQ(L_DPSetParFormat(attr->m_ownID, _ZS_PARAFORMAT{.set = L_PF_LEFTINDENT, .leftIndent = 60}), ZE_OK);
    m_doc->Save(m_storage, VN_LOGDOC);
    EXPECT_EQ(storedName(), u"Other Client");
    EXPECT_EQ(storedIndent(), 60);

    // Changed values, and an attribute moved to a style that gets its id only in this save.
    font->m_fontAttr.name = u"Sans Face";
    const auto newStyle = New<VimaDParaStyle>(m_doc);
    newStyle->m_styleName = u"Style 2";
    newStyle->m_charStyle = style->m_charStyle;
    m_doc->m_paraStyles.insert(newStyle);
    // The new style still has the null id here. The save has to store it first and then write its
    // fresh id into the attribute.
    attr->m_paraStyle = newStyle;
    m_doc->Save(m_storage, VN_LOGDOC);
    EXPECT_EQ(storedName(), u"Sans Face");
    // Only the style link of the attribute changed, yet the indent is 240 again: a changed
    // attribute is written with its format too, which replaces the 60 of the other client.
    EXPECT_EQ(storedIndent(), 240);
    EXPECT_EQ(storedStyle(), newStyle->m_ownID);

    // A re-read takes what the store holds as the state to compare with.
    ASSERT_EQ(L_DFSetFontName(font->m_ownID, u"Read Back"), ZE_OK);
    // Read makes "Read Back" the state to compare with, so "Sans Face" counts as a change.
    // Compared with the last saved name, also "Sans Face", nothing would be sent and the store
    // would keep "Read Back".
    font->Read();
    font->m_fontAttr.name = u"Sans Face";
    m_doc->Save(m_storage, VN_LOGDOC);
    EXPECT_EQ(storedName(), u"Sans Face");
    EXPECT_TRUE(m_log.m_errors.empty());
}

// Tab stops make a state longer than an attribute holds in itself: a change in the last stop alone still reaches
// the store, and an unchanged attribute still leaves another client's stops alone.
TEST_F(DocumentStylesTest, ASaveComparesAnAttributesTabStops)
{
    FillDocument();
    const VimaDParaAttrPtr attr = *m_doc->m_paraAttrs.begin();
    const std::vector<_ZS_TABSTOP> stops = {{720, L_ALIGN_LEFT, L_LEADER_NOT}, {1440, L_ALIGN_RIGHT, L_LEADER_DOTTED}};
    attr->m_paraFormat.SetTabs(stops);
    m_doc->Save(m_storage, VN_LOGDOC);
    const auto storedLastStop = [&]
    {
        _ZS_PARAFORMAT format{};
        EXPECT_EQ(L_DPGetParFormat(attr->m_ownID, &format, L_FALSE), ZE_OK);
        // The -1 stands for a missing or different list of stops, so a wrong result fails the
        // comparison instead of reading through a null pointer.
        return format.numberOfTab == 2 && format.tabs ? format.tabs[1].position : -1;
    };
    EXPECT_EQ(storedLastStop(), 1440);

    std::vector<_ZS_TABSTOP> otherStops = stops;
    otherStops[1].position = 2000;
    _ZS_PARAFORMAT other = attr->m_paraFormat;
    // The copied format still points at the mirror's stops. It is given its own list so that 2000
    // reaches the store without changing the mirror.
    other.tabs = otherStops.data();
    ASSERT_EQ(L_DPSetParFormat(attr->m_ownID, other), ZE_OK);
    m_doc->Save(m_storage, VN_LOGDOC);
    // The mirror's last stop is 1440, as it last saved it, so nothing is sent and 2000 remains.
    EXPECT_EQ(storedLastStop(), 2000);

    std::vector<_ZS_TABSTOP> changed = stops;
    // The count, the first stop and the last stop's alignment and leader stay as saved; just 1440
    // becomes 1800. A comparison that stopped short of the last position would miss it.
    changed[1].position = 1800;
    attr->m_paraFormat.SetTabs(changed);
    m_doc->Save(m_storage, VN_LOGDOC);
    EXPECT_EQ(storedLastStop(), 1800);
    EXPECT_TRUE(m_log.m_errors.empty());
}
