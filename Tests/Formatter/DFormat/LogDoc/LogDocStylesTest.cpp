// Page fonts and styles mapped onto document fonts and styles, through the store and back.
#include "LogDocFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Maps the fonts and styles of pages onto shared document objects and checks the cache's sets, its
// tables by page id and by value, its generated names and its attributes. A paragraph style names
// a character style and that names a font, so pages are mapped from the font up and unmapped from
// the paragraph style down. Several tests save and then load a second cache, to see that the store
// leads back to the same state. Others write to the store directly in the place of another client,
// after which Update must bring the cache into step.
int Count(const std::vector<std::string>& texts, const std::string& text)
{
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}
} // namespace

// The two pages of SetUp carry equal values under different ids, so whatever is mapped from both
// should meet in one document object of each kind. Tests that need a difference add a page of
// their own.
class LogDocStylesTest : public LogDocFixture
{
protected:
    void SetUp() override
    {
        LogDocFixture::SetUp();
        m_p1 = AddStyledPage("one", u"Serif", 1200, L_ALIGN_CENTERED);
        m_p2 = AddStyledPage("two", u"Serif", 1200, L_ALIGN_CENTERED);
    }
    // The character style is not added here by a call of its own: adding the paragraph style
    // brings it in.
    static void MapPage(CLogDoc& doc, const PageStyles& p)
    {
        doc.AddFont(p.font);
        doc.AddParaStyle(p.paraStyle, nullptr);
    }
    // Runs from the user to the used, because a character style stays while a paragraph style
    // names it, and a font stays while a character style does.
    static void UnmapPage(CLogDoc& doc, const PageStyles& p)
    {
        doc.RemoveLParaStyle(p.paraStyle);
        doc.RemoveLCharStyle(p.charStyle);
        doc.RemoveLFont(p.font);
    }
    // The children are checked as well, since an object dropped from the sets but left as a child
    // would still belong to the document. Page headers may remain because unmapping a page does
    // not remove it.
    static void ExpectEmpty(const CLogDoc& doc)
    {
        EXPECT_TRUE(doc.m_fonts.empty());
        EXPECT_TRUE(doc.m_charStyles.empty());
        EXPECT_TRUE(doc.m_paraStyles.empty());
        EXPECT_TRUE(doc.m_dFontByLId.empty() && doc.m_dFontByValue.empty());
        EXPECT_TRUE(doc.m_dCharStyleByLId.empty() && doc.m_dCharStyleByValue.empty());
        EXPECT_TRUE(doc.m_dParaStyleByLId.empty() && doc.m_dParaStyleByValue.empty());
        for (const VimaPtr& child : doc.Children())
            EXPECT_EQ(child->GetType(), VN_PAGEHEADER);
    }

    PageStyles m_p1, m_p2;
};

TEST_F(LogDocStylesTest, EqualPagesShareOneObjectOfEachKindThroughSaveAndReload)
{
    const auto doc = LoadedCache();
    MapPage(*doc, m_p1);
    MapPage(*doc, m_p2);
    ASSERT_EQ(doc->m_fonts.size(), 1u);
    ASSERT_EQ(doc->m_charStyles.size(), 1u);
    ASSERT_EQ(doc->m_paraStyles.size(), 1u);
    const VimaDParaStylePtr style = *doc->m_paraStyles.begin();
    EXPECT_EQ(style->m_lParaStyleIds, (VimaIdSet{m_p1.paraStyle, m_p2.paraStyle}));
    EXPECT_EQ(style->m_styleName, u"Style 1");
    EXPECT_EQ((*doc->m_charStyles.begin())->m_styleName, u"Character Style 1");
    // A mapped page style is answered from the table, not read again.
    EXPECT_EQ(doc->AddParaStyle(m_p1.paraStyle, nullptr), style);
    doc->Save();
    ASSERT_TRUE(m_log.m_errors.empty()) << m_log.m_errors[0].text;
    EXPECT_EQ(StoredFonts().size(), 1u);
    EXPECT_EQ(StoredParaStyles().size(), 1u);

    // The second cache has to rebuild its tables from the page ids stored with each object, and to
    // link the character style to the very font object in its set, not to an equal copy.
    const auto again = LoadedCache();
    ASSERT_EQ(again->m_fonts.size(), 1u);
    ASSERT_EQ(again->m_charStyles.size(), 1u);
    ASSERT_EQ(again->m_paraStyles.size(), 1u);
    const VimaDFontPtr font = *again->m_fonts.begin();
    EXPECT_EQ(font->m_fontAttr.name, u"Serif");
    EXPECT_EQ(font->m_lFontIds, (VimaIdSet{m_p1.font, m_p2.font}));
    EXPECT_EQ(again->m_dFontByLId.at(m_p2.font), font);
    EXPECT_EQ(again->m_dParaStyleByLId.at(m_p1.paraStyle), *again->m_paraStyles.begin());
    EXPECT_EQ((*again->m_charStyles.begin())->m_Font, font);
}

