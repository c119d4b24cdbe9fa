// The page image: the file and page it comes from, the application's page id, its resolution and pixel depth, and
// the store's bitmap handle for drawing (fetched on first use, owned by the store).
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"
#include "Zelto/ZeltoPhysical.h"

#include <string>

class VimaPImage : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_PIMAGE;
    explicit VimaPImage(const VimaPtr& parent) : VimaStoredNode(parent) {}
    tagVN GetType() const override { return NODE_TYPE; }

    void Read() override;
    // A new image is added; one that has an id is opened and rewritten, so that saving a page in place does not
    // give it a second image.
    void Save(_ZS_OBJID parentId, tagVN parentKind) override;
    void WriteAttributes() override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    void AddTo(const VimaPtr& parent) override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;

    // The bitmap handle; 0 for an image without id or when the store has none.
    L_HIMG GetHImg();

    int32_t m_imageInfo1 = -1; // resolution, dots per inch
    int32_t m_imageInfo2 = -1; // bits per pixel
    int32_t& m_imgDpi = m_imageInfo1;
    int32_t& m_imgPixelDepth = m_imageInfo2;
    std::string m_ImageFileName;
    int32_t m_PageNumber = -1;
    int32_t m_appPageId = -1;
    L_HIMG m_hImg = 0;

protected:
    void DescribeStore(VimaStoreTable& table) override;
};
