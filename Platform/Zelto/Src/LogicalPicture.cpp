// Logical pictures: a rectangle of the page that the document holds as an image of the physical page.
#include "LogicalKinds.h"

using namespace Zelto;

// Reads and writes the properties of a logical picture, mostly by naming one field to a shared
// getter or setter template. The image is the exception: its link and the shape that goes with it
// are set in one call, which replaces both or neither. That shape is separate from the picture's
// own, which has its own pair of calls. The two application ids are likewise read and written
// together.
_ZE_ERROR L_LPIOpenLPicture(_ZS_OBJID picture)
{
    return Open<LPicture>(picture);
}
_ZE_ERROR L_LPICloseLPicture(_ZS_OBJID picture)
{
    return Close<LPicture>(picture);
}
_ZE_ERROR L_LPIDeleteLPicture(_ZS_OBJID picture)
{
    return Delete<LPicture>(picture);
}
_ZE_ERROR L_LPISave(_ZS_OBJID picture)
{
    return Detach<LPicture>(picture);
}

_ZE_ERROR L_LPIGetImage(_ZS_OBJID picture, _ZS_OBJID* image, _ZS_SHAPE* shape)
{
    // Both outputs are required, even for a caller that wants only the image id, and the test runs
    // before the picture is looked up.
    if (!Need(image, shape))
        return ZE_BAD_ARGUMENT;
    return Read<LPicture>(picture,
                          [&](LPicture& p)
                          {
                              *image = LiveLink(p.image);
                              // This is the shape stored along with the image link; the picture's
                              // own shape comes from L_LPIGetShape.
                              CopyOut(p, p.imageShape, shape);
                          });
}
// Both inputs are checked before either field is assigned, so an image that does not resolve or a
// shape that cannot be copied leaves the old pair in place.
_ZE_ERROR L_LPISetImage(_ZS_OBJID picture, _ZS_OBJID image, _ZS_SHAPE shape)
{
    return Write<LPicture>(picture,
                           [&](LPicture& p)
                           {
                               // The pointer's type makes Resolve look for a PImage; the pointer
                               // itself is not used afterwards, since the picture keeps the id.
                               PImage* physical = nullptr;
                               // A null id skips the lookup and is stored as it is, which lets a
                               // caller take the image away. The shape passed with it still
                               // replaces the old one.
                               if (!IsNullId(image))
                                   if (const _ZE_ERROR error = Resolve(image, physical); error != ZE_OK)
                                       return error;
                               // Filled as a local, because copying straight into p.imageShape
                               // could leave it changed after a failure while p.image still named
                               // the old image.
                               Shape copy;
                               if (const _ZE_ERROR error = CopyIn(&shape, copy); error != ZE_OK)
                                   return error;
                               // No error is returned from here on, so the link and its shape
                               // change together.
                               p.image = image;
                               p.imageShape = std::move(copy);
                               // Needed because this lambda also returns errors; setters that
                               // cannot fail, such as L_LPISetAppIds, return nothing from theirs.
                               return ZE_OK;
                           });
}
_ZE_ERROR L_LPIGetShape(_ZS_OBJID picture, _ZS_SHAPE* shape)
{
    return GetShapeOf(picture, shape, &LPicture::shape);
}
// Leaves imageShape alone, so a picture that is moved or resized may also need a call to
// L_LPISetImage.
_ZE_ERROR L_LPISetShape(_ZS_OBJID picture, _ZS_SHAPE shape)
{
    return SetShapeOf(picture, shape, &LPicture::shape);
}
_ZE_ERROR L_LPIGetType(_ZS_OBJID picture, int32_t* type)
{
    return GetField(picture, type, &LPicture::pictureType);
}
_ZE_ERROR L_LPISetType(_ZS_OBJID picture, int32_t type)
{
    return SetField(picture, type, &LPicture::pictureType);
}
_ZE_ERROR L_LPIGetDpi(_ZS_OBJID picture, int32_t* dpi)
{
    return GetField(picture, dpi, &LPicture::dpi);
}
_ZE_ERROR L_LPISetDpi(_ZS_OBJID picture, int32_t dpi)
{
    return SetField(picture, dpi, &LPicture::dpi);
}
_ZE_ERROR L_LPIGetPixelDepth(_ZS_OBJID picture, int32_t* depth)
{
    return GetField(picture, depth, &LPicture::pixelDepth);
}
_ZE_ERROR L_LPISetPixelDepth(_ZS_OBJID picture, int32_t depth)
{
    return SetField(picture, depth, &LPicture::pixelDepth);
}
_ZE_ERROR L_LPIGetEmbedded(_ZS_OBJID picture, int32_t* embedded)
{
    return GetField(picture, embedded, &LPicture::embedded);
}
_ZE_ERROR L_LPISetEmbedded(_ZS_OBJID picture, int32_t embedded)
{
    return SetField(picture, embedded, &LPicture::embedded);
}
_ZE_ERROR L_LPIGetAppIds(_ZS_OBJID picture, int32_t* pageId, int32_t* zoneId)
{
    // A caller that wants only one of the ids must still pass a place for the other.
    if (!Need(pageId, zoneId))
        return ZE_BAD_ARGUMENT;
    return Read<LPicture>(picture,
                          [&](LPicture& p)
                          {
                              *pageId = p.appPageId;
                              *zoneId = p.appZoneId;
                          });
}
_ZE_ERROR L_LPISetAppIds(_ZS_OBJID picture, int32_t pageId, int32_t zoneId)
{
    // Both ids are assigned in one Write; a caller that means to change one has to pass the
    // current value of the other.
    return Write<LPicture>(picture,
                           [&](LPicture& p)
                           {
                               p.appPageId = pageId;
                               p.appZoneId = zoneId;
                           });
}
_ZE_ERROR L_LPIGetAlignment(_ZS_OBJID picture, int32_t* alignment)
{
    return GetField(picture, alignment, &LPicture::alignment);
}
_ZE_ERROR L_LPISetAlignment(_ZS_OBJID picture, int32_t alignment)
{
    return SetField(picture, alignment, &LPicture::alignment);
}
_ZE_ERROR L_LPIGetLeftIndent(_ZS_OBJID picture, int32_t* indent)
{
    return GetField(picture, indent, &LPicture::leftIndent);
}
_ZE_ERROR L_LPISetLeftIndent(_ZS_OBJID picture, int32_t indent)
{
    return SetField(picture, indent, &LPicture::leftIndent);
}
_ZE_ERROR L_LPIGetRightIndent(_ZS_OBJID picture, int32_t* indent)
{
    return GetField(picture, indent, &LPicture::rightIndent);
}
_ZE_ERROR L_LPISetRightIndent(_ZS_OBJID picture, int32_t indent)
{
    return SetField(picture, indent, &LPicture::rightIndent);
}
_ZE_ERROR L_LPIGetSpaceBefore(_ZS_OBJID picture, int32_t* space)
{
    return GetField(picture, space, &LPicture::spaceBefore);
}
// A plain field, unlike a paragraph's space before: there is no bit to raise to mark it as set,
// and no style is merged in when it is read.
_ZE_ERROR L_LPISetSpaceBefore(_ZS_OBJID picture, int32_t space)
{
    return SetField(picture, space, &LPicture::spaceBefore);
}
_ZE_ERROR L_LPIGetSpaceAfter(_ZS_OBJID picture, int32_t* space)
{
    return GetField(picture, space, &LPicture::spaceAfter);
}
_ZE_ERROR L_LPISetSpaceAfter(_ZS_OBJID picture, int32_t space)
{
    return SetField(picture, space, &LPicture::spaceAfter);
}
