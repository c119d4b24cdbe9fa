/*
 * Binds a page font to its store object and keeps the key by which letters find it. DescribeStore
 * lists the calls for the base class to run, while Read takes the record directly without the open
 * step. The key is renewed from the id on both paths, after a read and after a write, so it can
 * lag behind the id in between.
 */
#include "Vima/Physical/VimaPFont.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Physical/VimaColorName.h"

VIMA_REGISTER_NODE(VimaPFont)

namespace
{
const char* BoolName(int32_t value)
{
    // The store's flags are integers, and any nonzero value counts as true.
    return value ? "true" : "false";
}
} // namespace

void VimaPFont::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_PFOpenPFont(m_ownID)));
    table.Close(VIMA_CALL(L_PFClosePFont(m_ownID)));
    // Saving may have given the font a new id: its letters follow the new key.
    table.OnWrite([this] { m_fontKey = m_ownID.localId; });
    // The record is read and written as one block, so a change to a single attribute writes them
    // all.
    table.Field(m_pFont, VIMA_GET_AS(_ZS_PFONT, L_PFGetPFont(m_ownID, &value)),
                VIMA_CALL(L_PFSetPFont(m_ownID, m_pFont)));
    // A font is always appended; the preceding sibling is not used.
    for (const tagVN parent : {VN_NODE, VN_PHYSPAGE})
        table.Place(parent, VIMA_ADD(L_PPGAddPFont(parentId)), VIMA_ADD(L_PPGAddPFont(parentId)),
                    VIMA_PLACE_CALL(ZE_REFUSED));
    table.Remove(VIMA_CALL(L_PFDeletePFont(m_ownID)));
}

void VimaPFont::Read()
{
    m_collectedChildren.clear();
    // The record lands in a local first, so a failed call leaves the old m_pFont in place. The key
    // and the registration below follow the id either way.
    _ZS_PFONT record{};
    if (VIMA_CHECK(L_PFGetPFont(m_ownID, &record)))
        m_pFont = record;
    m_fontKey = m_ownID.localId;
    RegisterInPage();
}

void VimaPFont::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    if (const VimaTypedPtr<VimaPFont> font = source; font && font.Get() != this)
    {
        // The source's key is taken over as it stands, so letters that carry it match the copy
        // too, until a save sets the key from the copy's own id.
        m_fontKey = font->m_fontKey;
        m_pFont = font->m_pFont;
    }
}

void VimaPFont::DeleteChildren()
{
    // The throw carries the bare store code, so a handler has to catch that code's type and not
    // std::exception.
    throw ZE_NOT_SUPPORTED;
}

void VimaPFont::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_REFUSED;
}

void VimaPFont::Unsupported()
{
    throw ZE_REFUSED;
}

void VimaPFont::DumpNode(FILE* file)
{
    VimaNode::DumpNode(file);
    const _ZS_PFONT& f = m_pFont;
    std::fprintf(file, " VimaPFont\n");
    std::fprintf(file, "  smallCaps: 0x%02x\n", f.smallCaps);
    std::fprintf(file, "  style: 0x%02x\n", f.style);
    std::fprintf(file, "  highLetterNumber: %u\n", unsigned{f.highLetterNumber});
    std::fprintf(file, "  highLetterSize: %u\n", unsigned{f.highLetterSize});
    std::fprintf(file, "  lowLetterNumber: %u\n", unsigned{f.lowLetterNumber});
    std::fprintf(file, "  lowLetterSize: %u\n", unsigned{f.lowLetterSize});
    std::fprintf(file, "  width: %d\n", f.width);
    std::fprintf(file, "  backgroundColor = 0x%08x, ", f.backgroundColor);
    // The name follows the raw word because all values outside the name table share one text.
    std::fprintf(file, " %s\n", VimaColorName(f.backgroundColor));
    std::fprintf(file, "  foregroundColor: 0x%08x, ", f.foregroundColor);
    std::fprintf(file, " %s\n", VimaColorName(f.foregroundColor));
    std::fprintf(file, "  slant: 0x%02x\n", f.slant);
    std::fprintf(file, "  boldness: 0x%02x\n", unsigned{f.boldness});
    std::fprintf(file, "  underline: %s\n", BoolName(f.underline));
    std::fprintf(file, "  strikethrough: %s\n", BoolName(f.strikethrough));
    std::fprintf(file, "  subSuperScript: %s\n", VimaSubSuperScriptName(f.subSuperScript));
    std::fprintf(file, "  invertedText: %s\n", BoolName(f.invertedText));
    std::fprintf(file, "  language: %d\n", f.language);
    std::fprintf(file, "\n");
}