TEST_F(LogDocStylesTest, RemovingBothPagesDeletesTheObjectsButNotAHostStyle)
{
    // Right alignment gives this page a paragraph style of its own, while its font and character
    // style equal those of the first two pages. The document then holds two paragraph styles over
    // one character style and one font.
    const PageStyles third = AddStyledPage("three", u"Serif", 1200, L_ALIGN_RIGHT);
    {
        const auto doc = LoadedCache();
        MapPage(*doc, m_p1);
        MapPage(*doc, m_p2);
        // A host style (state 0) of its own, on the same character style.
        doc->AddParaStyle(third.paraStyle, nullptr)->m_state = 0;
        doc->Save();
    }
    const auto doc = LoadedCache();
    ASSERT_EQ(doc->m_paraStyles.size(), 2u);
    UnmapPage(*doc, m_p1);
    UnmapPage(*doc, m_p2);
    EXPECT_EQ(doc->m_paraStyles.size(), 1u);
    // State 0 keeps the style although its last page style is gone; just its id set becomes empty.
    UnmapPage(*doc, third);
    ASSERT_EQ(doc->m_paraStyles.size(), 1u);
    const VimaDParaStylePtr host = *doc->m_paraStyles.begin();
    EXPECT_EQ(host->m_state, 0);
    EXPECT_TRUE(host->m_lParaStyleIds.empty());
    // The host style still names the character style and so its font: both stay, unmapped.
    EXPECT_EQ(doc->m_charStyles.size(), 1u);
    EXPECT_EQ(doc->m_fonts.size(), 1u);
    EXPECT_TRUE(doc->m_dFontByLId.empty());
    EXPECT_TRUE(doc->m_dCharStyleByLId.empty());
    doc->Save();
    EXPECT_TRUE(m_log.m_errors.empty()) << m_log.m_errors[0].text;
    EXPECT_EQ(StoredParaStyles(), std::vector<_ZS_OBJID>{host->m_ownID});
    EXPECT_EQ(StoredCharStyles().size(), 1u);

    // Without the host style the rest goes from the store too.
    VimaDParaStylePtr removed = host;
    // Removing the host style takes neither the character style nor the font along: both are still
    // read from their sets below and removed one by one, user before used. The save then deletes
    // from the store what the cache has dropped.
    doc->RemoveParaStyle(removed);
    const VimaDCharStylePtr charStyle = *doc->m_charStyles.begin();
    VimaDCharStylePtr cs = charStyle;
    doc->RemoveCharStyle(cs);
    VimaDFontPtr font = *doc->m_fonts.begin();
    doc->RemoveDFont(font);
    doc->Save();
    EXPECT_TRUE(StoredFonts().empty());
    EXPECT_TRUE(StoredCharStyles().empty());
    EXPECT_TRUE(StoredParaStyles().empty());
    EXPECT_TRUE(m_log.m_errors.empty()) << m_log.m_errors[0].text;
}

