// The style step: the paragraph styles of the pages due and the document's own styles are clustered; each
// cluster gets one document paragraph style, used automatic styles that differ from their cluster's are replaced
// by it, and every paragraph not yet attributed gets attributes that hold only what it sets differently from its
// document style.
#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFOperation.h"
#include "Formatter/DFormat/Styles/DFStyleConsolidation.h"
#include "Formatter/DFormat/Styles/ParaFormatElement.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace
{
// Progress for each page whose styles are clustered.
constexpr int STYLE_PAGE_PROGRESS = 15;
// Store codes from here on are not failures of one call but of the store itself, and end the run.
constexpr int32_t FIRST_FATAL_STORE_CODE = 38;
// The section part of the keys given to document styles not yet in the store; the store never numbers a section
// so high.
constexpr uint16_t UNSAVED_STYLE_SECTION = 0xFFFF;

bool IsDue(const CDFPageRecord& page)
{
    return (page.m_mode & DF_OPTION_ANY_STYLES) != 0 && (page.m_pagestate & PAGESTATE_STYLES_DONE) == 0;
}

// The same format: equal masks and equal words in every group the masks set.
bool SameFormat(const _ZS_PARAFORMAT& a, const _ZS_PARAFORMAT& b)
{
    return !ParaFormatLess(a, b) && !ParaFormatLess(b, a);
}

// The format's groups completed from the base and then reduced to what differs from the style.
VimaParaFormat OwnSettings(const _ZS_PARAFORMAT& format, const _ZS_PARAFORMAT& base, const _ZS_PARAFORMAT& style)
{
    ParaFormatRecord merged;
    CParaFormatElement(format).MergeUnsetFields(merged, ParaFormatRecord(base));
    ParaFormatRecord difference;
    CParaFormatElement(merged).GetDifference(difference, ParaFormatRecord(style));
    return {difference};
}

// The working data of one run.
class StyleRun
{
public:
    StyleRun(CDocFormatter& formatter, const DFOperation& op) : m_formatter(formatter), m_op(op) {}

    void AddPageStyles();
    void AddDocumentStyles();
    void Compute() { m_consolidation.Compute(); }
    void ChooseClusterStyles();
    void ReplaceStyles();
    void AttributeParagraphs();

private:
    CLogDoc& LogDoc() const { return *m_formatter.LogDoc(); }
    // The pages due, in document order; a page without a record is one whose intake failed, reported then.
    template <class Visit>
    void ForEachDuePage(Visit&& visit);
    // Document styles join the clustering under their ids; one made since the last save has none yet and gets
    // a key of its own, so that two such styles never share one.
    _ZS_OBJID KeyOf(const VimaDParaStylePtr& style);
    std::optional<int> ClusterOf(_ZS_OBJID key) const;
    // The document style of the cluster: the one chosen earlier in this run, else the style of the cluster's
    // format with the character style given.
    VimaDParaStylePtr ClusterStyle(int cluster, const VimaDCharStylePtr& charStyle);
    void Replace(const VimaDParaStylePtr& replaced, const VimaDParaStylePtr& by);
    void AttributeParagraph(CDFPageRecord& page, CDFParaRecord& para);

    CDocFormatter& m_formatter;
    const DFOperation& m_op;
    DFStyleConsolidation m_consolidation;
    std::map<int, VimaDParaStylePtr> m_clusterStyles;
    std::vector<VimaDParaStylePtr> m_replaced;
    std::map<const VimaDParaStyle*, _ZS_OBJID> m_unsavedKeys;
};

template <class Visit>
void StyleRun::ForEachDuePage(Visit&& visit)
{
    DFPageWalk records(m_formatter.m_pages);
    for (const VimaPageHeaderPtr& pageHeader : LogDoc().m_pages)
    {
        const auto it = records.Find(pageHeader->m_ownID);
        if (it != m_formatter.m_pages.end() && IsDue(it->second))
            visit(it->second);
    }
}

_ZS_OBJID StyleRun::KeyOf(const VimaDParaStylePtr& style)
{
    if (!IsNullId(style->m_ownID))
        return style->m_ownID;
    const auto [it, added] = m_unsavedKeys.try_emplace(style.Get(), _ZS_OBJID{});
    if (added)
        it->second =
            _ZS_OBJID{UNSAVED_STYLE_SECTION, UNSAVED_STYLE_SECTION, static_cast<uint32_t>(m_unsavedKeys.size())};
    return it->second;
}

// A style the clustering refused at its limit has no cluster and is left as it is.
std::optional<int> StyleRun::ClusterOf(_ZS_OBJID key) const
{
    int cluster = 0;
    if (!m_consolidation.GetStyleIndex(key, cluster))
        return std::nullopt;
    return cluster;
}

void StyleRun::AddPageStyles()
{
    ForEachDuePage(
        [&](CDFPageRecord& page)
        {
            for (auto psIt = page.m_paraStyleTextLength.begin(); psIt != page.m_paraStyleTextLength.end(); ++psIt)
            {
                _ZS_PARAFORMAT lparformat{};
                DF_MUST(m_op, m_formatter.m_lastError, L_LPSGetParFormat(psIt->first, &lparformat));
                m_consolidation.AddParaFormat(psIt->first, VimaParaFormat(lparformat),
                                              static_cast<uint32_t>(std::max(psIt->second, 0)), VimaPtr());
            }
            m_formatter.IncProgressValue(STYLE_PAGE_PROGRESS);
        });
}

// Unused automatic styles stay out; a style of state 0 always takes part, as it is never replaced.
void StyleRun::AddDocumentStyles()
{
    for (const VimaDParaStylePtr& style : LogDoc().m_paraStyles)
        if (style->m_weight != 0 || style->m_state == 0)
            m_consolidation.AddParaFormat(KeyOf(style), style->m_paraFormat,
                                          static_cast<uint32_t>(std::max(style->m_weight, 0)), style->m_charStyle);
}

VimaDParaStylePtr StyleRun::ClusterStyle(int cluster, const VimaDCharStylePtr& charStyle)
{
    if (const auto it = m_clusterStyles.find(cluster); it != m_clusterStyles.end())
        return it->second;
    ParaFormatRecord format;
    m_consolidation.GetStyleFormat(cluster, format);
    VimaDParaStylePtr style = LogDoc().AddParaStyle(ParagraphStyle{VimaParaFormat(format), charStyle, 0});
    m_clusterStyles.emplace(cluster, style);
    return style;
}

// The first used style of a cluster met gives the cluster's style its character style.
void StyleRun::ChooseClusterStyles()
{
    const std::vector<VimaDParaStylePtr> styles(LogDoc().m_paraStyles.begin(), LogDoc().m_paraStyles.end());
    for (const VimaDParaStylePtr& style : styles)
    {
        if (style->m_weight == 0)
            continue;
        const std::optional<int> cluster = ClusterOf(KeyOf(style));
        if (!cluster)
            continue;
        const VimaDParaStylePtr chosen = ClusterStyle(*cluster, style->m_charStyle);
        if (style->m_state != 0 && !SameFormat(style->m_paraFormat, chosen->m_paraFormat))
            m_replaced.push_back(style);
    }
}

void StyleRun::ReplaceStyles()
{
    for (const VimaDParaStylePtr& replaced : m_replaced)
        if (const std::optional<int> cluster = ClusterOf(KeyOf(replaced)))
            Replace(replaced, m_clusterStyles.at(*cluster));
}

// The attributes move over with their weight, keeping what they set completed from the old style; then the
// page styles follow, and the old style goes with its last one.
void StyleRun::Replace(const VimaDParaStylePtr& replaced, const VimaDParaStylePtr& by)
{
    if (replaced == by)
        return;
    std::vector<VimaDParaAttrPtr> attrs;
    const auto [first, last] = LogDoc().m_paraAttrByStyle.equal_range(replaced);
    for (auto it = first; it != last; ++it)
        attrs.push_back(it->second);
    for (const VimaDParaAttrPtr& attr : attrs)
    {
        attr->m_paraFormat = OwnSettings(attr->m_paraFormat, replaced->m_paraFormat, by->m_paraFormat);
        LogDoc().RefileParaAttr(attr, by);
    }
    const VimaIdSet linked = replaced->m_lParaStyleIds;
    for (const _ZS_OBJID& lParaStyleId : linked)
        LogDoc().LinkLParaStyle(lParaStyleId, by);
    if (!linked.empty() && replaced->m_lParaStyleIds.empty() && replaced->m_state != 0)
    {
        VimaDParaStylePtr gone = replaced;
        LogDoc().RemoveParaStyle(gone);
    }
}

// A page counts as done only once all its paragraphs are, so a failure is retried on the next run.
void StyleRun::AttributeParagraphs()
{
    ForEachDuePage(
        [&](CDFPageRecord& page)
        {
            for (CDFParaRecord& para : page.m_paragraphs)
                if (!IsNullId(para.lParaStyleId) && IsNullId(para.dParaAttrId))
                    AttributeParagraph(page, para);
            page.m_pagestate |= PAGESTATE_STYLES_DONE;
        });
}

void StyleRun::AttributeParagraph(CDFPageRecord& page, CDFParaRecord& para)
{
    const CDFParaRecord* pit = &para;
    const std::optional<int> cluster = ClusterOf(pit->lParaStyleId);
    if (!cluster)
        return;
    const VimaDParaStylePtr style = ClusterStyle(*cluster, VimaDCharStylePtr());
    LogDoc().LinkLParaStyle(pit->lParaStyleId, style);

    _ZS_PARAFORMAT sparformat{};
    DF_MUST(m_op, m_formatter.m_lastError, L_LPSGetParFormat(pit->lParaStyleId, &sparformat));
    const VimaParaFormat styleFormat(sparformat);
    _ZS_PARAFORMAT oparformat{};
    DF_MUST(m_op, m_formatter.m_lastError, L_LPGetParFormat(pit->id, &oparformat, L_FALSE));
    const VimaParaFormat paraFormat(oparformat);

    const int letters = static_cast<int>(pit->textRange.high - pit->textRange.low);
    const VimaDParaAttrPtr pDParaAttr = LogDoc().AddParaAttr(
        ParagraphAttrValue{OwnSettings(paraFormat, styleFormat, style->m_paraFormat), style}, letters);
    DF_MUST(m_op, m_formatter.m_lastError, L_LPSetDParaAttrId(pit->id, pDParaAttr->m_ownID));
    para.dParaAttrId = pDParaAttr->m_ownID;
    page.m_paraAttrTextLength.emplace(pDParaAttr, letters);
    page.m_attributedParas.insert(pit->id);
}
} // namespace

