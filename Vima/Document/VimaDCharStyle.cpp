/*
 * Mirrors a document character style between memory and the store: its format, font, name and the
 * ids of its linked LCharStyles. Read keeps a snapshot of the values and of the id list, and Save
 * compares against both, so an unchanged style costs no store call. Save refreshes the snapshot
 * after writing and passes on only link differences.
 */
#include "Vima/Document/VimaDCharStyle.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Zelto/Zelto.h"

#include <utility>
#include <vector>

VIMA_REGISTER_NODE(VimaDCharStyle)

VimaDCharStyle::VimaDCharStyle(const VimaPtr& parent) : VimaLCharStyle(parent) {}

void VimaDCharStyle::ReleaseTree()
{
    m_Font.Reset();
    VimaLCharStyle::ReleaseTree();
}

void VimaDCharStyle::Read()
{
    if (IsNullId(m_ownID))
        return;
    DOC_MUST(L_DCSOpenDCharStyle(m_ownID));
    DOC_CLOSE_AT_END(close, L_DCSCloseDCharStyle);
    DOC_MUST(L_DCSGetCharFormat(m_ownID, &m_charFormat));
    _ZS_OBJID l_fontId{};
    DOC_MUST(L_DCSGetFontId(m_ownID, &l_fontId));
    // The font is looked up among registered nodes, so it has to be registered before this style
    // is read; otherwise m_Font stays null.
    m_Font = m_registry && !IsNullId(l_fontId) ? m_registry->Find(l_fontId) : VimaPtr();
    if (m_Font)
        m_fontId = m_Font->m_ownID;
    const char16_t* styleName = nullptr;
    if (DOC_TRY(L_DCSGetStyleName(m_ownID, &styleName)))
    {
        m_styleName = StoreString(styleName);
        // Taken only after format, font and name are all set, because the snapshot covers the
        // three together.
        m_storedState = StoreState();
    }
    else
        m_storedState.Clear();

    std::vector<_ZS_OBJID> ids;
    if (DOC_TRY(L_DCSInitLCharStyleIterator(m_ownID, nullptr, L_FALSE)))
        DOC_WALK_IDS(l_lcharStyleId, L_DCSNextLCharStyleId(m_ownID, &l_lcharStyleId, nullptr),
                     [&](_ZS_OBJID id) { ids.push_back(id); });
    KeepIds(std::move(ids), m_lCharStyleIds, m_storedLCharStyleIds);
}

// The font enters by its id, so a font that got its first id in this save makes the style's state differ.
VimaStoreState VimaDCharStyle::StoreState(VimaStoreState state) const
{
    // The same chain builds a new snapshot and, when given a state from Against, compares with an
    // old one, so both uses cover the same values in the same order.
    return std::move(state.Add(static_cast<const _ZS_CHARFORMAT&>(m_charFormat))
                         .Add(m_Font ? m_Font->m_ownID : L_NULL_ID)
                         .Add(m_styleName));
}

void VimaDCharStyle::Save(_ZS_OBJID parentObjId, tagVN)
{
    // The links are compared separately because StoreState does not include them.
    if (!IsNullId(m_ownID) && m_lCharStyleIds == m_storedLCharStyleIds &&
        StoreState(VimaStoreState::Against(m_storedState)).Matches())
        return;
    if (IsNullId(m_ownID))
    {
        DOC_ADD(m_ownID, L_DDAddDCharStyle(parentObjId));
        RegisterInPage();
        // A newly added object has no links in the store yet, so the stored list must be empty for
        // the reconciling below to add every id.
        m_storedLCharStyleIds.clear();
    }
    else
        DOC_MUST(L_DCSOpenDCharStyle(m_ownID));
    DOC_CLOSE_AT_END(close, L_DCSCloseDCharStyle);
    DOC_MUST(L_DCSSetCharFormat(m_ownID, m_charFormat));
    if (m_Font)
    {
        // Writes the font's current id, so the font must have been saved before this style.
        DOC_MUST(L_DCSSetFontId(m_ownID, m_Font->m_ownID));
        m_fontId = m_Font->m_ownID;
    }
    const bool written = DOC_TRY(L_DCSSetStyleName(m_ownID, m_styleName.c_str()));
    // A write that failed is tried again at the next save.
    m_storedState = written ? StoreState() : VimaStoreState();
    ReconcileIds(
        m_lCharStyleIds, m_storedLCharStyleIds, [this](_ZS_OBJID id) { DOC_TRY(L_DCSAddLCharStyle(m_ownID, id)); },
        [this](_ZS_OBJID id) { DOC_TRY(L_DCSDeleteLCharStyleId(m_ownID, id)); });
}
