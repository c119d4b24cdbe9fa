// The logical half of a page file, shared by its writer and its reader: the names of the kinds in the file and a
// walk by kind over the logical objects.
#pragma once

#include "LogicalKinds.h"
#include "PageFiles.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>

namespace Zelto
{

// The two halves' entries for the page-file framework.
void WriteLogicalHalf(PageHeader& header, nlohmann::json& half, PageFileWriter& writer);
void ReadLogicalHalf(PageHeader& header, const FileValue& half, PageFileReader& reader);

// The name of a logical kind in the file's lists; empty for a kind that is not logical.
const char* LogicalKindName(L_OBJTYPE kind);
// The kind of a name; L_OT_NONE for a name that is not one.
L_OBJTYPE LogicalKindNamed(const std::string& name);

inline FileKey SubKey(const FileKey& key, const char* name)
{
    return {key, name};
}

inline FileKey ItemKey(const FileKey& key, size_t index)
{
    return {key, index};
}

template <class Kind, class Any>
auto& AsKind(Any& object)
{
    if constexpr (std::is_const_v<Any>)
        return static_cast<const Kind&>(object);
    else
        return static_cast<Kind&>(object);
}

// Calls fn with the object as its own kind; a kind that the logical half does not keep is passed over.
template <class Any, class Fn>
void VisitLogical(Any& object, Fn&& fn)
{
    switch (object.kind)
    {
    case L_OT_LAREA:
        return fn(AsKind<LArea>(object));
    case L_OT_LCOLUMN:
        return fn(AsKind<LColumn>(object));
    case L_OT_LMULTICOLUMN:
        return fn(AsKind<LMultiColumn>(object));
    case L_OT_LFRAMED:
        return fn(AsKind<LFramed>(object));
    case L_OT_LRULELINE:
        return fn(AsKind<LRuleLine>(object));
    case L_OT_LARTICLE:
        return fn(AsKind<LArticle>(object));
    case L_OT_LGROUP:
        return fn(AsKind<LGroup>(object));
    case L_OT_LPARA:
        return fn(AsKind<LPara>(object));
    case L_OT_LTEXTLINE:
        return fn(AsKind<LTextLine>(object));
    case L_OT_LFIELDCODE:
        return fn(AsKind<LFieldCode>(object));
    case L_OT_LCROSSREF:
        return fn(AsKind<LCrossRef>(object));
    case L_OT_LFONT:
        return fn(AsKind<LFont>(object));
    case L_OT_LCHARSTYLE:
        return fn(AsKind<LCharStyle>(object));
    case L_OT_LPARASTYLE:
        return fn(AsKind<LParaStyle>(object));
    case L_OT_LTABLE:
        return fn(AsKind<LTable>(object));
    case L_OT_LCELL:
        return fn(AsKind<LCell>(object));
    case L_OT_LPICTURE:
        return fn(AsKind<LPicture>(object));
    default:
        return;
    }
}

} // namespace Zelto
