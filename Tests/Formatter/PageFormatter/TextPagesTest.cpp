// Whole sketched pages through the store, read back as an outline of their paragraphs and formats.
#include "Formatter/Formatter.h"
#include "Tests/Support/PageSketch.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Logical/VimaLCrossRef.h"
#include "Vima/Logical/VimaLPara.h"
#include "Vima/Logical/VimaLParaStyle.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Vima/Physical/VimaPhysPage.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Fails the test on any error the store logs while it lives.
class NoErrors
{
public:
    NoErrors()
    {
        ZeltoSetLogReceiver(
            [](const ZeltoLogRecord& record)
            {
                if (record.event == ZeltoLogEvent::Error)
                    ADD_FAILURE() << record.text;
            });
    }
    ~NoErrors() { ZeltoSetLogReceiver({}); }
};

const char* AlignmentName(int32_t alignment)
{
    switch (alignment)
    {
    case L_ALIGN_LEFT:
        return "left";
    case L_ALIGN_CENTERED:
        return "centred";
    case L_ALIGN_RIGHT:
        return "right";
    case L_ALIGN_JUSTIFIED:
        return "justified";
    default:
        return "unset";
    }
}

// The paragraph's text with its line ends as '/' and other control codes as '^'.
std::string TextOf(const LetterArray& letters, _ZS_RANGE range)
{
    std::string text;
    const auto all = letters.Letters();
    for (int32_t i = std::max(range.low, 0); i < range.high && i < static_cast<int32_t>(all.size()); ++i)
    {
        const uint16_t code = all[static_cast<size_t>(i)].code;
        text += code == 0x0a || code == 0x0d ? '/' : code < 0x20 ? '^' : static_cast<char>(code);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '/'))
        text.pop_back();
    return text;
}

// One line per paragraph of the formatted page, in tree order: alignment, the indents and spaces that are set,
// and its text. Closes the source page.
std::string FormatPage(_ZS_OBJID source)
{
    const _ZS_OBJID target = L_NewZeltoPage("*target", L_ZP_CREATE);
    std::string outline;
    EXPECT_EQ(DoPageFormat(source, target, nullptr), PFORMAT_OK);
    {
        VimaObjectRegistry registry;
        const VimaPageHeaderPtr header = VimaPageHeader::OpenPage(target, &registry, nullptr);
        std::vector<VimaPtr> paras;
        header->m_logicalPage->CollectOfTypeToVector(VN_LPARA, paras);
        for (const VimaPtr& node : paras)
        {
            const auto& para = static_cast<const VimaLPara&>(*node);
            // The stored format holds only what differs from the paragraph's style.
            const VimaParaFormat* style =
                para.m_paraStyle ? &static_cast<const VimaLParaStyle&>(*para.m_paraStyle).m_paraFormat : nullptr;
            const auto value = [&](uint32_t bit, int32_t _ZS_PARAFORMAT::*field) -> int32_t
            {
                if (para.m_Format.IsSet(bit))
                    return para.m_Format.*field;
                return style && style->IsSet(bit) ? style->*field : 0;
            };
            outline += "\n";
            outline += AlignmentName(value(L_PF_ALIGNMENT, &_ZS_PARAFORMAT::alignment));
            const auto field = [&](uint32_t bit, const char* name, int32_t _ZS_PARAFORMAT::*member)
            {
                if (const int32_t v = value(bit, member); v != 0)
                    outline += std::string(" ") + name + "=" + std::to_string(v);
            };
            field(L_PF_FIRSTLINEINDENT, "first", &_ZS_PARAFORMAT::firstLineIndent);
            field(L_PF_LEFTINDENT, "left", &_ZS_PARAFORMAT::leftIndent);
            field(L_PF_SPACEBEFORE, "before", &_ZS_PARAFORMAT::spaceBefore);
            field(L_PF_SPACEAFTER, "after", &_ZS_PARAFORMAT::spaceAfter);
            if (value(L_PF_BULLET, &_ZS_PARAFORMAT::bulletType) == L_BULT_BULLET)
                outline += " bullet";
            outline += " \"" + TextOf(header->m_physicalPage->m_letterArray, node->m_Range) + "\"";
        }
        header->SetRegistry(nullptr);
        header->ReleaseTree();
    }
    L_CloseZeltoPage(target);
    L_CloseZeltoPage(source);
    return outline;
}

std::string FormatPage(std::string_view drawing)
{
    return FormatPage(PageFromSketch(drawing));
}