TEST_F(LogDocStylesTest, ObjectsMadeSinceTheLastSaveAreRemovedWithoutARegistryEntry)
{
    const auto doc = LoadedCache();
    MapPage(*doc, m_p1);
    MapPage(*doc, m_p2);
    // Nothing has been saved, so these objects have no store ids yet. The first unmapping leaves
    // them in use by the second page, and the second one empties the cache without a warning.
    UnmapPage(*doc, m_p1);
    EXPECT_EQ(doc->m_fonts.size(), 1u);
    UnmapPage(*doc, m_p2);
    ExpectEmpty(*doc);
    EXPECT_TRUE(m_log.m_errors.empty()) << m_log.m_errors[0].text;
    // Unknown ids are warned about and change nothing.
    doc->RemoveLFont(m_p1.font);
    doc->RemoveLCharStyle(m_p1.charStyle);
    doc->RemoveLParaStyle(m_p1.paraStyle);
    const auto texts = ErrorTexts();
    EXPECT_EQ(Count(texts, "WARNING: Internal Error - Dfont for Lfont "), 1);
    EXPECT_EQ(Count(texts, "WARNING: Internal Error - DCharStyle for LCharStyle "), 1);
    EXPECT_EQ(Count(texts, "WARNING: Internal Error - DParaStyle for LParaStyle "), 1);
}

TEST_F(LogDocStylesTest, FontsDifferingInTheCaseOfANameStayApart)
{
    const PageStyles other = AddStyledPage("three", u"serif", 1200, L_ALIGN_CENTERED);
    const auto doc = LoadedCache();
    MapPage(*doc, m_p1);
    MapPage(*doc, other);
    // The names differ in one letter's case, and the difference is carried upward: two fonts make
    // two character styles, and these make two paragraph styles, although size and alignment are
    // the same.
    EXPECT_EQ(doc->m_fonts.size(), 2u);
    EXPECT_EQ(doc->m_charStyles.size(), 2u);
    EXPECT_EQ(doc->m_paraStyles.size(), 2u);
}

TEST_F(LogDocStylesTest, DuplicatesInTheStoreMergeIntoOneOfEachWithTheAttributesUnderTheSurvivor)
{
    {
        // Two copies of one font, character style and paragraph style, as two clients could have saved them.
        const auto doc = NewCache();
        doc->OpenLogDoc();
        // The qualified call runs the base class's Load, and the save below is the base class's
        // too. CLogDoc's own Load would merge equal objects, as the reload further down shows, and
        // here the duplicates must reach the store as they are.
        doc->VimaLogDoc::Load(nullptr);
        for (const PageStyles& p : {m_p1, m_p2})
        {
            // The objects are made as children and entered in the sets by hand, because AddFont
            // and its like would answer the second page with the object made for the first.
            const VimaDFontPtr font(doc->CreateChild(VN_DFONT, L_NULL_ID));
            font->m_fontAttr.name = u"Serif";
            font->m_lFontIds = {p.font};
            const VimaDCharStylePtr cs(doc->CreateChild(VN_DCHARSTYLE, L_NULL_ID));
            cs->m_Font = font;
            cs->m_charFormat.set = L_CF_FONTSIZE;
            cs->m_charFormat.fontSize = 1000;
            cs->m_lCharStyleIds = {p.charStyle};
            const VimaDParaStylePtr ps(doc->CreateChild(VN_DPARASTYLE, L_NULL_ID));
            ps->m_charStyle = cs;
            ps->m_styleName = p.page == m_p1.page ? u"Style 1" : u"Style 2";
            ps->m_lParaStyleIds = {p.paraStyle};
            const VimaDParaAttrPtr attr(doc->CreateChild(VN_DPARAATTR, L_NULL_ID));
            attr->m_paraStyle = ps;
            doc->m_fonts.insert(font);
            doc->m_charStyles.insert(cs);
            doc->m_paraStyles.insert(ps);
            doc->m_paraAttrs.insert(attr);
        }
        doc->VimaLogDoc::Save(m_storage, VN_NODE);
        doc->CloseLogDoc();
        ASSERT_EQ(StoredFonts().size(), 2u);
    }
    // This load folds the copies together at all three levels. The names Style 1 and Style 2 do
    // not keep the paragraph styles apart: the survivor has the first name and the page ids of
    // both.
    const auto doc = LoadedCache();
    ASSERT_EQ(doc->m_fonts.size(), 1u);
    ASSERT_EQ(doc->m_charStyles.size(), 1u);
    ASSERT_EQ(doc->m_paraStyles.size(), 1u);
    const VimaDParaStylePtr survivor = *doc->m_paraStyles.begin();
    EXPECT_EQ(survivor->m_styleName, u"Style 1");
    EXPECT_EQ(survivor->m_lParaStyleIds, (VimaIdSet{m_p1.paraStyle, m_p2.paraStyle}));
    EXPECT_EQ((*doc->m_fonts.begin())->m_lFontIds, (VimaIdSet{m_p1.font, m_p2.font}));
    // Attributes are not folded together. Both stay, and the one of the dropped style is filed
    // under the survivor, or it would name a style that the save below deletes.
    EXPECT_EQ(doc->m_paraAttrByStyle.count(survivor), 2u);
    doc->Save();
    EXPECT_EQ(StoredFonts().size(), 1u);
    EXPECT_EQ(StoredCharStyles().size(), 1u);
    EXPECT_EQ(StoredParaStyles().size(), 1u);

    const auto again = LoadedCache();
    ASSERT_EQ(again->m_paraAttrs.size(), 2u);
    for (const VimaDParaAttrPtr& attr : again->m_paraAttrs)
        EXPECT_EQ(attr->m_paraStyle, *again->m_paraStyles.begin());
    EXPECT_TRUE(m_log.m_errors.empty()) << m_log.m_errors[0].text;
}

