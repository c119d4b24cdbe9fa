// The physical page of a recognised page: the letter array, the page size and margins, and its objects as
// children, in this order: fonts, the page image, zones, word information, rule lines, frames.
//
// The letter array is the one place where a page's letters live; every node of the tree names letters by index
// into it. Letters name their physical font by key; the font map finds a font by key. A save may give the fonts new
// ids: the letters and the map then carry the new keys together.
//
// Ownership: the page owns its letters and maps; the maps' values are counted references to its own children.
// Used by one thread at a time. Store failures are logged and counted in the tree's registry; the page goes on.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"
#include "Vima/Geometry/ObjectIds.h"
#include "Vima/Physical/LetterArray.h"
#include "Zelto/ZeltoPhysical.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TorbellDebugWindow;
class VimaTextRun;
class VimaPFont;
class VimaPZone;

// The page's physical fonts by key, in ascending key order.
using FontMap = std::map<uint32_t, VimaPtr>;

class VimaPhysPage : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_PHYSPAGE;
    explicit VimaPhysPage(const VimaPtr& parent);
    ~VimaPhysPage() override;
    tagVN GetType() const override { return NODE_TYPE; }

    void ReleaseTree() override;
    void Read() override;
    void LoadChildren(VimaLoadFilter filter) override;
    // Creates the page under the page header when it has no id; writes size, margins, the image, the fonts (new
    // keys go to the letters and the map), the letters, then zones, rule lines, frames and word information.
    void Save(_ZS_OBJID parentId, tagVN parentKind) override;
    void WriteAttributes() override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override { VimaNode::DeleteChildren(); }
    void Delete() override { VimaNode::Delete(); }
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override { VimaNode::InsertAfter(parent, sibling); }
    void AddTo(const VimaPtr& parent) override { VimaNode::AddTo(parent); }
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override { VimaNode::MoveAfter(parent, sibling); }
    void DumpNode(FILE* file) override;

    // The font under exactly this key, or null.
    void FindPFont(VimaPtr& out, uint32_t key) const;
    // The font under the key; else the one with the smallest key; null when the page has no fonts.
    void FindPFontOrFirst(VimaPtr& out, uint32_t key) const;
    void DumpPFonts(FILE* file);
    // The zone that belongs to the logical area of this id, or null.
    void FindZoneByArea(VimaPtr& out, _ZS_OBJID areaId) const;
    // Keeps the run when it is a text run, else null.
    void SetDefaultLFontAttr(const VimaPtr& run);
    // A debug window over the page, titled so, windowWidth x windowHeight pixels (0 fits the page into the
    // library's own box): the page image drawn under it when the page has one, and the pen, text and brush set
    // for the labels drawn over it. Null when the library makes no window.
    std::unique_ptr<TorbellDebugWindow> OpenDebugWindow(const char* title, int32_t windowWidth = 0,
                                                        int32_t windowHeight = 0) const;

    _ZS_SIZE m_PageSize{};
    VimaPtr m_default_LFontAttr; // a text run, or null
    LetterArray m_letterArray;
    FontMap m_fontMap;
    std::map<_ZS_OBJID, VimaPtr, ObjIdOrder> m_zoneByArea;
    std::string m_fileName;
    _ZS_MARGIN m_Margin{};

private:
    using IdList = std::vector<std::pair<L_OBJTYPE, _ZS_OBJID>>;
    void CollectIds();
    void SaveFontsAndRekey();
    void SaveChildrenOfType(tagVN type, tagVN parentKind);

    IdList m_fontIds;
    IdList m_imageIds;
    IdList m_zoneIds;
    IdList m_wordInfoIds;
    IdList m_ruleLineIds;
    IdList m_frameIds;

protected:
    void DescribeStore(VimaStoreTable& table) override;
};
