// The area formatter: one area of a page formatted on its own, as the real-time formatter asks for it.
#include "Formatter/PageFormatter/AreaFormatter.h"
#include "Tests/Formatter/PageFormatter/KeptLetters.h"
#include "Tests/Support/PageSketch.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaTextRun.h"
#include "Vima/Physical/VimaPFont.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Vima/Physical/VimaPhysPage.h"
#include "Zelto/Zelto.h"
#include "Zelto/ZeltoLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace
{

struct LoggedError
{
    std::string module;
    int32_t code;
};

// The receiver captures this, so a log has to stay where it was built for as long as it is
// installed. The destructor puts an empty receiver in its place, so no record can reach m_errors
// once it is gone.
class ErrorLog
{
public:
    ErrorLog()
    {
        ZeltoSetLogReceiver(
            [this](const ZeltoLogRecord& record)
            {
                if (record.event == ZeltoLogEvent::Error)
                    m_errors.push_back({std::string(record.module), record.error});
            });
    }
    ~ErrorLog() { ZeltoSetLogReceiver({}); }
    const std::vector<LoggedError>& Errors() const { return m_errors; }

private:
    std::vector<LoggedError> m_errors;
};

// A sketched page in the mirror with one area under its logical page that holds all the page's letters.
class PageWithArea
{
public:
    explicit PageWithArea(const char* drawing, int32_t areaType)
        : m_id(PageFromSketch(drawing)), m_header(VimaPageHeader::OpenPage(m_id, &m_registry, nullptr))
    {
        VimaPtr logical;
        m_header->GetLogPage(logical);
        // The area is made here by hand, with no formatter involved, so a test starts from an area
        // that has letters but no paragraphs yet.
        m_area = logical->CreateChild(VN_LAREA, L_NULL_ID);
        VimaLArea& area = Area();
        area.m_Type = areaType;
        const auto letters = Physical().m_letterArray.Letters();
        area.m_letters.Append(letters);
        // The range counts within the area's own array and its end is exclusive: 70 letters give
        // {0, 70}.
        area.m_Range = {0, area.m_letters.NumberOfLetters()};
        // The box starts inside out so that the first letter sets all four edges. With lefts of
        // 300 and then 250, box.left goes from INT32_MAX to 300 to 250. Without letters it would
        // stay inside out, so the drawing must contain some.
        _ZS_RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const _ZS_LETTER& l : letters)
        {
            box.left = std::min(box.left, l.left);
            box.top = std::min(box.top, l.top);
            box.right = std::max(box.right, l.right);
            box.bottom = std::max(box.bottom, l.bottom);
        }
        area.m_shape.SetRect(box.left, box.top, box.right, box.bottom);
    }
    ~PageWithArea()
    {
        // The area's handle is dropped before the tree it belongs to is released, and the store's
        // page is closed last, after the mirror that was opened from it.
        m_area.Reset();
        m_header->SetRegistry(nullptr);
        m_header->ReleaseTree();
        m_header.Reset();
        L_CloseZeltoPage(m_id);
    }
    VimaPhysPage& Physical() { return static_cast<VimaPhysPage&>(*m_header->m_physicalPage); }
    VimaLArea& Area() { return static_cast<VimaLArea&>(*m_area); }
    const VimaPtr& AreaNode() const { return m_area; }

private:
    // Members are built in the order of declaration, and OpenPage takes both the registry's
    // address and the id, so these two have to stand before m_header.
    VimaObjectRegistry m_registry;
    _ZS_OBJID m_id;
    VimaPageHeaderPtr m_header;
    VimaPtr m_area;
};

constexpr const char* TEXT = R"(
    A paragraph of an area that runs on over
    two lines and ends here.

    A second paragraph after a blank line.)";
} // namespace

TEST(AreaFormatter, AnAreaGetsParagraphsOverItsOwnLettersAndKeepsNoTextLines)
{
    // The log lives outside the inner block, so it also catches errors raised while the page is
    // torn down. The open objects are counted after that block for the same reason.
    const ErrorLog log;
    {
        PageWithArea page(TEXT, L_AREA_TEXT);
        const auto before = NonSpaceCodes(page.Area().m_letters);
        const VimaPtr freshRun(new VimaTextRun(VimaPtr()));

        AreaFormatter(page.AreaNode(), freshRun, true, &page.Physical().m_fontMap);

        VimaLArea& area = page.Area();
        EXPECT_EQ(NonSpaceCodes(area.m_letters), before) << "every letter once, in the area's own array";
        std::vector<VimaPtr> paras, lines;
        page.AreaNode()->CollectOfTypeToVector(VN_LPARA, paras);
        page.AreaNode()->CollectOfTypeToVector(VN_LTEXTLINE, lines);
        EXPECT_TRUE(lines.empty());
        // At least two, because the drawing has one blank line; a finer split would pass too.
        // Being an assertion, it leaves the test before the tiling is checked.
        ASSERT_GE(paras.size(), 2u);
        ExpectParagraphsTile(*page.AreaNode(), area.m_letters.NumberOfLetters(),
                             "the paragraphs tile the area's letters");
        EXPECT_EQ(page.Physical().CountChildrenOfType(VN_TEXTRUN), 0) << "nothing lands on the physical page";
    }
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front().module;
    EXPECT_EQ(ZeltoOpenObjectCount(), 0);
}

TEST(AreaFormatter, APictureAreaIsRefusedWithOneErrorAndLeftAsItWas)
{
    const ErrorLog log;
    {
        PageWithArea page(TEXT, L_AREA_PICTURE);
        const int32_t letters = page.Area().m_letters.NumberOfLetters();
        const size_t children = page.AreaNode()->Children().size();

        AreaFormatter(page.AreaNode(), VimaPtr(new VimaTextRun(VimaPtr())), true, &page.Physical().m_fontMap);

        EXPECT_EQ(page.Area().m_letters.NumberOfLetters(), letters);
        EXPECT_EQ(page.AreaNode()->Children().size(), children);
    }
    // This must stay an assertion, since the next two lines index the first entry.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].module, "AreaFormatter");
    EXPECT_EQ(log.Errors()[0].code, 38);
}

TEST(AreaFormatter, OnlyTheMapsDropCapitalFontsAreCollectedInKeyOrder)
{
    FontMap fonts;
    std::vector<VimaPtr> made;
    // The keys go in as 7, 3, 5, so the expected order of 3 before 7 cannot come from the order of
    // insertion. Key 5 is a superscript and has to be left out.
    for (uint32_t key : {7u, 3u, 5u})
    {
        VimaPtr font(new VimaPFont(VimaPtr()));
        static_cast<VimaPFont&>(*font).m_pFont.subSuperScript = key == 5u ? L_SU_SUPERSCRIPT : L_SU_DROPCAP;
        fonts[key] = font;
    }
    // A node that is no font, with a key between the two expected ones: the collector has to look
    // at a node's type before it reads font attributes from it.
    fonts[4] = VimaPtr(new VimaTextRun(VimaPtr()));
    std::list<VimaPtr> out;
    CollectDropCapFontsFromMap(fonts, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out.front(), fonts[3]);
    EXPECT_EQ(out.back(), fonts[7]);
}
