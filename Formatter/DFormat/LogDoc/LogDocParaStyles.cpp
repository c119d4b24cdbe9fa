// Document paragraph styles, one per distinct paragraph format and character style, and the paragraph attribute
// sets filed under them, one per paragraph, whose weights add up to their style's weight.
#include "Formatter/DFormat/LogDoc/CLogDoc.h"

#include "Formatter/DFormat/LogDoc/LogDocOperation.h"

namespace
{
constexpr const char* MODIFIED_STYLE = "Modified ParaStyle !";

// The key is rebuilt from the style's present fields, so it finds the style's entry only while
// those fields are what they were at filing. The last member is 0, as in the keys that Load and
// Update file.
ParagraphStyle ValueOf(const VimaDParaStyle& style)
{
    return ParagraphStyle{style.m_paraFormat, style.m_charStyle, 0};
}
} // namespace

// Callers look the value up first. With an equal value already in the table, emplace would keep
// the old entry and the new style could not be found by its value.
VimaDParaStylePtr CLogDoc::NewParaStyle(const ParagraphStyle& value)
{
    // The null id marks a style not yet in the store. Unlike AddParaAttr, this neither saves the
    // new object nor enters it in the stored set.
    VimaDParaStylePtr s(CreateChild(VN_DPARASTYLE, L_NULL_ID));
    s->m_paraFormat = value.paraFormat;
    s->m_charStyle = value.charStyle;
    // The search passes over names in m_paraStyleNames, so the name is entered there before
    // another is asked for. With "Style 1" and "Style 3" taken and the counter at 1, this style
    // becomes "Style 2" and the next one "Style 4".
    GetNextParaStyleName(s->m_styleName);
    m_paraStyleNames.insert(s->m_styleName);
    m_dParaStyleByValue.emplace(value, s);
    // A new mirror orders last.
    m_paraStyles.insert(m_paraStyles.end(), s);
    return s;
}

VimaDParaStylePtr CLogDoc::AddParaStyle(const ParagraphStyle& value)
{
    LOGDOC_OPERATION(op, "CLogDoc::AddParaStyle");
    return RaisingStoreErrors(op, "Unable to add Paragraph Style to Logical Document!",
                              [&]() -> VimaDParaStylePtr
                              {
                                  if (const auto it = m_dParaStyleByValue.find(value); it != m_dParaStyleByValue.end())
                                      return it->second;
                                  return NewParaStyle(value);
                              });
}

// Maps a page style to a document style. An existing mapping of the id wins, then a style with an
// equal value, and a new style is made last. The preferred value, if given, stands in for the
// format and character style read from the store.
VimaDParaStylePtr CLogDoc::AddParaStyle(L_OBJID lParaStyleId, const ParagraphStyle* preferred)
{
    // No page style to map: the value alone decides, and the store is not asked about the null id.
    if (IsNullId(lParaStyleId) && preferred)
        return AddParaStyle(*preferred);
    LOGDOC_OPERATION(op, "CLogDoc::AddParaStyle");
    return RaisingStoreErrors(op, "Unable to add Paragraph Style to Logical Document!",
                              [&]() -> VimaDParaStylePtr
                              {
                                  // A mapped id returns here without a store call, even when
                                  // preferred holds a different value.
                                  if (const auto it = m_dParaStyleByLId.find(lParaStyleId);
                                      it != m_dParaStyleByLId.end())
                                      return it->second;
                                  _ZS_PARAFORMAT lStyleParaFormat{};
                                  // Both store reads run with a preferred value too, so an id the
                                  // store refuses raises an error before any table has changed.
                                  LOGDOC_MUST(op, L_LPSGetParFormat(lParaStyleId, &lStyleParaFormat));
                                  // The store lends its tab stops; the copy owns them.
                                  const VimaParaFormat ownFormat(lStyleParaFormat);
                                  _ZS_OBJID lCharStyleId{};
                                  LOGDOC_MUST(op, L_LPSGetLCharStyle(lParaStyleId, &lCharStyleId));
                                  ParagraphStyle own;
                                  if (!preferred)
                                  {
                                      own.paraFormat = ownFormat;
                                      // The key holds the document's character style, not the
                                      // page's, so page styles whose character styles map to one
                                      // object can share a paragraph style. A null id leaves the
                                      // link empty.
                                      if (!IsNullId(lCharStyleId))
                                          own.charStyle = AddCharStyle(lCharStyleId);
                                  }
                                  const ParagraphStyle& k = preferred ? *preferred : own;
                                  VimaDParaStylePtr s;
                                  if (const auto it = m_dParaStyleByValue.find(k); it != m_dParaStyleByValue.end())
                                      s = it->second;
                                  else
                                      s = NewParaStyle(k);
                                  // The id goes into the style's set and into the by-id table
                                  // together, since removal works from both. If page styles A and
                                  // B have equal values, A makes the style, B finds it by value,
                                  // and its set then holds A and B.
                                  s->m_lParaStyleIds.insert(lParaStyleId);
                                  m_dParaStyleByLId.emplace(lParaStyleId, s);
                                  return s;
                              });
}

