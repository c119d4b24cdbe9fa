// The store's paragraph and character styles as named styles of the document.
#include "Docx.h"
#include "XmlText.h"

namespace trazeq
{
namespace
{
// The document's defaults: a 12-point face in half points, single lines in 240ths of a line.
constexpr int64_t DEFAULT_SIZE_HALF_POINTS = 24;
// Also the divisor's meaning for w:line: 360 would be one and a half lines.
constexpr int SINGLE_LINE = 240;
const char* HYPERLINK_COLOUR = "0563C1";
const char* DEFAULT_FACE = "Times New Roman";

// A null name becomes an empty string, which Enter later replaces with a stock name.
std::string NameOf(const char16_t* name)
{
    return name ? Utf8(name) : std::string();
}

// A null style gives default properties, and a style without a font never reaches faceOf. Whatever
// is not a document character style is read through the logical calls, so the id must be a
// character style of one of the two kinds.
CharProps CharStyleProps(_ZS_OBJID style, const std::function<std::string(_ZS_OBJID)>& faceOf)
{
    CharProps props;
    if (IsNullId(style))
        return props;
    _ZS_OBJID font{};
    if (L_GetObjType(style) == L_OT_DCHARSTYLE)
    {
        TRAZEQ_CHECK(L_DCSGetCharFormat(style, &props.value));
        TRAZEQ_CHECK(L_DCSGetFontId(style, &font));
    }
    else
    {
        TRAZEQ_CHECK(L_LCSGetCharFormat(style, &props.value));
        TRAZEQ_CHECK(L_LCSGetLFontId(style, &font));
    }
    if (!IsNullId(font))
        props.face = faceOf(font);
    return props;
}
// The name and format of a document paragraph style or a logical one; returns its character style.
_ZS_OBJID ReadDocumentParaStyle(_ZS_OBJID style, StyleDef& def)
{
    const char16_t* name = nullptr;
    TRAZEQ_CHECK(L_DPSGetStyleName(style, &name));
    // The store keeps the name only until the next call on this style, so it is copied before the
    // format is asked for.
    def.name = NameOf(name);
    _ZS_PARAFORMAT format{};
    TRAZEQ_CHECK(L_DPSGetParFormat(style, &format));
    def.para = ParaFormat::Of(format);
    _ZS_OBJID charStyle{};
    // A style without a character style gives the null id here, which CharStyleProps turns into
    // default properties.
    TRAZEQ_CHECK(L_DPSGetDCharStyle(style, &charStyle));
    return charStyle;
}

_ZS_OBJID ReadLogicalParaStyle(_ZS_OBJID style, StyleDef& def)
{
    const char16_t* name = nullptr;
    TRAZEQ_CHECK(L_LPSGetStyleName(style, &name));
    def.name = NameOf(name);
    _ZS_PARAFORMAT format{};
    TRAZEQ_CHECK(L_LPSGetParFormat(style, &format));
    def.para = ParaFormat::Of(format);
    _ZS_OBJID charStyle{};
    TRAZEQ_CHECK(L_LPSGetLCharStyle(style, &charStyle));
    return charStyle;
}
// The face, size and line spacing that every style starts from.
void AppendDocDefaults(pugi::xml_node styles)
{
    auto defaults = styles.append_child("w:docDefaults");
    PropsElement rPr(defaults.append_child("w:rPrDefault"), "w:rPr", PropsElement::Place::Last);
    AppendFace(rPr, DEFAULT_FACE);
    SetVal(rPr.Append("w:sz"), "w:val", DEFAULT_SIZE_HALF_POINTS);
    auto spacing = defaults.append_child("w:pPrDefault").append_child("w:pPr").append_child("w:spacing");
    spacing.append_attribute("w:after") = 0;
    spacing.append_attribute("w:line") = SINGLE_LINE;
    // Under "auto" the 240 is a share of the line's own height, so larger letters get taller
    // lines; under "exact" it would be 240 twips, a fixed 12 points.
    spacing.append_attribute("w:lineRule") = "auto";
}

// The base styles that the document's own are based on, and the look of links.
void AppendBuiltInStyles(pugi::xml_node styles)
{
    auto normal = styles.append_child("w:style");
    normal.append_attribute("w:type") = "paragraph";
    normal.append_attribute("w:default") = "1";
    // AppendStyle names this id and DefaultParagraphFont in w:basedOn, and Enter keeps both from
    // the document's own styles, so the three places must change together.
    normal.append_attribute("w:styleId") = "Normal";
    SetVal(normal.append_child("w:name"), "w:val", std::string("Normal"));
    auto font = styles.append_child("w:style");
    font.append_attribute("w:type") = "character";
    font.append_attribute("w:default") = "1";
    font.append_attribute("w:styleId") = "DefaultParagraphFont";
    SetVal(font.append_child("w:name"), "w:val", std::string("Default Paragraph Font"));
    auto hyperlink = styles.append_child("w:style");
    hyperlink.append_attribute("w:type") = "character";
    hyperlink.append_attribute("w:styleId") = "Hyperlink";
    SetVal(hyperlink.append_child("w:name"), "w:val", std::string("Hyperlink"));
    auto linkProps = hyperlink.append_child("w:rPr");
    // The schema fixes the order of run properties: the colour goes before the underline.
    SetVal(linkProps.append_child("w:color"), "w:val", std::string(HYPERLINK_COLOUR));
    SetVal(linkProps.append_child("w:u"), "w:val", std::string("single"));
}

// The children follow the schema's sequence: name, basedOn, qFormat, pPr, rPr. The id must already
// be set, as Enter does.
void AppendStyle(pugi::xml_node styles, const StyleDef& def)
{
    auto style = styles.append_child("w:style");
    style.append_attribute("w:type") = def.paragraph ? "paragraph" : "character";
    style.append_attribute("w:customStyle") = "1";
    style.append_attribute("w:styleId") = def.id.c_str();
    SetVal(style.append_child("w:name"), "w:val", def.name);
    SetVal(style.append_child("w:basedOn"), "w:val", std::string(def.paragraph ? "Normal" : "DefaultParagraphFont"));
    style.append_child("w:qFormat");
    if (def.paragraph)
    {
        PropsElement pPr(style.append_child("w:pPr"));
        AppendParaFormat(pPr, def.para);
    }
    PropsElement rPr(style, "w:rPr", PropsElement::Place::Last);
    AppendCharProps(rPr, def.chars, CharProps{});
}
} // namespace

const StyleDef* StyleTable::ParagraphStyle(_ZS_OBJID style)
{
    if (IsNullId(style))
        return nullptr;
    if (const auto found = m_byStoreId.find(style); found != m_byStoreId.end())
        return &m_styles[found->second];
    // The null check above ensures that there is a definition to dereference. Enter takes a copy,
    // so a number added to the name there does not reach the one kept in m_read.
    return Enter(style, *ReadParagraphStyle(style));
}

// Reads a style without entering it in m_styles: Xml does not write it for this call, and its id
// stays empty. The result is kept by store id, so a second request makes no store calls.
const StyleDef* StyleTable::ReadParagraphStyle(_ZS_OBJID style)
{
    if (IsNullId(style))
        return nullptr;
    auto found = m_read.find(style);
    if (found != m_read.end())
        return &found->second;
    StyleDef def;
    const _ZS_OBJID charStyle =
        L_GetObjType(style) == L_OT_DPARASTYLE ? ReadDocumentParaStyle(style, def) : ReadLogicalParaStyle(style, def);
    def.chars = CharStyleProps(charStyle, m_faceOf);
    def.paragraph = true;
    return &m_read.emplace(style, std::move(def)).first->second;
}

// Unlike a paragraph style, this one is read and entered in one step. Its para keeps the default
// value, so in Enter only the kind, name and character properties tell two character styles apart.
const StyleDef* StyleTable::CharacterStyle(_ZS_OBJID style)
{
    if (IsNullId(style))
        return nullptr;
    if (const auto found = m_byStoreId.find(style); found != m_byStoreId.end())
        return &m_styles[found->second];
    StyleDef def;
    const char16_t* name = nullptr;
    if (L_GetObjType(style) == L_OT_DCHARSTYLE)
        TRAZEQ_CHECK(L_DCSGetStyleName(style, &name));
    else
        TRAZEQ_CHECK(L_LCSGetStyleName(style, &name));
    def.name = NameOf(name);
    def.chars = CharStyleProps(style, m_faceOf);
    def.paragraph = false;
    return Enter(style, std::move(def));
}

// Gives a store style its place in the table. Styles of the same kind, name and formats share one
// entry, so the same style met on several pages under different store ids is written once.
const StyleDef* StyleTable::Enter(_ZS_OBJID storeId, StyleDef def)
{
    // Filled in before the search, so that nameless styles with equal formats also meet in one
    // entry.
    if (def.name.empty())
        def.name = def.paragraph ? "Paragraph" : "Character";
    for (size_t i = 0; i < m_styles.size(); ++i)
    {
        const StyleDef& known = m_styles[i];
        if (known.paragraph == def.paragraph && known.name == def.name && known.para == def.para &&
            known.chars == def.chars)
        {
            m_byStoreId[storeId] = i;
            return &m_styles[i];
        }
    }
    // A name met again with other content, or the name of the base style, is numbered.
    const std::string base = def.name;
    for (int n = 2;; ++n)
    {
        // Ids are compared as well as names, and across both kinds, because different names can
        // give one id: "Body-1" and "Body 1" both give "Body1", so the second to come is numbered.
        bool taken = IdentifierOf(def.name) == "Normal" || IdentifierOf(def.name) == "DefaultParagraphFont";
        for (const StyleDef& known : m_styles)
            taken = taken || known.name == def.name || known.id == IdentifierOf(def.name);
        if (!taken)
            break;
        // Built from base, so numbers do not pile up: if "Body" and "Body 2" are taken, the result
        // is "Body 3", not "Body 2 3".
        def.name = base + " " + std::to_string(n);
    }
    // Taken from the final name; an id made before the loop could repeat one already in the table.
    def.id = IdentifierOf(def.name);
    m_styles.push_back(std::move(def));
    // The map holds an index, which stays right as m_styles grows because entries are added at the
    // end.
    m_byStoreId[storeId] = m_styles.size() - 1;
    return &m_styles.back();
}

// Writes what has been entered so far, so it must run after the last ParagraphStyle or
// CharacterStyle call whose id the document uses. The defaults go first, as the schema asks.
std::string StyleTable::Xml() const
{
    pugi::xml_document doc;
    auto styles = doc.append_child("w:styles");
    styles.append_attribute("xmlns:w") = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
    AppendDocDefaults(styles);
    AppendBuiltInStyles(styles);
    for (const StyleDef& def : m_styles)
        AppendStyle(styles, def);
    return Serialise(doc);
}

// Returns the id of an equal relation if there is one. The external flag counts in the comparison,
// so one target can have both an internal and an external relation.
std::string Relations::Add(const std::string& type, const std::string& target, bool external)
{
    for (const Relation& known : m_relations)
        if (known.type == type && known.target == target && known.external == external)
            return known.id;
    // Ids count from 1 in order of adding: with two relations held, the next is "rId3". Removing
    // an entry would let a later one repeat an id.
    Relation relation{"rId" + std::to_string(m_relations.size() + 1), type, target, external};
    m_relations.push_back(relation);
    return relation.id;
}

std::string Relations::Xml() const
{
    pugi::xml_document doc;
    auto root = doc.append_child("Relationships");
    root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    for (const Relation& relation : m_relations)
    {
        auto node = root.append_child("Relationship");
        node.append_attribute("Id") = relation.id.c_str();
        node.append_attribute("Type") = relation.type.c_str();
        node.append_attribute("Target") = relation.target.c_str();
        // Without TargetMode a target counts as internal, a part of the package, so a web link has
        // to state it.
        if (relation.external)
            node.append_attribute("TargetMode") = "External";
    }
    return Serialise(doc);
}

} // namespace trazeq
