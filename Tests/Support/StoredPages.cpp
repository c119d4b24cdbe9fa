/*
 * Adds to an existing page, call by call, the objects that a drawing has no sign for. The physical
 * builders open the page's physical page, add to it and close it again. The logical builders go
 * through OpenLogicalPage, which reuses a logical page already there, so both can work on one
 * header. Objects are created before anything that refers to them by id, and that fixes much of
 * the order of the calls. Store calls that return a code are wrapped in MUST_OK, which throws on
 * failure.
 */
#include "Tests/Support/StoredPages.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
void Must(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("stored page: ") + what);
}

// The text of the call itself becomes the message, so a failure names the store call that caused
// it.
#define MUST_OK(call) Must((call) == ZE_OK, #call)

_ZS_RECT Rect(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return {l, t, r, b};
}

// Takes the store's setter as a parameter, so that zones, tables, frames, areas and columns share
// one way to build a shape of a single rectangle. The shape points at the local rect, which lives
// until the setter returns.
void SetShape(_ZE_ERROR (*set)(_ZS_OBJID, _ZS_SHAPE), _ZS_OBJID id, _ZS_RECT rect)
{
    MUST_OK(set(id, {rect, 1, &rect}));
}

// The header's logical page, added when it has none, and opened.
_ZS_OBJID OpenLogicalPage(_ZS_OBJID header)
{
    _ZS_OBJID page{};
    MUST_OK(L_PGGetLogicalPage(header, &page));
    // A header without a logical page is no error for the store: the lookup succeeds and leaves a
    // null id.
    if (IsNullId(page))
        page = L_PGAddLogicalPage(header);
    MUST_OK(L_LPGOpenLLogicalPage(page));
    return page;
}
} // namespace

void AddPageImage(_ZS_OBJID header, const std::filesystem::path& image)
{
    _ZS_OBJID physical{};
    MUST_OK(L_PGGetPhysicalPage(header, &physical));
    MUST_OK(L_PPGOpenLPhysicalPage(physical));
    const _ZS_OBJID added = L_PPGAddPImage(physical);
    // The add call returns an id and no error code, so MUST_OK does not fit and the null id is
    // tested instead.
    Must(!IsNullId(added), "L_PPGAddPImage(physical)");
    MUST_OK(L_PISetFileImage(added, image.c_str(), 0));
    MUST_OK(L_PICloseImage(added));
    MUST_OK(L_PPGCloseLPhysicalPage(physical));
}

// The objects nest on the page: the table lies inside the inner frame, and the inner frame inside
// the outer one. The physical page has to be opened first, because PageFromSketch returns with it
// closed.
void AddPhysicalObjects(_ZS_OBJID header)
{
    _ZS_OBJID page{};
    MUST_OK(L_PGGetPhysicalPage(header, &page));
    MUST_OK(L_PPGOpenLPhysicalPage(page));

    const _ZS_OBJID zone = L_PPGAddPZone(page);
    MUST_OK(L_PZSetType(zone, L_ZT_TABLE));
    MUST_OK(L_PZSetRange(zone, {0, 5}));
    // The box matches the grid set below: three columns of 1000 twips make 1440 to 4440, two rows
    // of 500 make 8000 to 9000.
    SetShape(L_PZSetShape, zone, Rect(1440, 8000, 4440, 9000));
    const _ZS_OBJID table = L_PZAddPTable(zone);
    const int32_t heights[] = {500, 500};
    const int32_t widths[] = {1000, 1000, 1000};
    MUST_OK(L_PTSetRows(table, 2, heights));
    MUST_OK(L_PTSetCols(table, 3, widths));
    SetShape(L_PTSetShape, table, Rect(1440, 8000, 4440, 9000));
    const _ZS_OBJID merged = L_PTMergeCells(table, 0, 1, 1, 1);
    Must(!IsNullId(merged), "no merged");
    MUST_OK(L_PCSetBackgroundColor(merged, 0xFF));
    MUST_OK(L_PCClosePCell(merged));
    const _ZS_LINEATTR solid{L_LS_SOLID, 20, 0};
    // Row and column ranges include both ends, unlike letter ranges: {0, 1} and {0, 2} cover the
    // whole 2 x 3 table.
    MUST_OK(L_PTSetBorderStyle(table, {0, 1}, {0, 2}, {solid, solid, solid, solid, {}, {}}));
    MUST_OK(L_PTClosePTable(table));
    MUST_OK(L_PZClosePZone(zone));

    const _ZS_OBJID outer = L_PPGAddPFrame(page);
    SetShape(L_PFRSetShape, outer, Rect(1000, 7000, 6000, 10000));
    MUST_OK(L_PFRSetBorder(outer, {solid, solid, solid, solid}));
    const _ZS_OBJID inner = L_PFRAddPFrame(outer);
    SetShape(L_PFRSetShape, inner, Rect(1200, 7200, 5000, 9500));
    MUST_OK(L_PFRSetFrameType(inner, 1));
    MUST_OK(L_PFRClosePFrame(inner));
    MUST_OK(L_PFRClosePFrame(outer));

    const _ZS_OBJID line = L_PPGAddPRuleLine(page);
    MUST_OK(L_PRLSetPosition(line, {1440, 7600}, {6000, 7620}));
    MUST_OK(L_PRLSetLineAttr(line, solid));
    MUST_OK(L_PRLClosePRuleLine(line));

    const _ZS_OBJID word = L_PPGAddPWordInfo(page);
    MUST_OK(L_PWISetRange(word, {0, 5}));
    MUST_OK(L_PWIAddAlternativeWord(word, u"Tit1e"));
    MUST_OK(L_PWIAddAlternativeWord(word, u"TitIe"));
    MUST_OK(L_PWIClosePWordInfo(word));

    const _ZS_OBJID bold = L_PPGAddPFont(page);
    _ZS_PFONT record{};
    record.boldness = 1;
    record.highLetterSize = 200;
    MUST_OK(L_PFSetPFont(bold, record));
    MUST_OK(L_PFClosePFont(bold));
    _ZS_LETTER* letters = nullptr;
    int32_t count = 0;
    MUST_OK(L_PPGGetLetters(page, &letters, &count));
    // The letters are changed in a copy and stored back as a whole. The loop below writes the
    // first five without a check, so count must be at least 5.
    std::vector<_ZS_LETTER> copy(letters, letters + count);
    for (int32_t i = 0; i < 5; ++i)
        copy[static_cast<size_t>(i)].font = bold.localId;
    MUST_OK(L_PPGSetLetters(page, copy.data(), count));
    MUST_OK(L_PPGCloseLPhysicalPage(page));
}

