// The page formatter's paragraph: a paragraph being built from text lines, with the per-line measurements that
// decide whether a further line belongs to it.
//
// The paragraph phases make it and put it in its text area in place of its lines. It holds counted references to
// its first and last lines and releases them in ReleaseTree. The added fields live only in memory: the paragraph
// is saved as the VimaLPara it derives from. One thread at a time.
#pragma once

#include "Formatter/PageFormatter/FmtTextLine.h"
#include "Vima/Logical/VimaLPara.h"

#include <vector>

// Box coordinates of an empty box, ready to take the union of the boxes added to it.
inline constexpr int32_t FMT_EMPTY_BOX_LOW = 0x7fffffff;
inline constexpr int32_t FMT_EMPTY_BOX_HIGH = 0;
// What GetKind answers for a formatter paragraph.
inline constexpr int32_t FMT_PARA_KIND = 7;
// m_decimalAlign when a decimal point was found in the paragraph's text.
inline constexpr int32_t FMT_DECIMAL_ALIGN_FOUND = 3;

class FmtPara : public VimaLPara
{
public:
    FmtPara();
    explicit FmtPara(const VimaPtr& parent);
    ~FmtPara() override;

    void ReleaseTree() override;
    void Draw(VimaDrawStyle& style, int32_t depth, int32_t index) override;
    void DumpNode(FILE* file) override;
    void DumpLetters(FILE* file) override;
    virtual int32_t GetKind() const { return FMT_PARA_KIND; }

    // First text line (set where paragraphs are finished) and the last line taken or found.
    FmtTextLinePtr m_firstLine;
    FmtTextLinePtr m_lastLine;
    // Widening of the paragraph's box by its lines' text runs.
    int32_t m_expand2up = 0;
    int32_t m_expand2down = 0;
    int32_t m_expand2left = 0;
    int32_t m_expand2right = 0;
    // The paragraph takes no further line.
    bool m_closed = false;
    // A line with letters was added.
    bool m_hasText = false;
    // A line with a drop cap was added.
    bool m_hasDropCap = false;
    // Left edge of each line added (the first letter after its drop cap when it has one).
    std::vector<int32_t> m_lefts;
    // m_rightVirtual of each line added.
    std::vector<int32_t> m_rights;
    // Baseline minus the previous line's baseline, from the second line on.
    std::vector<int32_t> m_BaseDiff;
    // m_CellHeight of each line added.
    std::vector<int32_t> m_cellHeights;
    // The median m_CellHeight of the text lines of its area as its paragraphs are built; 0 where none is known.
    int32_t m_usualCellHeight = 0;
    // FMT_DECIMAL_ALIGN_FOUND when a decimal point was found in the text, else 0; its abscissa; 1 when found.
    int32_t m_decimalAlign = 0;
    int32_t m_decimalPos = 0;
    int32_t m_hasDecimalPos = 0;
    // Text lines counted by the area-list pass.
    int32_t m_lineCount = 0;
    // Union of the lines' m_letterShape boxes.
    VimaShape m_letterShape;

private:
    void SetUpEmpty();
};

using FmtParaPtr = FmtPtr<FmtPara>;
