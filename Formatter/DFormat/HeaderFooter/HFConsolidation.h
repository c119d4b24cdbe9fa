// The header/footer consolidation: over all pages of the document at once, which candidate lines of each page
// repeat on its neighbours and so form its document header or footer, and which numbers in them count the
// pages.
//
// One CHeaderFooterConsolidation lives for one run over the document's page list. It holds one CPageCandidates
// per page, in page-list order, pointing at the page's record in the document formatter's page map (not
// owned; the map must outlive the object and keep its records in place). While it runs it cuts the matched page
// numbers out of the candidate texts of those records and puts them back; otherwise it leaves them alone.
//
// One thread; no store call. Exhausted memory is raised as CDFError 39 through DFRaiseError.
#pragma once

#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"
#include "Formatter/DFormat/DocFormatter/DFPageRecord.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class CProgressed;

// A run of decimal digits in a candidate line. Letter indices count in the page's letter array.
struct PageNumber
{
    int32_t value = 0; // the decimal value, wrapped to 32 bits
    int32_t first = 0; // the first digit
    int32_t end = 0;   // just past the last digit
    bool isHeader = false;
    int32_t place = 0; // digit runs before it in its candidate line
    int32_t line = 0;  // its candidate line's place among the side's lines, counted from the page's edge

    // By value, then footer numbers before header numbers, then by line and place: a page keeps every run, so
    // that a number is matched with the run at the same line and place of its neighbour.
    bool operator<(const PageNumber& other) const
    {
        return std::tie(value, isHeader, line, place) < std::tie(other.value, other.isHeader, other.line, other.place);
    }
};
using PageNumberSet = std::set<PageNumber>;

// What the consolidation knows of one page.
class CPageCandidates
{
public:
    CPageCandidates() = default;
    CPageCandidates(const CPageCandidates& other);
    CPageCandidates& operator=(const CPageCandidates& other);
    CPageCandidates(CPageCandidates&&) noexcept = default;
    CPageCandidates& operator=(CPageCandidates&&) noexcept = default;
    ~CPageCandidates() = default;

    // Whether the page's header and footer are to be worked out (mode bit DF_OPTION_HDRFTR).
    bool TakesPart() const { return (m_mode & DF_OPTION_HDRFTR) != 0; }

    _ZS_OBJID m_pageId{};
    int32_t m_index = 0;         // place among the records, from 0
    PageNumberSet m_pageNumbers; // digit runs of the candidate lines, until they are hidden
    // The numbers that matched a neighbour's, at most two; null until the first match.
    std::unique_ptr<PageNumberSet> m_matchedNumbers;
    uint32_t m_mode = 0;
    // The lines decided to form the page's header (footer); null until decided, then never replaced.
    std::unique_ptr<CDFParaList> m_headerLines;
    std::unique_ptr<CDFParaList> m_footerLines;
    CDFPageRecord* m_pageRecord = nullptr; // not owned
    bool m_prepared = false;               // the page numbers were collected
};

// The results of comparing the lines of one side of two pages, by the unordered pair of pages. The pair is
// kept with the earlier page (by m_index) first, so that the pairs come out in page order; a page paired with
// itself has matched only its own lines. The key holds the pages' places too, so that finding a pair reads no
// page.
struct PagePair
{
    PagePair(CPageCandidates* a, CPageCandidates* b)
        : first(a), second(b), firstIndex(a->m_index), secondIndex(b->m_index)
    {
    }
    CPageCandidates* first = nullptr;
    CPageCandidates* second = nullptr;
    int32_t firstIndex = 0;
    int32_t secondIndex = 0;
};
struct PagePairOrder
{
    bool operator()(const PagePair& a, const PagePair& b) const
    {
        if (a.firstIndex != b.firstIndex)
            return a.firstIndex < b.firstIndex;
        return a.secondIndex < b.secondIndex;
    }
};

class CPagePairMap : public std::map<PagePair, bool, PagePairOrder>
{
public:
    // Records the result of the pair in either order; a pair already recorded keeps its result.
    void Add(CPageCandidates* a, CPageCandidates* b, bool matched);
    // The recorded result of the pair in either order, or null.
    const bool* Lookup(CPageCandidates* a, CPageCandidates* b) const;

    iterator m_cursor = end();
};

// One page of a group of pages that share a header or footer.
struct HeaderFooterPage
{
    TObjIdStore paragraphs;    // the page's lines of the group, in their decided order
    PageNumberSet pageNumbers; // the page's matched numbers
    _ZS_OBJID pageId{};
};

struct HeaderFooterGroup
{
    std::list<HeaderFooterPage> pages;
    bool isHeader = true;
};

// Character ranges of a paragraph's text that are no page numbers (dates). Ranges that overlap are
// equivalent, so one that overlaps a range already held is not added.
struct TextRangeBefore
{
    bool operator()(const std::pair<int32_t, int32_t>& a, const std::pair<int32_t, int32_t>& b) const
    {
        return a.second <= b.first;
    }
};
using TextRangeSet = std::set<std::pair<int32_t, int32_t>, TextRangeBefore>;

