// The mirror of a picture: a rectangle of the page that the document holds as an image, naming the physical image
// whose pixels it shows.
//
// Stands in an area or a table cell; has no children. The image shape handed to the store is the picture's own
// shape at the time of writing. When the tree did not load the image (a load filter may skip images), the image
// id that was read is written back, so the link survives. Store failures are logged and the operation goes on.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"
#include "Vima/Physical/VimaPImage.h"

class VimaLPicture : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LPICTURE;

    explicit VimaLPicture(const VimaPtr& parent);

    tagVN GetType() const override { return NODE_TYPE; }
    void ReleaseTree() override;
    void Load(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling) override;
    // Each grows the matching indent or spacing; the shape stays.
    void ExtendLeft(int32_t distance) override { m_leftIndent += distance; }
    void ExtendRight(int32_t distance) override { m_rightIndent += distance; }
    void ExtendTop(int32_t distance) override { m_spaceBefore += distance; }
    void ExtendBottom(int32_t distance) override { m_spaceAfter += distance; }

    // The image id that Save writes: the held image's, else the id read for an image the tree did not load.
    _ZS_OBJID ImageId() const;

    int32_t m_picType = 1;
    int32_t m_dpi = -1;
    int32_t m_pixelDepth = -1;
    int32_t m_embedded = 1;
    int32_t m_appPageId = -1;
    int32_t m_appZoneId = -1;
    VimaTypedPtr<VimaPImage> m_image;
    VimaShape m_imageShape;
    int32_t m_alignment = 1;
    int32_t m_leftIndent = 0;
    int32_t m_rightIndent = 0;
    int32_t m_spaceBefore = 0;
    int32_t m_spaceAfter = 0;
    // The image id read when the tree does not hold that image; null otherwise.
    _ZS_OBJID m_unloadedImageId{};

protected:
    void DescribeStore(VimaStoreTable& table) override;
};