TEST_F(LogDocStylesTest, UpdateAfterAnotherClientDeletedAFontHandsOutANewOne)
{
    const auto doc = LoadedCache();
    MapPage(*doc, m_p1);
    doc->Save();
    const _ZS_OBJID oldFont = StoredFonts().at(0);

    ASSERT_EQ(L_DDOpenDLogicalDocument(m_document), ZE_OK);
    ASSERT_EQ(L_DFDeleteDFont(oldFont), ZE_OK);
    ASSERT_EQ(L_DDCloseDLogicalDocument(m_document), ZE_OK);

    doc->Update();
    EXPECT_TRUE(doc->m_fonts.empty());
    // The page font still exists, but its document font is gone, so the mapping must go too;
    // otherwise AddFont would answer with the deleted object.
    EXPECT_FALSE(doc->m_dFontByLId.contains(m_p1.font));
    const VimaDFontPtr font = doc->AddFont(m_p1.font);
    EXPECT_TRUE(IsNullId(font->m_ownID));
    doc->Save();
    const auto fonts = StoredFonts();
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_NE(fonts[0], oldFont);
    EXPECT_EQ(fonts[0], font->m_ownID);

    // Repeated updates must not pile anything up: a reload that made new objects beside the old
    // ones would show in the number of children, in the sets or in the table by value.
    const size_t children = doc->Children().size();
    for (int i = 0; i < 3; ++i)
        doc->Update();
    EXPECT_EQ(doc->Children().size(), children);
    EXPECT_EQ(doc->m_fonts.size(), 1u);
    EXPECT_EQ(doc->m_charStyles.size(), 1u);
    EXPECT_EQ(doc->m_paraStyles.size(), 1u);
    EXPECT_EQ(doc->m_dFontByValue.size(), 1u);
    EXPECT_EQ(doc->AddParaStyle(m_p1.paraStyle, nullptr), *doc->m_paraStyles.begin());
    EXPECT_EQ(doc->m_charStyleNames.size(), 1u);
}

// An update may pass over re-reading the store only while nobody else changed what it reads: a name another
// client writes and a page font deleted in its page both reach the cache.
TEST_F(LogDocStylesTest, UpdateAfterTheCachesOwnSaveStillSeesWhatAnotherClientChanged)
{
    const auto doc = LoadedCache();
    doc->Update();
    MapPage(*doc, m_p1);
    doc->Save();
    doc->Update();
    const VimaDParaStylePtr style = *doc->m_paraStyles.begin();
    EXPECT_EQ(style->m_styleName, u"Style 1");

    // Written straight to the store, past the cache. The update has to refresh the existing style
    // object, since the pointer taken before is the one checked.
    ASSERT_EQ(L_DPSSetStyleName(style->m_ownID, u"Emphasis"), ZE_OK);
    doc->Update();
    EXPECT_EQ(style->m_styleName, u"Emphasis");

    ASSERT_TRUE(doc->m_dFontByLId.contains(m_p1.font));
    // Now the page side changes: the mapping goes with the page font, but the document font stays
    // in m_fonts with no page font left.
    ASSERT_EQ(L_LFDeleteLFont(m_p1.font), ZE_OK);
    doc->Update();
    EXPECT_FALSE(doc->m_dFontByLId.contains(m_p1.font));
    EXPECT_TRUE((*doc->m_fonts.begin())->m_lFontIds.empty());

    // What the cache changed and has not saved yet is read back as the store has it, as before.
    doc->AddFont(m_p2.font);
    doc->Update();
    EXPECT_FALSE(doc->m_dFontByLId.contains(m_p2.font));
}

