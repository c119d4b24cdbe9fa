// Update when the store fails under it: a document object that cannot be read again leaves the cache, and a walk
// that stops early leaves what it did not reach as it was. Neither failure is raised.
#include "LogDocFixture.h"

#include "Vima/Core/VimaFactory.h"

#include <algorithm>
#include <functional>

namespace
{
bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Receives the store's log in place of the fixture's capture, keeps the error texts and runs an action at the
// first error, once.
class FailureReceiver
{
public:
    explicit FailureReceiver(std::function<void()> atFirstError) : m_atFirstError(std::move(atFirstError))
    {
        ZeltoSetLogReceiver(
            [this](const ZeltoLogRecord& record)
            {
                if (record.event != ZeltoLogEvent::Error)
                    return;
                m_errors.emplace_back(record.text);
                if (m_atFirstError)
                    std::exchange(m_atFirstError, nullptr)();
            });
    }
    ~FailureReceiver() { ZeltoSetLogReceiver({}); }
    FailureReceiver(const FailureReceiver&) = delete;
    FailureReceiver& operator=(const FailureReceiver&) = delete;

    std::vector<std::string> m_errors;

private:
    std::function<void()> m_atFirstError;
};
} // namespace

class LogDocUpdateFailureTest : public LogDocFixture
{
protected:
    void SetUp() override
    {
        LogDocFixture::SetUp();
        m_serif = AddStyledPage("one", u"Serif", 1200, L_ALIGN_CENTERED);
        m_sans = AddStyledPage("two", u"Sans", 1000, L_ALIGN_LEFT);
        m_doc = LoadedCache();
        for (const PageStyles& p : {m_serif, m_sans})
        {
            m_doc->AddFont(p.font);
            m_doc->AddParaStyle(p.paraStyle, nullptr);
        }
        m_doc->Save();
        ASSERT_EQ(m_doc->m_fonts.size(), 2u);
        m_serifFont = m_doc->m_dFontByLId.at(m_serif.font);
        m_sansFont = m_doc->m_dFontByLId.at(m_sans.font);
    }

    // The registry maps the serif font's id to the mirror of a font another client deleted, so that re-reading
    // it fails; the store still lists the serif font first.
    VimaDFontPtr StaleSerifMirror()
    {
        const _ZS_OBJID gone = L_DDAddDFont(m_document);
        EXPECT_FALSE(IsNullId(gone));
        L_DFCloseDFont(gone);
        EXPECT_EQ(L_DFDeleteDFont(gone), ZE_OK);
        VimaDFontPtr stale(VimaFactory::Create(VN_DFONT));
        stale->m_ownID = gone;
        m_registry.Register(m_serifFont->m_ownID, stale);
        m_docs.push_back(stale);
        return stale;
    }
    void RunUpdate()
    {
        m_doc->OpenLogDoc();
        EXPECT_NO_THROW(m_doc->Update());
        m_doc->CloseLogDoc();
    }

    PageStyles m_serif, m_sans;
    CLogDocPtr m_doc;
    VimaDFontPtr m_serifFont, m_sansFont;
};

TEST_F(LogDocUpdateFailureTest, AnObjectThatCannotBeReadAgainLeavesTheCacheAndTheWalkGoesOn)
{
    const VimaDFontPtr stale = StaleSerifMirror();
    const FailureReceiver receiver(nullptr);
    RunUpdate();

    EXPECT_TRUE(Contains(receiver.m_errors, "L_DFOpenDFont(m_ownID)"));
    EXPECT_TRUE(Contains(receiver.m_errors, "WARNING: Error - Updating logdoc"));
    EXPECT_EQ(m_doc->m_fonts, (VimaCreationSet<VimaDFontPtr>{m_sansFont}));
    EXPECT_EQ(m_doc->m_storedFonts, (VimaCreationSet<VimaDFontPtr>{m_sansFont}));
    EXPECT_EQ(std::ranges::count(m_doc->Children(), VimaPtr(stale)), 0);
    // The walk was complete, so no entry names a font outside the current set, and a new add of the serif page
    // font hands out a current font that the next save writes.
    for (const auto& [id, font] : m_doc->m_dFontByLId)
        EXPECT_TRUE(m_doc->m_fonts.contains(font));
    for (const auto& [value, font] : m_doc->m_dFontByValue)
        EXPECT_TRUE(m_doc->m_fonts.contains(font));
    const VimaDFontPtr again = m_doc->AddFont(m_serif.font);
    ASSERT_TRUE(again);
    EXPECT_TRUE(m_doc->m_fonts.contains(again));
    EXPECT_EQ(again->m_fontAttr.name, u"Serif");
    // The character and paragraph styles were read as usual.
    EXPECT_EQ(m_doc->m_charStyles.size(), 2u);
    EXPECT_EQ(m_doc->m_paraStyles.size(), 2u);
}

TEST_F(LogDocUpdateFailureTest, AWalkStoppedByAFailingNextIdKeepsWhatItDidNotReach)
{
    StaleSerifMirror();
    const VimaDParaStylePtr sansStyle = m_doc->m_dParaStyleByLId.at(m_sans.paraStyle);
    // The storage goes away while the fonts are walked: the next id and the later walks fail.
    const FailureReceiver receiver([this] { L_CloseZeltoStorage(m_storage); });
    RunUpdate();

    EXPECT_TRUE(Contains(receiver.m_errors, "L_DDNextDFontId(m_ownID, &l_dfontId, NULL)"));
    EXPECT_TRUE(Contains(receiver.m_errors, "L_DDInitDParaAttrIterator(m_ownID, NULL, L_FALSE)"));
    // Nothing after the failing font was seen, so its entries stay as they were.
    EXPECT_EQ(m_doc->m_dFontByLId.at(m_sans.font), m_sansFont);
    EXPECT_EQ(m_doc->m_dParaStyleByLId.at(m_sans.paraStyle), sansStyle);
    EXPECT_TRUE(m_doc->m_fonts.empty());
    EXPECT_TRUE(m_doc->m_paraStyles.empty());
}

// Unmapping a page font works on the font its entry names, not on whatever the registry holds under that id, so
// the id leaves the set that held it and the other mirror is left alone.
TEST_F(LogDocUpdateFailureTest, UnmappingAPageFontUsesTheFontItsEntryNames)
{
    const VimaDFontPtr stale = StaleSerifMirror();
    m_doc->RemoveLFont(m_serif.font);
    EXPECT_FALSE(m_serifFont->m_lFontIds.contains(m_serif.font));
    EXPECT_FALSE(m_doc->m_dFontByLId.contains(m_serif.font));
    EXPECT_TRUE(stale->m_lFontIds.empty());
    // Its character style still names it, so it stays.
    EXPECT_TRUE(m_doc->m_fonts.contains(m_serifFont));
}
