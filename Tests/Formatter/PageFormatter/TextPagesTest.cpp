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
#include <utility>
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

namespace
{
// The texts of the outline's paragraphs that hold any, in order.
std::vector<std::string> ParagraphTexts(const std::string& outline)
{
    std::vector<std::string> texts;
    size_t at = 0;
    while ((at = outline.find('\n', at)) != std::string::npos)
    {
        const size_t end = outline.find('\n', at + 1);
        const std::string line = outline.substr(at + 1, end == std::string::npos ? end : end - at - 1);
        const size_t open = line.find('"');
        if (open != std::string::npos && line.size() > open + 2)
            texts.push_back(line.substr(open + 1, line.size() - open - 2));
        at = end == std::string::npos ? outline.size() : end;
    }
    return texts;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : " ") + line;
    return text;
}

// The paragraphs drawn one under the other, each line indented by the column's distance from the page's margin;
// an empty paragraph stands for a blank line.
std::string Drawing(const std::vector<std::vector<std::string>>& paragraphs, size_t indent)
{
    std::string drawing;
    for (const auto& lines : paragraphs)
    {
        if (lines.empty())
            drawing += "\n";
        for (const std::string& line : lines)
            drawing += "\n" + std::string(indent, ' ') + line;
    }
    return drawing;
}

// Three full lines of a justified column, and three of a left-aligned one whose ends are ragged.
const std::vector<std::string> JUSTIFIED_BODY = {
    "Justified lines of the first paragraph run on",
    "to the right edges of their column, and after",
    "three such lines it closes with a short line.",
};
const std::vector<std::string> RAGGED_BODY = {
    "Ragged lines of the other paragraph stop here",
    "before the right edge of their column,",
    "wherever their last words happen to end.",
};
const std::vector<std::string> NEXT_PARAGRAPH = {
    "The next paragraph follows straight after its",
    "neighbour and it runs on over lines that stop",
    "at one place on the right until it ends here.",
};
// Last lines of 1, 10 and 40 letters.
const char* const LAST_LINES[] = {"I", "Conclusion", "and then it closes with a line of forty."};
// A column at the page's left margin, and one at its right.
constexpr size_t COLUMN_INDENTS[] = {0, 60};
} // namespace

TEST(TextPages, AShortLastLineStaysWithItsParagraphWhereverTheColumnStands)
{
    const NoErrors noErrors;
    for (const auto* body : {&JUSTIFIED_BODY, &RAGGED_BODY})
        for (const char* last : LAST_LINES)
            for (const size_t indent : COLUMN_INDENTS)
            {
                std::vector<std::string> first = *body;
                first.emplace_back(last);
                const std::string drawing = Drawing({first, {}, NEXT_PARAGRAPH}, indent);
                const std::vector<std::string> expected = {Joined(first), Joined(NEXT_PARAGRAPH)};
                EXPECT_EQ(ParagraphTexts(FormatPage(drawing)), expected) << drawing;
            }
}

TEST(TextPages, AShortLastLineAloneSeparatesTwoParagraphs)
{
    const NoErrors noErrors;
    // Under a third of the column, with no indent and no space between the paragraphs.
    for (const auto* body : {&JUSTIFIED_BODY, &RAGGED_BODY})
        for (const char* last : {LAST_LINES[0], LAST_LINES[1]})
            for (const size_t indent : COLUMN_INDENTS)
            {
                std::vector<std::string> first = *body;
                first.emplace_back(last);
                const std::string drawing = Drawing({first, NEXT_PARAGRAPH}, indent);
                const std::vector<std::string> expected = {Joined(first), Joined(NEXT_PARAGRAPH)};
                EXPECT_EQ(ParagraphTexts(FormatPage(drawing)), expected) << drawing;
            }
}

