/*
 * Reads and writes the page image's source file, page number and application page id, and hands
 * out its bitmap handle. Read and Save spell out their own calls, so DescribeStore declares just
 * the open and close steps. Resolution and depth are taken from the store in Read, but Save does
 * not write them back.
 */
#include "Vima/Physical/VimaPImage.h"

#include "Vima/Core/VimaFactory.h"

VIMA_REGISTER_NODE(VimaPImage)

namespace
{
// The image information keeps the pixel depth in the low half of its last word.
constexpr uint32_t DEPTH_MASK = 0xFFFF;
} // namespace

void VimaPImage::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_PIOpenImage(m_ownID)));
    table.Close(VIMA_CALL(L_PICloseImage(m_ownID)));
}

void VimaPImage::Read()
{
    m_collectedChildren.clear();
    const bool opened = Run(VimaStoreTable::Step::Open).Opened();
    if (IsNullId(m_ownID))
        return;
    RegisterInPage();
    const char* fileName = nullptr;
    // Name and number go to locals first, so a failed call leaves both members as they were.
    int32_t pageNumber = m_PageNumber;
    if (VIMA_CHECK(L_PIGetFileImage(m_ownID, &fileName, &pageNumber)))
    {
        // A std::string cannot be assigned from a null pointer, so a missing name becomes the
        // empty one. The text is copied and no longer depends on the store's pointer.
        m_ImageFileName = fileName ? fileName : "";
        m_PageNumber = pageNumber;
    }
    VIMA_CHECK(L_PIGetAppPageId(m_ownID, &m_appPageId));
    _ZS_IMGINFO imgInfo{};
    if (VIMA_CHECK(L_PIGetImgInfo(m_ownID, &imgInfo)))
    {
        m_imageInfo1 = imgInfo.resolution;
        // The mask drops the upper half of the word: 0x00010018 gives a depth of 24.
        m_imageInfo2 = static_cast<int32_t>(static_cast<uint32_t>(imgInfo.depth) & DEPTH_MASK);
    }
    if (opened)
        Run(VimaStoreTable::Step::Close);
}

void VimaPImage::Save(_ZS_OBJID parentId, tagVN)
{
    bool opened = true; // an add leaves the new object open
    if (IsNullId(m_ownID))
    {
        m_ownID = VIMA_CHECK_ADD(L_PPGAddPImage(parentId));
        if (IsNullId(m_ownID))
            return;
    }
    else
        opened = Run(VimaStoreTable::Step::Open).Opened();
    // Runs for a new and an existing image alike, once the id is settled.
    RegisterInPage();
    VIMA_CHECK(L_PISetFileImage(m_ownID, m_ImageFileName.c_str(), m_PageNumber));
    VIMA_CHECK(L_PISetAppPageId(m_ownID, m_appPageId));
    if (opened)
        VIMA_CHECK(L_PICloseImage(m_ownID));
}

void VimaPImage::WriteAttributes()
{
    VimaNode::WriteAttributes();
}

void VimaPImage::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    if (const VimaTypedPtr<VimaPImage> image = source; image && image.Get() != this)
    {
        // The bitmap handle is left out, since it was fetched for the source's id; GetHImg asks
        // the store with the copy's own.
        m_imageInfo1 = image->m_imageInfo1;
        m_imageInfo2 = image->m_imageInfo2;
        m_ImageFileName = image->m_ImageFileName;
        m_PageNumber = image->m_PageNumber;
        m_appPageId = image->m_appPageId;
    }
}

void VimaPImage::DeleteChildren()
{
    VimaNode::DeleteChildren();
}

void VimaPImage::InsertAfter(const VimaPtr& parent, const VimaPtr& sibling)
{
    VimaNode::InsertAfter(parent, sibling);
}

void VimaPImage::AddTo(const VimaPtr& parent)
{
    VimaNode::AddTo(parent);
}

void VimaPImage::MoveAfter(const VimaPtr& parent, const VimaPtr& sibling)
{
    VimaNode::MoveAfter(parent, sibling);
}

L_HIMG VimaPImage::GetHImg()
{
    // The store is asked only while the handle is 0, so a fetch that gave none is tried again on
    // the next call.
    if (m_hImg == 0 && !IsNullId(m_ownID))
        VIMA_CHECK(L_PIGetHImg(m_ownID, &m_hImg));
    return m_hImg;
}
