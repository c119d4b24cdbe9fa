// A line that stands apart at the head or the foot of a page is taken out of the page's layout, so it stands
// alone in an area as wide as itself, and the page formatter centres a one-line area like that. When no document
// header or footer takes the line it stays in the body, where a line is centred only when its side spaces in its
// column agree.
#include "Formatter/DFormat/HeaderFooter/HFBodyLines.h"

#include "Formatter/DFormat/HeaderFooter/HFConsolidation.h"
#include "Formatter/DFormat/HeaderFooter/HFLineKinds.h"
#include "Formatter/DFormat/HeaderFooter/HFStoreCalls.h"
#include "Vima/Document/VimaDParaAttr.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <set>

namespace
{
// A one-line paragraph whose side spaces in its column differ by less than this is centred, page units; the page
// formatter's tolerance for a one-line block in its area.
constexpr int32_t CENTRED_ONE_LINE = 100;

using IdSet = std::set<_ZS_OBJID, ObjIdOrder>;

IdSet TakenLines(const std::list<HeaderFooterGroup>& groups)
{
    IdSet taken;
    for (const HeaderFooterGroup& group : groups)
        for (const HeaderFooterPage& page : group.pages)
            taken.insert(page.paragraphs.begin(), page.paragraphs.end());
    return taken;
}

bool Beside(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return a.left < b.right && b.left < a.right;
}

int32_t VerticalGap(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return std::max({0, a.top - b.bottom, b.top - a.bottom});
}

struct Span
{
    int32_t left;
    int32_t right;
};

// The column the line stands in: of the multi-column nearest to it among those it shares a stretch of the page's
// width with, the columns beside it taken together, or the whole multi-column when the line stands between them.
std::optional<Span> ColumnOf(const CDFPageRecord& page, const _ZS_RECT& line)
{
    const CDFMColumnRecord* nearest = nullptr;
    for (const CDFMColumnRecord& mcolumn : page.m_mcolumns)
        if (Beside(mcolumn.shapeRect, line) &&
            (nearest == nullptr || VerticalGap(mcolumn.shapeRect, line) < VerticalGap(nearest->shapeRect, line)))
            nearest = &mcolumn;
    if (nearest == nullptr)
        return std::nullopt;
    Span span{INT32_MAX, INT32_MIN};
    for (const CDFColumnRecord& column : nearest->columns)
        if (Beside(column.shapeRect, line))
            span = {std::min(span.left, column.shapeRect.left), std::max(span.right, column.shapeRect.right)};
    if (span.left > span.right)
        return Span{nearest->shapeRect.left, nearest->shapeRect.right};
    return span;
}

bool IsCentredIn(const _ZS_RECT& line, const Span& column)
{
    return std::abs((line.left - column.left) - (column.right - line.right)) < CENTRED_ONE_LINE;
}

void SetAtLeft(_ZS_PARAFORMAT& format)
{
    format.alignment = L_ALIGN_LEFT;
    format.set |= L_PF_ALIGNMENT;
}

void SetAsBodyLine(CDocFormatter& formatter, const DFOperation& op, const CDFPageRecord& page,
                   const CDFParaRecord& line)
{
    if (line.runCount != 1 || L_GetObjType(line.id) != L_OT_LPARA)
        return;
    const std::optional<Span> column = ColumnOf(page, line.rect);
    if (!column || IsCentredIn(line.rect, *column))
        return;
    _ZE_ERROR& lastError = formatter.m_lastError;
    DF_MUST(op, lastError, L_LPOpenLPara(line.id));
    HeldOpen para(line.id, L_LPCloseLPara);
    _ZS_PARAFORMAT shown{};
    DF_MUST(op, lastError, L_LPGetParFormat(line.id, &shown, L_TRUE));
    if (shown.alignment == L_ALIGN_CENTERED)
    {
        _ZS_PARAFORMAT own{};
        DF_MUST(op, lastError, L_LPGetParFormat(line.id, &own, L_FALSE));
        SetAtLeft(own);
        DF_MUST(op, lastError, L_LPSetParFormat(line.id, own));
        // The document writes a paragraph of a document style through its attribute, which is its own.
        _ZS_OBJID attrId{};
        DF_MUST(op, lastError, L_LPGetDParaAttrId(line.id, &attrId));
        if (!IsNullId(attrId) && formatter.m_registry)
            if (const VimaDParaAttrPtr attr(formatter.m_registry->Find(attrId)); attr)
                SetAtLeft(attr->m_paraFormat);
    }
    para.Release();
    DF_MUST(op, lastError, L_LPCloseLPara(line.id));
}
} // namespace

void SetReturnedLinesAsBody(CDocFormatter& formatter, const DFOperation& op, const std::list<HeaderFooterGroup>& groups)
{
    const IdSet taken = TakenLines(groups);
    for (const auto& [pageId, page] : formatter.m_pages)
    {
        if ((page.m_mode & DF_OPTION_HDRFTR) == 0 || (page.m_pagestate & PAGESTATE_WORKED_UP) != 0)
            continue;
        for (const CDFParaList* lines : {&page.m_headerParas, &page.m_footerParas})
            for (const CDFParaRecord& line : *lines)
                if (IsPagesOwnMark(line) && !taken.contains(line.id))
                    SetAsBodyLine(formatter, op, page, line);
    }
}
