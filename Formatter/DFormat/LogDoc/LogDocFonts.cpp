// Document fonts and document character styles: one of each per distinct value in the document, each standing
// for the page fonts and page character styles of that value.
#include "Formatter/DFormat/LogDoc/CLogDoc.h"

#include "Formatter/DFormat/LogDoc/LogDocOperation.h"

// Looks in the id table first, then in the value table, and makes a new object only when both
// miss. If ids A and B carry equal attributes, A creates the DFont and B finds it by value;
// m_fonts then holds one object and its m_lFontIds holds {A, B}.
VimaDFontPtr CLogDoc::AddFont(L_OBJID fontId)
{
    LOGDOC_OPERATION(op, "CLogDoc::AddFont");
    return RaisingStoreErrors(op, "Unable to add Font to LogDoc",
                              [&]() -> VimaDFontPtr
                              {
                                  if (const auto it = m_dFontByLId.find(fontId); it != m_dFontByLId.end())
                                      return it->second;
                                  _ZS_FONTATTR fAttr{};
                                  // The attributes are read before any table is changed, so an
                                  // exception from the read leaves the cache as it was.
                                  LOGDOC_MUST(op, L_LFGetAttr( fontId , &fAttr));
                                  const Font f(fAttr);
                                  VimaDFontPtr d;
                                  if (const auto it = m_dFontByValue.find(f); it != m_dFontByValue.end())
                                      d = it->second;
                                  else
                                  {
                                      d = CreateChild(VN_DFONT, L_NULL_ID);
                                      // The object must carry the same value as its key in
                                      // m_dFontByValue: RemoveDFont uses m_fontAttr to find that
                                      // entry again. Changing m_fontAttr in place would leave the
                                      // entry under the old value.
                                      d->m_fontAttr = f;
                                      m_dFontByValue.emplace(f, d);
                                      m_fonts.insert(d);
                                  }
                                  // The link is kept in both directions. The id set tells
                                  // RemoveLFont when the last id is gone, and the id table answers
                                  // the next AddFont for this id without reading the store.
                                  d->m_lFontIds.insert(fontId);
                                  m_dFontByLId.emplace(fontId, d);
                                  return d;
                              });
}

// Gives up one store id. With ids {A, B}, removing A leaves the DFont in place for B; removing B
// empties the set and takes the DFont out as well.
void CLogDoc::RemoveLFont(L_OBJID lFontId)
{
    LOGDOC_OPERATION(op, "CLogDoc::RemoveLFont");
    RaisingStoreErrors(op, "Unable to remove LFont from LogDoc - any DFont",
                       [&]
                       {
                           const auto entry = m_dFontByLId.find(lFontId);
                           if (entry == m_dFontByLId.end())
                           {
                               // An id that was never added, or was already removed, ends in a
                               // warning and changes nothing.
                               op.Warn("Internal Error - Dfont for Lfont ");
                               return;
                           }
                           // The object is fetched into a local pointer before the entry is
                           // erased, because entry is invalid from then on and d is still needed.
                           VimaDFontPtr d = MappedObject(m_registry, entry->second, op,
                                                         "Internal Vima Error !!!! Can't found VimaDFontPtr or "
                                                         "VimaLFontPtr");
                           m_dFontByLId.erase(entry);
                           d->m_lFontIds.erase(lFontId);
                           if (d->m_lFontIds.empty())
                               RemoveDFont(d);
                       });
}

// A null pointer is ignored. The argument is a reference that is used until the last step, so pass
// a pointer of your own, as RemoveLFont does; a reference to the pointer inside a table entry
// would not outlive that entry.
void CLogDoc::RemoveDFont(VimaDFontPtr& dFont)
{
    LOGDOC_OPERATION(op, "CLogDoc::RemoveDFont");
    if (!dFont)
        return;
    RaisingStoreErrors(op, "Unable to remove DFont from LogDoc",
                       [&]
                       {
                           EraseValueEntry(m_dFontByValue, dFont->m_fontAttr, dFont);
                           m_fonts.erase(dFont);
                           RemoveChild(dFont);
                           // When called from RemoveLFont the id set is already empty; the set
                           // matters when a DFont is removed while store ids still lead to it.
                           UnmapAllIds(m_dFontByLId, dFont->m_lFontIds, dFont);
                       });
}

