#include "Vima/Document/VimaDParaStyle.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Zelto/Zelto.h"

#include <utility>
#include <vector>

VIMA_REGISTER_NODE(VimaDParaStyle)

VimaDParaStyle::VimaDParaStyle(const VimaPtr& parent) : VimaLParaStyle(parent) {}

void VimaDParaStyle::ReleaseTree()
{
    m_charStyle.Reset();
    VimaLParaStyle::ReleaseTree();
}

void VimaDParaStyle::Read()
{
    // The store refuses to open the null id; that answer is logged and the null id reads as nothing.
    if (IsNullId(m_ownID))
    {
        DOC_TRY(L_DPSOpenDParaStyle(m_ownID));
        return;
    }
    DOC_MUST(L_DPSOpenDParaStyle(m_ownID));
    DOC_CLOSE_AT_END(close, L_DPSCloseDParaStyle);
    _ZS_OBJID l_charStyleId{};
    DOC_MUST(L_DPSGetDCharStyle(m_ownID, &l_charStyleId));
    m_charStyle = m_registry && !IsNullId(l_charStyleId) ? m_registry->Find(l_charStyleId) : VimaPtr();
    DOC_MUST(L_DPSGetParFormat(m_ownID, &m_paraFormat));
    m_paraFormat.CopyTabArray();
    const char16_t* styleName = nullptr;
    const bool named = DOC_TRY(L_DPSGetStyleName(m_ownID, &styleName));
    if (named)
        m_styleName = StoreString(styleName);
    const bool stated = DOC_TRY(L_DPSGetState(m_ownID, &m_state));
    m_storedState = named && stated ? StoreState() : VimaStoreState();

    std::vector<_ZS_OBJID> ids;
    if (DOC_TRY(L_DPSInitLParaStyleIterator(m_ownID, nullptr, L_FALSE)))
        DOC_WALK_IDS(l_lparaStyleId, L_DPSNextLParaStyleId(m_ownID, &l_lparaStyleId, nullptr),
                     [&](_ZS_OBJID id) { ids.push_back(id); });
    KeepIds(std::move(ids), m_lParaStyleIds, m_storedLParaStyleIds);
}

// The character style enters by its id, so one that got its first id in this save makes the state differ.
VimaStoreState VimaDParaStyle::StoreState(VimaStoreState state) const
{
    return std::move(
        state.Add(m_paraFormat).Add(m_state).Add(m_styleName).Add(m_charStyle ? m_charStyle->m_ownID : L_NULL_ID));
}

void VimaDParaStyle::Save(_ZS_OBJID parentObjId, tagVN)
{
    if (!IsNullId(m_ownID) && m_lParaStyleIds == m_storedLParaStyleIds &&
        StoreState(VimaStoreState::Against(m_storedState)).Matches())
        return;
    if (IsNullId(m_ownID))
    {
        DOC_ADD(m_ownID, L_DDAddDParaStyle(parentObjId));
        RegisterInPage();
        m_storedLParaStyleIds.clear();
    }
    else
        DOC_MUST(L_DPSOpenDParaStyle(m_ownID));
    DOC_CLOSE_AT_END(close, L_DPSCloseDParaStyle);
    DOC_MUST(L_DPSSetParFormat(m_ownID, m_paraFormat));
    bool written = DOC_TRY(L_DPSSetState(m_ownID, m_state));
    written = DOC_TRY(L_DPSSetStyleName(m_ownID, m_styleName.c_str())) && written;
    if (m_charStyle)
        DOC_MUST(L_DPSSetDCharStyle(m_ownID, m_charStyle->m_ownID));
    // The document style's name reaches every page style it stands for: all of them when the style changed,
    // else the ones linked now, so that a style linking one more page does not rename all the others again.
    const bool changed = !StoreState(VimaStoreState::Against(m_storedState)).Matches();
    std::vector<_ZS_OBJID> linked;
    ReconcileIds(
        m_lParaStyleIds, m_storedLParaStyleIds,
        [&](_ZS_OBJID id)
        {
            DOC_TRY(L_DPSAddLParaStyle(m_ownID, id));
            linked.push_back(id);
        },
        [this](_ZS_OBJID id) { DOC_TRY(L_DPSDeleteLParStyleId(m_ownID, id)); });
    if (changed)
        linked.assign(m_lParaStyleIds.begin(), m_lParaStyleIds.end());
    for (const _ZS_OBJID& id : linked)
        DOC_TRY(L_LPSSetStyleName(id, m_styleName.c_str()));
    // A write that failed is tried again at the next save.
    m_storedState = written ? StoreState() : VimaStoreState();
}