// Takes one page style off its document style and removes the latter with its last id. With ids A
// and B, removing A keeps the style; removing B then removes it, unless its state is 0.
void CLogDoc::RemoveLParaStyle(L_OBJID lParaStyleId)
{
    LOGDOC_OPERATION(op, "CLogDoc::RemoveLParaStyle");
    RaisingStoreErrors(op, "Unable to remove LParaStyle from LogDoc - any DParaStyle",
                       [&]
                       {
                           const auto entry = m_dParaStyleByLId.find(lParaStyleId);
                           if (entry == m_dParaStyleByLId.end())
                           {
                               op.Warn("Internal Error - DParaStyle for LParaStyle ");
                               return;
                           }
                           VimaDParaStylePtr s = MappedObject(m_registry, entry->second, op,
                                                              "Internal Vima Error !!!! Can't found "
                                                              "VimaDParaStylePtr or VimaLParaStylePtr");
                           // The erase ends entry, so the style was copied into s beforehand.
                           m_dParaStyleByLId.erase(entry);
                           s->m_lParaStyleIds.erase(lParaStyleId);
                           // A style of state 0 is the host's and stays without page styles.
                           if (s->m_lParaStyleIds.empty() && s->m_state != 0)
                               RemoveParaStyle(s);
                       });
}

// Erases the by-value entries of the style. A style changed since it was filed is no longer found under its
// value: that is warned about, and every entry that still names it is erased, so no Add returns it again.
void CLogDoc::EraseParaStyleValue(const VimaDParaStylePtr& style)
{
    const auto it = m_dParaStyleByValue.find(ValueOf(*style));
    // The entry found may belong to another style. If X was filed under value P and then changed
    // to Q, where Y is filed, the lookup finds Y; Y's entry must stay, and X's entry under P is
    // left to the full pass below.
    if (it != m_dParaStyleByValue.end() && it->second == style)
    {
        m_dParaStyleByValue.erase(it);
        return;
    }
    DFWarning(DF_STEP_FAILED, MODIFIED_STYLE, __FILE__, __LINE__);
    std::erase_if(m_dParaStyleByValue, [&](const auto& entry) { return entry.second == style; });
}

// Attributes linked to the style are not refiled here and keep their link to it.
void CLogDoc::RemoveParaStyle(VimaDParaStylePtr& dParaStyle)
{
    LOGDOC_OPERATION(op, "CLogDoc::RemoveParaStyle");
    if (!dParaStyle)
        return;
    RaisingStoreErrors(op, "Unable to remove Paragraph Style from Logical Document!",
                       [&]
                       {
                           // This comes first and needs the format and character style still in
                           // place, because they form the key.
                           EraseParaStyleValue(dParaStyle);
                           // The stored set is left alone, so the next save can still delete the
                           // style from the store.
                           m_paraStyles.erase(dParaStyle);
                           RemoveChild(dParaStyle);
                           m_paraStyleNames.erase(dParaStyle->m_styleName);
                           // Restarting the count lets a freed number be used again: after "Style
                           // 2" of three goes, the search passes "Style 1" and gives "Style 2".
                           m_paraStyleCounter = 1;
                           UnmapAllIds(m_dParaStyleByLId, dParaStyle->m_lParaStyleIds, dParaStyle);
                       });
}

