// Single tab stops, bullet items and aligned blocks.
#include "Formatter/PageFormatter/TabPhases.h"

#include "Formatter/PageFormatter/BlockAlignment.h"
#include "Formatter/PageFormatter/IntStatistics.h"
#include "Formatter/PageFormatter/LineBlocks.h"
#include "Formatter/PageFormatter/TextLineBuilding.h"
#include "Formatter/PageFormatter/TextPassHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace pftext;

namespace
{
// A single tab beyond this fraction of its line's width is an end-of-line tab (numerator over denominator).
constexpr int32_t END_TAB_NUMERATOR = 4;
constexpr int32_t END_TAB_DENOMINATOR = 5;
// Right edges agree below this spread while tab positions disagree above the other, page units.
constexpr int32_t RIGHT_EDGES_AGREE = 75;
constexpr int32_t TABS_DISAGREE = 37;
// Tab positions are snapped in steps of this, onto the usual one when within the other, page units.
constexpr int32_t TAB_STEP = 36;
constexpr int32_t TAB_BUCKET = 10;
constexpr int32_t TAB_SNAP = 72;
// Lines of a bullet item start within this of the bullet's text, page units.
constexpr int32_t BULLET_TEXT_AGREES = 100;
// Indents are counted in steps of this, page units.
constexpr int32_t INDENT_STEP = 36;
// The bullet a bulleted paragraph shows.
constexpr int32_t BULLET_NUMBER = 2;

bool HasOneTab(const FmtTextLine& line)
{
    return line.m_tabs.size() == 1;
}

int32_t SnapTab(int32_t position)
{
    return static_cast<int32_t>(std::floor(static_cast<double>(position) / TAB_STEP) * TAB_STEP);
}

void NormaliseBlockTabs(const VimaPtr& block, DropCapBox& dropCap)
{
    const auto lines = TextLinesOf(BlockLines(block));
    std::vector<FmtTextLine*> endTabs;
    std::vector<int32_t> t;
    std::vector<int32_t> e;
    for (FmtTextLine* line : lines)
    {
        const _ZS_RECT r = Box(*line);
        if (HasOneTab(*line) &&
            line->m_tabs[0].position > (END_TAB_NUMERATOR * (r.right - r.left)) / END_TAB_DENOMINATOR)
        {
            endTabs.push_back(line);
            t.push_back(line->m_tabs[0].position);
            e.push_back(r.right);
        }
    }
    if (!endTabs.empty() && StdDeviation(e) < RIGHT_EDGES_AGREE && StdDeviation(t) > TABS_DISAGREE)
    {
        const int32_t m = MaxValue(e);
        for (FmtTextLine* line : endTabs)
        {
            line->m_tabs[0].alignment = L_ALIGN_RIGHT;
            line->m_tabs[0].position = m;
            MeasureSpaces(*line, dropCap);
        }
    }
    t.clear();
    e.clear();
    for (FmtTextLine* line : lines)
        if (HasOneTab(*line))
        {
            t.push_back(SnapTab(line->m_tabs[0].position));
            e.push_back(Box(*line).right);
        }
    const int32_t m = MostFrequentValue(t, TAB_BUCKET);
    if (m == 0)
        return;
    // A stop moves onto the usual position to the left, and to the right only as far as the text after it still
    // ends within the block's: a number that ends at the right edge would otherwise be pushed past the margin.
    const int32_t farthest = MaxValue(e);
    for (FmtTextLine* line : lines)
    {
        if (!HasOneTab(*line) || std::abs(SnapTab(line->m_tabs[0].position) - m) >= TAB_SNAP)
            continue;
        if (Box(*line).right + (m - line->m_tabs[0].position) <= farthest)
            line->m_tabs[0].position = m;
    }
}

void MarkBulletLineBreaks(const VimaPtr& block, const VimaPtr&)
{
    for (FmtTextLine* line : TextLinesOf(BlockLines(block)))
        if (line->m_tabPos != 0)
            line->m_breakBefore = true;
}

enum class TabSource
{
    FirstLine,
    FirstLineWithTabs,
};

struct ParagraphRecipe
{
    TabSource tabs;
    bool hardBreakEveryLine;
    bool hardBreakAfterBullet;
};

// Makes the block's children a paragraph of the area, standing where its first child stood. False (and nothing
// changed) when that child is no longer a child of the area.
bool MakeParagraphFromBlock(const VimaPtr& block, const VimaPtr& area, const VimaParaFormat& format,
                            const ParagraphRecipe& recipe)
{
    auto& members = BlockLines(block);
    if (members.empty() || members.front()->m_Parent != area)
        return false;
    const VimaPtr node = MakeNode<FmtPara>();
    auto& para = static_cast<FmtPara&>(*node);
    para.m_shape.SetRect(BOX_LOW, BOX_LOW, BOX_HIGH, BOX_HIGH);
    para.m_Range = {BOX_LOW, BOX_HIGH};
    para.m_hasText = true;
    para.m_Format = format;
    area->InsertChildBefore(members.front(), node);
    _ZS_RECT box{BOX_LOW, BOX_LOW, BOX_HIGH, BOX_HIGH};
    const FmtTextLine* prev = nullptr;
    bool first = true;
    for (const VimaPtr& member : std::vector<VimaPtr>(members.begin(), members.end()))
    {
        para.AddChild(member);
        auto* line = FmtCast<FmtTextLine>(member);
        if (!line)
            continue;
        line->m_hardBreakAfter = recipe.hardBreakEveryLine || (recipe.hardBreakAfterBullet && line->m_tabPos != 0);
        const bool takeTabs = recipe.tabs == TabSource::FirstLine ? first : !para.m_Format.IsSet(L_PF_TABS);
        if (takeTabs && !line->m_tabs.empty())
            para.m_Format.SetTabs(line->m_tabs);
        if (prev)
            para.m_BaseDiff.push_back(line->m_BaseLine - prev->m_BaseLine);
        const _ZS_RECT r = Box(*line);
        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
        prev = line;
        first = false;
    }
    para.m_shape.SetRect(box.left, box.top, box.right, box.bottom);
    return true;
}

// Runs the maker on every block of every text area; a block made into a paragraph leaves the area's blocks.
template <class Maker>
void MakeParagraphsOfBlocks(std::list<VimaPtr>& TextAreas, Maker maker)
{
    for (const VimaPtr& area : AreasOf(TextAreas))
    {
        auto& blocks = area->m_auxNodes;
        for (auto it = blocks.begin(); it != blocks.end();)
        {
            if (IsType(*it, VN_LAREA) && maker(*it, area))
                it = blocks.erase(it);
            else
                ++it;
        }
    }
}

int32_t IndentStep(int32_t x)
{
    return (x + INDENT_STEP) / INDENT_STEP;
}
} // namespace

