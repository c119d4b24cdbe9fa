#include "Formatter/FormatterMgr/ZFMMsgAttr.h"

#include "Formatter/FormatterMgr/ZFMNames.h"
#include "Rekmon/AppLog.h"

namespace
{

// Every attribute dump: its class, its kind's name, then the value where the kind has one to show.
template <typename WriteValue>
void DumpAttr(IObjDump* dump, const char* className, ZFMMsgAttrType type, WriteValue writeValue)
{
    if (!dump)
        return;
    dump->BeginObject(className);
    dump->WriteString("ZFMMsgAttrType", ZFMMsgAttrTypeName(type));
    writeValue(*dump);
    dump->EndObject();
    dump->EndLine();
}

void NoValue(IObjDump&) {}

} // namespace

void ZFMMsgAttr::Dump(IObjDump* dump) const
{
    DumpAttr(dump, "ZFMMsgAttr", GetType(), NoValue);
}

void ZFMErrorCodeMsgAttr::Dump(IObjDump* dump) const
{
    DumpAttr(dump, "ZFMErrorCodeMsgAttr", GetType(), [&](IObjDump& out) { out.WriteInt("Value", m_value); });
}

void ZFMObjIdMsgAttr::Dump(IObjDump* dump) const
{
    DumpAttr(dump, "ZFMObjIdMsgAttr", GetType(), NoValue);
}

void ZFMObjIdListMsgAttr::Dump(IObjDump* dump) const
{
    DumpAttr(dump, "ZFMObjIdListMsgAttr", GetType(), NoValue);
}

void ZFMBoolMsgAttr::Dump(IObjDump* dump) const
{
    DumpAttr(dump, "ZFMBoolMsgAttr", GetType(), [&](IObjDump& out) { out.WriteBool("Value", m_value); });
}

void ZFMColorMsgAttr::Dump(IObjDump* dump) const
{
    DumpAttr(dump, "ZFMColorMsgAttr", GetType(),
             [&](IObjDump& out) { out.WriteInt("Value", static_cast<int32_t>(m_value)); });
}

void ZFMBorderMsgAttr::Dump(IObjDump* dump) const
{
    DumpAttr(dump, "ZFMBorderMsgAttr", GetType(), NoValue);
}

void ZFMLineAttrMsgAttr::Dump(IObjDump* dump) const
{
    DumpAttr(dump, "ZFMLineAttrMsgAttr", GetType(), NoValue);
}

void ZFMRectMsgAttr::Dump(IObjDump* dump) const
{
    DumpAttr(dump, "ZFMRectMsgAttr", GetType(), NoValue);
}

void ZFMUIntMsgAttr::Dump(IObjDump* dump) const
{
    DumpAttr(dump, "ZFMUIntMsgAttr", GetType(),
             [&](IObjDump& out) { out.WriteInt("Value", static_cast<int32_t>(m_value)); });
}

void ZFMIntMsgAttr::Dump(IObjDump* dump) const
{
    DumpAttr(dump, "ZFMIntMsgAttr", GetType(), [&](IObjDump& out) { out.WriteInt("Value", m_value); });
}

void ZFMUIntListMsgAttr::Dump(IObjDump* dump) const
{
    DumpAttr(dump, "ZFMUIntListMsgAttr", GetType(), NoValue);
}

ZFMShapeMsgAttr& ZFMShapeMsgAttr::operator=(const ZFMShapeMsgAttr& other)
{
    if (this != &other)
    {
        m_boundingBox = other.m_boundingBox;
        m_rects = other.m_rects;
    }
    return *this;
}

void ZFMShapeMsgAttr::Dump(IObjDump* dump) const
{
    DumpAttr(dump, "ZFMShapeMsgAttr", GetType(), NoValue);
}

_ZS_SHAPE ZFMShapeMsgAttr::GetValue() const
{
    _ZS_SHAPE shape;
    shape.boundingBox = m_boundingBox;
    shape.numberOfRects = static_cast<int32_t>(m_rects.size());
    shape.rects = m_rects.empty() ? nullptr : const_cast<_ZS_RECT*>(m_rects.data());
    return shape;
}

void ZFMShapeMsgAttr::SetValue(const _ZS_SHAPE& shape)
{
    m_boundingBox = shape.boundingBox;
    if (shape.rects && shape.numberOfRects > 0)
        m_rects.assign(shape.rects, shape.rects + shape.numberOfRects);
    else
        m_rects.clear();
}

ZFMListMsgAttr::ZFMListMsgAttr(const ZFMListMsgAttr& other)
{
    m_elements.reserve(other.m_elements.size());
    for (const auto& element : other.m_elements)
        m_elements.push_back(element->Clone());
}

ZFMListMsgAttr& ZFMListMsgAttr::operator=(const ZFMListMsgAttr& other)
{
    if (this != &other)
    {
        ZFMListMsgAttr copy(other);
        m_elements = std::move(copy.m_elements);
    }
    return *this;
}

void ZFMListMsgAttr::Dump(IObjDump* dump) const
{
    DumpAttr(dump, "ZFMListMsgAttr", GetType(), NoValue);
}