// A line ends its paragraph when its right space departs from the usual one by more than two thirds of the line
// before it. A line of 31 letters in a column of 60 stays inside that; a limit taken from the line's edges (their
// mean) rather than its width would cut the paragraph after it in a column at the page's left margin.
TEST(TextPages, ALineJustPastTheMiddleOfItsColumnKeepsItsParagraphWhole)
{
    const NoErrors noErrors;
    const std::vector<std::string> lines = {
        "Lines of this column run on to its right edge, sixty letters",
        "wide, and this one stops short:",
        "thirty-one letters, far past the middle of a column, so that",
        "it does not end a paragraph, which goes on over this line to",
        "a last line that ends it.",
    };
    ASSERT_EQ(lines[0].size(), 60U);
    ASSERT_EQ(lines[1].size(), 31U);
    const std::string drawing = Drawing({lines}, 0);
    EXPECT_EQ(ParagraphTexts(FormatPage(drawing)), std::vector<std::string>{Joined(lines)}) << drawing;
}

namespace
{
// A word of a positioned row: the drawing's column it starts at, and its text.
using PlacedWord = std::pair<int32_t, std::string>;

// A page of one text zone whose rows hold words at the given columns (cells of the sketches' size): a single
// space letter spans each gap, however wide, as recognition gives it.
_ZS_OBJID PageOfPlacedRows(const std::vector<std::vector<PlacedWord>>& rows)
{
    using namespace sketch;
    static int pages = 0;
    const _ZS_OBJID header = L_NewZeltoPage(("*placed-" + std::to_string(++pages)).c_str(), L_ZP_CREATE);
    const _ZS_OBJID page = L_PGAddEmptyPhysicalPage(header);
    Expect(L_PPGSetPageSize(page, {11906, 16838}), "page size");
    const _ZS_OBJID font = L_PPGAddPFont(page);
    _ZS_PFONT record{};
    record.style = L_PFS_SERIF;
    record.highLetterNumber = 1;
    record.highLetterSize = 140;
    Expect(L_PFSetPFont(font, record), "font");
    Expect(L_PFClosePFont(font), "close font");
    constexpr int32_t INK_SIDE = 10, INK_TOP = 40, INK_BASELINE = 180;
    std::vector<_ZS_LETTER> letters;
    int32_t right = 0;
    for (size_t r = 0; r < rows.size(); ++r)
    {
        const int32_t top = PAGE_MARGIN + static_cast<int32_t>(r) * LINE_HEIGHT;
        for (size_t w = 0; w < rows[r].size(); ++w)
        {
            const auto& [column, text] = rows[r][w];
            const int32_t left = PAGE_MARGIN + column * CELL_WIDTH;
            if (w > 0)
            {
                _ZS_LETTER gap{};
                gap.code = ' ';
                gap.left = letters.back().right;
                gap.right = left + INK_SIDE;
                gap.top = top + INK_TOP;
                gap.bottom = top + INK_BASELINE;
                gap.baseline = INK_BASELINE - INK_TOP;
                letters.push_back(gap);
            }
            for (size_t i = 0; i < text.size(); ++i)
            {
                _ZS_LETTER l{};
                l.code = static_cast<uint8_t>(text[i]);
                l.left = left + static_cast<int32_t>(i) * CELL_WIDTH + INK_SIDE;
                l.right = l.left + CELL_WIDTH - 2 * INK_SIDE;
                l.top = top + INK_TOP;
                l.bottom = top + INK_BASELINE;
                l.baseline = INK_BASELINE - INK_TOP;
                l.font = font.localId;
                if (l.code == ' ')
                {
                    l.left -= 2 * INK_SIDE;
                    l.right += 2 * INK_SIDE;
                    l.font = 0;
                }
                letters.push_back(l);
                right = std::max(right, l.right + INK_SIDE);
            }
        }
        _ZS_LETTER end{};
        end.code = ' ';
        end.makeUp = L_MAKEUP_LINE_END;
        letters.push_back(end);
    }
    Expect(L_PPGSetLetters(page, letters.data(), static_cast<int32_t>(letters.size())), "letters");
    const _ZS_OBJID zone = L_PPGAddPZone(page);
    _ZS_RECT rect{PAGE_MARGIN, PAGE_MARGIN, right, PAGE_MARGIN + static_cast<int32_t>(rows.size()) * LINE_HEIGHT};
    Expect(L_PZSetType(zone, L_ZT_TEXT), "zone type");
    Expect(L_PZSetShape(zone, {rect, 1, &rect}), "zone shape");
    Expect(L_PZSetRange(zone, {0, static_cast<int32_t>(letters.size())}), "zone range");
    Expect(L_PZClosePZone(zone), "close zone");
    Expect(L_PPGCloseLPhysicalPage(page), "close physical page");
    return header;
}
} // namespace

