/*
 * Mirrors the physical page with its letters, size and margins, and its fonts, images, zones, word
 * informations, rule lines and frames. Read fetches the attributes and letters and collects the
 * ids of the children by kind; LoadChildren then builds the child nodes from those id lists, so it
 * depends on a Read before it. Fonts are also kept in a map by key, which the letters refer to,
 * and Save has to renew both when the fonts get new ids. Zones enter themselves in a second map by
 * logical area while they load.
 */
#include "Vima/Physical/VimaPhysPage.h"

#include "Vima/Core/TorbellDebugWindow.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Physical/VimaPFont.h"
#include "Vima/Physical/VimaPFrame.h"
#include "Vima/Physical/VimaPImage.h"
#include "Vima/Physical/VimaPZone.h"
#include "Zelto/ZeltoPage.h"

VIMA_REGISTER_NODE(VimaPhysPage)

namespace
{
using IdList = std::vector<std::pair<L_OBJTYPE, _ZS_OBJID>>;

// Walks one kind of the page's children with its iterator calls; the page's next calls report no type, so each
// id gets the kind's store type. A failed call or the null id ends the walk.
template <class I, class N>
void CollectKind(VimaStoredNode& page, const VimaStoreCall<I>& init, const VimaStoreCall<N>& next, L_OBJTYPE type,
                 IdList& out, size_t limit = SIZE_MAX)
{
    // If the walk cannot be started, the list is left as it is; the other kinds are still
    // collected.
    if (!page.CheckStoreCall(init.call(), init.text, init.file, init.line))
        return;
    // The limit counts what is already in the list, so it holds per page only because Read empties
    // the lists first.
    while (out.size() < limit)
    {
        _ZS_OBJID id{};
        if (!page.CheckStoreCall(next.call(id), next.text, next.file, next.line) || IsNullId(id))
            return;
        out.emplace_back(type, id);
    }
}

// Wraps a next call so that it writes its id into the caller's variable, and carries the call's
// text and place along for CheckStoreCall.
#define PAGE_NEXT(expr) VimaMakeCall(#expr, __FILE__, __LINE__, [&](_ZS_OBJID& id) -> _ZE_ERROR { return expr; })

// A page has one image mirror, the first the store names.
constexpr size_t IMAGES_PER_PAGE = 1;
} // namespace

VimaPhysPage::VimaPhysPage(const VimaPtr& parent) : VimaStoredNode(parent) {}

VimaPhysPage::~VimaPhysPage() = default;

void VimaPhysPage::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_PPGOpenLPhysicalPage(m_ownID)));
    table.Close(VIMA_CALL(L_PPGCloseLPhysicalPage(m_ownID)));
    table.Field(m_PageSize, VIMA_GET_AS(_ZS_SIZE, L_PPGGetPageSize(m_ownID, &value)),
                VIMA_CALL(L_PPGSetPageSize(m_ownID, m_PageSize)));
    table.Field(m_Margin, VIMA_GET_AS(_ZS_MARGIN, L_PPGGetMargin(m_ownID, &value)),
                VIMA_CALL(L_PPGSetMargin(m_ownID, m_Margin)));
}

void VimaPhysPage::ReleaseTree()
{
    // Both maps and the default text run hold references to nodes besides the child list. They are
    // dropped first, so that they do not keep nodes alive after the release.
    m_fontMap.clear();
    m_zoneByArea.clear();
    m_default_LFontAttr.Reset();
    VimaNode::ReleaseTree();
}

void VimaPhysPage::Read()
{
    // CollectKind only appends, so without this a second Read would list each child twice.
    for (IdList* ids : {&m_fontIds, &m_imageIds, &m_zoneIds, &m_wordInfoIds, &m_ruleLineIds, &m_frameIds})
        ids->clear();
    m_collectedChildren.clear();
    const bool opened = Run(VimaStoreTable::Step::Open).Opened();
    if (IsNullId(m_ownID))
        return;
    RegisterInPage();
    // Append adds to what is there, so the letters of an earlier read go first. If the call fails
    // or reports no letters, the array stays empty.
    m_letterArray.Clear();
    _ZS_LETTER* letterArray = nullptr;
    int32_t numberOfLetter = 0;
    if (VIMA_CHECK(L_PPGGetLetters(m_ownID, &letterArray, &numberOfLetter)) && letterArray && numberOfLetter > 0)
        m_letterArray.Append(std::span<const _ZS_LETTER>(letterArray, static_cast<size_t>(numberOfLetter)));
    Run(VimaStoreTable::Step::ReadFields);
    // The iterators run on the page object, so the ids are collected before the page is closed.
    CollectIds();
    if (opened)
        Run(VimaStoreTable::Step::Close);
}

