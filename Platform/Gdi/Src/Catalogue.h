// The installed families, each under the name a face is selected by, with the styles it has.
#pragma once

#include "FaceFile.h"

#include <string>
#include <vector>

namespace gdi
{

struct Family
{
    std::string name;               // the listed name; for a stand-in, the name of the face it stands in for
    std::vector<FaceRecord> styles; // one face per style, the regular one first when there is one

    const FaceRecord& Representative() const { return styles.front(); }
};

// The families that are listed now, in byte order of their names. The families stay alive for the process.
std::vector<const Family*> ListedFamilies();
// The listed family of exactly that name, or null.
const Family* FindListedFamily(const std::string& name);
// The family's face nearest to the style asked for: a wrong slant weighs more than a wrong weight.
const FaceRecord& ChooseStyle(const Family& family, bool bold, bool italic);

} // namespace gdi
