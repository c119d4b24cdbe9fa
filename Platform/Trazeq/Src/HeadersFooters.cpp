// Document headers and footers: each record's article as a header or footer part, referred to by the sections
// of the pages it is shown on, odd and even apart.
#include "Docx.h"
#include "Measures.h"
#include "ParagraphText.h"
#include "Sections.h"

#include <algorithm>
#include <functional>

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

// The logical pages in document order.
std::vector<_ZS_OBJID> LogicalPagesOf(const std::vector<_ZS_OBJID>& pageHeaders)
{
    std::vector<_ZS_OBJID> order;
    for (const _ZS_OBJID& header : pageHeaders)
    {
        _ZS_OBJID logical{};
        TRAZEQ_CHECK(L_PGGetLogicalPage(header, &logical));
        order.push_back(logical);
    }
    return order;
}

// The pages of the document that the header or footer lists, in document order.
std::vector<_ZS_OBJID> ListedPages(_ZS_OBJID headerFooter, const std::vector<_ZS_OBJID>& order)
{
    const auto position = [&](const _ZS_OBJID& page)
    { return std::find(order.begin(), order.end(), page) - order.begin(); };
    TRAZEQ_CHECK(L_DHFInitLLogicalPageIterator(headerFooter, nullptr, L_FALSE));
    std::vector<_ZS_OBJID> pages;
    for (const Child& page :
         Walk([&](_ZS_OBJID*id, L_OBJTYPE*) { return L_DHFNextLLogicalPageId(headerFooter, id, nullptr); }))
        if (position(page.id) < static_cast<std::ptrdiff_t>(order.size()))
            pages.push_back(page.id);
    std::stable_sort(pages.begin(), pages.end(),
                     [&](const _ZS_OBJID& a, const _ZS_OBJID& b) { return position(a) < position(b); });
    return pages;
}

// The lists of odd and of even headers are padded with their partner pages: every other one counts.
bool ShownOnListed(int32_t whereVisible, size_t index)
{
    if (whereVisible == L_WHERE_ODDPAGE)
        return index % 2 == 0;
    return whereVisible != L_WHERE_EVENPAGE || index % 2 == 1;
}

HeaderRecord RecordOf(_ZS_OBJID headerFooter, const std::vector<_ZS_OBJID>& order)
{
    HeaderRecord record;
    record.id = headerFooter;
    TRAZEQ_CHECK(L_DHFGetType(headerFooter, &record.type));
    TRAZEQ_CHECK(L_DHFGetWhereVisible(headerFooter, &record.whereVisible));
    TRAZEQ_CHECK(L_DHFGetLArticleId(headerFooter, &record.article));
    const std::vector<_ZS_OBJID> pages = ListedPages(headerFooter, order);
    for (size_t i = 0; i < pages.size(); ++i)
        if (ShownOnListed(record.whereVisible, i))
            record.pages.insert(pages[i]);
    return record;
}

// Where a header's or footer's content stands on its page: the box around its paragraphs, tables and pictures.
_ZS_RECT ContentBox(const std::vector<Child>& children)
{
    std::vector<Child> content;
    CollectContent(children, content);
    _ZS_RECT box{};
    bool any = false;
    for (const Child& child : content)
    {
        const _ZS_RECT own = ShapeBox(child.id, child.type);
        if (!HasBox(own))
            continue;
        box = any ? _ZS_RECT{std::min(box.left, own.left), std::min(box.top, own.top), std::max(box.right, own.right),
                             std::max(box.bottom, own.bottom)}
                  : own;
        any = true;
    }
    return box;
}

// Indents inside a header count from the page's text width, as in the body: the distance of the object's area from
// the margins joins them.
Placement AreaPlacement(_ZS_OBJID object, int32_t textLeft, int32_t textRight)
{
    Placement placement;
    _ZS_OBJID area{};
    if (L_LOGetParentId(object, &area) == ZE_OK && L_GetObjType(area) == L_OT_LAREA)
        placement.MeasureFromFlow(ShapeBox(area, L_OT_LAREA), textLeft, textRight);
    return placement;
}

// The page's groups of the type: its own copy of a document header or footer.
std::vector<Child> OwnGroups(_ZS_OBJID logicalPage, int32_t groupType)
{
    std::vector<Child> groups;
    const std::function<void(const std::vector<Child>&)> collect = [&](const std::vector<Child>& children)
    {
        for (const Child& child : children)
        {
            int32_t type = L_GT_NONE;
            if (child.type == L_OT_LGROUP && L_LGGetType(child.id, &type) == ZE_OK && type == groupType)
                groups.push_back(child);
            else if (child.type == L_OT_LGROUP)
                collect(GroupMembers(child.id));
            else if (child.type == L_OT_LARTICLE)
                collect(ArticleChildren(child.id));
        }
    };
    for (const Child& article : Articles(logicalPage))
        collect(ArticleChildren(article.id));
    return groups;
}

