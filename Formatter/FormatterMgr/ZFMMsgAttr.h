// The typed attributes of manager messages: one value each, stored in a message under a small attribute id.
//
// Attributes are owned by the list that holds them; Clone hands a new copy to the caller. None of these classes
// locks: an attribute is used by one thread at a time.
#pragma once

#include "Formatter/FormatterApi.h"
#include "Zelto/ZeltoTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class IObjDump;

enum ZFMMsgAttrType : int32_t
{
    MAT_Unknown = 0,
    MAT_ErrorCode = 1,
    MAT_ObjId = 2,
    MAT_ObjIdList = 3,
    MAT_Bool = 4,
    MAT_Color = 5,
    MAT_Border = 6,
    MAT_Shape = 7,
    MAT_LineAttr = 8,
    MAT_Rect = 9,
    MAT_UInt = 10,
    MAT_Int = 11,
    MAT_List = 12,
    MAT_UIntList = 13,
};

class FORMATTER_API ZFMMsgAttr
{
public:
    virtual ~ZFMMsgAttr() = default;
    virtual ZFMMsgAttrType GetType() const { return MAT_Unknown; }
    // Writes the attribute to a structured dump; a null dump writes nothing.
    virtual void Dump(IObjDump* dump) const;
    virtual std::unique_ptr<ZFMMsgAttr> Clone() const { return std::make_unique<ZFMMsgAttr>(*this); }
};

// One value attribute. Kind is the attribute's kind; the value is copied on copy and clone.
template <typename Value, ZFMMsgAttrType Kind>
class ZFMValueMsgAttr : public ZFMMsgAttr
{
public:
    ZFMValueMsgAttr() = default;
    explicit ZFMValueMsgAttr(const Value& value) : m_value(value) {}

    ZFMMsgAttrType GetType() const override { return Kind; }
    const Value& GetValue() const { return m_value; }
    void SetValue(const Value& value) { m_value = value; }

protected:
    Value m_value{};
};

#define ZFM_VALUE_ATTR(Name, Value, Kind)                                                                              \
    class FORMATTER_API Name : public ZFMValueMsgAttr<Value, Kind>                                                     \
    {                                                                                                                  \
    public:                                                                                                            \
        using ZFMValueMsgAttr::ZFMValueMsgAttr;                                                                        \
        void Dump(IObjDump* dump) const override;                                                                      \
        std::unique_ptr<ZFMMsgAttr> Clone() const override { return std::make_unique<Name>(*this); }                   \
    }

ZFM_VALUE_ATTR(ZFMObjIdMsgAttr, _ZS_OBJID, MAT_ObjId);
ZFM_VALUE_ATTR(ZFMObjIdListMsgAttr, std::vector<_ZS_OBJID>, MAT_ObjIdList);
ZFM_VALUE_ATTR(ZFMBoolMsgAttr, bool, MAT_Bool);
ZFM_VALUE_ATTR(ZFMColorMsgAttr, uint32_t, MAT_Color);
ZFM_VALUE_ATTR(ZFMBorderMsgAttr, _ZS_BORDER, MAT_Border);
ZFM_VALUE_ATTR(ZFMLineAttrMsgAttr, _ZS_LINEATTR, MAT_LineAttr);
ZFM_VALUE_ATTR(ZFMRectMsgAttr, _ZS_RECT, MAT_Rect);
ZFM_VALUE_ATTR(ZFMUIntMsgAttr, uint32_t, MAT_UInt);
ZFM_VALUE_ATTR(ZFMIntMsgAttr, int32_t, MAT_Int);
ZFM_VALUE_ATTR(ZFMUIntListMsgAttr, std::vector<uint32_t>, MAT_UIntList);

#undef ZFM_VALUE_ATTR

// A result code; there is no attribute without a code.
class FORMATTER_API ZFMErrorCodeMsgAttr : public ZFMValueMsgAttr<_ZE_ERROR, MAT_ErrorCode>
{
public:
    explicit ZFMErrorCodeMsgAttr(_ZE_ERROR code) : ZFMValueMsgAttr(code) {}
    void Dump(IObjDump* dump) const override;
    std::unique_ptr<ZFMMsgAttr> Clone() const override { return std::make_unique<ZFMErrorCodeMsgAttr>(*this); }
};

// A shape with its own copy of the rectangles, so that it outlives the array it was built from. The value it
// gives points into the attribute and stays valid while the attribute lives and is not changed.
class FORMATTER_API ZFMShapeMsgAttr : public ZFMMsgAttr
{
public:
    ZFMShapeMsgAttr() = default;
    // A count with no array, or a negative count, is taken as no rectangles.
    explicit ZFMShapeMsgAttr(const _ZS_SHAPE& shape) { SetValue(shape); }
    ZFMShapeMsgAttr(const ZFMShapeMsgAttr& other) : m_boundingBox(other.m_boundingBox), m_rects(other.m_rects) {}
    ZFMShapeMsgAttr& operator=(const ZFMShapeMsgAttr& other);

    ZFMMsgAttrType GetType() const override { return MAT_Shape; }
    void Dump(IObjDump* dump) const override;
    std::unique_ptr<ZFMMsgAttr> Clone() const override { return std::make_unique<ZFMShapeMsgAttr>(*this); }

    _ZS_SHAPE GetValue() const;
    void SetValue(const _ZS_SHAPE& shape);

private:
    _ZS_RECT m_boundingBox{};
    std::vector<_ZS_RECT> m_rects;
};

// A list of attributes of any kinds; each element is an owned clone that keeps its kind and value.
class FORMATTER_API ZFMListMsgAttr : public ZFMMsgAttr
{
public:
    ZFMListMsgAttr() = default;
    ZFMListMsgAttr(const ZFMListMsgAttr& other);
    ZFMListMsgAttr& operator=(const ZFMListMsgAttr& other);

    ZFMMsgAttrType GetType() const override { return MAT_List; }
    void Dump(IObjDump* dump) const override;
    std::unique_ptr<ZFMMsgAttr> Clone() const override { return std::make_unique<ZFMListMsgAttr>(*this); }

    void Add(const ZFMMsgAttr& element) { m_elements.push_back(element.Clone()); }
    const std::vector<std::unique_ptr<ZFMMsgAttr>>& GetValue() const { return m_elements; }

private:
    std::vector<std::unique_ptr<ZFMMsgAttr>> m_elements;
};
