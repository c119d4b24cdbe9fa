// Document headers and footers: each record's article as a header or footer part, referred to by the sections
// of the pages it is shown on, odd and even apart.
#include "Docx.h"

#include <algorithm>

namespace trazeq
{
namespace
{
const char* HEADER_TYPE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
const char* FOOTER_TYPE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";

void CollectContent(const std::vector<Child>& children, std::vector<Child>& content)
{
    for (const Child& child : children)
    {
        if (child.type == L_OT_LGROUP)
            CollectContent(GroupMembers(child.id), content);
        else if (child.type == L_OT_LARTICLE)
            CollectContent(ArticleChildren(child.id), content);
        else if (child.type == L_OT_LPARA || child.type == L_OT_LTABLE || child.type == L_OT_LPICTURE)
            if (std::none_of(content.begin(), content.end(), [&](const Child& c) { return c.id == child.id; }))
                content.push_back(child);
    }
}

} // namespace

void Docx::UseHeadersOf(_ZS_OBJID document, const std::vector<_ZS_OBJID>& pageHeaders)
{
    // The logical pages in document order.
    std::vector<_ZS_OBJID> order;
    for (const _ZS_OBJID& header : pageHeaders)
    {
        _ZS_OBJID logical{};
        TRAZEQ_CHECK(L_PGGetLogicalPage(header, &logical));
        order.push_back(logical);
    }
    const auto position = [&](const _ZS_OBJID& page)
    { return std::find(order.begin(), order.end(), page) - order.begin(); };

    TRAZEQ_CHECK(L_DDInitDHdrFooterIterator(document, nullptr, L_FALSE));
    for (const Child& child :
         Walk([&](_ZS_OBJID*id, L_OBJTYPE*) { return L_DDNextDHdrFooterId(document, id, nullptr); }))
    {
        HeaderRecord record;
        record.id = child.id;
        TRAZEQ_CHECK(L_DHFGetType(child.id, &record.type));
        TRAZEQ_CHECK(L_DHFGetWhereVisible(child.id, &record.whereVisible));
        TRAZEQ_CHECK(L_DHFGetLArticleId(child.id, &record.article));
        TRAZEQ_CHECK(L_DHFInitLLogicalPageIterator(child.id, nullptr, L_FALSE));
        std::vector<_ZS_OBJID> pages;
        for (const Child& page :
             Walk([&](_ZS_OBJID*id, L_OBJTYPE*) { return L_DHFNextLLogicalPageId(child.id, id, nullptr); }))
            if (position(page.id) < static_cast<std::ptrdiff_t>(order.size()))
                pages.push_back(page.id);
        std::stable_sort(pages.begin(), pages.end(),
                         [&](const _ZS_OBJID& a, const _ZS_OBJID& b) { return position(a) < position(b); });
        // The lists of odd and of even headers are padded with their partner pages: every other one counts.
        for (size_t i = 0; i < pages.size(); ++i)
        {
            const bool counts = record.whereVisible == L_WHERE_ODDPAGE    ? i % 2 == 0
                                : record.whereVisible == L_WHERE_EVENPAGE ? i % 2 == 1
                                                                          : true;
            if (counts)
                record.pages.insert(pages[i]);
        }
        if (record.whereVisible == L_WHERE_ODDPAGE || record.whereVisible == L_WHERE_EVENPAGE)
            m_evenAndOdd = true;
        if (!record.pages.empty() && !IsNullId(record.article))
            m_headers.push_back(std::move(record));
    }
}

std::string Docx::HeaderRelation(HeaderRecord& record)
{
    if (!record.relation.empty())
        return record.relation;
    const bool header = record.type == L_HF_HEADER;
    const std::string name = std::string(header ? "header" : "footer") + std::to_string(++m_parts) + ".xml";
    pugi::xml_document part;
    auto root = part.append_child(header ? "w:hdr" : "w:ftr");
    root.append_attribute("xmlns:w") = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
    root.append_attribute("xmlns:r") = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    root.append_attribute("xmlns:wp") = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
    Relations relations;
    std::vector<Child> content;
    CollectContent(ArticleChildren(record.article), content);
    for (const Child& child : content)
        WriteObject({root, &relations}, child, {});
    if (!root.last_child() || std::string(root.last_child().name()) != "w:p")
        root.append_child("w:p");
    m_package.Add("word/" + name, Serialise(part));
    m_package.Add("word/_rels/" + name + ".rels", relations.Xml());
    record.relation = m_relations.Add(header ? HEADER_TYPE : FOOTER_TYPE, name, false);
    return record.relation;
}

std::string Docx::EmptyRelation(int32_t type)
{
    if (const auto known = m_emptyRelations.find(type); known != m_emptyRelations.end())
        return known->second;
    const bool header = type == L_HF_HEADER;
    const std::string name = std::string(header ? "header" : "footer") + std::to_string(++m_parts) + ".xml";
    pugi::xml_document part;
    auto root = part.append_child(header ? "w:hdr" : "w:ftr");
    root.append_attribute("xmlns:w") = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
    root.append_child("w:p");
    m_package.Add("word/" + name, Serialise(part));
    return m_emptyRelations[type] = m_relations.Add(header ? HEADER_TYPE : FOOTER_TYPE, name, false);
}

bool Docx::AppendSectionRefs(pugi::xml_node sectPr, _ZS_OBJID logicalPage)
{
    bool first = false;
    for (const int32_t type : {L_HF_HEADER, L_HF_FOOTER})
    {
        const bool anyOfType =
            std::any_of(m_headers.begin(), m_headers.end(), [&](const HeaderRecord& h) { return h.type == type; });
        if (!anyOfType)
            continue;
        std::string odd;
        std::string even;
        std::string firstPage;
        for (HeaderRecord& record : m_headers)
        {
            if (record.type != type || !record.pages.contains(logicalPage))
                continue;
            const std::string relation = HeaderRelation(record);
            switch (record.whereVisible)
            {
            case L_WHERE_ODDPAGE:
                odd = relation;
                break;
            case L_WHERE_EVENPAGE:
                even = relation;
                break;
            case L_WHERE_FIRSTPAGE:
                firstPage = relation;
                break;
            default:
                odd = odd.empty() ? relation : odd;
                even = even.empty() ? relation : even;
                break;
            }
        }
        // A page without one of its own shows none, rather than the one of the section before.
        if (odd.empty())
            odd = EmptyRelation(type);
        if (even.empty())
            even = odd;
        const char* element = type == L_HF_HEADER ? "w:headerReference" : "w:footerReference";
        const auto refer = [&](const char* kind, const std::string& relation)
        {
            auto reference = sectPr.append_child(element);
            reference.append_attribute("w:type") = kind;
            reference.append_attribute("r:id") = relation.c_str();
        };
        refer("default", odd);
        if (m_evenAndOdd)
            refer("even", even);
        if (!firstPage.empty())
        {
            refer("first", firstPage);
            first = true;
        }
    }
    return first;
}

} // namespace trazeq
