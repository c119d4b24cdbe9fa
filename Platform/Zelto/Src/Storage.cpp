// Storages: the root of a storage's own id space, its logical document and its virtual page.
#include "StoreKinds.h"
#include "StorePages.h"

#include "Zelto/ZeltoStorage.h"

#include <algorithm>

using namespace Zelto;

namespace
{
const KindRegistration<Storage> registerStorage;

Page* VirtualPageOf(const Storage& storage)
{
    Page* page = storage.virtualPage == 0 ? nullptr : FindPage(storage.virtualPage);
    return page != nullptr && page->storage == storage.id ? page : nullptr;
}
} // namespace

Storage* Zelto::StorageOf(const Page& page)
{
    return dynamic_cast<Storage*>(Find(page.storage));
}

_ZS_OBJID L_NewZeltoStorage(const char* name)
{
    std::scoped_lock lock(StoreLock());
    Page* page = NewPage({});
    if (page == nullptr)
        return L_NULL_ID;
    auto storage = std::make_unique<Storage>();
    storage->name = name == nullptr ? std::string{} : std::string{name};
    Object& root = *Adopt(*page, std::move(storage), nullptr, 1); // the first id of a new page
    page->storage = root.id;
    page->temporary = true; // in memory only; its number is free again once the storage is closed
    return root.id;
}

// Discards the storage with its document, its pages and its virtual page.
_ZE_ERROR L_CloseZeltoStorage(_ZS_OBJID storage)
{
    return Write<Storage>(storage,
                          [&](Storage& s)
                          {
                              const uint16_t own = s.page->number;
                              // The last pages first: each leaves the document's page list from its end, so
                              // that a document of many pages is not walked again for each.
                              std::vector<Page*> pages = AllPages();
                              std::reverse(pages.begin(), pages.end());
                              for (Page* page : pages)
                                  if (page->number != own && page->storage == storage)
                                      DestroyPage(page->number);
                              DestroyPage(own);
                          });
}

_ZS_OBJID L_SAddNewLogicalDocument(_ZS_OBJID storage)
{
    std::scoped_lock lock(StoreLock());
    Storage* s = nullptr;
    if (Resolve(storage, s) != ZE_OK || s->documents.Size() != 0)
        return L_NULL_ID;
    return Add<LogDoc, Storage>(storage, &Storage::documents);
}

_ZE_ERROR L_SGetLogicalDocument(_ZS_OBJID storage, _ZS_OBJID* document)
{
    if (!Need(document))
        return ZE_BAD_ARGUMENT;
    return Read<Storage>(storage,
                         [&](Storage& s) { *document = s.documents.Size() == 0 ? L_NULL_ID : s.documents.At(0)->id; });
}

_ZS_OBJID L_SAddNewVirtualPage(_ZS_OBJID storage, const char* streamName)
{
    std::scoped_lock lock(StoreLock());
    Storage* s = nullptr;
    if (Resolve(storage, s) != ZE_OK || VirtualPageOf(*s) != nullptr)
        return L_NULL_ID;
    PageHeader* header = MakePage(streamName == nullptr ? std::string{} : std::string{streamName});
    if (header == nullptr)
        return L_NULL_ID;
    header->page->storage = storage;
    s->virtualPage = header->page->number;
    return header->id;
}

_ZE_ERROR L_SGetVirtualPage(_ZS_OBJID storage, _ZS_OBJID* page, const char** streamName)
{
    if (!Need(page))
        return ZE_BAD_ARGUMENT;
    return Read<Storage>(storage,
                         [&](Storage& s)
                         {
                             Page* virtualPage = VirtualPageOf(s);
                             *page = virtualPage == nullptr ? L_NULL_ID : HeaderOf(*virtualPage)->id;
                             if (streamName != nullptr)
                                 *streamName = virtualPage == nullptr ? nullptr : virtualPage->fileName.c_str();
                         });
}