// Another client deletes attributes, moves one to the other style and changes another's format: an update
// keeps exactly the attributes the store lists, each filed once under the style the store gives it, with the
// styles' weights the sums of their attributes', and the next save writes nothing back.
TEST_F(LogDocStylesTest, UpdateAfterAnotherClientChangedAttributesKeepsSetsFilingAndWeightsInStep)
{
    const auto doc = LoadedCache();
    ParagraphStyle left, right;
    left.paraFormat.set = right.paraFormat.set = L_PF_ALIGNMENT;
    left.paraFormat.alignment = L_ALIGN_LEFT;
    right.paraFormat.alignment = L_ALIGN_RIGHT;
    const VimaDParaStylePtr a = doc->AddParaStyle(left), b = doc->AddParaStyle(right);
    std::vector<VimaDParaAttrPtr> attrs;
    // Weights run from 10 to 60. The first four go to a, 10 + 20 + 30 + 40 = 100, and the last two
    // to b, 50 + 60 = 110.
    for (int n = 0; n < 6; ++n)
        attrs.push_back(doc->AddParaAttr(ParagraphAttrValue{left.paraFormat, n < 4 ? a : b}, 10 * (n + 1)));
    doc->Save();
    ASSERT_EQ(a->m_weight, 100);
    ASSERT_EQ(b->m_weight, 110);

    _ZS_PARAFORMAT indented = left.paraFormat;
    indented.set |= L_PF_LEFTINDENT;
    indented.leftIndent = 720;
    ASSERT_EQ(L_DDOpenDLogicalDocument(m_document), ZE_OK);
    // Attribute 0 leaves a with its 10 and attribute 4 leaves b with its 50. Attribute 2 takes its
    // 30 from a to b, and attribute 3 changes its format but not its style. That makes 20 + 40 =
    // 60 for a and 30 + 60 = 90 for b.
    ASSERT_EQ(L_DPDeleteDParaAttr(attrs[0]->m_ownID), ZE_OK);
    ASSERT_EQ(L_DPDeleteDParaAttr(attrs[4]->m_ownID), ZE_OK);
    ASSERT_EQ(L_DPSetDParaStyleId(attrs[2]->m_ownID, b->m_ownID), ZE_OK);
    ASSERT_EQ(L_DPSetParFormat(attrs[3]->m_ownID, indented), ZE_OK);
    ASSERT_EQ(L_DDCloseDLogicalDocument(m_document), ZE_OK);

    // The second round updates with nothing changed in between, so a weight added again or an
    // attribute filed twice would show there.
    for (int round = 0; round < 2; ++round)
    {
        doc->Update();
        const VimaCreationSet<VimaDParaAttrPtr> kept = {attrs[1], attrs[2], attrs[3], attrs[5]};
        EXPECT_EQ(doc->m_paraAttrs, kept);
        EXPECT_EQ(doc->m_storedParaAttrs, kept);
        EXPECT_EQ(doc->m_paraAttrByStyle.size(), kept.size());
        for (const VimaDParaAttrPtr& attr : kept)
        {
            const auto [first, last] = doc->m_paraAttrByStyle.equal_range(attr->m_paraStyle);
            EXPECT_EQ(std::count_if(first, last, [&](const auto& entry) { return entry.second == attr; }), 1);
        }
        EXPECT_EQ(attrs[2]->m_paraStyle, b);
        EXPECT_EQ(attrs[3]->m_paraFormat.leftIndent, 720);
        EXPECT_EQ(a->m_weight, 20 + 40);
        EXPECT_EQ(b->m_weight, 30 + 60);
    }

    // The save that follows leaves the store with the attributes it listed.
    doc->Save();
    EXPECT_EQ(StoredParaAttrs(),
              (std::vector<_ZS_OBJID>{attrs[1]->m_ownID, attrs[2]->m_ownID, attrs[3]->m_ownID, attrs[5]->m_ownID}));
    EXPECT_TRUE(m_log.m_errors.empty()) << m_log.m_errors[0].text;
}

