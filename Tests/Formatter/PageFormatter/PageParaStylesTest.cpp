// Paragraph styles of a page: clustering the paragraphs' formats into styles of the logical page, and rounding
// every paragraph's format to the formatting steps.
#include "Formatter/PageFormatter/PageParaStyles.h"
#include "Formatter/Formatter.h"
#include "Tests/Support/PageSketch.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLCell.h"
#include "Vima/Logical/VimaLParaStyle.h"
#include "Vima/Logical/VimaLTable.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The group is a single L_PF_ flag. It serves twice: as the bit that marks the field as set, and
// as the key by which FieldOf picks the field.
struct RoundCase
{
    uint32_t group;
    int32_t value;
    int32_t rounded;
};

// Returns a reference, so the same call writes the value before rounding and reads it afterwards.
// L_PF_DROPCAP has no case of its own and is served by the default, as is any flag not listed; a
// new group therefore needs its own case, or it would test the drop-cap distance.
int32_t& FieldOf(VimaParaFormat& f, uint32_t group)
{
    switch (group)
    {
    case L_PF_FIRSTLINEINDENT:
        return f.firstLineIndent;
    case L_PF_LEFTINDENT:
        return f.leftIndent;
    case L_PF_RIGHTINDENT:
        return f.rightIndent;
    case L_PF_SPACEBEFORE:
        return f.spaceBefore;
    case L_PF_SPACEAFTER:
        return f.spaceAfter;
    case L_PF_LINESPACING:
        return f.lineSpacing;
    default:
        return f.dropCapDistance;
    }
}

// Marks only the alignment and the left indent as set, so paragraphs made with the same indent
// have equal formats. The range's high end is exclusive: {130, 133} holds three letters.
VimaPtr AddPara(const VimaPtr& parent, _ZS_RANGE range, int32_t leftIndent)
{
    const VimaPtr para = parent->CreateChild(VN_LPARA, L_NULL_ID);
    auto& p = static_cast<VimaLPara&>(*para);
    p.m_Range = range;
    p.m_Format.set = L_PF_ALIGNMENT | L_PF_LEFTINDENT;
    p.m_Format.alignment = L_ALIGN_JUSTIFIED;
    p.m_Format.leftIndent = leftIndent;
    return para;
}

// The cast is unchecked, so the node has to be a logical paragraph. The result can be changed
// through the reference.
VimaLPara& Para(const VimaPtr& para)
{
    return static_cast<VimaLPara&>(*para);
}
} // namespace

TEST(PageParaStyles, RoundingTakesTheNearestStepHalvesAwayFromZeroAndOnlySetFields)
{
    // Indents and spaces go to multiples of 36, line spacing and drop-cap distance to multiples of
    // 12. With 36, 53 lies nearer to 36 than to 72, while 54 is exactly halfway and goes up to 72;
    // -18 is halfway too and goes to -36, not 0. With 12, 245 is 5 above 240 and 7 below 252, so
    // it becomes 240.
    const RoundCase cases[] = {
        {L_PF_FIRSTLINEINDENT, -18, -36},
        {L_PF_LEFTINDENT, 53, 36},
        {L_PF_RIGHTINDENT, 54, 72},
        {L_PF_SPACEBEFORE, 17, 0},
        {L_PF_SPACEAFTER, 18, 36},
        {L_PF_LINESPACING, 245, 240},
        {L_PF_DROPCAP, 7, 12},
    };
    for (const RoundCase& c : cases)
    {
        VimaParaFormat set;
        set.set = c.group;
        FieldOf(set, c.group) = c.value;
        RoundParaFormat(set, 36, 36, 12, 12, 36);
        EXPECT_EQ(FieldOf(set, c.group), c.rounded) << "group " << c.group;

        // The value is written without its flag, so rounding has to go by the flags and not by
        // whether a field is non-zero.
        VimaParaFormat unset;
        FieldOf(unset, c.group) = c.value;
        RoundParaFormat(unset, 36, 36, 12, 12, 36);
        EXPECT_EQ(FieldOf(unset, c.group), c.value) << "an unset field stays, group " << c.group;

        // The flag is set this time, so only the step of 0 can keep the value unchanged; it also
        // must not lead to a division by zero.
        VimaParaFormat zeroSteps;
        zeroSteps.set = c.group;
        FieldOf(zeroSteps, c.group) = c.value;
        RoundParaFormat(zeroSteps, 0, 0, 0, 0, 0);
        EXPECT_EQ(FieldOf(zeroSteps, c.group), c.value) << "a step of 0 leaves the field, group " << c.group;
    }
    VimaParaFormat tabs;
    // Tab positions follow the same rule with a step of 36: 90 is two and a half steps and goes up
    // to 108, while 17 is under half a step and falls to 0. No flag is set by hand here; SetTabs
    // is the only preparation.
    const _ZS_TABSTOP stops[] = {{90, L_ALIGN_LEFT, 0}, {17, L_ALIGN_RIGHT, 0}};
    tabs.SetTabs(stops);
    RoundParaFormat(tabs, 36, 36, 12, 12, 36);
    EXPECT_EQ(tabs.Tabs()[0].position, 108);
    EXPECT_EQ(tabs.Tabs()[1].position, 0);
}

