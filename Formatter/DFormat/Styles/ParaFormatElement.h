// Paragraph formats as the style clustering compares them.
//
// A distance of 0 means the same style, larger values less alike, and DF_NO_DISTANCE never the same style. The
// clusterer merges below a threshold of at most 3 (page) or 4 (document), and every constant here is meant on
// that scale. Each group's distance looks only at groups the records set; positions and spacings are measured in
// the document-wide formatting steps, read at every call.
#pragma once

#include "Formatter/DFormat/Styles/ParaFormatRecord.h"

#include <cstdint>

// Never the same style.
inline constexpr float DF_NO_DISTANCE = 987654336.0F;

// The distance of two different alignment codes, for paragraphs and tab stops alike. Left against right is
// DF_NO_DISTANCE, centred against justified 1.5, an unset or unknown code 6.
float AlignmentDistance(int a, int b);

// The interface every clustered element offers: identity and a unit distance. The style clustering calls the
// elements' own distances instead.
class CClusterElement
{
public:
    virtual ~CClusterElement() = default;
    virtual bool Equal(const CClusterElement* other) const { return other == this; }
    virtual float Distance(const CClusterElement* other) const { return Equal(other) ? 0.0F : 1.0F; }
};

// One paragraph format with the caller's key and its weight in a cluster's representative.
class CParaFormatElement : public ParaFormatRecord, public CClusterElement
{
public:
    CParaFormatElement() = default;
    explicit CParaFormatElement(const _ZS_PARAFORMAT& format, int32_t key = 0, uint32_t weight = 0)
        : ParaFormatRecord(format), m_key(key), m_weight(weight)
    {
    }

    // One distance per attribute group, in mask order.
    float AlignmentDiff(const CParaFormatElement& other) const;
    float FirstIndentDiff(const CParaFormatElement& other) const;
    float LeftIndentDiff(const CParaFormatElement& other) const;
    float RightIndentDiff(const CParaFormatElement& other) const;
    float SpaceBeforeDiff(const CParaFormatElement& other) const;
    float SpaceAfterDiff(const CParaFormatElement& other) const;
    float LineSpacingDiff(const CParaFormatElement& other) const;
    float BulletsDiff(const CParaFormatElement& other) const;
    float PaginationDiff(const CParaFormatElement& other) const;
    float DropCapDiff(const CParaFormatElement& other) const;
    float TabsDiff(const CParaFormatElement& other) const;

    // The sum of the group distances; DF_NO_DISTANCE as soon as it reaches it, and when the records set no
    // group in common (an empty mask is far even from itself).
    float Diff(const CParaFormatElement& other) const;

    // This record with every group that only `other` sets taken from `other`. Returns out.
    ParaFormatRecord& MergeUnsetFields(ParaFormatRecord& out, const ParaFormatRecord& other) const;

    // This record relative to the style `other`: a group set like the style is left to the style, a group set
    // otherwise is kept, and a group only the style sets is overridden with blank values (unless this record's
    // stored fields equal the style's). Returns out.
    ParaFormatRecord& GetDifference(ParaFormatRecord& out, const ParaFormatRecord& other) const;

    int32_t m_key = 0;
    uint32_t m_weight = 0;
};