// The key is the pair of document font and character format. Because AddFont merges equal fonts
// first, two store styles with different font ids but equal font attributes and equal formats end
// up sharing one DCharStyle.
VimaDCharStylePtr CLogDoc::AddCharStyle(L_OBJID CharStyleId)
{
    LOGDOC_OPERATION(op, "CLogDoc::AddCharStyle");
    return RaisingStoreErrors(op, "Unable to add Char Style to LogDoc",
                              [&]() -> VimaDCharStylePtr
                              {
                                  if (const auto it = m_dCharStyleByLId.find(CharStyleId);
                                      it != m_dCharStyleByLId.end())
                                      return it->second;
                                  CharacterStyle cs;
                                  LOGDOC_MUST(op, L_LCSGetCharFormat( CharStyleId , &cs.charFormat));
                                  _ZS_OBJID lFontId{};
                                  LOGDOC_MUST(op, L_LCSGetLFontId( CharStyleId , &lFontId));
                                  // A style without a font keeps a null font in its key. That is a
                                  // valid key, ordered before those that name a font.
                                  if (!IsNullId(lFontId))
                                      cs.font = AddFont(lFontId);
                                  VimaDCharStylePtr s;
                                  if (const auto it = m_dCharStyleByValue.find(cs); it != m_dCharStyleByValue.end())
                                      s = it->second;
                                  else
                                  {
                                      s = CreateChild(VN_DCHARSTYLE, L_NULL_ID);
                                      s->m_charFormat = cs.charFormat;
                                      s->m_Font = cs.font;
                                      // The name goes into the set of names in use at once and
                                      // stays there until RemoveCharStyle takes it out.
                                      GetNextCharStyleName(s->m_styleName);
                                      m_charStyleNames.insert(s->m_styleName);
                                      m_dCharStyleByValue.emplace(cs, s);
                                      m_charStyles.insert(s);
                                  }
                                  s->m_lCharStyleIds.insert(CharStyleId);
                                  m_dCharStyleByLId.emplace(CharStyleId, s);
                                  return s;
                              });
}

// Same counting by ids as RemoveLFont. The style's font is not touched here: it has store ids of
// its own, which are given up through RemoveLFont.
void CLogDoc::RemoveLCharStyle(L_OBJID lCharStyleId)
{
    LOGDOC_OPERATION(op, "CLogDoc::RemoveLCharStyle");
    RaisingStoreErrors(op, "Unable to remove LCharStyle from LogDoc - any DCharStyle",
                       [&]
                       {
                           const auto entry = m_dCharStyleByLId.find(lCharStyleId);
                           if (entry == m_dCharStyleByLId.end())
                           {
                               op.Warn("Internal Error - DCharStyle for LCharStyle ");
                               return;
                           }
                           VimaDCharStylePtr s = MappedObject(m_registry, entry->second, op,
                                                              "Internal Vima Error !!!! Can't found "
                                                              "VimaDCharStylePtr or VimaLCharStylePtr");
                           m_dCharStyleByLId.erase(entry);
                           s->m_lCharStyleIds.erase(lCharStyleId);
                           if (s->m_lCharStyleIds.empty())
                               RemoveCharStyle(s);
                       });
}

void CLogDoc::RemoveCharStyle(VimaDCharStylePtr& dCharStyle)
{
    LOGDOC_OPERATION(op, "CLogDoc::RemoveCharStyle");
    if (!dCharStyle)
        return;
    RaisingStoreErrors(op, "Unable to remove Char Style from LogDoc",
                       [&]
                       {
                           // The key is rebuilt from the object, so m_Font and m_charFormat must
                           // still be what AddCharStyle stored; otherwise the search looks under
                           // another value.
                           EraseValueEntry(m_dCharStyleByValue, CharacterStyle{dCharStyle->m_Font,
                                                                               dCharStyle->m_charFormat},
                                           dCharStyle);
                           m_charStyles.erase(dCharStyle);
                           RemoveChild(dCharStyle);
                           m_charStyleNames.erase(dCharStyle->m_styleName);
                           // The counter goes back to 1 once the name is freed. The names of the
                           // remaining styles stay in the set, which still tells which ones are
                           // taken.
                           m_charStyleCounter = 1;
                           UnmapAllIds(m_dCharStyleByLId, dCharStyle->m_lCharStyleIds, dCharStyle);
                       });
}