// The work-up drops a page's paragraph records, and a page forced later without being read again would reach the
// style step without them and be marked styled with none of its paragraphs attributed: such a page is read again.
void CDocFormatter::ReadAgainPagesDueForStyles()
{
    std::vector<_ZS_OBJID> dropped;
    for (const auto& [id, page] : m_pages)
    {
        const bool workedUpSinceRead = (page.m_pagestate & INTERNAL_PAGESTATE) == PAGESTATE_WORKED_UP;
        if (IsDue(page) && workedUpSinceRead)
            dropped.push_back(id);
    }
    for (const _ZS_OBJID& id : dropped)
        UpdatePageData(id);
}

void CDocFormatter::FormatStyle()
{
    DF_OPERATION(op, "CDocFormatter::FormatStyle()");
    try
    {
        StyleRun run(*this, op);
        run.AddPageStyles();
        run.AddDocumentStyles();
        run.Compute();
        run.ChooseClusterStyles();
        run.ReplaceStyles();
        run.AttributeParagraphs();
    }
    catch (const _ZE_ERROR& error)
    {
        if (error == DF_STOP_REQUESTED || error >= FIRST_FATAL_STORE_CODE)
        {
            op.End();
            throw;
        }
        op.Warn("Zelto Error - Style Consolidation error");
    }
    catch (...)
    {
        op.Warn("Internal Error - Style Consolidation error");
    }
    op.End();
}