void VimaPhysPage::CollectIds()
{
    CollectKind(*this, VIMA_CALL(L_PPGInitPFontIterator(m_ownID, nullptr, L_FALSE)),
                PAGE_NEXT(L_PPGNextPFontId(m_ownID, &id, nullptr)), L_OT_PFONT, m_fontIds);
    // The limit of one ends the walk after the first image, without asking for further ones.
    CollectKind(*this, VIMA_CALL(L_PPGInitPImageIterator(m_ownID, nullptr, L_FALSE)),
                PAGE_NEXT(L_PPGNextPImageId(m_ownID, &id, nullptr)), L_OT_PIMAGE, m_imageIds, IMAGES_PER_PAGE);
    CollectKind(*this, VIMA_CALL(L_PPGInitPZoneIterator(m_ownID, nullptr, L_FALSE)),
                PAGE_NEXT(L_PPGNextPZoneId(m_ownID, &id, nullptr)), L_OT_PZONE, m_zoneIds);
    // The word iterator also reports a range for each word. It is not used here, since each word
    // information reads its own range when it is loaded.
    _ZS_RANGE wordInfoRange{};
    CollectKind(*this, VIMA_CALL(L_PPGInitPWordInfoIterator(m_ownID, nullptr)),
                PAGE_NEXT(L_PPGNextPWordInfoId(m_ownID, &id, &wordInfoRange)), L_OT_PWORDINFO, m_wordInfoIds);
    CollectKind(*this, VIMA_CALL(L_PPGInitPRuleLineIterator(m_ownID, nullptr, L_FALSE)),
                PAGE_NEXT(L_PPGNextPRuleLineId(m_ownID, &id, nullptr)), L_OT_PRULELINE, m_ruleLineIds);
    CollectKind(*this, VIMA_CALL(L_PPGInitPFrameIterator(m_ownID, nullptr, L_FALSE)),
                PAGE_NEXT(L_PPGNextPFrameId(m_ownID, &id, nullptr)), L_OT_PFRAME, m_frameIds);
}

void VimaPhysPage::LoadChildren(VimaLoadFilter filter)
{
    // Keeps the page referenced while its children are released, replaced and loaded.
    const VimaPtr self(this);
    // Loading again reflects the store again: the children of an earlier load go first.
    for (const VimaPtr& child : Children())
        child->ReleaseTree();
    RemoveAllChildren();
    m_fontMap.clear();
    // Zones fill this map from their own Read during the loop below. It has to be emptied before
    // the loop, or it would still point to released zones, and emplace would keep those.
    m_zoneByArea.clear();
    // The order of the kinds matters: a zone looks up its image in the registry while it is read
    // and does not try again, so images are loaded before zones.
    const struct
    {
        L_OBJTYPE type;
        const IdList& ids;
    } kinds[] = {{L_OT_PFONT, m_fontIds},         {L_OT_PIMAGE, m_imageIds},       {L_OT_PZONE, m_zoneIds},
                 {L_OT_PWORDINFO, m_wordInfoIds}, {L_OT_PRULELINE, m_ruleLineIds}, {L_OT_PFRAME, m_frameIds}};
    for (const auto& kind : kinds)
    {
        // A refused kind is skipped as a whole, though its ids stay in the list from Read.
        if (filter && !filter(L_OT_PHYSPAGE, kind.type))
            continue;
        for (const auto& [storeType, id] : kind.ids)
        {
            const VimaPtr child = CreateChild(StoreTypeToVNType(storeType), id);
            child->Load(filter);
            // The key is the local part of the font's id, the same number that a letter's font
            // field holds.
            if (kind.type == L_OT_PFONT)
                m_fontMap.emplace(child->m_ownID.localId, child);
        }
    }
}

