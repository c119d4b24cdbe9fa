// One page tree with its registry: opened from a page header and released as the page formatter releases it
// (registry deleted and cleared from the tree, then the tree released).
#pragma once

#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Vima/Physical/VimaPhysPage.h"

#include <memory>
#include <vector>

struct LoadedPage
{
    std::unique_ptr<VimaObjectRegistry> registry = std::make_unique<VimaObjectRegistry>();
    VimaPageHeaderPtr header;
    int32_t failures = 0; // store calls that failed while the page opened

    explicit LoadedPage(_ZS_OBJID id, VimaLoadFilter filter = nullptr)
    {
        header = VimaPageHeader::OpenPage(id, registry.get(), filter);
        failures = header->OpenFailures();
    }
    ~LoadedPage()
    {
        header->SetRegistry(nullptr);
        registry.reset();
        header->ReleaseTree();
    }
    LoadedPage(const LoadedPage&) = delete;
    LoadedPage& operator=(const LoadedPage&) = delete;

    VimaPhysPage& Page() const { return *header->m_physicalPage; }
    VimaTypedPtr<VimaLogPage> LogPage() const
    {
        VimaPtr page;
        header->GetLogPage(page);
        return page;
    }
    // The parent's children of one class, in order.
    template <class T>
    static std::vector<VimaTypedPtr<T>> All(const VimaNode& parent)
    {
        std::vector<VimaTypedPtr<T>> out;
        for (const VimaPtr& child : parent.Children())
            if (const VimaTypedPtr<T> typed = child)
                out.push_back(typed);
        return out;
    }
};