void NormaliseSingleTabs(std::list<VimaPtr>& TextAreas)
{
    DropCapBox dropCap;
    for (const VimaPtr& area : AreasOf(TextAreas))
        for (const VimaPtr& block : area->m_auxNodes)
            if (IsType(block, VN_LAREA))
                NormaliseBlockTabs(block, dropCap);
}

void SplitBlocksAtBulletLines(std::list<VimaPtr>& TextAreas)
{
    SplitBlocksByMarks(TextAreas, MarkBulletLineBreaks);
}

bool IsBulletBlock(const VimaPtr& block, const VimaPtr& area, int32_t& firstIndent, int32_t& leftIndent)
{
    const auto lines = TextLinesOf(BlockLines(block));
    if (lines.empty() || lines.front()->m_tabPos == 0)
        return false;
    const int32_t t = lines.front()->m_tabPos;
    for (size_t i = 1; i < lines.size(); ++i)
        if (std::abs(Box(*lines[i]).left - t) > BULLET_TEXT_AGREES)
            return false;
    leftIndent = (IndentStep(t) - IndentStep(Box(area).left)) * INDENT_STEP;
    firstIndent = (IndentStep(Box(*lines.front()).left) - IndentStep(t)) * INDENT_STEP;
    return true;
}

int32_t CountFitBreaks(const VimaPtr& block)
{
    const auto lines = TextLinesOf(BlockLines(block));
    int32_t n = 0;
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i - 1]->m_MinSpace + lines[i]->m_FirstWordWidth < lines[i - 1]->m_rightVirtual)
            ++n;
    return n;
}

void MakeBulletParagraphs(std::list<VimaPtr>& TextAreas)
{
    MakeParagraphsOfBlocks(
        TextAreas,
        [](const VimaPtr& block, const VimaPtr& area)
        {
            int32_t first = 0;
            int32_t left = 0;
            if (!IsBulletBlock(block, area, first, left))
                return false;
            const int32_t fits = CountFitBreaks(block);
            VimaParaFormat format;
            format.set |= L_PF_ALIGNMENT | L_PF_FIRSTLINEINDENT | L_PF_LEFTINDENT | L_PF_BULLET;
            format.alignment = L_ALIGN_LEFT;
            format.firstLineIndent = first;
            format.leftIndent = left;
            format.bulletChar = L_BULC_CHAR1;
            format.bulletNumber = BULLET_NUMBER;
            format.bulletType = L_BULT_BULLET;
            format.bulletFormat = L_BULF_NONE;
            format.bulletSpace = L_BULS_TAB;
            format.bulletLevel = 0;
            format.bulletRestart = 0;
            return MakeParagraphFromBlock(block, area, format, {TabSource::FirstLine, false, fits > 1});
        });
}

void MakeAlignedParagraphs(std::list<VimaPtr>& TextAreas)
{
    MakeParagraphsOfBlocks(
        TextAreas,
        [](const VimaPtr& block, const VimaPtr& area)
        {
            if (!DetectCentredOrRight(block, area))
                return false;
            VimaParaFormat format;
            format.set |= L_PF_ALIGNMENT;
            format.alignment = static_cast<VimaLArea&>(*block).m_Alignment;
            return MakeParagraphFromBlock(block, area, format, {TabSource::FirstLineWithTabs, true, false});
        });
}
