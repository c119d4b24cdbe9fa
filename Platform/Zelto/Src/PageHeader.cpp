// Page headers: the root of every page, its halves, state word, statistics, languages and colour.
#include "PhysicalKinds.h"
#include "StoreKinds.h"
#include "StorePages.h"

#include "Zelto/ZeltoPage.h"

using namespace Zelto;

namespace
{

const KindRegistration<PageHeader> registerPageHeader;

// Replaces the half in `list` by a new object of `kind`, left open.
_ZS_OBJID AddHalf(const _ZS_OBJID& headerId, ChildList PageHeader::*list, L_OBJTYPE kind)
{
    std::scoped_lock lock(StoreLock());
    PageHeader* header = nullptr;
    if (Resolve(headerId, header) != ZE_OK)
        return L_NULL_ID;
    std::unique_ptr<Object> half = MakeKind(kind);
    if (!half)
        return L_NULL_ID;
    ChildList& halves = header->*list;
    while (halves.Size() != 0)
        DeleteSubtree(*halves.At(0));
    Object* added = Adopt(*header->page, std::move(half), &halves);
    if (added == nullptr)
        return L_NULL_ID;
    added->openCount = 1;
    return added->id;
}

_ZE_ERROR GetHalf(const _ZS_OBJID& headerId, ChildList PageHeader::*list, _ZS_OBJID* half)
{
    if (!Need(half))
        return ZE_BAD_ARGUMENT;
    return Read<PageHeader>(headerId,
                            [&](PageHeader& h) { *half = (h.*list).Size() == 0 ? L_NULL_ID : (h.*list).At(0)->id; });
}

} // namespace

PageHeader* Zelto::MakePage(const std::string& fileName)
{
    Page* page = NewPage(fileName);
    if (page == nullptr)
        return nullptr;
    auto& header = static_cast<PageHeader&>(*Adopt(*page, std::make_unique<PageHeader>(), nullptr, 1));
    header.openCount = 1;
    return &header;
}

void Zelto::GiveEmptyHalves(PageHeader& header)
{
    for (auto [list, kind] : {std::pair{&PageHeader::physical, L_OT_PHYSPAGE}, {&PageHeader::logical, L_OT_LOGPAGE}})
        if ((header.*list).Size() == 0)
            if (std::unique_ptr<Object> half = MakeKind(kind))
                Adopt(*header.page, std::move(half), &(header.*list));
}

PageHeader* Zelto::HeaderOf(Page& page)
{
    return dynamic_cast<PageHeader*>(page.root);
}

Page* Zelto::FindLoosePage(const std::string& fileName)
{
    return FirstLoosePage(fileName, [](Page& page) { return HeaderOf(page) != nullptr; });
}

// ---- Page files as a whole ----------------------------------------------------------------------------------

_ZS_OBJID L_NewZeltoPage(const char* fileName, int32_t flags)
{
    if (fileName == nullptr || *fileName == '\0')
        return L_NULL_ID;
    std::scoped_lock lock(StoreLock());
    PageHeader* header = MakePage(fileName);
    if (header == nullptr)
        return L_NULL_ID;
    if (!(flags & L_ZP_CREATE) && !header->page->temporary && LoadPageFile(fileName, *header->page) != ZE_OK)
    {
        DestroyPage(header->page->number);
        return L_NULL_ID;
    }
    return header->id;
}

_ZE_ERROR L_CloseZeltoPage(_ZS_OBJID pageHeader)
{
    return Write<PageHeader>(pageHeader,
                             [&](PageHeader& h)
                             {
                                 Page& page = *h.page;
                                 if (!IsNullId(page.storage))
                                     return ZE_BAD_ARGUMENT;
                                 if (!page.temporary)
                                     if (const _ZE_ERROR error = SavePageFile(page, page.fileName); error != ZE_OK)
                                         return error;
                                 DestroyPage(page.number);
                                 return ZE_OK;
                             });
}

_ZE_ERROR L_PGSavePageFile(_ZS_OBJID pageHeader, const char* fileName)
{
    return Read<PageHeader>(pageHeader,
                            [&](PageHeader& h)
                            {
                                const std::string target = fileName != nullptr ? fileName : h.page->fileName;
                                if (target.empty() || target.front() == '*')
                                    return ZE_BAD_ARGUMENT;
                                return SavePageFile(*h.page, target);
                            });
}

// ---- The header ---------------------------------------------------------------------------------------------

_ZE_ERROR L_PGOpenPage(_ZS_OBJID pageHeader)
{
    return Open<PageHeader>(pageHeader);
}