// The number of the document's first page, where it is not 1: the number that the first page with a page number
// in its own header or footer shows there, less the pages before it.
std::optional<int32_t> FirstPageNumber(const std::vector<_ZS_OBJID>& order)
{
    for (size_t before = 0; before < order.size(); ++before)
    {
        if (IsNullId(order[before]))
            continue;
        for (const int32_t type : {L_GT_DOC_HEADER, L_GT_DOC_FOOTER})
        {
            std::vector<Child> content;
            CollectContent(OwnGroups(order[before], type), content);
            for (const Child& child : content)
            {
                const std::optional<int32_t> shown =
                    child.type == L_OT_LPARA ? ShownPageNumber(child.id) : std::nullopt;
                if (!shown)
                    continue;
                const int64_t first = int64_t{*shown} - static_cast<int64_t>(before);
                if (first > 1)
                    return static_cast<int32_t>(first);
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

void AppendReference(pugi::xml_node sectPr, const char* element, const char* kind, const std::string& relation)
{
    auto reference = sectPr.append_child(element);
    reference.append_attribute("w:type") = kind;
    reference.append_attribute("r:id") = relation.c_str();
}

int32_t GroupTypeOf(const HeaderRecord& record)
{
    return record.type == L_HF_HEADER ? L_GT_DOC_HEADER : L_GT_DOC_FOOTER;
}

// Where the record's content stands on one of its pages: the page's own lines where it has them, else where its
// model page has them, a footer's a page height higher, as the document formatter places a footer from the page's
// bottom.
_ZS_RECT BoxOnPage(HeaderRecord& record, _ZS_OBJID logicalPage, int32_t pageHeight)
{
    const _ZS_RECT own = ContentBox(OwnGroups(logicalPage, GroupTypeOf(record)));
    if (HasBox(own))
        return own;
    if (!record.box)
        record.box = ContentBox(ArticleChildren(record.article));
    _ZS_RECT box = *record.box;
    if (record.type == L_HF_FOOTER)
    {
        box.top += pageHeight;
        box.bottom += pageHeight;
    }
    return box;
}

// Where the rest of a page's content stands: all but its own headers and footers.
void CollectBoxes(const Child& child, const std::set<_ZS_OBJID, IdLess>& left, std::vector<_ZS_RECT>& boxes)
{
    const auto inside = [&](const std::vector<Child>& children)
    {
        for (const Child& c : children)
            CollectBoxes(c, left, boxes);
    };
    switch (child.type)
    {
    case L_OT_LPARA:
    case L_OT_LTABLE:
    case L_OT_LPICTURE:
        if (!left.contains(child.id))
            boxes.push_back(ShapeBox(child.id, child.type));
        break;
    case L_OT_LAREA:
        inside(AreaChildren(child.id));
        break;
    case L_OT_LCOLUMN:
        inside(ColumnChildren(child.id));
        break;
    case L_OT_LMULTICOLUMN:
        inside(MultiColumnChildren(child.id));
        break;
    case L_OT_LFRAMED:
        inside(FrameChildren(child.id));
        break;
    default:
        break;
    }
}

std::vector<_ZS_RECT> TextBoxes(_ZS_OBJID logicalPage)
{
    std::vector<Child> own;
    for (const int32_t type : {L_GT_DOC_HEADER, L_GT_DOC_FOOTER})
        CollectContent(OwnGroups(logicalPage, type), own);
    std::set<_ZS_OBJID, IdLess> left;
    for (const Child& c : own)
        left.insert(c.id);
    std::vector<_ZS_RECT> boxes;
    for (const Child& child : PageArealikes(logicalPage))
        CollectBoxes(child, left, boxes);
    for (const Child& frame : ExtraFrames(logicalPage))
        CollectBoxes(frame, left, boxes);
    return boxes;
}

_ZS_SIZE PageSize(_ZS_OBJID logicalPage)
{
    _ZS_SIZE size{};
    TRAZEQ_CHECK(L_LPGGetPageSize(logicalPage, &size));
    return size;
}

// The rules along the record on its pages, looked for on first asking.
std::map<_ZS_OBJID, EdgeRule, IdLess>& RulesAlong(HeaderRecord& record)
{
    if (record.along)
        return *record.along;
    record.along.emplace();
    std::map<_ZS_OBJID, EdgeRule, IdLess> found;
    std::optional<int32_t> width;
    for (const _ZS_OBJID& page : record.pages)
    {
        // The part's indents count from one text width: on a page of another width its border would stand
        // elsewhere than the rule.
        const _ZS_SIZE size = PageSize(page);
        if (width && *width != size.width)
            return *record.along;
        width = size.width;
        const std::optional<EdgeRule> rule =
            RuleAlong(page, BoxOnPage(record, page, size.height), record.type == L_HF_HEADER, TextBoxes(page));
        if (!rule || (!found.empty() && !SameRule(found.begin()->second, *rule)))
            return *record.along;
        found[page] = *rule;
    }
    *record.along = std::move(found);
    return *record.along;
}

// The part's content as its pass reads it: what each object's writing gives, and a paragraph's line on the page
// with the alignment, lines and indents its properties give.
std::vector<PartObject> PartObjects(const std::vector<Prepared>& content)
{
    std::vector<PartObject> objects;
    objects.reserve(content.size());
    for (const Prepared& prepared : content)
    {
        const Child& child = prepared.object;
        const Spacing& spacing = prepared.spacing;
        PartObject& object = objects.emplace_back(PartObject{
            .writes = prepared.writes, .paragraph = child.type != L_OT_LTABLE, .dropCapital = spacing.dropCapital});
        const _ZS_RECT box = ShapeBox(child.id, child.type);
        if (child.type != L_OT_LPARA || box.right <= box.left)
            continue;
        object.line = HeaderLine{.box = box,
                                 .alignment = spacing.alignment,
                                 .lines = spacing.lines,
                                 .left = spacing.statedLeft,
                                 .right = spacing.statedRight,
                                 .firstLine = spacing.statedFirstLine,
                                 .tabs = spacing.tabInOwnRun,
                                 .framed = spacing.frameBorder.has_value()};
    }
    return objects;
}

} // namespace

void Docx::UseHeadersOf(_ZS_OBJID document, const std::vector<_ZS_OBJID>& pageHeaders)
{
    const std::vector<_ZS_OBJID> order = LogicalPagesOf(pageHeaders);
    TRAZEQ_CHECK(L_DDInitDHdrFooterIterator(document, nullptr, L_FALSE));
    for (const Child& child :
         Walk([&](_ZS_OBJID*id, L_OBJTYPE*) { return L_DDNextDHdrFooterId(document, id, nullptr); }))
    {
        HeaderRecord record = RecordOf(child.id, order);
        if (record.whereVisible == L_WHERE_ODDPAGE || record.whereVisible == L_WHERE_EVENPAGE)
            m_evenAndOdd = true;
        if (!record.pages.empty() && !IsNullId(record.article))
            m_headers.push_back(std::move(record));
    }
    if (!m_headers.empty())
        m_firstPageNumber = FirstPageNumber(order);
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
    std::vector<Prepared> prepared;
    prepared.reserve(content.size());
    for (const Child& child : content)
        prepared.push_back(Prepare(child, AreaPlacement(child.id, m_textLeft, m_textRight)));
    auto& along = RulesAlong(record);
    const PlacedPart placed =
        PlacePart(PartObjects(prepared), header ? PartKind::Header : PartKind::Footer,
                  along.empty() ? std::nullopt : std::optional{along.begin()->second}, m_textLeft, m_textRight);
    // The rule along it stays drawn on the page where its part cannot carry it.
    if (!placed.carriesRule)
        along.clear();
    WritePart({root, &relations}, prepared, placed);
    m_package.Add("word/" + name, Serialise(part));
    m_package.Add("word/_rels/" + name + ".rels", relations.Xml());
    record.relation = m_relations.Add(header ? HEADER_TYPE : FOOTER_TYPE, name, false);
    return record.relation;
}

void Docx::WritePart(Sink sink, const std::vector<Prepared>& content, const PlacedPart& part)
{
    for (size_t i = 0; i < content.size(); ++i)
    {
        const PartPlaced& placed = part.objects[i];
        if (placed.joinedTo)
            continue;
        PartLine line{.placed = placed};
        for (const size_t joined : placed.joined)
            line.joined.push_back(&content[joined]);
        if (!content[i].writes)
            continue;
        if (content[i].object.type == L_OT_LPARA)
            EmitParagraph(sink, content[i], nullptr, &line);
        else if (content[i].object.type == L_OT_LPICTURE)
            EmitPicture(sink, content[i], nullptr, &line);
        else
            Emit(sink, content[i], nullptr);
    }
    if (!part.closingParagraph)
        return;
    auto closing = sink.parent.append_child("w:p");
    if (part.closingEndsAtText)
        closing.append_child("w:pPr").append_child("w:spacing").append_attribute("w:after") = 0;
}

HeaderRecord* Docx::ShownOn(int32_t type, _ZS_OBJID logicalPage)
{
    HeaderRecord* shown = nullptr;
    for (HeaderRecord& record : m_headers)
        if (record.type == type && record.pages.contains(logicalPage) &&
            (!shown || (record.whereVisible == L_WHERE_FIRSTPAGE && shown->whereVisible != L_WHERE_FIRSTPAGE)))
            shown = &record;
    return shown;
}

std::set<_ZS_OBJID, IdLess> Docx::RulesCarriedOn(_ZS_OBJID logicalPage)
{
    // A page that a first-page part lists shows that one. Where others of a type list the page (odd and even ones
    // beside one for every page), its rule leaves the body only when each carries it.
    std::set<_ZS_OBJID, IdLess> carried;
    for (const int32_t type : {L_HF_HEADER, L_HF_FOOTER})
    {
        const HeaderRecord* shown = ShownOn(type, logicalPage);
        const bool first = shown && shown->whereVisible == L_WHERE_FIRSTPAGE;
        std::set<_ZS_OBJID, IdLess> ofType;
        bool all = true;
        for (HeaderRecord& record : m_headers)
        {
            if (record.type != type || !record.pages.contains(logicalPage) || (first && &record != shown))
                continue;
            const auto& along = RulesAlong(record);
            if (record.relation.empty() || !along.contains(logicalPage))
                all = false;
            else
                ofType.insert(along.at(logicalPage).id);
        }
        if (all)
            carried.insert(ofType.begin(), ofType.end());
    }
    return carried;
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

SectionRefs Docx::RefsOfType(int32_t type, _ZS_OBJID logicalPage)
{
    SectionRefs refs;
    for (HeaderRecord& record : m_headers)
    {
        if (record.type != type || !record.pages.contains(logicalPage))
            continue;
        const std::string relation = HeaderRelation(record);
        switch (record.whereVisible)
        {
        case L_WHERE_ODDPAGE:
            refs.odd = relation;
            break;
        case L_WHERE_EVENPAGE:
            refs.even = relation;
            break;
        case L_WHERE_FIRSTPAGE:
            refs.firstPage = relation;
            break;
        default:
            refs.odd = refs.odd.empty() ? relation : refs.odd;
            refs.even = refs.even.empty() ? relation : refs.even;
            break;
        }
    }
    // A page without one of its own shows none, rather than the one of the section before.
    if (refs.odd.empty())
        refs.odd = EmptyRelation(type);
    if (refs.even.empty())
        refs.even = refs.odd;
    return refs;
}

void Docx::PlaceHeadersFooters(PageGeometry& geometry, _ZS_OBJID logicalPage)
{
    for (const int32_t type : {L_HF_HEADER, L_HF_FOOTER})
    {
        HeaderRecord* shown = ShownOn(type, logicalPage);
        if (!shown)
            continue;
        _ZS_RECT box = BoxOnPage(*shown, logicalPage, geometry.size.height);
        if (!HasBox(box))
            continue;
        // A rule it carries stands with it; its part, written now, tells whether it does.
        HeaderRelation(*shown);
        if (const auto& along = RulesAlong(*shown); along.contains(logicalPage))
        {
            const EdgeRule& rule = along.at(logicalPage);
            const int32_t half = (std::max(1, rule.line.width) + 1) / 2;
            box.top = std::min(box.top, rule.y - half);
            box.bottom = std::max(box.bottom, rule.y + half);
        }
        // The header stands at its top on the page and the text begins below it; the footer the same, upwards.
        if (type == L_HF_HEADER)
        {
            geometry.header = box.top;
            geometry.margin.top = std::max(geometry.margin.top, box.bottom);
        }
        else
        {
            geometry.footer = std::max(0, geometry.size.height - box.bottom);
            geometry.margin.bottom = std::max(geometry.margin.bottom, geometry.size.height - box.top);
        }
    }
}

bool Docx::AppendSectionRefs(pugi::xml_node sectPr, _ZS_OBJID logicalPage)
{
    bool first = false;
    for (const int32_t type : {L_HF_HEADER, L_HF_FOOTER})
    {
        if (std::ranges::none_of(m_headers, [&](const HeaderRecord& h) { return h.type == type; }))
            continue;
        const SectionRefs refs = RefsOfType(type, logicalPage);
        const char* element = type == L_HF_HEADER ? "w:headerReference" : "w:footerReference";
        AppendReference(sectPr, element, "default", refs.odd);
        if (m_evenAndOdd)
            AppendReference(sectPr, element, "even", refs.even);
        if (!refs.firstPage.empty())
        {
            AppendReference(sectPr, element, "first", refs.firstPage);
            first = true;
        }
    }
    return first;
}

} // namespace trazeq
