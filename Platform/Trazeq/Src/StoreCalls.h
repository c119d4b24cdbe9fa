// Checked store calls and the walks the converter makes over the store's lists.
#pragma once

#include "Ids.h"
#include "Zelto/Zelto.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace trazeq
{

// A store call that failed: its code, the call's text and where it was made.
class StoreFailure : public std::runtime_error
{
public:
    StoreFailure(_ZE_ERROR code, const std::string& call, const char* file, int line)
        : std::runtime_error(call), m_code(code), m_file(file), m_line(line)
    {
    }
    _ZE_ERROR Code() const { return m_code; }
    const char* File() const { return m_file; }
    int Line() const { return m_line; }

private:
    _ZE_ERROR m_code;
    const char* m_file;
    int m_line;
};

// Throws a failed store call's result as a StoreFailure.
inline void CheckStoreCall(_ZE_ERROR result, const char* call, const char* file, int line)
{
    if (result != ZE_OK)
        throw StoreFailure(result, call, file, line);
}

// Checks a store call; the failure names the call as it is written.
#define TRAZEQ_CHECK(call) ::trazeq::CheckStoreCall((call), #call, __FILE__, __LINE__)

struct Child
{
    _ZS_OBJID id{};
    L_OBJTYPE type = L_OT_NONE;
};

// Every child a walk yields up to the null id. The walk is bounded, so a cycling list cannot hang the converter.
std::vector<Child> Walk(const std::function<_ZE_ERROR(_ZS_OBJID*, L_OBJTYPE*)>& next);

std::vector<Child> PageArealikes(_ZS_OBJID page);
std::vector<Child> ExtraFrames(_ZS_OBJID page);
std::vector<Child> FrameChildren(_ZS_OBJID frame);
std::vector<Child> MultiColumnChildren(_ZS_OBJID multiColumn);
std::vector<Child> ColumnChildren(_ZS_OBJID column);
std::vector<Child> AreaChildren(_ZS_OBJID area);
std::vector<Child> CellChildren(_ZS_OBJID cell);
std::vector<Child> Articles(_ZS_OBJID page);
std::vector<Child> ArticleChildren(_ZS_OBJID article);
std::vector<Child> GroupMembers(_ZS_OBJID group);

// The bounding box of a shape call, or an empty box when the object has none.
_ZS_RECT BoxOf(const std::function<_ZE_ERROR(_ZS_SHAPE*)>& get);
_ZS_RECT ShapeBox(_ZS_OBJID id, L_OBJTYPE type);

std::u16string Text16(const char16_t* text);

} // namespace trazeq