// Attribute sets of one style are listed in the order they were filed, whatever was filed, moved or removed in
// between: a seeded sequence of adds, moves and removals over three styles against a model of each style's list.
TEST_F(LogDocStylesTest, AttributeSetsOfAStyleStayInTheOrderTheyWereFiled)
{
    const auto doc = LoadedCache();
    std::vector<VimaDParaStylePtr> styles;
    for (const int32_t alignment : {L_ALIGN_LEFT, L_ALIGN_CENTERED, L_ALIGN_RIGHT})
    {
        ParagraphStyle value;
        value.paraFormat.set = L_PF_ALIGNMENT;
        value.paraFormat.alignment = alignment;
        styles.push_back(doc->AddParaStyle(value));
    }
    std::vector<std::vector<VimaDParaAttrPtr>> model(styles.size());
    // A fixed seed repeats the same run with the same C library, so the step named in a failure
    // can be reached again.
    std::srand(7);
    for (int step = 0; step < 300; ++step)
    {
        const size_t style = static_cast<size_t>(std::rand()) % styles.size();
        std::vector<VimaDParaAttrPtr>& list = model[style];
        const int action = std::rand() % 4;
        // Actions 0 and 1 add, 2 removes and 3 moves. An empty list has no victim to choose, and a
        // remainder by its size would divide by zero, so it gets an addition whatever the action.
        if (action < 2 || list.empty())
            list.push_back(doc->AddParaAttr(ParagraphAttrValue{styles[style]->m_paraFormat, styles[style]}, 10));
        else
        {
            const auto victim = list.begin() + std::rand() % static_cast<int>(list.size());
            const VimaDParaAttrPtr attr = *victim;
            list.erase(victim);
            if (action == 2)
                doc->RemoveParaAttr(attr);
            else
            {
                // The next style, with 2 wrapping to 0, is never the same one. A moved attribute
                // joins the end of its new list, as if just filed.
                const size_t to = (style + 1) % styles.size();
                doc->RefileParaAttr(attr, styles[to]);
                model[to].push_back(attr);
            }
        }
        size_t filed = 0;
        for (size_t n = 0; n < styles.size(); ++n)
        {
            const auto [first, last] = doc->m_paraAttrByStyle.equal_range(styles[n]);
            std::vector<VimaDParaAttrPtr> listed;
            for (auto it = first; it != last; ++it)
                listed.push_back(it->second);
            ASSERT_EQ(listed, model[n]) << "step " << step << ", style " << n;
            filed += listed.size();
        }
        // The ranges cover just these three styles, so the total also catches an entry left under
        // another key.
        ASSERT_EQ(doc->m_paraAttrByStyle.size(), filed);
    }
}

TEST_F(LogDocStylesTest, RemovingAChangedStyleLeavesNoEntryThatAnAddCouldReturn)
{
    const auto doc = LoadedCache();
    ParagraphStyle value;
    value.paraFormat.set = L_PF_LEFTINDENT;
    value.paraFormat.leftIndent = 360;
    VimaDParaStylePtr style = doc->AddParaStyle(value);
    ParagraphStyle longer = value;
    longer.textLength = 99;
    EXPECT_EQ(doc->AddParaStyle(longer), style) << "the text length is no part of the value";
    // The style is changed without telling the cache: the table by value still has it under an
    // indent of 360, while the style itself now says 720.
    style->m_paraFormat.leftIndent = 720;
    VimaDParaStylePtr removed = style;
    // The present value no longer matches the entry, which brings the warning. The entry under 360
    // must go all the same, or the next add of that value would return the removed style.
    doc->RemoveParaStyle(removed);
    EXPECT_EQ(Count(ErrorTexts(), "WARNING: Modified ParaStyle !"), 1);
    EXPECT_TRUE(doc->m_paraStyles.empty());
    EXPECT_TRUE(doc->m_paraStyleNames.empty());
    const VimaDParaStylePtr fresh = doc->AddParaStyle(value);
    // The old pointer still holds its object, so a new style cannot have the same address and the
    // comparison is meaningful.
    EXPECT_NE(fresh, style);
    EXPECT_EQ(fresh->m_styleName, u"Style 1");
}