TEST(PageParaStyles, LikeParagraphsShareOneStyleShortAndCellParagraphsGetNone)
{
    const VimaPageHeaderPtr header(new VimaPageHeader(VimaPtr()));
    VimaPtr logical;
    header->GetLogPage(logical);
    const VimaPtr area = logical->CreateChild(VN_LAREA, L_NULL_ID);
    // Forty, fifty and forty letters with equal formats: the lengths differ, but that must not
    // split them into several styles.
    const std::vector<VimaPtr> like = {AddPara(area, {0, 40}, 53), AddPara(area, {40, 90}, 53),
                                       AddPara(area, {90, 130}, 53)};
    const VimaPtr shortPara = AddPara(area, {130, 133}, 53);
    const VimaPtr table = area->CreateChild(VN_LTABLE, L_NULL_ID);
    const VimaPtr cell = table->CreateChild(VN_LCELL, L_NULL_ID);
    // With 17 letters this paragraph is long enough to take part, and its format equals that of
    // the others, so only its place inside a table cell can keep it out.
    const VimaPtr cellPara = AddPara(cell, {133, 150}, 53);

    FindPageParaStyles(header);

    // Stops the test here if there is no style, since the node found next is dereferenced.
    ASSERT_EQ(logical->CountChildrenOfType(VN_LPARASTYLE), 1);
    const VimaPtr style = logical->FindChildByType(VN_LPARASTYLE);
    const auto& paraStyle = static_cast<const VimaLParaStyle&>(*style);
    EXPECT_TRUE(paraStyle.m_paraFormat.IsSet(L_PF_ALIGNMENT));
    EXPECT_EQ(paraStyle.m_paraFormat.alignment, L_ALIGN_JUSTIFIED);
    for (const VimaPtr& para : like)
        EXPECT_EQ(Para(para).m_paraStyle.Get(), style.Get());
    EXPECT_FALSE(Para(shortPara).m_paraStyle) << "fewer than four letters take no part";
    EXPECT_EQ(Para(shortPara).m_Format.leftIndent, 36) << "but the format is still rounded";
    EXPECT_FALSE(Para(cellPara).m_paraStyle);
    EXPECT_EQ(Para(cellPara).m_Format.leftIndent, 53) << "paragraphs of table cells are left as they are";
    header->ReleaseTree();
}

TEST(PageParaStyles, AFormattedPageReadsBackWithItsParagraphsStyled)
{
    // Counted before either page exists, so that the comparison at the end shows any store object
    // left open by formatting or by reading back.
    const auto openBefore = ZeltoOpenObjectCount();
    const _ZS_OBJID source = PageFromSketch(R"(
                 A Centred Title

    The first paragraph is justified and runs on
    over three lines of text that end at the same
    place on the right.

    The second one follows after a blank line and
    runs on to a second line as well.

    - a first item
    - a second item)");
    const _ZS_OBJID target = L_NewZeltoPage("*target", L_ZP_CREATE);
    ASSERT_EQ(DoPageFormat(source, target, nullptr), PFORMAT_OK);
    {
        // The inner block ends the life of the header and the registry before the target page they
        // read from is closed.
        VimaObjectRegistry registry;
        const VimaPageHeaderPtr header = VimaPageHeader::OpenPage(target, &registry, nullptr);
        std::vector<VimaPtr> paras;
        header->m_logicalPage->CollectOfTypeToVector(VN_LPARA, paras);
        ASSERT_GE(paras.size(), 4u);
        int styled = 0;
        for (const VimaPtr& para : paras)
        {
            // A paragraph may rightly have no style, so those without one are skipped; the count
            // checked after the loop keeps the test from passing when none has been styled.
            const VimaPtr& style = Para(para).m_paraStyle;
            if (!style)
                continue;
            ++styled;
            EXPECT_EQ(style->GetType(), VN_LPARASTYLE);
            EXPECT_EQ(style->m_Parent.Get(), header->m_logicalPage.Get()) << "styles stand on the logical page";
        }
        EXPECT_GT(styled, 0);
        EXPECT_GT(header->m_logicalPage->CountChildrenOfType(VN_LPARASTYLE), 0);
        // The tree is detached from the registry before it is released, while the registry and the
        // page are both still there.
        header->SetRegistry(nullptr);
        header->ReleaseTree();
    }
    L_CloseZeltoPage(target);
    L_CloseZeltoPage(source);
    EXPECT_EQ(ZeltoOpenObjectCount(), openBefore);
}
