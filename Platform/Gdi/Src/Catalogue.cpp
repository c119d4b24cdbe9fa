#include "Catalogue.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

namespace gdi
{
namespace
{

// Metric-compatible families listed under the name of the face they stand in for, when that face is absent.
struct StandIn
{
    const char* installed;
    const char* listedAs;
};
constexpr StandIn STAND_INS[] = {
    {"Liberation Sans", "Arial"},
    {"Liberation Serif", "Times New Roman"},
    {"Liberation Mono", "Courier New"},
    {"Carlito", "Calibri"},
    {"Caladea", "Cambria"},
};

// An index of 2 is the third face of a collection and shifts to 0, so it is kept; 65538 (0x10002)
// shifts to 1 and is dropped as a named instance.
constexpr int NAMED_INSTANCE_SHIFT = 16; // the bits of a face index that name an instance of a variable font

struct FaceFile
{
    std::string path;
    long index;
};

// The outline font files fontconfig knows, in path order so that the catalogue repeats from run to run. The
// instances of variable fonts are left out: their widths would be those of the default instance.
std::vector<FaceFile> InstalledFaceFiles()
{
    std::vector<FaceFile> files;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr)
        return files;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FONTFORMAT, FC_VARIABLE, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i)
    {
        FcChar8* file = nullptr;
        FcChar8* format = nullptr;
        int index = 0;
        FcBool variable = FcFalse;
        const FcPattern* font = fonts->fonts[i];
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        // The results of these two reads are not checked: a pattern without the property leaves
        // the defaults above, face 0 and not variable.
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetBool(font, FC_VARIABLE, 0, &variable);
        const bool sfnt = FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
                          (std::string_view(reinterpret_cast<const char*>(format)) == "TrueType" ||
                           std::string_view(reinterpret_cast<const char*>(format)) == "CFF");
        // The strings belong to the font set, so the path is copied into the record here, before
        // the set is destroyed below.
        if (sfnt && variable == FcFalse && (index >> NAMED_INSTANCE_SHIFT) == 0)
            files.push_back({reinterpret_cast<const char*>(file), index});
    }
    if (fonts != nullptr)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    std::sort(files.begin(), files.end(),
              [](const FaceFile& a, const FaceFile& b)
              { return std::tie(a.path, a.index) < std::tie(b.path, b.index); });
    return files;
}

// Ranks regular 0, bold 1, italic 2 and bold italic 3. Equal ranks mean the same style, which is
// how duplicates are found.
int StyleOrder(const FaceRecord& face)
{
    return (face.units.italic ? 2 : 0) + (face.units.bold ? 1 : 0);
}

// Groups the faces by family; a style found twice keeps the face of the first file.
std::map<std::string, Family> GroupFamilies(const std::vector<FaceFile>& files)
{
    std::map<std::string, Family> families;
    for (const FaceFile& file : files)
    {
        std::optional<FaceRecord> face = DescribeFace(file.path, file.index);
        if (!face)
            continue;
        // The entry is made only once a face has been described, and the first face of a new
        // family is never a duplicate, so no family ends up without styles. Representative and
        // ChooseStyle rely on that.
        Family& family = families[face->family];
        family.name = face->family;
        const bool known = std::any_of(family.styles.begin(), family.styles.end(),
                                       [&](const FaceRecord& other) { return StyleOrder(other) == StyleOrder(*face); });
        if (!known)
            family.styles.push_back(std::move(*face));
    }
    for (auto& [name, family] : families)
        std::stable_sort(family.styles.begin(), family.styles.end(),
                         [](const FaceRecord& a, const FaceRecord& b) { return StyleOrder(a) < StyleOrder(b); });
    return families;
}

void AddStandIns(std::map<std::string, Family>& families)
{
    for (const StandIn& standIn : STAND_INS)
    {
        const auto installed = families.find(standIn.installed);
        if (installed == families.end() || families.contains(standIn.listedAs))
            continue;
        // A copy, because the family also stays listed under its own name.
        Family listed = installed->second;
        listed.name = standIn.listedAs;
        families.emplace(listed.name, std::move(listed));
    }
}

class Catalogue
{
public:
    static Catalogue& Instance()
    {
        static Catalogue catalogue;
        return catalogue;
    }

    std::vector<const Family*> Listed()
    {
        const std::lock_guard lock(m_mutex);
        Build();
        std::vector<const Family*> listed;
        for (const Family& family : m_families)
            if (!m_only || m_only->contains(family.name))
                listed.push_back(&family);
        return listed;
    }

    const Family* Find(const std::string& name)
    {
        const std::lock_guard lock(m_mutex);
        Build();
        if (m_only && !m_only->contains(name))
            return nullptr;
        // The binary search needs m_families sorted by name, which Build ensures by moving the
        // families out of a map in key order. lower_bound may stop at the next greater name, hence
        // the equality test after it.
        const auto found =
            std::lower_bound(m_families.begin(), m_families.end(), name,
                             [](const Family& family, const std::string& key) { return family.name < key; });
        return found != m_families.end() && found->name == name ? &*found : nullptr;
    }

    void ListOnly(std::optional<std::set<std::string>> names)
    {
        const std::lock_guard lock(m_mutex);
        m_only = std::move(names);
    }

private:
    // The machine's faces are read on first use, once; a restriction only hides families.
    void Build()
    {
        // Both callers hold m_mutex here, so two threads cannot build at once.
        if (m_built)
            return;
        m_built = true;
        std::map<std::string, Family> families = GroupFamilies(InstalledFaceFiles());
        AddStandIns(families);
        for (auto& [name, family] : families)
            m_families.push_back(std::move(family));
    }

    std::mutex m_mutex;
    bool m_built = false;
    std::vector<Family> m_families; // in byte order of the names
    // Without a value every family is listed; an empty set hides them all. The two must stay
    // distinct.
    std::optional<std::set<std::string>> m_only;
};

} // namespace

std::vector<const Family*> ListedFamilies()
{
    return Catalogue::Instance().Listed();
}

const Family* FindListedFamily(const std::string& name)
{
    return Catalogue::Instance().Find(name);
}

// A wrong slant costs 2 and a wrong weight 1. Asked for bold italic, a family with regular, bold
// and italic scores 3, 2 and 1, so the italic is chosen. The family must have at least one style,
// and the reference answered points into it.
const FaceRecord& ChooseStyle(const Family& family, bool bold, bool italic)
{
    const auto distance = [&](const FaceRecord& face)
    { return (face.units.italic != italic ? 2 : 0) + (face.units.bold != bold ? 1 : 0); };
    return *std::min_element(family.styles.begin(), family.styles.end(),
                             [&](const FaceRecord& a, const FaceRecord& b) { return distance(a) < distance(b); });
}

void ListOnlyFaces(const std::vector<std::string>& names)
{
    Catalogue::Instance().ListOnly(std::set<std::string>(names.begin(), names.end()));
}

void ListAllFaces()
{
    Catalogue::Instance().ListOnly(std::nullopt);
}

} // namespace gdi