_ZE_ERROR L_PGClosePage(_ZS_OBJID pageHeader)
{
    return Close<PageHeader>(pageHeader);
}

_ZE_ERROR L_PGGetPhysicalPage(_ZS_OBJID pageHeader, _ZS_OBJID* physicalPage)
{
    return GetHalf(pageHeader, &PageHeader::physical, physicalPage);
}

_ZE_ERROR L_PGGetLogicalPage(_ZS_OBJID pageHeader, _ZS_OBJID* logicalPage)
{
    return GetHalf(pageHeader, &PageHeader::logical, logicalPage);
}

_ZS_OBJID L_PGAddEmptyPhysicalPage(_ZS_OBJID pageHeader)
{
    return AddHalf(pageHeader, &PageHeader::physical, L_OT_PHYSPAGE);
}

_ZS_OBJID L_PGAddLogicalPage(_ZS_OBJID pageHeader)
{
    return AddHalf(pageHeader, &PageHeader::logical, L_OT_LOGPAGE);
}

_ZE_ERROR L_PGGetVersion(_ZS_OBJID pageHeader, uint32_t* version)
{
    if (!Need(version))
        return ZE_BAD_ARGUMENT;
    return Read<PageHeader>(pageHeader, [&](PageHeader& h) { *version = h.version; });
}

_ZE_ERROR L_PGGetPageState(_ZS_OBJID pageHeader, uint32_t* state)
{
    if (!Need(state))
        return ZE_BAD_ARGUMENT;
    return Read<PageHeader>(pageHeader, [&](PageHeader& h) { *state = h.pageState; });
}

_ZE_ERROR L_PGSetPageState(_ZS_OBJID pageHeader, uint32_t state)
{
    return Write<PageHeader>(pageHeader, [&](PageHeader& h) { h.pageState = state; });
}

_ZE_ERROR L_PGGetStatistics(_ZS_OBJID pageHeader, int32_t type, int32_t* value)
{
    if (!Need(value) || type < L_STAT_FIRST || type > L_STAT_LAST)
        return ZE_BAD_ARGUMENT;
    return Read<PageHeader>(pageHeader,
                            [&](PageHeader& h)
                            {
                                const auto found = h.statistics.find(type);
                                *value = found == h.statistics.end() ? 0 : found->second;
                            });
}

_ZE_ERROR L_PGSetStatistics(_ZS_OBJID pageHeader, int32_t type, int32_t value)
{
    if (type < L_STAT_FIRST || type > L_STAT_LAST)
        return ZE_BAD_ARGUMENT;
    return Write<PageHeader>(pageHeader, [&](PageHeader& h) { h.statistics[type] = value; });
}

_ZE_ERROR L_PGGetLanguages(_ZS_OBJID pageHeader, uint32_t** languages, uint32_t* count)
{
    if (!Need(languages, count))
        return ZE_BAD_ARGUMENT;
    return Read<PageHeader>(pageHeader,
                            [&](PageHeader& h)
                            {
                                *languages = h.languages.empty() ? nullptr : h.languages.data();
                                *count = static_cast<uint32_t>(h.languages.size());
                            });
}

_ZE_ERROR L_PGSetLanguages(_ZS_OBJID pageHeader, const uint32_t* languages, uint32_t count)
{
    if (count > 0 && languages == nullptr)
        return ZE_BAD_ARGUMENT;
    return Write<PageHeader>(pageHeader, [&](PageHeader& h) { h.languages.assign(languages, languages + count); });
}

_ZE_ERROR L_PGGetBackgroundColor(_ZS_OBJID pageHeader, uint32_t* color)
{
    if (!Need(color))
        return ZE_BAD_ARGUMENT;
    return Read<PageHeader>(pageHeader, [&](PageHeader& h) { *color = h.backgroundColor; });
}

_ZE_ERROR L_PGSetBackgroundColor(_ZS_OBJID pageHeader, uint32_t color)
{
    return Write<PageHeader>(pageHeader, [&](PageHeader& h) { h.backgroundColor = color; });
}

// ---- For tests ----------------------------------------------------------------------------------------------

int32_t ZeltoOpenObjectCount()
{
    return static_cast<int32_t>(OpenObjects().size());
}

int32_t ZeltoOpenCount(_ZS_OBJID id)
{
    std::scoped_lock lock(StoreLock().Uncounted());
    if (const Object* object = Find(id); object != nullptr)
        return object->openCount;
    const WordRecord* word = FindWord(id);
    return word == nullptr ? 0 : word->openCount;
}
