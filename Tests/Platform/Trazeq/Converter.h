// What the converter's tests share: the converter loaded from the library's folder, the shape of a box, and the
// text of a written node.
#pragma once

#include "Torbell/TorbellModules.h"
#include "Trazeq/Trazeq.h"
#include "Zelto/Zelto.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

// The converter's writer, with the converter made under the number, which its writes then name.
inline WriteToFileFunction LoadWriter(int converter)
{
    HMODULE module = LoadLibraryA("Trazeq.dlc");
    EXPECT_NE(module, nullptr) << torbell::GetModuleError();
    auto init = reinterpret_cast<InitConvFunction>(GetProcAddress(module, "InitConv"));
    auto create = reinterpret_cast<CreateConvFunction>(GetProcAddress(module, "CreateConv"));
    EXPECT_EQ(init("."), TRAZEQ_OK);
    create(converter, TRAZEQ_FORMAT_DOCX);
    return reinterpret_cast<WriteToFileFunction>(GetProcAddress(module, "WriteToFile"));
}

// The shape of the one rectangle, which must outlive it.
inline _ZS_SHAPE Box(_ZS_RECT& rect)
{
    return _ZS_SHAPE{rect, 1, &rect};
}

// The text of every w:t under the node.
inline std::string TextUnder(const pugi::xml_node& node)
{
    std::string text;
    for (const pugi::xpath_node& t : node.select_nodes(".//w:t"))
        text += t.node().text().get();
    return text;
}
