// Builds an empty mirror object for a node type code.
//
// Each mirror class registers itself in its own source file, so adding a class needs no change here:
//
//     VIMA_REGISTER_NODE(VimaLArea)
//
// at namespace scope in VimaLArea.cpp; the class has `static constexpr tagVN NODE_TYPE` and a constructor that
// takes the parent (the factory passes null). Registration runs while the library loads.
#pragma once

#include "Vima/Core/VimaNode.h"

#include <functional>

class VimaFactory
{
public:
    using Creator = VimaPtr (*)();

    // A new node of the code's class with a null parent, the null id and no registry (count 1 in the result).
    // Codes outside 1 to VN_LAST, and codes whose class is not part of the library, throw ZE_NOT_SUPPORTED.
    static VimaPtr Create(tagVN code);
    static void Create(VimaPtr& out, tagVN code);
    // Whether the code has a class.
    static bool HasClass(tagVN code);
    // Registers the class of a code; returns false, changing nothing, when the code already has one.
    static bool Register(tagVN code, Creator creator);

    // Lets a test stand a class of its own in for a code while the object lives.
    class ScopedClass
    {
    public:
        ScopedClass(tagVN code, Creator creator);
        ~ScopedClass();
        ScopedClass(const ScopedClass&) = delete;
        ScopedClass& operator=(const ScopedClass&) = delete;

    private:
        tagVN m_code;
        Creator m_previous;
    };
};

#define VIMA_REGISTER_NODE(Class)                                                                                      \
    namespace                                                                                                          \
    {                                                                                                                  \
    const bool g_registered##Class =                                                                                   \
        VimaFactory::Register(Class::NODE_TYPE, [] { return VimaPtr(new Class(VimaPtr())); });                         \
    }
