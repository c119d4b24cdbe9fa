// The font mapper over the mirror tree: where a whole page's and a single area's fonts and runs go.
#include "Formatter/FontMapper/FontMapper.h"
#include "Tests/Support/PageSketch.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Vima/Physical/VimaPhysPage.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <list>

namespace
{
constexpr const char* TWO_ZONES = R"(
    A first zone of text         and a second one
    over two lines here.         beside it.)";

// The page of a sketch, loaded into the mirror; released and closed at the end of the test.
class LoadedPage
{
public:
    LoadedPage() : m_id(PageFromSketch(TWO_ZONES)), m_header(VimaPageHeader::OpenPage(m_id, &m_registry, nullptr)) {}
    ~LoadedPage()
    {
        // The mirror is taken down before the page it was opened from is closed: registry
        // detached, tree released, last handle dropped, then the store's page.
        m_header->SetRegistry(nullptr);
        m_header->ReleaseTree();
        m_header.Reset();
        L_CloseZeltoPage(m_id);
    }
    VimaPageHeaderPtr& Header() { return m_header; }
    VimaPhysPage& Physical() { return static_cast<VimaPhysPage&>(*m_header->m_physicalPage); }

private:
    // Stands before m_header because OpenPage is given its address during construction.
    // Destruction runs in reverse, so the registry also outlives the header.
    VimaObjectRegistry m_registry;
    _ZS_OBJID m_id;
    VimaPageHeaderPtr m_header;
};

// Every run under the node lies inside the letters and names no font or one under fontParent.
void ExpectRunsInside(VimaNode& node, int32_t letters, const VimaNode& fontParent)
{
    // Looks at direct children only and passes when there are no runs, so callers hand in the very
    // node that should carry them.
    for (const VimaPtr& child : node.Children())
    {
        if (child->GetType() != VN_TEXTRUN)
            continue;
        const auto& run = static_cast<const VimaTextRun&>(*child);
        EXPECT_LE(0, run.m_Range.low);
        // An empty run fails here. With 40 letters, {0, 40} passes, {40, 40} fails this line and
        // {35, 41} fails the next.
        EXPECT_LT(run.m_Range.low, run.m_Range.high);
        EXPECT_LE(run.m_Range.high, letters);
        if (run.m_font)
        {
            EXPECT_EQ(run.m_font->m_Parent.Get(), &fontParent);
        }
    }
}
} // namespace

TEST(FontMapMirror, APageGetsItsDefaultRunFontsUnderTheLogicalPageAndRunsUnderItsZones)
{
    LoadedPage page;
    // MapPage takes the address of a plain VimaPtr, hence this second handle. It is declared after
    // the page and so is gone before the page's destructor releases the tree.
    VimaPtr header = page.Header();
    fontmap::FontMapper::MapPage(&header);

    VimaPtr logical;
    page.Header()->GetLogPage(logical);
    const VimaTypedPtr<VimaTextRun> defrun = page.Physical().m_default_LFontAttr;
    ASSERT_TRUE(defrun);
    const int32_t letters = page.Physical().m_letterArray.NumberOfLetters();
    EXPECT_EQ(defrun->m_Range.low, 0);
    EXPECT_EQ(defrun->m_Range.high, letters);
    EXPECT_FALSE(defrun->m_Parent) << "the page's default run hangs under no node";
    for (const VimaPtr& child : page.Physical().Children())
        if (child->GetType() == VN_PZONE)
            ExpectRunsInside(*child, letters, *logical);
    // Runs belong to the zones, one level further down; none may hang directly on the physical
    // page.
    EXPECT_EQ(page.Physical().CountChildrenOfType(VN_TEXTRUN), 0);
}

TEST(FontMapMirror, AnAreaGetsANewDefaultRunAndEverythingElseUnderItself)
{
    LoadedPage page;
    // The area has no parent, so the page's teardown does not reach it and the test has to release
    // it itself at the end.
    const VimaPtr area(new VimaLArea(VimaPtr()));
    auto& own = static_cast<VimaLArea&>(*area);
    own.m_letters.Append(page.Physical().m_letterArray.Letters());
    own.m_Range = {0, own.m_letters.NumberOfLetters()};
    // A copy, so entries the mapper adds or replaces do not change the page's own map.
    FontMap fonts = page.Physical().m_fontMap;
    VimaPtr defrun;

    fontmap::FontMapper::MapAreaRealTime(area, &fonts, &defrun);

    ASSERT_TRUE(defrun);
    EXPECT_EQ(defrun->GetType(), VN_TEXTRUN);
    EXPECT_EQ(defrun->m_Parent.Get(), area.Get()) << "an area's default run is one of its children";
    // MapPage is not called in this test, so the page's default run is still unset and has to
    // remain so.
    EXPECT_FALSE(page.Physical().m_default_LFontAttr) << "the page's own default run is left alone";
    // Here the area is both the parent of the runs and the expected parent of their fonts, whereas
    // a whole page keeps its fonts under the logical page.
    ExpectRunsInside(*area, own.m_letters.NumberOfLetters(), *area);
    area->ReleaseTree();
}