// A position in a page's line list.
using LinePos = CDFParaList::iterator;

class CHeaderFooterConsolidation
{
public:
    // One record per page of the list whose id the page map holds, in list order; a page listed twice gets two
    // records, and the index finds the first. The progress object (may be null) and its span are for the run.
    CHeaderFooterConsolidation(const std::vector<_ZS_OBJID>& pageList, DFPageMap* pageMap,
                               CProgressed* progress = nullptr, int progressSpan = 0);
    CHeaderFooterConsolidation(const std::list<VimaPageHeaderPtr>& pageList, DFPageMap* pageMap,
                               CProgressed* progress = nullptr, int progressSpan = 0);
    CHeaderFooterConsolidation(const CHeaderFooterConsolidation&) = delete;
    CHeaderFooterConsolidation& operator=(const CHeaderFooterConsolidation&) = delete;

    // The first record of the page, or null.
    CPageCandidates* FindPage(_ZS_OBJID pageId);

    // Runs the whole consolidation and appends the groups of pages that share a header or a footer, header
    // groups before footer groups. The candidate texts are as before when it returns or throws.
    void Process(std::list<HeaderFooterGroup>& result);

    // ---- Page numbers ---------------------------------------------------------------------------------------
    // Collects the digit runs of the page's candidate lines, once per page; digits inside a date do not count.
    static void CollectPageNumbers(CPageCandidates& page);
    // Adds the ranges of the dates in the paragraph's text, as character positions.
    static void GetNonPageNumberRanges(const CDFParaRecord& para, TextRangeSet& ranges);
    // Matches the page's numbers with the other page's that differ by 1 or 2, at most one header and one
    // footer number per call; each page keeps at most two matched numbers. True when a match was found.
    static bool CheckPageNumber(CPageCandidates& page, CPageCandidates& other);
    // Forgets the collected numbers and cuts the matched digits out of the candidate texts.
    void HidePageNumbers(CPageCandidates& page);
    // Puts the cut texts back, and drops the matched numbers of lines that are not among the decided ones.
    void RestorePageNumbers(CPageCandidates& page) const;

    // ---- Comparing lines ------------------------------------------------------------------------------------
    // Whether the header (footer) lines of the two pages match; each pair is compared once per side. On a match
    // a page without decided lines of the side gets the matched lines. page's texts are the first texts.
    bool CheckPages(CPageCandidates* page, CPageCandidates* other, bool header);
    // Whether the first line with the further lines, in some allowed order, reads as the other page's; the
    // matched lines are appended in their order.
    bool CompareLines(LinePos& first, const std::vector<LinePos>& rest, bool fixedOrder, LinePos& otherFirst,
                      const std::vector<LinePos>& otherRest, bool otherFixedOrder, std::list<LinePos>& matched,
                      std::list<LinePos>& otherMatched);
    // Whether the chosen lines form one vertical block of their list: no other line lies strictly inside.
    static bool IsContiguous(const LinePos& first, const std::vector<LinePos>& rest, const CDFParaList& lines);
    // MatchTexts, remembered for the run.
    bool MatchTextsCached(const std::u16string& a, const std::u16string& b);

    // ---- Deciding -------------------------------------------------------------------------------------------
    // Gives each side of the page that no match decided its marked lines, paired with the page itself.
    void Compute(CPageCandidates* page);

    CPagePairMap m_headerPairs;
    CPagePairMap m_footerPairs;
    std::vector<CPageCandidates> m_pages; // never resized after construction: the pairs point into it
    std::map<_ZS_OBJID, size_t, ObjIdOrder> m_pageIndex;
    DFPageMap* m_pageMap = nullptr;
    // A candidate line's text before its page-number digits were first cut out, by paragraph id.
    std::map<_ZS_OBJID, std::u16string, ObjIdOrder> m_savedTexts;
    CProgressed* m_progress = nullptr;
    int m_progressSpan = 0;

private:
    void AddPage(_ZS_OBJID pageId);
    void ComparePass();
    void RestoreSavedTexts();

    std::map<std::pair<std::u16string, std::u16string>, bool> m_matchCache;
};

// The consolidation over the document's pages, in document order: appends its groups to result and returns 0.
// A store failure is warned about and gives 7, any other failure 38; the groups found before it stay. A stop
// asked for by the progress callback, and store codes from 38 on, are thrown on as _ZE_ERROR.
int ConsolidateHeadersFooters(const std::list<VimaPageHeaderPtr>& pageList, DFPageMap* pageMap,
                              std::list<HeaderFooterGroup>& result, CProgressed* progress, int progressSpan);
int ConsolidateHeadersFooters(const std::vector<_ZS_OBJID>& pageList, DFPageMap* pageMap,
                              std::list<HeaderFooterGroup>& result, CProgressed* progress, int progressSpan);

// Raises CDFError 39 "<where> : There is not enough memory!", or the bare message for a null place.
[[noreturn]] void RaiseOutOfMemory(const char* where);