void Expect(_ZE_ERROR result, const char* call)
{
    EXPECT_EQ(result, ZE_OK) << call;
}

// The sketched page with its first letter set as a drop capital three lines tall, in a font of its own.
_ZS_OBJID DropCapPage(std::string_view drawing)
{
    const _ZS_OBJID header = PageFromSketch(drawing);
    _ZS_OBJID page{};
    Expect(L_PGOpenPage(header), "open page");
    Expect(L_PGGetPhysicalPage(header, &page), "physical page");
    Expect(L_PPGOpenLPhysicalPage(page), "open physical page");
    const _ZS_OBJID font = L_PPGAddPFont(page);
    _ZS_PFONT record{};
    record.subSuperScript = L_SU_DROPCAP;
    record.highLetterNumber = 1;
    record.highLetterSize = 3 * sketch::LINE_HEIGHT;
    Expect(L_PFSetPFont(font, record), "drop-cap font");
    Expect(L_PFClosePFont(font), "close font");
    _ZS_LETTER* letters = nullptr;
    int32_t count = 0;
    Expect(L_PPGGetLetters(page, &letters, &count), "letters");
    _ZS_LETTER drop = letters[0];
    drop.font = font.localId;
    drop.bottom = drop.top + 3 * sketch::LINE_HEIGHT;
    Expect(L_PPGModifyLetters(page, 0, &drop, 1), "drop letter");
    Expect(L_PPGCloseLPhysicalPage(page), "close physical page");
    Expect(L_PGClosePage(header), "close page");
    return header;
}
} // namespace

TEST(TextPages, ATitleJustifiedParagraphsAndABlankLineGetTheirFormats)
{
    const NoErrors noErrors;
    const std::string outline = FormatPage(R"(
                   A Centred Title

    The first paragraph is justified, and it runs
    on over three lines of text, which all end at
    the same place on the right, before its short
    last line, a little shorter.

    The second one follows after a single blank:,
    and it is justified too over three full lines
    that all end in one place, then a short one.,
    and then it ends with this line.)");
    // The last paragraph's space after reaches down to the bottom of its grown area.
    EXPECT_EQ(outline, R"(
centred "A Centred Title"
left ""
justified "The first paragraph is justified, and it runs on over three lines of text, which all end at the same place on the right, before its short last line, a little shorter."
left ""
justified after=432 "The second one follows after a single blank:, and it is justified too over three full lines that all end in one place, then a short one., and then it ends with this line.")");
}

TEST(TextPages, APageFormattedAfterADropCapPageComesOutAsItDoesAlone)
{
    const NoErrors noErrors;
    // The drop cap stands level with the other page's first lines, further right than they start.
    constexpr const char* WITH_DROP_CAP = R"(
              Once upon a time there was a page whose
              first letter dropped down beside the
              lines that follow it, three lines deep.)";
    constexpr const char* PLAIN = R"(
    A plain page follows, with its first lines
    level with the drop cap of the page before
    and starting further to the left than it.)";
    const std::string alone = FormatPage(PLAIN);
    const std::string dropped = FormatPage(DropCapPage(WITH_DROP_CAP));
    EXPECT_NE(dropped.find("Once"), std::string::npos) << dropped;
    EXPECT_EQ(FormatPage(PLAIN), alone);
}

TEST(TextPages, AWebAddressBecomesACrossReferenceOverItsLetters)
{
    const NoErrors noErrors;
    const _ZS_OBJID source = PageFromSketch(R"(
    Our pages are at www.example.com. Next time
    we will say more about them and their news.)");
    const _ZS_OBJID target = L_NewZeltoPage("*target", L_ZP_CREATE);
    ASSERT_EQ(DoPageFormat(source, target, nullptr), PFORMAT_OK);
    {
        VimaObjectRegistry registry;
        const VimaPageHeaderPtr header = VimaPageHeader::OpenPage(target, &registry, nullptr);
        std::vector<VimaPtr> links;
        header->m_logicalPage->CollectOfTypeToVector(VN_LCROSSREF, links);
        ASSERT_EQ(links.size(), 1u);
        const auto& link = static_cast<const VimaLCrossRef&>(*links.front());
        EXPECT_EQ(link.m_URL, u"http://www.example.com");
        EXPECT_EQ(TextOf(header->m_physicalPage->m_letterArray, link.m_Range), "www.example.com");
        header->SetRegistry(nullptr);
        header->ReleaseTree();
    }
    L_CloseZeltoPage(target);
    L_CloseZeltoPage(source);
}
