// The root of a page tree: the page header of the store with its physical page and logical page as children, and
// the page's version, state, statistics, languages and background colour.
//
// A whole-page load (the constructor from an id, or Open) reads the tree and resolves the links between its nodes
// through the registry; SaveToPageHeader writes the whole tree under a page header, every object anew, then the
// links. Both go on past a failing store call, log it, and return how many store calls of the tree failed, so
// that a caller can tell a half-read or half-written page from a whole one.
//
// Ownership: the caller owns the registry it passes and deletes it after use, then clears the tree's pointer
// (SetRegistry(nullptr)). A registry the page header had to create for a save is its own and goes with
// ReleaseTree. The tree is released with ReleaseTree on this node, then its last reference.
// Used by one thread at a time.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Physical/VimaPhysPage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class VimaDrawStyle;
class TorbellDebugWindow;

class VimaPageHeader final : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_PAGEHEADER;

    // An empty page header without registry or id; no store call.
    explicit VimaPageHeader(const VimaPtr& parent);
    // Loads the page tree of the page header id with the registry (which must not be null) and the filter.
    VimaPageHeader(const VimaPtr& parent, _ZS_OBJID id, VimaObjectRegistry* registry, VimaLoadFilter filter);
    ~VimaPageHeader() override;
    tagVN GetType() const override { return NODE_TYPE; }

    // The page tree of the page header id, loaded with the registry and the filter. Unlike the constructor, a
    // load that throws (a stored object without mirror class) leaves nothing half-made behind: the tree is
    // released before the exception goes on.
    static VimaTypedPtr<VimaPageHeader> OpenPage(_ZS_OBJID id, VimaObjectRegistry* registry, VimaLoadFilter filter);

    void Reset(VimaObjectRegistry* registry);
    // Loads the tree; returns the number of store calls that failed on the way (0: the page was read whole).
    int32_t Open(_ZS_OBJID id, VimaLoadFilter filter);
    // Writes the whole tree under the page header; returns the number of failed store calls (0: written whole).
    int32_t SaveToPageHeader(_ZS_OBJID pageHeaderID);
    // The failed store calls of the constructor's load.
    int32_t OpenFailures() const { return m_openFailures; }

    void GetPhysPage(VimaPtr& out) const { out = m_physicalPage; }
    // The logical page; an empty one, without id, is made on first need.
    void GetLogPage(VimaPtr& out);

    void ReleaseTree() override;
    void Load(VimaLoadFilter filter) override;
    void Read() override;
    void LoadChildren(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentKind) override;
    void WriteAttributes() override { VimaNode::WriteAttributes(); }
    // Page headers are not copied.
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override { VimaNode::DeleteChildren(); }
    void Delete() override { VimaNode::Delete(); }
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override { VimaNode::InsertAfter(parent, sibling); }
    void AddTo(const VimaPtr& parent) override { VimaNode::AddTo(parent); }
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override { VimaNode::MoveAfter(parent, sibling); }
    std::optional<std::span<const _ZS_LETTER>> PageLetters() const override;

    // Opens the page's debug window and draws the page image and the whole tree into it. Never fails.
    void DrawDebug(const char* title);
    // Opens the page's debug window, draws the page image and points the style's windows at it and its layers.
    // Without a physical page or a window every window of the style is null.
    void DrawDebugPage(const char* title, VimaDrawStyle& style);

    std::string m_name; // the page's stream name in its document
    uint32_t m_pageState = 0;
    uint32_t m_backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
    uint32_t m_Version = 0;
    VimaTypedPtr<VimaPhysPage> m_physicalPage;
    VimaTypedPtr<VimaLogPage> m_logicalPage;
    std::map<int32_t, int32_t> m_statistics; // by statistic index
    std::vector<uint32_t> m_languages;
    _ZS_OBJID m_physpageZeltoId{};
    _ZS_OBJID m_logpageZeltoId{};

protected:
    void DescribeStore(VimaStoreTable& table) override;

private:
    int32_t FailuresSince(int32_t before) const;

    int32_t m_openFailures = 0;
    std::unique_ptr<VimaObjectRegistry> m_ownRegistry;
    std::unique_ptr<TorbellDebugWindow> m_debugWindow;
};

using VimaPageHeaderPtr = VimaTypedPtr<VimaPageHeader>;
