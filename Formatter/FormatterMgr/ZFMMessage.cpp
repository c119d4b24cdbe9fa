#include "Formatter/FormatterMgr/ZFMMessage.h"

#include "Formatter/FormatterMgr/ZFMNames.h"
#include "Rekmon/AppLog.h"

#include <tuple>

bool ZFMObjIdLess(const _ZS_OBJID& a, const _ZS_OBJID& b)
{
    return std::tie(a.section, a.page, a.localId) < std::tie(b.section, b.page, b.localId);
}

// ---- Attribute list -----------------------------------------------------------------------------------------------

ZFMMsgAttrList::ZFMMsgAttrList(const ZFMMsgAttrList& other)
{
    for (const auto& [id, attr] : other.m_attrs)
        m_attrs.emplace(id, attr->Clone());
}

ZFMMsgAttrList& ZFMMsgAttrList::operator=(const ZFMMsgAttrList& other)
{
    if (this != &other)
    {
        ZFMMsgAttrList copy(other);
        m_attrs = std::move(copy.m_attrs);
    }
    return *this;
}

bool ZFMMsgAttrList::Adopt(uint32_t id, ZFMMsgAttr* attr)
{
    // The node is made before ownership passes, so a failed allocation leaves attr with the caller.
    auto [slot, inserted] = m_attrs.try_emplace(id);
    if (inserted)
        slot->second.reset(attr);
    return inserted;
}

ZFMMsgAttr* ZFMMsgAttrList::GetAttr(ZFMMsgAttrType type) const
{
    for (const auto& [id, attr] : m_attrs)
        if (attr->GetType() == type)
            return attr.get();
    return nullptr;
}

ZFMMsgAttr* ZFMMsgAttrList::GetAttr(uint32_t id) const
{
    const auto found = m_attrs.find(id);
    return found == m_attrs.end() ? nullptr : found->second.get();
}

void ZFMMsgAttrList::Dump(IObjDump* dump) const
{
    if (!dump)
        return;
    dump->BeginObject("ZFMMsgAttrList");
    for (const auto& [id, attr] : m_attrs)
    {
        dump->WriteInt("AttrId", static_cast<int32_t>(id));
        attr->Dump(dump);
    }
    dump->EndObject();
    dump->EndLine();
}

// ---- Message ------------------------------------------------------------------------------------------------------

void ZFMMessage::Dump(IObjDump* dump) const
{
    if (!dump)
        return;
    dump->BeginObject("ZFMMessage");
    dump->WriteString("ZFMMessageType", ZFMMessageTypeName(m_type));
    dump->WriteString("ZFMMessageId", ZFMMessageIdName(m_id));
    dump->WriteInt("Obj Type", m_objType);
    ZFMMsgAttrList::Dump(dump);
    dump->EndObject();
    dump->EndLine();
}

// ---- Message list -------------------------------------------------------------------------------------------------

void ZFMMessageList::AddMessages(const ZFMMessageList& other)
{
    if (&other == this)
    {
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the list grows while it is read
        const ZFMMessageList copy(other);
        AddMessages(copy);
        return;
    }
    m_messages.insert(m_messages.end(), other.m_messages.begin(), other.m_messages.end());
}

std::multimap<_ZS_OBJID, size_t, bool (*)(const _ZS_OBJID&, const _ZS_OBJID&)> ZFMMessageList::CreateIterMap() const
{
    std::multimap<_ZS_OBJID, size_t, bool (*)(const _ZS_OBJID&, const _ZS_OBJID&)> groups(ZFMObjIdLess);
    for (size_t position = 0; position < m_messages.size(); ++position)
        groups.emplace(m_messages[position].GetObjId(), position);
    return groups;
}

void ZFMMessageList::EraseMarked(const std::vector<bool>& remove)
{
    size_t kept = 0;
    for (size_t position = 0; position < m_messages.size(); ++position)
        if (!remove[position])
            m_messages[kept++] = std::move(m_messages[position]);
    m_messages.resize(kept);
}

void ZFMMessageList::KeepLastFromSameId(ZFMMessageId id)
{
    const auto groups = CreateIterMap();
    std::vector<bool> remove(m_messages.size(), false);
    for (auto group = groups.begin(); group != groups.end();)
    {
        const auto [first, last] = groups.equal_range(group->first);
        size_t matching = 0;
        for (auto member = first; member != last; ++member)
            matching += m_messages[member->second].GetId() == id;
        // Every message of this id but the last one in list order goes.
        for (auto member = first; member != last && matching > 1; ++member)
            if (m_messages[member->second].GetId() == id)
            {
                remove[member->second] = true;
                --matching;
            }
        group = last;
    }
    EraseMarked(remove);
}

void ZFMMessageList::KeepThisTypeFromSameId(ZFMMessageId id)
{
    const auto groups = CreateIterMap();
    std::vector<bool> remove(m_messages.size(), false);
    for (auto group = groups.begin(); group != groups.end();)
    {
        const auto [first, last] = groups.equal_range(group->first);
        size_t count = 0;
        bool hasId = false;
        for (auto member = first; member != last; ++member)
        {
            ++count;
            hasId = hasId || m_messages[member->second].GetId() == id;
        }
        if (count > 1 && hasId)
            for (auto member = first; member != last; ++member)
                if (m_messages[member->second].GetId() != id)
                    remove[member->second] = true;
        group = last;
    }
    EraseMarked(remove);
}

void ZFMMessageList::Dump(IObjDump* dump) const
{
    if (!dump)
        return;
    dump->BeginObject("ZFMMessageList");
    dump->WriteInt("Size", static_cast<int32_t>(m_messages.size()));
    for (const auto& message : m_messages)
        message.Dump(dump);
    dump->EndObject();
    dump->EndLine();
}
