/*
 * Keeps one table of creator functions indexed by node type code, which registration fills,
 * creation calls and a scoped object overrides for its lifetime. The code is range-checked before
 * it is used as an index.
 */
#include "Vima/Core/VimaFactory.h"

#include <array>

namespace
{
using CreatorTable = std::array<VimaFactory::Creator, VN_LAST + 1>;

// Filled by the classes' registrations while the library loads, read afterwards.
CreatorTable& Creators()
{
    // A function-local static is built on first use, so registrations in other source files find
    // it ready whatever order they run in.
    static CreatorTable creators{};
    return creators;
}

bool IsClassCode(tagVN code)
{
    return code > VN_NODE && code <= VN_LAST;
}
} // namespace

VimaPtr VimaFactory::Create(tagVN code)
{
    if (!IsClassCode(code) || !Creators()[static_cast<size_t>(code)])
        throw ZE_NOT_SUPPORTED;
    return Creators()[static_cast<size_t>(code)]();
}

void VimaFactory::Create(VimaPtr& out, tagVN code)
{
    // The old node is let go first, so out is null if creation throws.
    out.Reset();
    out = Create(code);
}

bool VimaFactory::HasClass(tagVN code)
{
    return IsClassCode(code) && Creators()[static_cast<size_t>(code)] != nullptr;
}

bool VimaFactory::Register(tagVN code, Creator creator)
{
    if (!IsClassCode(code) || Creators()[static_cast<size_t>(code)])
        return false;
    Creators()[static_cast<size_t>(code)] = creator;
    return true;
}

VimaFactory::ScopedClass::ScopedClass(tagVN code, Creator creator)
    : m_code(code), m_previous(IsClassCode(code) ? Creators()[static_cast<size_t>(code)] : nullptr)
{
    if (IsClassCode(code))
        Creators()[static_cast<size_t>(code)] = creator;
}

// Objects for the same code must end in reverse order of creation, or an older creator is put back
// too early.
VimaFactory::ScopedClass::~ScopedClass()
{
    if (IsClassCode(m_code))
        Creators()[static_cast<size_t>(m_code)] = m_previous;
}
