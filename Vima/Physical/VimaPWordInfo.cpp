/*
 * Mirrors a recognised word's store object, and registers the node types for it and for the plain
 * word node. DescribeStore binds each attribute to its get and set calls, while the alternative
 * words, being a list, go through a read and a write step of their own. The object is added only
 * under a page, and moving it or deleting its children is refused by throwing.
 */
#include "Vima/Physical/VimaPWordInfo.h"

#include "Vima/Core/VimaFactory.h"

VIMA_REGISTER_NODE(VimaPWordInfo)
VIMA_REGISTER_NODE(VimaWord)

void VimaPWordInfo::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_PWIOpenPWordInfo(m_ownID)));
    table.Close(VIMA_CALL(L_PWIClosePWordInfo(m_ownID)));
    table.Field(m_shape, VIMA_GET_AS(_ZS_SHAPE, L_PWIGetShape(m_ownID, &value)),
                VIMA_CALL(L_PWISetShape(m_ownID, m_shape.AsStoreShape())));
    table.Field(m_Range, VIMA_GET_AS(_ZS_RANGE, L_PWIGetRange(m_ownID, &value)),
                VIMA_CALL(L_PWISetRange(m_ownID, m_Range)));
    table.Field(m_status, VIMA_GET_AS(uint32_t, L_PWIGetFlags(m_ownID, &value)),
                VIMA_CALL(L_PWISetFlags(m_ownID, m_status)));
    table.OnRead([this] { ReadAlternatives(); });
    table.OnWrite([this] { WriteAlternatives(); });
    // A word information is always appended; the preceding sibling is not used.
    for (const tagVN parent : {VN_NODE, VN_PHYSPAGE})
        table.Place(parent, VIMA_ADD(L_PPGAddPWordInfo(parentId)), VIMA_ADD(L_PPGAddPWordInfo(parentId)),
                    VIMA_PLACE_CALL(ZE_REFUSED));
    table.Remove(VIMA_CALL(L_PWIDeletePWordInfo(m_ownID)));
}

void VimaPWordInfo::ReadAlternatives()
{
    // If the iterator cannot be started, the list stays as it is and the rest of the read goes on.
    if (!VIMA_CHECK(L_PWIInitAlternativeWordIterator(m_ownID)))
        return;
    for (;;)
    {
        const char16_t* wp = nullptr;
        // A null word marks the end of the list, so it ends the loop just as a failed call does.
        // The text is copied into a string of the mirror, which therefore does not depend on the
        // store's pointer afterwards.
        if (!VIMA_CHECK(L_PWINextAlternativeWord(m_ownID, &wp)) || !wp)
            return;
        m_alternativeWords.emplace_back(wp);
    }
}

void VimaPWordInfo::WriteAlternatives()
{
    // The store adds each word it is given, so the old ones go first: saving twice keeps one copy of each.
    VIMA_CHECK(L_PWIDeleteAllAlternativeWord(m_ownID));
    for (const std::u16string& word : m_alternativeWords)
        VIMA_CHECK(L_PWIAddAlternativeWord(m_ownID, word.c_str()));
}

void VimaPWordInfo::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    // The typed pointer is null for a source of another type, which then gives only what
    // VimaNode::Copy takes over.
    if (const VimaTypedPtr<VimaPWordInfo> word = source; word && word.Get() != this)
    {
        m_status = word->m_status;
        m_alternativeWords = word->m_alternativeWords;
    }
}

void VimaPWordInfo::DeleteChildren()
{
    throw ZE_REFUSED;
}

void VimaPWordInfo::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_REFUSED;
}

void VimaPWordInfo::Unsupported()
{
    throw ZE_REFUSED;
}

void VimaPWordInfo::DumpNode(FILE* file)
{
    VimaNode::DumpNode(file);
    std::fprintf(file, " VimaPWordInfo\n");
    std::fprintf(file, "  Status: %x\n", m_status);
}