void VimaPhysPage::Save(_ZS_OBJID parentId, tagVN)
{
    bool opened = true; // an add leaves the new object open
    if (IsNullId(m_ownID))
    {
        // Without a page object there is no parent for the children, so a failed add ends the save
        // here. The store call has already been counted as failed.
        m_ownID = VIMA_CHECK_ADD(L_PGAddEmptyPhysicalPage(parentId));
        if (IsNullId(m_ownID))
            return;
        RegisterInPage();
    }
    else
        opened = Run(VimaStoreTable::Step::Open).Opened();
    WriteAttributes();
    // Images come before zones because each zone writes the id of its image with its attributes,
    // and on a new save the image gets that id only here.
    SaveChildrenOfType(VN_PIMAGE, VN_NODE);
    // This has to run before the letters are written, since it replaces the old font keys in them.
    // In the opposite order the stored letters would name keys of fonts that do not exist in the
    // new page.
    SaveFontsAndRekey();
    VIMA_CHECK(L_PPGSetLetters(m_ownID, m_letterArray.Data(), m_letterArray.NumberOfLetters()));
    SaveChildrenOfType(VN_PZONE, VN_NODE);
    SaveChildrenOfType(VN_PRULELINE, VN_NODE);
    // The parent kind tells the frame that it is placed directly on the page.
    SaveChildrenOfType(VN_PFRAME, VimaPFrame::ON_PAGE);
    SaveChildrenOfType(VN_PWORDINFO, VN_NODE);
    if (opened)
        Run(VimaStoreTable::Step::Close);
}

void VimaPhysPage::SaveChildrenOfType(tagVN type, tagVN parentKind)
{
    // The loop runs over a copy of the child list, so it stays valid even if saving a child
    // changes the list.
    for (const VimaPtr& child : std::vector<VimaPtr>(Children().begin(), Children().end()))
        if (child->GetType() == type)
            child->Save(m_ownID, parentKind);
}

// Saves each font and notes which key it had and which it has now, then rewrites the letters by
// that table. If the font with key 5 is stored again as 9, the table holds 5 to 9, the map entry
// moves to 9 and each letter with font 5 gets 9.
void VimaPhysPage::SaveFontsAndRekey()
{
    // Saving may give every font a new id, and so a new key; the letters and the map follow.
    std::map<uint32_t, uint32_t> newKeys;
    FontMap rekeyed;
    for (const auto& [key, node] : m_fontMap)
    {
        // An entry that is not a font is dropped from the map, and letters with its key end up
        // without a font.
        const VimaTypedPtr<VimaPFont> font = node;
        if (!font)
            continue;
        // The key must be taken before Save, which may change it.
        const uint32_t oldKey = font->m_fontKey;
        font->Save(m_ownID, VN_NODE);
        const bool stored = !IsNullId(font->m_ownID);
        // A font that could not be stored maps to 0, so its letters name no font rather than a
        // wrong one. Its node stays in the map under the old key.
        newKeys[oldKey] = stored ? font->m_fontKey : 0;
        rekeyed.emplace(stored ? font->m_fontKey : key, node);
    }
    m_fontMap = std::move(rekeyed);
    // Remembers the last translation, because neighbouring letters mostly share a font. For the
    // fonts 5, 5, 7 the table is searched twice, not three times. Starting with 0 is fine, as
    // letters with font 0 never get to the comparison.
    uint32_t lastOld = 0;
    uint32_t lastNew = 0;
    for (_ZS_LETTER& letter : m_letterArray.MutableLetters())
    {
        // The key 0 means that the letter has no font, and it stays so.
        if (letter.font == 0)
            continue;
        if (letter.font != lastOld)
        {
            lastOld = letter.font;
            const auto found = newKeys.find(letter.font);
            // A key that belongs to no saved font becomes 0 as well.
            lastNew = found == newKeys.end() ? 0 : found->second;
        }
        letter.font = lastNew;
    }
}

void VimaPhysPage::WriteAttributes()
{
    Run(VimaStoreTable::Step::WriteFields);
}

// Takes over the page's own attributes only. Letters, the font map and the area map are not copied
// here.
void VimaPhysPage::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    if (const VimaTypedPtr<VimaPhysPage> page = source; page && page.Get() != this)
    {
        m_PageSize = page->m_PageSize;
        m_fileName = page->m_fileName;
        m_Margin = page->m_Margin;
    }
}

void VimaPhysPage::FindPFont(VimaPtr& out, uint32_t key) const
{
    const auto found = m_fontMap.find(key);
    // The result is always set, and an unknown key gives a null pointer, so a pointer left in it
    // by the caller does not survive.
    out = found == m_fontMap.end() ? VimaPtr() : VimaTypedPtr<VimaPFont>(found->second);
}

void VimaPhysPage::FindPFontOrFirst(VimaPtr& out, uint32_t key) const
{
    auto found = m_fontMap.find(key);
    // An unknown key falls back to the first entry of the map, so the result is null for a page
    // without fonts. Callers that must know whether the key exists need FindPFont.
    if (found == m_fontMap.end())
        found = m_fontMap.begin();
    out = found == m_fontMap.end() ? VimaPtr() : VimaTypedPtr<VimaPFont>(found->second);
}

