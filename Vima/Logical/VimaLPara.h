// The mirror of a paragraph: a range of the physical page's letters (m_Range) with its current and original
// formats, its page paragraph style and document paragraph attribute, and its children: text runs first, then
// text lines, field codes and cross references, each kind in store order.
//
// Stands in an area or a table cell. Text runs are no store objects: Read makes them from the paragraph's run
// attributes and Save writes each back over its letters, relative to the paragraph's first letter. Loading again
// replaces the children of the earlier load. Store failures are logged and the operation goes on. The page
// formatter's paragraph derives from this class.
#pragma once

#include "Vima/Core/VimaParaFormat.h"
#include "Vima/Core/VimaStoreProtocol.h"

#include <utility>
#include <vector>

class VimaLPara : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LPARA;

    explicit VimaLPara(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    void Load(VimaLoadFilter filter) override;
    void Read() override;
    void LoadChildren(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void WriteAttributes() override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    // Each moves one edge outwards by the distance and grows the matching indent or spacing by as much, so the
    // text keeps its place; see the .cpp for where the value is grown.
    void ExtendLeft(int32_t distance) override;
    void ExtendRight(int32_t distance) override;
    void ExtendTop(int32_t distance) override;
    void ExtendBottom(int32_t distance) override;
    void DumpNode(FILE* file) override;
    // Gives the saved paragraph the text runs the store now holds for it, ahead of its other children. The store
    // keeps one format per letter, so runs written over one another (a line's spacing over the general format)
    // come back as the runs of the letters, and the formatter's glyph extents, which are not stored, go.
    void ReadBackTextRuns();

    VimaParaFormat m_Format;
    // The page paragraph style the paragraph uses, found in the page registry; null when none.
    VimaPtr m_paraStyle;
    _ZS_OBJID m_dParaAttrId{};
    VimaParaFormat m_OrigFormat;
    // Working fields of the page formatters; never stored. m_continues is -1 when the paragraph continues the one
    // before it.
    int32_t m_continues = 0;
    int32_t m_numLines = 0;
    int32_t m_mostFontSize = 0;

    using IdList = std::vector<std::pair<L_OBJTYPE, _ZS_OBJID>>;
    IdList m_textLineIds;
    IdList m_fieldCodeIds;
    IdList m_crossRefIds;

protected:
    void DescribeStore(VimaStoreTable& table) override;

private:
    struct CloseAtEnd;
    void ReadIds();
    void ReadTextRuns();
    void AppendStoredTextRuns();
    void LoadIdList(const IdList& ids, L_OBJTYPE childType, VimaLoadFilter filter);
    void SaveTextRun(const class VimaTextRun& run);
};

using VimaLParaPtr = VimaTypedPtr<VimaLPara>;
