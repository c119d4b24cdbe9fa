// Column information: the stored shape of every recorded multi-column and column, and the extent of the
// paragraphs, pictures and tables in the columns' areas.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"

namespace
{
// Grows r to enclose s: a top of 10 and bottom of 20 widened by 5 and 15 become 5 and 20. There is
// no test for emptiness, so an empty rectangle has to lose every min and max.
void Widen(_ZS_RECT& r, const _ZS_RECT& s)
{
    r.top = std::min(r.top, s.top);
    r.bottom = std::max(r.bottom, s.bottom);
    r.left = std::min(r.left, s.left);
    r.right = std::max(r.right, s.right);
}

// Closes the area on every way out of its walk.
class OpenArea
{
public:
    OpenArea(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID area) : m_area(area)
    {
        // If this throws, the object was never built and the destructor does not run, so an area
        // that failed to open is not closed.
        DF_MUST(op, lastError, L_LAOpenLArea(area));
    }
    ~OpenArea()
    {
        if (!m_closed)
            L_LACloseLArea(m_area);
    }
    void Close(const DFOperation& op, _ZE_ERROR& lastError)
    {
        // Set before the call, so that a failing close is not tried a second time by the
        // destructor.
        m_closed = true;
        const _ZS_OBJID area = m_area;
        DF_MUST(op, lastError, L_LACloseLArea(area));
    }
    // A copy would close the same area twice.
    OpenArea(const OpenArea&) = delete;
    OpenArea& operator=(const OpenArea&) = delete;

private:
    _ZS_OBJID m_area;
    bool m_closed = false;
};

// The bounding rectangle of an area's child; a child of another kind widens nothing.
_ZS_RECT ChildRect(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID objId, L_OBJTYPE objType)
{
    _ZS_SHAPE shape{};
    switch (objType)
    {
    case L_OT_LPARA:
        DF_MUST(op, lastError, L_LPGetShape(objId, &shape));
        return shape.boundingBox;
    case L_OT_LPICTURE:
        DF_MUST(op, lastError, L_LPIGetShape(objId, &shape));
        return shape.boundingBox;
    case L_OT_LTABLE:
        DF_MUST(op, lastError, L_LTGetShape(objId, &shape));
        return shape.boundingBox;
    default:
        return DF_EMPTY_CONTENT_RECT;
    }
}

void WidenByArea(const DFOperation& op, _ZE_ERROR& lastError, _ZS_OBJID area, _ZS_RECT& content)
{
    // Content is widened in place, child by child. If a later child fails, the extent of the
    // earlier ones remains in it.
    OpenArea open(op, lastError, area);
    _ZS_OBJID objId{};
    L_OBJTYPE objType = L_OT_NONE;
    DF_MUST(op, lastError, L_LAInitLParlikeIterator(area, nullptr, L_FALSE));
    DF_MUST(op, lastError, L_LANextLParlikeId(area, &objId, &objType, nullptr));
    while (!IsNullId(objId))
    {
        Widen(content, ChildRect(op, lastError, objId, objType));
        DF_MUST(op, lastError, L_LANextLParlikeId(area, &objId, &objType, nullptr));
    }
    // Closing explicitly lets a failure be reported; the destructor, meant for the exception path,
    // ignores the result.
    open.Close(op, lastError);
}
} // namespace

void CDocFormatter::BuildColumnInfo(CDFPageRecord& page)
{
    DF_OPERATION(op, "CDocFormatter::BuildColumnInfo");
    for (CDFMColumnRecord& mcolumn : page.m_mcolumns)
    {
        mcolumn.contentRect = DF_EMPTY_CONTENT_RECT;
        _ZS_SHAPE shape{};
        // Shape failures lie outside the try below, so they end the whole build, unlike a failure
        // in an area.
        DF_MUST(op, m_lastError, L_LMCOLGetShape(mcolumn.objId, &shape));
        mcolumn.shapeRect = shape.boundingBox;
        for (CDFColumnRecord& column : mcolumn.columns)
        {
            column.contentRect = DF_EMPTY_CONTENT_RECT;
            // The same shape variable is reused, which is fine because the multi-column's box was
            // copied out above.
            DF_MUST(op, m_lastError, L_LCOLGetShape(column.objId, &shape));
            column.shapeRect = shape.boundingBox;
            // One broken area costs only itself.
            for (const _ZS_OBJID& area : column.areas)
            {
                try
                {
                    WidenByArea(op, m_lastError, area, column.contentRect);
                }
                catch (...)
                {
                    op.Warn("Area error");
                }
            }
            // Done after all the column's areas, so the multi-column's content spans that of its
            // columns. A column without measured content contributes the empty rectangle.
            Widen(mcolumn.contentRect, column.contentRect);
        }
    }
    op.End();
}