void VimaPhysPage::DumpPFonts(FILE* file)
{
    for (const auto& [key, font] : m_fontMap)
        if (font)
            font->Dump(file, 0, 0);
}

// Finds only zones that were loaded with an area id, since the map is filled while zones are read.
void VimaPhysPage::FindZoneByArea(VimaPtr& out, _ZS_OBJID areaId) const
{
    const auto found = m_zoneByArea.find(areaId);
    out = found == m_zoneByArea.end() ? VimaPtr() : VimaTypedPtr<VimaPZone>(found->second);
}

void VimaPhysPage::SetDefaultLFontAttr(const VimaPtr& run)
{
    // Only a text run is accepted; null or a node of another type clears the default.
    m_default_LFontAttr = run && run->GetType() == VN_TEXTRUN ? run : VimaPtr();
}

void VimaPhysPage::DumpNode(FILE* file)
{
    VimaNode::DumpNode(file);
    std::fprintf(file, " VimaPhysPage\n");
    std::fprintf(file, "  File Name: %s\n", m_fileName.c_str());
    std::fprintf(file, "  Number of letter: %d\n", m_letterArray.NumberOfLetters());
    std::fprintf(file, "Begin Letter Array\n");
    std::fprintf(file,
                 " Ind:Code, Code,   Alt1,   Alt2,   ( left,   top, right,bottom),BaseLi,Susp,Susp,makeUp font\n");
    int32_t index = 0;
    // The quoted character shows only the low byte of the code, so the hexadecimal column is the
    // one to rely on: the code 0x0141 prints as 'A', 0x0141.
    for (const _ZS_LETTER& l : m_letterArray.Letters())
        std::fprintf(file, "%4d: '%c', 0x%04x, 0x%04x, 0x%04x, (%5d, %5d; %5d, %5d), %5d, %3d, %3d, 0x%02x, %3d\n",
                     index++, static_cast<char>(l.code), unsigned{l.code}, unsigned{l.alt1}, unsigned{l.alt2}, l.left,
                     l.top, l.right, l.bottom, int{l.baseline}, int{l.susp1}, int{l.susp2}, unsigned{l.makeUp},
                     static_cast<int>(l.font));
    std::fprintf(file, "End Letter Array\n");
    std::fprintf(file, "  Page Size: w=%d, h=%d\n", m_PageSize.width, m_PageSize.height);
    std::fprintf(file, "  Page Margin: t=%d, l=%d, b=%d, r=%d\n", m_Margin.top, m_Margin.left, m_Margin.bottom,
                 m_Margin.right);
    if (m_default_LFontAttr)
    {
        std::fprintf(file, "    m_default_LFontAttr:\n");
        m_default_LFontAttr->Dump(file, 0, 0);
    }
    DumpPFonts(file);
}

namespace
{
// The settings of a new debug window: palette entries, label size in world units and face.
constexpr MW_COLOR WINDOW_PEN = 6;
constexpr MW_COLOR WINDOW_TEXT = 3;
constexpr MW_COLOR WINDOW_BRUSH = 21;
constexpr float WINDOW_TEXT_SIZE = 144.0F;
constexpr const char* WINDOW_FACE = "Times New Roman";
} // namespace

// The page size gives the window's world coordinates, so nodes can draw with their page
// coordinates whatever the window's size. The caller owns the window and has to test for null,
// which comes back when it cannot be created.
std::unique_ptr<TorbellDebugWindow> VimaPhysPage::OpenDebugWindow(const char* title, int32_t windowWidth,
                                                                  int32_t windowHeight) const
{
    auto window = TorbellDebugWindow::Create(title, static_cast<float>(m_PageSize.width),
                                             static_cast<float>(m_PageSize.height), windowWidth, windowHeight);
    if (!window)
        return window;
    // The image is drawn first so that everything drawn later lies over it. A page without an
    // image, or with one that gives no handle, still gets its window.
    if (const VimaTypedPtr<VimaPImage> image = FindChildByType(VN_PIMAGE))
        if (const L_HIMG handle = image->GetHImg())
            window->DrawPageImage(handle);
    // These settings are the starting state for whoever draws into the window next.
    window->pen_color(WINDOW_PEN);
    window->text_size(WINDOW_TEXT_SIZE);
    window->text_color(WINDOW_TEXT);
    window->brush_color(WINDOW_BRUSH);
    window->text_font(WINDOW_FACE);
    window->update();
    return window;
}
