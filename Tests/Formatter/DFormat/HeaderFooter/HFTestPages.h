// Page records drawn line by line for the header/footer tests.
#pragma once

#include "Formatter/DFormat/DocFormatter/CDocFormatter.h"

#include <initializer_list>
#include <string>
#include <vector>

inline _ZS_OBJID TestId(uint32_t n)
{
    return {1, 0, n};
}

// A line of a page: its id number, text, top and bottom, the type of its group (0 for an ordinary group,
// -1 for none) and its number of text lines.
struct TestLine
{
    uint32_t id;
    std::u16string text;
    int32_t top;
    int32_t bottom;
    int groupType = 0;
    uint16_t lines = 1;
};

inline CDFParaRecord TestPara(const TestLine& line, int32_t firstLetter = 0)
{
    CDFParaRecord para;
    para.id = TestId(line.id);
    para.text = line.text;
    para.rect = {100, line.top, 2000, line.bottom};
    para.groupType = line.groupType < 0 ? 0 : line.groupType;
    para.groupId = line.groupType < 0 ? _ZS_OBJID{} : TestId(1000 + line.id);
    para.runCount = line.lines;
    para.textRange = {firstLetter, firstLetter + static_cast<int32_t>(line.text.size())};
    return para;
}

inline void AddLines(CDFParaList& list, std::initializer_list<TestLine> lines)
{
    int32_t letter = 0;
    for (const TestLine& line : lines)
    {
        list.Add(TestPara(line, letter));
        letter += static_cast<int32_t>(line.text.size()) + 1;
    }
}

// The id numbers of a list, in order.
inline std::vector<uint32_t> Ids(const CDFParaList& list)
{
    std::vector<uint32_t> ids;
    for (const CDFParaRecord& para : list)
        ids.push_back(para.id.localId);
    return ids;
}

// A document of pages in page-map order; each page takes part unless told otherwise.
struct TestDocument
{
    // The page, made on first use and then listed.
    CDFPageRecord& Page(uint32_t n, bool takesPart = true)
    {
        if (pages.count(TestId(n)) == 0)
            order.push_back(TestId(n));
        CDFPageRecord& page = pages[TestId(n)];
        page.m_pageId = TestId(n);
        page.m_pageIndex = static_cast<int32_t>(n);
        page.m_mode = takesPart ? DF_OPTION_HDRFTR : 0;
        return page;
    }

    DFPageMap pages;
    std::vector<_ZS_OBJID> order;
};

inline std::u16string LongText(size_t n)
{
    return std::u16string(n, u'x');
}