// Full-width rows of a price list have even edges, so their block is found justified; their wide gaps are tabs
// all the same, since the next row's first word would have fitted into them.
TEST(TextPages, TheRowsOfAPriceListKeepTheirTabsAndStayParagraphsOfTheirOwn)
{
    const NoErrors noErrors;
    const std::vector<std::vector<PlacedWord>> rows = {
        {{0, "A101"}, {8, "Oak dining chair"}, {30, "Hall"}, {41, "112.50"}},
        {{0, "B207"}, {8, "Pine side table"}, {30, "Kitchen"}, {42, "48.00"}},
        {{0, "C315"}, {8, "Standing lamp"}, {30, "Study"}, {42, "35.90"}},
        {{0, "D422"}, {8, "Wool rug"}, {30, "Bedroom"}, {41, "210.00"}},
    };
    const std::vector<std::string> expected = {
        "A101^Oak dining chair^Hall^112.50",
        "B207^Pine side table^Kitchen^48.00",
        "C315^Standing lamp^Study^35.90",
        "D422^Wool rug^Bedroom^210.00",
    };
    EXPECT_EQ(ParagraphTexts(FormatPage(PageOfPlacedRows(rows))), expected);
}

// A justified line's gaps stretched as wide as tabs are word gaps: one gap the next line's first word would not
// have fitted into, or every gap of a short line spread over the column ("keeping. Our treasurer gladly"). They
// become spaces again.
TEST(TextPages, StretchedGapsOfAJustifiedParagraphLoseTheirTabs)
{
    const NoErrors noErrors;
    const struct
    {
        const char* what;
        std::vector<std::vector<PlacedWord>> rows;
        const char* text;
    } cases[] = {
        {"one stretched gap",
         {{{0, "Justified lines of the first paragraph run on"}},
          {{0, "to"}, {8, "the right edges of their columns, and"}},
          {{0, "paragraphs such as this one close with a last"}},
          {{0, "line that is shorter."}}},
         "Justified lines of the first paragraph run on to the right edges of their columns, and paragraphs such as "
         "this one close with a last line that is shorter."},
        {"every gap of a short line stretched",
         {{{0, "The kitchen behind the library was in poor and"}},
          {{0, "keeping."}, {14, "Our"}, {27, "treasurer"}, {40, "gladly"}},
          {{0, "covered every wooden furnace before the first"}},
          {{0, "frost came."}}},
         "The kitchen behind the library was in poor and keeping. Our treasurer gladly covered every wooden furnace "
         "before the first frost came."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParagraphTexts(FormatPage(PageOfPlacedRows(c.rows))), std::vector<std::string>{c.text}) << c.what;
}

// A line that stands a blank line or more below the one before it starts a paragraph of its own, even where the
// paragraph it would join holds one line, whose spacing the line would otherwise set: a notice's one-line closing
// sentence and the sender's name under it.
TEST(TextPages, ALineABlankLineBelowStartsAParagraphOfItsOwn)
{
    const NoErrors noErrors;
    const std::vector<std::string> body = {
        "The footpath from the lane to the meadow will",
        "be closed from Monday while the bank is made",
        "safe, and walkers are asked to use the lane",
        "past the school instead until it reopens.",
    };
    const std::vector<std::string> sorry = {"We are sorry for the trouble this will cause you."};
    const std::vector<std::string> sender = {"The Parish Council"};
    for (const size_t blanks : {1, 2})
    {
        std::vector<std::vector<std::string>> paragraphs = {body, {}, sorry};
        paragraphs.insert(paragraphs.end(), blanks, {});
        paragraphs.push_back(sender);
        const std::string drawing = Drawing(paragraphs, 0);
        const std::vector<std::string> expected = {Joined(body), sorry[0], sender[0]};
        EXPECT_EQ(ParagraphTexts(FormatPage(drawing)), expected) << drawing;
    }
}