// Moves the id to the given style, or maps it for the first time. A former owner that loses its
// last id here stays in the document, unlike in RemoveLParaStyle.
void CLogDoc::LinkLParaStyle(L_OBJID lParaStyleId, const VimaDParaStylePtr& dParaStyle)
{
    LOGDOC_OPERATION(op, "CLogDoc::LinkLParaStyle");
    if (!dParaStyle)
        return;
    const auto entry = m_dParaStyleByLId.find(lParaStyleId);
    if (entry != m_dParaStyleByLId.end())
    {
        if (entry->second == dParaStyle)
            return;
        // The former owner gives up the id before the entry is overwritten, as the entry is what
        // leads to it.
        entry->second->m_lParaStyleIds.erase(lParaStyleId);
        entry->second = dParaStyle;
    }
    else
        m_dParaStyleByLId.emplace(lParaStyleId, dParaStyle);
    dParaStyle->m_lParaStyleIds.insert(lParaStyleId);
}

VimaDParaAttrPtr CLogDoc::AddParaAttr(const ParagraphAttrValue& value, int textLength)
{
    LOGDOC_OPERATION(op, "CLogDoc::AddParaAttr");
    return RaisingStoreErrors(op, "Unable to add Paragraph Attr to Logical Document!",
                              [&]() -> VimaDParaAttrPtr
                              {
                                  VimaDParaAttrPtr attr(CreateChild(VN_DPARAATTR, L_NULL_ID));
                                  attr->m_paraFormat = value.paraFormat;
                                  attr->m_paraStyle = value.paraStyle;
                                  // The same length goes to the attribute and its style, because
                                  // removal and refiling later subtract the attribute's weight. A
                                  // style of weight 15 that gains a paragraph of length 7 weighs
                                  // 22.
                                  attr->m_weight = textLength;
                                  if (attr->m_paraStyle)
                                      attr->m_paraStyle->m_weight += textLength;
                                  FileParaAttr(attr);
                                  m_paraAttrs.insert(m_paraAttrs.end(), attr);
                                  attr->Save(m_ownID, VN_LOGDOC);
                                  // It is in the store now, so a removal before the next save deletes it there.
                                  m_storedParaAttrs.insert(m_storedParaAttrs.end(), attr);
                                  return attr;
                              });
}

void CLogDoc::RemoveParaAttr(const VimaDParaAttrPtr& dParaAttr)
{
    LOGDOC_OPERATION(op, "CLogDoc::RemoveParaAttr");
    if (!dParaAttr)
        return;
    RaisingStoreErrors(op, "Unable to remove Paragraph Attr from Logical Document!",
                       [&]
                       {
                           if (dParaAttr->m_paraStyle)
                               dParaAttr->m_paraStyle->m_weight -= dParaAttr->m_weight;
                           const bool filed = UnfileParaAttr(dParaAttr.Get());
                           // An attribute without a style may lack an entry without a warning; one
                           // that has a style is expected to be filed.
                           if (!filed && dParaAttr->m_paraStyle)
                               op.Warn(MODIFIED_STYLE);
                           RemoveChild(dParaAttr);
                           m_paraAttrs.erase(dParaAttr);
                       });
}

// Moves an attribute with its weight: 7 moved from a style of 22 to one of 5 leaves 15 and 12. A
// null style files it under none, which Update uses for attributes whose style has gone.
void CLogDoc::RefileParaAttr(const VimaDParaAttrPtr& dParaAttr, const VimaDParaStylePtr& dParaStyle)
{
    LOGDOC_OPERATION(op, "CLogDoc::RefileParaAttr");
    if (!dParaAttr)
        return;
    // The old entry goes before the link changes, and filing waits until the new link is set,
    // since attributes are filed by their style.
    UnfileParaAttr(dParaAttr.Get());
    if (dParaAttr->m_paraStyle)
        dParaAttr->m_paraStyle->m_weight -= dParaAttr->m_weight;
    dParaAttr->m_paraStyle = dParaStyle;
    if (dParaStyle)
        dParaStyle->m_weight += dParaAttr->m_weight;
    FileParaAttr(dParaAttr);
}
