/*
 * Carries a picture's attributes between the tree and the store through a table of paired get and
 * set calls, which Load and Save run by way of the base class. The image is held either as a node
 * or as the id that was read, and ImageId decides which one is written. Indents, spacing and the
 * other plain values live in members that a failed get does not stop the rest from filling.
 */
#include "Vima/Logical/VimaLPicture.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/TextMirrorHelpers.h"
#include "Zelto/Zelto.h"

VIMA_REGISTER_NODE(VimaLPicture)

VimaLPicture::VimaLPicture(const VimaPtr& parent) : VimaStoredNode(parent) {}

void VimaLPicture::ReleaseTree()
{
    // The image is referred to and is no child of the picture, so its pointer is dropped here.
    m_image.Reset();
    VimaStoredNode::ReleaseTree();
}

_ZS_OBJID VimaLPicture::ImageId() const
{
    // Asks the image node for its present id, so an image that got its id after the picture was
    // read is still named correctly.
    return m_image ? m_image->m_ownID : m_unloadedImageId;
}

void VimaLPicture::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LPIOpenLPicture(m_ownID)));
    table.Close(VIMA_CALL(L_LPICloseLPicture(m_ownID)));
    table.OnRead(
        [this]
        {
            _ZS_OBJID imageId{};
            _ZS_SHAPE imageShape{};
            // Id and shape come from one call into locals and are taken over together. After a
            // failure the former image, id and shape all stay.
            if (!VIMA_CHECK(L_LPIGetImage(m_ownID, &imageId, &imageShape)))
                return;
            m_imageShape = imageShape;
            m_image = FindInRegistry(*this, imageId);
            // Exactly one form of the link is left after a read. With id 12 in the registry the
            // node holds it and this is null; without it m_image is empty and 12 waits here for
            // the next write.
            m_unloadedImageId = m_image ? L_NULL_ID : imageId;
        });
    table.OnWrite(
        [this]
        {
            // This changes the member and not just the value sent: after a write m_imageShape
            // equals m_shape, and the image shape that was read is gone.
            m_imageShape = m_shape;
            // A held image is named by the id it has at this moment, so a new image has to be
            // saved before the picture that shows it.
            VIMA_CHECK(L_LPISetImage(m_ownID, ImageId(), m_imageShape.AsStoreShape()));
        });
    table.Field(VIMA_CALL(L_LPIGetType(m_ownID, &m_picType)), VIMA_CALL(L_LPISetType(m_ownID, m_picType)));
    table.Field(VIMA_CALL(L_LPIGetDpi(m_ownID, &m_dpi)), VIMA_CALL(L_LPISetDpi(m_ownID, m_dpi)));
    table.Field(VIMA_CALL(L_LPIGetPixelDepth(m_ownID, &m_pixelDepth)),
                VIMA_CALL(L_LPISetPixelDepth(m_ownID, m_pixelDepth)));
    table.Field(VIMA_CALL(L_LPIGetEmbedded(m_ownID, &m_embedded)), VIMA_CALL(L_LPISetEmbedded(m_ownID, m_embedded)));
    // Page id and zone id share one store call, so changing either one writes both.
    table.Field(VIMA_CALL(L_LPIGetAppIds(m_ownID, &m_appPageId, &m_appZoneId)),
                VIMA_CALL(L_LPISetAppIds(m_ownID, m_appPageId, m_appZoneId)));
    table.Field(m_shape, VIMA_GET_AS(_ZS_SHAPE, L_LPIGetShape(m_ownID, &value)),
                VIMA_CALL(L_LPISetShape(m_ownID, m_shape.AsStoreShape())));
    table.Field(VIMA_CALL(L_LPIGetAlignment(m_ownID, &m_alignment)),
                VIMA_CALL(L_LPISetAlignment(m_ownID, m_alignment)));
    table.Field(VIMA_CALL(L_LPIGetLeftIndent(m_ownID, &m_leftIndent)),
                VIMA_CALL(L_LPISetLeftIndent(m_ownID, m_leftIndent)));
    table.Field(VIMA_CALL(L_LPIGetRightIndent(m_ownID, &m_rightIndent)),
                VIMA_CALL(L_LPISetRightIndent(m_ownID, m_rightIndent)));
    table.Field(VIMA_CALL(L_LPIGetSpaceBefore(m_ownID, &m_spaceBefore)),
                VIMA_CALL(L_LPISetSpaceBefore(m_ownID, m_spaceBefore)));
    table.Field(VIMA_CALL(L_LPIGetSpaceAfter(m_ownID, &m_spaceAfter)),
                VIMA_CALL(L_LPISetSpaceAfter(m_ownID, m_spaceAfter)));
    table.SavedChildren({});
    // Both parent kinds offer an add and an insert after a sibling; moving a picture that is
    // already stored is not supported under either.
    table.Place(VN_LAREA, VIMA_ADD(L_LAAddLPic(parentId)), VIMA_ADD(L_LAInsertLPic(parentId, afterId)),
                VIMA_PLACE_CALL(ZE_NOT_SUPPORTED));
    table.Place(VN_LCELL, VIMA_ADD(L_LCAddLPicture(parentId)), VIMA_ADD(L_LCInsertLPicture(parentId, afterId)),
                VIMA_PLACE_CALL(ZE_NOT_SUPPORTED));
    table.Remove(VIMA_CALL(L_LPIDeleteLPicture(m_ownID)));
}

void VimaLPicture::Load(VimaLoadFilter)
{
    Read();
}

void VimaLPicture::Save(_ZS_OBJID parentId, tagVN parentType)
{
    // Under anything but an area a new picture goes into a cell, as a cell saves its children.
    VimaStoredNode::Save(parentId, parentType == VN_LAREA ? VN_LAREA : VN_LCELL);
}

void VimaLPicture::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    const VimaTypedPtr<VimaLPicture> picture(source);
    if (!picture)
        return;
    // Copying a picture onto itself skips the link fields; assigning the plain values below to
    // themselves changes nothing.
    if (picture.Get() != this)
    {
        m_image = picture->m_image;
        m_unloadedImageId = picture->m_unloadedImageId;
    }
    // m_imageShape is not taken over, as the next write sets it from m_shape in any case.
    m_picType = picture->m_picType;
    m_dpi = picture->m_dpi;
    m_pixelDepth = picture->m_pixelDepth;
    m_embedded = picture->m_embedded;
    m_appPageId = picture->m_appPageId;
    m_appZoneId = picture->m_appZoneId;
    m_alignment = picture->m_alignment;
    m_leftIndent = picture->m_leftIndent;
    m_rightIndent = picture->m_rightIndent;
    m_spaceBefore = picture->m_spaceBefore;
    m_spaceAfter = picture->m_spaceAfter;
}

void VimaLPicture::DeleteChildren()
{
    throw ZE_NOT_SUPPORTED;
}

// The refusal is a throw, so code that moves nodes of mixed kinds has to expect an exception from
// a picture.
void VimaLPicture::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}
