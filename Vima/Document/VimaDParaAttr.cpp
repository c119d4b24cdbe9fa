#include "Vima/Document/VimaDParaAttr.h"

#include "Vima/Core/VimaBlockPool.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Document/VimaDParaStyle.h"
#include "Vima/Document/VimaDocDump.h"
#include "Zelto/Zelto.h"

#include <mutex>
#include <utility>

VIMA_REGISTER_NODE(VimaDParaAttr)

namespace
{
// The pool of attribute sets. Once every set is free it cuts from its first chunk again, so a document loaded
// after another was freed lies in order again. It lives as long as the process, so that a set freed while statics
// are destroyed still finds it.
class AttributePool
{
public:
    static AttributePool& Instance()
    {
        static auto* const pool = new AttributePool;
        return *pool;
    }
    void* Allocate(size_t size)
    {
        const std::scoped_lock lock(m_mutex);
        return m_pool.allocate(size, alignof(VimaDParaAttr));
    }
    void Free(void* memory, size_t size)
    {
        const std::scoped_lock lock(m_mutex);
        m_pool.deallocate(memory, size, alignof(VimaDParaAttr));
    }

private:
    std::mutex m_mutex;
    VimaBlockPool m_pool;
};
} // namespace

// Under the address checker every set has a block of its own, so that a set used after it was freed is caught.
void* VimaDParaAttr::operator new(size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    return ::operator new(size);
#else
    return AttributePool::Instance().Allocate(size);
#endif
}

void VimaDParaAttr::operator delete(void* memory, size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ::operator delete(memory, size);
#else
    AttributePool::Instance().Free(memory, size);
#endif
}

VimaDParaAttr::VimaDParaAttr(const VimaPtr& parent) : VimaNode(parent)
{
    m_paraFormat.Init();
}

VimaDParaAttr::~VimaDParaAttr() = default;

void VimaDParaAttr::Load(VimaLoadFilter)
{
    if (Read())
        RegisterInPage();
}

bool VimaDParaAttr::Read()
{
    // The store refuses to open the null id; that answer is logged and the null id reads as nothing.
    if (IsNullId(m_ownID))
    {
        DOC_TRY(L_DPOpenDParaAttr(m_ownID));
        return false;
    }
    DOC_MUST(L_DPOpenDParaAttr(m_ownID));
    DOC_CLOSE_AT_END(close, L_DPCloseDParaAttr);
    _ZS_OBJID l_paraStyleId{};
    DOC_MUST(L_DPGetDParaStyleId(m_ownID, &l_paraStyleId));
    m_paraStyle = m_registry ? m_registry->Find(l_paraStyleId) : VimaPtr();
    DOC_MUST(L_DPGetParFormat(m_ownID, &m_paraFormat, L_FALSE));
    m_paraFormat.CopyTabArray();
    // A style the registry does not hold is not what the store links: the next save writes the link again.
    // The record is made again only when what was read differs from it.
    if (m_paraStyle || IsNullId(l_paraStyleId))
    {
        if (!StoreState(VimaStoreState::Against(m_storedState)).Matches())
            m_storedState = StoreState();
    }
    else
        m_storedState.Clear();
    return true;
}

// The style enters by its id, so one that got its first id in this save makes the state differ.
VimaStoreState VimaDParaAttr::StoreState(VimaStoreState state) const
{
    return std::move(state.Add(m_paraFormat).Add(m_paraStyle ? m_paraStyle->m_ownID : L_NULL_ID));
}

void VimaDParaAttr::Save(_ZS_OBJID parentObjId, tagVN)
{
    if (!IsNullId(m_ownID) && StoreState(VimaStoreState::Against(m_storedState)).Matches())
        return;
    if (IsNullId(m_ownID))
        DOC_ADD(m_ownID, L_DDAddDParaAttr(parentObjId));
    else
        DOC_MUST(L_DPOpenDParaAttr(m_ownID));
    DOC_CLOSE_AT_END(close, L_DPCloseDParaAttr);
    RegisterInPage();
    bool written = DOC_TRY(L_DPSetParFormat(m_ownID, m_paraFormat));
    if (m_paraStyle)
        written = DOC_TRY(L_DPSetDParaStyleId(m_ownID, m_paraStyle->m_ownID)) && written;
    // A write that failed is tried again at the next save.
    m_storedState = written ? StoreState() : VimaStoreState();
}

void VimaDParaAttr::DumpNode(FILE* file)
{
    std::fprintf(file, " VimaDParaAttr\n");
    DumpParentLine(file, *this);
    DumpIdLine(file, m_ownID);
    std::fprintf(file, "  paraFormat   : \n");
    m_paraFormat.Dump(file);
    if (m_paraStyle)
    {
        std::fprintf(file, "  paraStyle   : \n");
        m_paraStyle->DumpNode(file);
    }
    else
        std::fprintf(file, "  Has NO paraStyle   : \n");
}
