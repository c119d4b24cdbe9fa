// A stretch of a paragraph's text with one character format, one page font and one page character style.
//
// No store object of its own: the paragraph creates its runs while it reads its text-run attributes and writes
// them back as attributes of their letter ranges, so Save, Delete and the tree-changing operations do nothing
// here. m_Range holds absolute letter indices of the physical page. The logical page keeps a default run too.
// The font mapper sets the cell height and the expansions: how far the glyphs of the run's font reach beyond the
// text rectangle (up and left 0 or negative, down and right 0 or positive).
#pragma once

#include "Vima/Core/VimaCharFormat.h"
#include "Vima/Core/VimaNode.h"

class VimaTextRun : public VimaNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_TEXTRUN;

    explicit VimaTextRun(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    void ReleaseTree() override;
    void Load(VimaLoadFilter) override {}
    void Save(_ZS_OBJID, tagVN) override {}
    void DeleteChildren() override {}
    void Delete() override {}
    void InsertAfter(const VimaPtr&, const VimaPtr&) override {}
    void AddTo(const VimaPtr&) override {}
    void MoveAfter(const VimaPtr&, const VimaPtr&) override {}
    void Unsupported() override {}
    void DumpNode(FILE* file) override;
    void DumpToObjDump(IObjDump* dump) override;

    // Takes the range, the format and the nodes that the page's registry holds for the two ids (null for an id
    // it does not hold, and outside a page tree).
    void Set(int32_t low, int32_t high, const _ZS_CHARFORMAT& format, _ZS_OBJID fontId, _ZS_OBJID charStyleId);

    // The ids the run's font and character style have now; the null id for none.
    _ZS_OBJID FontId() const { return m_font ? m_font->m_ownID : L_NULL_ID; }
    _ZS_OBJID CharStyleId() const { return m_charStyle ? m_charStyle->m_ownID : L_NULL_ID; }

    VimaCharFormat m_charFormat;
    VimaPtr m_font;
    VimaPtr m_charStyle;
    int32_t m_cellHeight = 0;
    int32_t m_expand2up = 0;
    int32_t m_expand2left = 0;
    int32_t m_expand2down = 0;
    int32_t m_expand2right = 0;
};