TEST_F(LogDocStylesTest, DumpWritesTheNineTablesInOrderBeforeTheDocument)
{
    const auto doc = LoadedCache();
    MapPage(*doc, m_p1);
    doc->AddParaStyle(ParagraphStyle{}); // a value that sets no group
    char* buffer = nullptr;
    size_t size = 0;
    // The stream grows the buffer itself and sets buffer and size when it is flushed or closed, so
    // both are read after fclose. The caller owns the buffer and has to free it.
    FILE* file = open_memstream(&buffer, &size);
    ASSERT_NE(file, nullptr);
    doc->Dump(file, 0, 0);
    std::fclose(file);
    const std::string text(buffer, size);
    std::free(buffer);

    // Each search begins where the last heading was found, so a table out of order is not found
    // and fails with its heading.
    size_t at = 0;
    for (const char* heading :
         {"  Page Id -> Header , Footer article ids\n", "  Article Id -> HeaderFooterPtr \n",
          "  DParaStylesPtr -> DParaAttrPtr \n", "  LParaStyleId -> DParaStylePtr \n",
          "  ParagraphStyle -> DParaStylePtr \n", "  LCharStyleId -> DCharStylePtr \n",
          "  CharacterStyle -> DCharStylePtr \n", "  LFontId -> DFontPtr \n", "  Font -> DFontPtr \n"})
    {
        const size_t found = text.find(heading, at);
        ASSERT_NE(found, std::string::npos) << heading;
        at = found;
    }
    EXPECT_EQ(text.find("  Page Id -> Header"), 0u);
    // The style without groups dumps its mask alone; the page's style its alignment.
    EXPECT_NE(text.find("    ParaStyle\n      Set: 0x0000\n    CharStyle 0x0 \n\t   TextLength 0\n"),
              std::string::npos);
    EXPECT_NE(text.find("      Set: 0x0001\n      Alignment           = L_ALIGN_CENTERED\n"), std::string::npos);
    EXPECT_NE(text.find("    CharStyle\n    set     :    1\n    fontSize: 1200\n"), std::string::npos);
    // The document's own dump follows the tables.
    EXPECT_GT(text.find("Begin Vima Object"), text.find("    FontPtr 0x"));
    EXPECT_NE(text.find(": LogDoc ["), std::string::npos);
}

TEST_F(LogDocStylesTest, GeneratedNamesSkipNamesInUseAndReuseAFreedNumber)
{
    const auto doc = LoadedCache();
    // Names 1 and 2 are taken, so the counter passes them, gives 3 and stops at 4, the next number
    // to try.
    doc->m_charStyleNames.insert({u"Character Style 1", u"Character Style 2"});
    std::u16string name;
    doc->GetNextCharStyleName(name);
    EXPECT_EQ(name, u"Character Style 3");
    EXPECT_EQ(doc->m_charStyleCounter, 4);
    EXPECT_FALSE(doc->m_charStyleNames.contains(name)) << "the caller enters the name";
    // Both are put back, since with the names alone cleared the counter would still stand at 4.
    doc->m_charStyleNames.clear();
    doc->m_charStyleCounter = 1;

    const PageStyles small = AddStyledPage("small", u"Serif", 800, L_ALIGN_LEFT);
    const PageStyles large = AddStyledPage("large", u"Serif", 2400, L_ALIGN_LEFT);
    EXPECT_EQ(doc->AddCharStyle(m_p1.charStyle)->m_styleName, u"Character Style 1");
    EXPECT_EQ(doc->AddCharStyle(small.charStyle)->m_styleName, u"Character Style 2");
    // This removal frees 1, which is given out again before 3; a counter that just ran upward
    // would make the next name Character Style 3.
    doc->RemoveLCharStyle(m_p1.charStyle);
    EXPECT_FALSE(doc->m_charStyleNames.contains(u"Character Style 1"));
    EXPECT_EQ(doc->AddCharStyle(large.charStyle)->m_styleName, u"Character Style 1");
}
