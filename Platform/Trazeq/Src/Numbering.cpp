/*
 * Gives each distinct bullet a list number and writes them all as the numbering part. ListOf hands
 * out the numbers while content is written; Xml turns the map round into number order and writes
 * one definition and one list for each. A bullet first asked for after Xml has run is not in the
 * text it returned.
 */
#include "Numbering.h"

#include "Docx.h"
#include "XmlText.h"

#include <vector>

namespace trazeq
{
int Numbering::ListOf(const BulletDef& bullet)
{
    // The size is read before the insertion, so the first bullet gets 1 and the next new one 2; a
    // known bullet keeps its number.
    const auto [place, added] = m_lists.try_emplace(bullet, static_cast<int>(m_lists.size()) + 1);
    return place->second;
}

std::string Numbering::Xml() const
{
    // Numbers run from 1 without gaps, so every slot gets filled.
    std::vector<const BulletDef*> byList(m_lists.size());
    for (const auto& [bullet, list] : m_lists)
        byList[list - 1] = &bullet;
    pugi::xml_document doc;
    auto root = doc.append_child("w:numbering");
    root.append_attribute("xmlns:w") = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
    // The definitions come before the lists that use them.
    for (size_t n = 0; n < byList.size(); ++n)
    {
        const BulletDef& bullet = *byList[n];
        auto abstract = root.append_child("w:abstractNum");
        abstract.append_attribute("w:abstractNumId") = static_cast<int>(n);
        SetVal(abstract.append_child("w:multiLevelType"), "w:val", std::string("singleLevel"));
        auto level = abstract.append_child("w:lvl");
        level.append_attribute("w:ilvl") = 0;
        SetVal(level.append_child("w:start"), "w:val", 1);
        SetVal(level.append_child("w:numFmt"), "w:val", std::string("bullet"));
        SetVal(level.append_child("w:suff"), "w:val", std::string("tab"));
        SetVal(level.append_child("w:lvlText"), "w:val", Utf8(bullet.letter));
        SetVal(level.append_child("w:lvlJc"), "w:val", std::string("left"));
        auto pPr = level.append_child("w:pPr");
        auto tab = pPr.append_child("w:tabs").append_child("w:tab");
        tab.append_attribute("w:val") = "num";
        tab.append_attribute("w:pos") = bullet.tab;
        auto ind = pPr.append_child("w:ind");
        ind.append_attribute("w:left") = bullet.left;
        // A negative hanging indent becomes a positive first-line one: -120 is written as
        // firstLine 120.
        if (bullet.hanging >= 0)
            ind.append_attribute("w:hanging") = bullet.hanging;
        else
            ind.append_attribute("w:firstLine") = -bullet.hanging;
        CharProps look;
        look.face = bullet.face;
        // Without a positive size the font size stays unset in the mask.
        if (bullet.size > 0)
        {
            look.value.set = L_CF_FONTSIZE;
            look.value.fontSize = bullet.size;
        }
        PropsElement rPr(level, "w:rPr", PropsElement::Place::Last);
        AppendCharProps(rPr, look, {});
    }
    for (size_t n = 0; n < byList.size(); ++n)
    {
        auto num = root.append_child("w:num");
        // List numbers start at 1 and definition ids at 0: list 3 points to definition 2. A numId
        // of 0 would mean no numbering.
        num.append_attribute("w:numId") = static_cast<int>(n + 1);
        SetVal(num.append_child("w:abstractNumId"), "w:val", static_cast<int64_t>(n));
    }
    return Serialise(doc);
}
} // namespace trazeq