// Boxes follow the nesting: area B lies in the inner frame, which lies in the outer one, and area
// C and the rule line lie in the column. The returned ids let a test reach these objects again.
StoredLayout AddLayout(_ZS_OBJID header)
{
    StoredLayout out;
    out.header = header;
    const _ZS_OBJID page = OpenLogicalPage(header);

    const _ZS_OBJID areaA = L_LPGAddLArea(page);
    SetShape(L_LASetShape, areaA, {1440, 1440, 4000, 2000});
    const _ZS_OBJID paraA = L_LAAddLPara(areaA);
    const _ZS_OBJID outer = L_LPGAddLFramed(page);
    SetShape(L_LFRSetShape, outer, {5000, 1440, 9000, 6000});
    MUST_OK(L_LFRSetBackgroundColor(outer, 0xFF));
    // The anchor needs the frame's id, so it can be set only now, although the area was added
    // first. That order makes the anchor point forward.
    MUST_OK(L_LASetAnchor(areaA, {1, outer}));
    const _ZS_OBJID inner = L_LFRAddLFramed(outer);
    SetShape(L_LFRSetShape, inner, {5500, 2000, 8500, 5000});
    const _ZS_OBJID areaB = L_LFRAddLArea(inner);
    SetShape(L_LASetShape, areaB, {5600, 2100, 8400, 4900});
    const _ZS_OBJID extra = L_LPGAddExtraLFramed(page);
    SetShape(L_LFRSetShape, extra, {100, 100, 200, 200});
    const _ZS_OBJID multi = L_LPGAddLMultiColumn(page);
    out.column = L_LMCOLAddLColumn(multi);
    SetShape(L_LCOLSetShape, out.column, {1440, 7000, 4000, 9000});
    const _ZS_OBJID areaC = L_LCOLAddLArea(out.column);
    SetShape(L_LASetShape, areaC, {1440, 7000, 4000, 8000});
    out.ruleLine = L_LCOLAddLRuleLine(out.column);
    MUST_OK(L_LRLSetPosition(out.ruleLine, {1440, 8500}, {4000, 8500}));
    MUST_OK(L_LRLSetStatus(out.ruleLine, 0x5));
    const _ZS_OBJID areaD = L_LPGAddLArea(page);
    SetShape(L_LASetShape, areaD, {1440, 10000, 4000, 11000});
    const _ZS_OBJID paraD = L_LAAddLPara(areaD);
    // Also a forward anchor: the rule line was added before area D existed.
    MUST_OK(L_LRLSetAnchor(out.ruleLine, {2, areaD}));

    const _ZS_OBJID article = L_LPGAddLArticle(page);
    out.bodyGroup = L_LARTAddLGroup(article);
    MUST_OK(L_LGSetType(out.bodyGroup, L_GT_BODY));
    const _ZS_OBJID areaGroupA = L_LGAddLGroup(out.bodyGroup);
    MUST_OK(L_LGSetType(areaGroupA, L_GT_AREA));
    // The group only names the paragraph by id; the paragraph itself stays in its area.
    MUST_OK(L_LGAddLParaId(areaGroupA, paraA));
    const _ZS_OBJID areaGroupD = L_LARTAddLGroup(article);
    MUST_OK(L_LGSetType(areaGroupD, L_GT_AREA));
    MUST_OK(L_LGAddLParaId(areaGroupD, paraD));
    return out;
}

