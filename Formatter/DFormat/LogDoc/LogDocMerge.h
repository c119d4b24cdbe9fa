// The merge bookkeeping of one Load or Update: each duplicate with the object that absorbed it, per kind.
#pragma once

#include "Formatter/DFormat/LogDoc/CLogDoc.h"

#include <map>
#include <set>

struct CLogDoc::MergeMaps
{
    std::map<VimaDFontPtr, VimaDFontPtr, ObjectOrder> fonts;
    std::map<VimaDCharStylePtr, VimaDCharStylePtr, ObjectOrder> charStyles;
    std::map<VimaDParaStylePtr, VimaDParaStylePtr, ObjectOrder> paraStyles;

    template <class Map, class Ptr>
    static void Redirect(const Map& merges, Ptr& link)
    {
        if (const auto it = merges.find(link); it != merges.end())
            link = it->second;
    }
};