// The letter ranges reach up to 19, so the sketched page needs at least 19 letters for all of them
// to fall on real ones.
StoredText AddText(_ZS_OBJID header)
{
    StoredText out;
    out.header = header;
    const _ZS_OBJID page = OpenLogicalPage(header);

    // Font, character style and paragraph style are made in this order because each one stores the
    // id of the one before.
    out.font = L_LPGAddLFont(page);
    MUST_OK(L_LFSetFontName(out.font, u"Serif Face"));
    MUST_OK(L_LFSetFamily(out.font, L_FF_ROMAN));
    const _ZS_OBJID charStyle = L_LPGAddLCharStyle(page);
    MUST_OK(L_LCSSetLFontId(charStyle, out.font));
    MUST_OK(L_LCSSetStyleName(charStyle, u"Emphasis"));
    const _ZS_OBJID paraStyle = L_LPGAddLParaStyle(page);
    MUST_OK(L_LPSSetLCharStyle(paraStyle, charStyle));
    MUST_OK(L_LPSSetStyleName(paraStyle, u"Body"));

    const _ZS_OBJID area = L_LPGAddLArea(page);
    const _ZS_OBJID para = L_LAAddLPara(area);
    MUST_OK(L_LPSetTextRegion(para, {4, 14}));
    MUST_OK(L_LPSetLParaStyle(para, paraStyle));
    _ZS_CHARFORMAT bold{};
    bold.set = L_CF_FONTSTYLE;
    bold.fontStyle = L_FS_BOLD;
    // The offsets count from the paragraph's start, not the page's. The paragraph holds letters 4
    // to 14, so {0, 4} is page letters 4 to 8, and the six letters left over form the second run.
    MUST_OK(L_LPSetCharFormat(para, {0, 4}, bold));
    MUST_OK(L_LPSetFontId(para, {0, 4}, out.font));
    MUST_OK(L_LPSetLCharStyle(para, {0, 4}, charStyle));
    const _ZS_OBJID line = L_LPAddLTextLine(para);
    // Here the range counts in page letters and equals the paragraph's, so this one line holds all
    // its text.
    MUST_OK(L_LTLSetRange(line, {4, 14}));
    MUST_OK(L_LTLSetBoundingRect(line, {100, 200, 900, 300}));
    const _ZS_OBJID field = L_LPAddLFieldCode(para, {1, 2});
    MUST_OK(L_LFCSetType(field, L_FC_PAGENUMBER));
    const _ZS_OBJID link = L_LPAddLCrossRef(para);
    MUST_OK(L_LCRSetRange(link, {8, 12}));
    MUST_OK(L_LCRSetURL(link, u"www.example.org"));

    const _ZS_OBJID tableArea = L_LPGAddLArea(page);
    const _ZS_OBJID table = L_LAAddLTable(tableArea);
    const int32_t heights[] = {300, 400};
    const int32_t widths[] = {1000, 2000};
    MUST_OK(L_LTSetRows(table, 2, heights));
    MUST_OK(L_LTSetCols(table, 2, widths));
    const _ZS_OBJID merged = L_LTMergeLCells(table, 0, 0, 0, 1);
    MUST_OK(L_LCCloseLCell(merged));
    _ZS_OBJID cell{};
    MUST_OK(L_LTGetLCell(table, 1, 0, &cell));
    // A cell looked up by its position is opened before it is changed, while the merged cell above
    // is closed without an open call, like newly added objects.
    MUST_OK(L_LCOpenLCell(cell));
    MUST_OK(L_LCSetRightLeader(cell, 3));
    const _ZS_OBJID cellPara = L_LCAddLPara(cell);
    MUST_OK(L_LPSetTextRegion(cellPara, {15, 19}));
    MUST_OK(L_LPCloseLPara(cellPara));
    MUST_OK(L_LCCloseLCell(cell));
    _ZS_TABLELINES lines{};
    lines.bottom = {1, 20, 0xFF};
    // {1, 1} and {0, 0} name the single bottom left cell, and only its bottom line is filled in.
    MUST_OK(L_LTSetBorderStyle(table, {1, 1}, {0, 0}, lines));
    return out;
}
