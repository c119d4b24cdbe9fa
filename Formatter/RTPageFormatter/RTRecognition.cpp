// Recognition of zones whose letters the page does not hold, and the parsing of a table zone's grid. Both go
// through the recognition module on a store page of their own, made for the one call, read back as a mirror tree
// of its own and thrown away however the call ends. A recogniser that is missing or fails is a failure of the
// command: it is raised before the open page changes, so the page keeps its zones and their letters.
#include "Formatter/RTPageFormatter/RTRecognition.h"

#include "Formatter/RTPageFormatter/RTChangeCollector.h"
#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Torbell/TorbellModules.h"
#include "Torbell/TorbellStream.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/VimaPFont.h"
#include "Vima/Physical/VimaPZone.h"
#include "Zelto/ZeltoPage.h"

#include <array>
#include <map>

namespace
{

// The flags the formatter always adds to the client's recognition options: zones and letters, words, fonts.
constexpr uint32_t FORMATTER_RECOGNITION_FLAGS = 0x10101;
// Room for a temporary page name such as "*TMP00000001.lff".
constexpr int TEMP_NAME_SIZE = 64;

using KumbarRecognize2Entry = int32_t (*)(HIMG, int32_t, HIMG, _ZS_OBJID*, int32_t, int32_t, uint32_t,
                                          QuibProgressCallback);
using ParseTableEntry = int32_t (*)(HIMG, HIMG, _ZS_OBJID, int32_t, int32_t);

// Whom the progress of the running recognition goes to. The module's callback carries no context; the call runs
// on the command's thread and the module reports on the calling thread, so the target is kept per thread and set
// for exactly one call.
struct ProgressTarget
{
    ZFMFormatterMgr* manager = nullptr;
    uint32_t client = 0;
};
// Without an open ProgressScope the manager is null here, and the callback takes that as nobody
// listening.
thread_local ProgressTarget t_progressTarget;

// Sets the thread's progress target for its own lifetime and puts back what stood there before.
// Restoring instead of clearing lets scopes nest: when an inner one ends, progress goes to the
// outer client again.
class ProgressScope
{
public:
    ProgressScope(ZFMFormatterMgr* manager, uint32_t client) : m_saved(t_progressTarget)
    {
        t_progressTarget = {manager, client};
    }
    ~ProgressScope() { t_progressTarget = m_saved; }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ProgressTarget m_saved;
};

// The page image's two store handles, released in the order the store hands them out.
class ImageHandles
{
public:
    // The image must not be null, as its store id is read at once. Either both handles are held
    // afterwards or the constructor throws and holds none.
    explicit ImageHandles(const VimaPtr& image) : m_image(image->m_ownID)
    {
        if (L_PIGetOCRHImg(m_image, &m_ocr) != ZE_OK || L_PIGetHImg(m_image, &m_handle) != ZE_OK)
        {
            // The destructor doesn't run for an object whose constructor throws, so an OCR handle
            // taken before the second call failed has to be given back here.
            Release();
            throw ZE_REFUSED;
        }
    }
    ~ImageHandles() { Release(); }
    ImageHandles(const ImageHandles&) = delete;
    ImageHandles& operator=(const ImageHandles&) = delete;

    L_HIMG Ocr() const { return m_ocr; }
    L_HIMG Handle() const { return m_handle; }

private:
    // Gives back only what was obtained, the handle taken last going first. Zeroing the fields
    // makes a second call do nothing.
    void Release()
    {
        if (m_handle != 0)
            L_PIReleaseHImg(m_image);
        if (m_ocr != 0)
            L_PIReleaseOCRHImg(m_image);
        m_handle = 0;
        m_ocr = 0;
    }

    _ZS_OBJID m_image;
    L_HIMG m_ocr = 0;
    L_HIMG m_handle = 0;
};

// Looks an entry up by name in the module; null stands both for a module that does not load and
// for a name it does not export, so callers have one case to test. Entry must match the exported
// signature, since the cast checks nothing.
template <class Entry>
Entry FindEntry(const std::string& module, const char* name)
{
    HMODULE library = LoadLibraryA(module.c_str());
    if (library == nullptr)
        return nullptr;
    const auto entry = reinterpret_cast<Entry>(GetProcAddress(library, name));
    FreeLibrary(library);
    return entry;
}

} // namespace

// Runs inside the module's call, on the thread whose ProgressScope is open. The record's value
// travels as the integer attribute with key 0, and the result is 0 on every path.
int32_t RecognizeProgressCallback(QuibProgress* record)
{
    const ProgressTarget target = t_progressTarget;
    if (target.manager == nullptr || record == nullptr)
        return 0;
    ZFMMessage message(MT_Notification);
    message.SetId(MI_Progress);
    message.AddAttr(0U, std::make_unique<ZFMIntMsgAttr>(record->value));
    target.manager->SendNotification(target.client, message);
    return 0;
}

// Only the child's type decides, whatever the parent. A zone taken from such a tree therefore has
// to be given the open page's image by hand, as TakeRecognizedZone does.
bool TempPageLoadFilter(L_OBJTYPE, L_OBJTYPE childType)
{
    return childType != L_OT_PIMAGE;
}

// ---- The temporary page -------------------------------------------------------------------------------------------

RTTempPage::RTTempPage()
{
    std::array<char, TEMP_NAME_SIZE> name{};
    CFMStreamExcp::GetTempStreamName(name.data(), TEMP_NAME_SIZE);
    m_name = name.data();
    m_header = L_NewZeltoPage(m_name.c_str(), L_ZP_CREATE);
    if (IsNullId(m_header))
        throw ZE_REFUSED;
    m_physical = L_PGAddEmptyPhysicalPage(m_header);
    if (IsNullId(m_physical))
    {
        // A throwing constructor gets no destructor call, so the page just created is closed and
        // removed here. The throw above has no page to clean up.
        Discard();
        throw ZE_REFUSED;
    }
}

RTTempPage::~RTTempPage()
{
    Discard();
}

// The zone goes into the store page, not into a mirror tree; the mirror sees it only after
// ReadBack. Zones must be added before ClosePhysicalPage. When a range is given, the contents
// argument is ignored.
void RTTempPage::AddZone(int32_t zoneType, const VimaShape& shape, int32_t contents, const _ZS_RANGE* range)
{
    const _ZS_OBJID zone = L_PPGAddPZone(m_physical);
    L_PZSetType(zone, zoneType);
    L_PZSetOrigin(zone, L_ZO_USER);
    L_PZSetShape(zone, shape.AsStoreShape());
    if (range != nullptr)
        L_PZSetRange(zone, *range);
    else
        L_PZSetContents(zone, contents);
    L_PZClosePZone(zone);
}

// May be called repeatedly: callers close the page before handing it to the module, and ReadBack
// and Discard call this again. The flag lets the store's close run once.
void RTTempPage::ClosePhysicalPage()
{
    if (!m_physicalClosed)
        L_PPGCloseLPhysicalPage(m_physical);
    m_physicalClosed = true;
}

// The tree is opened against a registry of its own, so its nodes are not entered in the open
// page's. Both belong to this object, and whatever a caller wants to keep must be detached before
// the page is destroyed.
VimaTypedPtr<VimaPhysPage> RTTempPage::ReadBack()
{
    ClosePhysicalPage();
    m_registry = std::make_unique<VimaObjectRegistry>();
    m_tree = VimaPageHeader::OpenPage(m_header, m_registry.get(), &TempPageLoadFilter);
    VimaPtr physical;
    if (m_tree)
        m_tree->GetPhysPage(physical);
    // Still null when the tree did not open or has no physical page, so one test covers both.
    const VimaTypedPtr<VimaPhysPage> page(physical);
    if (!page)
        throw ZE_REFUSED;
    return page;
}

// The tree holds a plain pointer to the registry, so it is cut loose and released before the
// registry is destroyed. In the store the physical page is closed before its header, and the name
// is removed last. The null header id afterwards keeps a second call from closing the page twice.
void RTTempPage::Discard()
{
    if (m_tree)
    {
        m_tree->SetRegistry(nullptr);
        m_tree->ReleaseTree();
        m_tree.Reset();
    }
    m_registry.reset();
    if (!IsNullId(m_header))
    {
        ClosePhysicalPage();
        L_CloseZeltoPage(m_header);
        CFMStream::Remove(m_name.c_str(), false);
        m_header = L_NULL_ID;
    }
}

// ---- The module's two entries -------------------------------------------------------------------------------------

bool CRTPageFormatter::CallKumbarRecognize2(const VimaPtr& image, RTTempPage& page)
{
    // A refused image handle throws from here, while a missing entry or a failed run returns
    // false; callers turn false into ZE_REFUSED, so the command sees the same failure. Being
    // declared first, the handles outlive the progress scope and the module's call.
    const ImageHandles handles(image);
    const ProgressScope progress(m_formatterMgr, m_clientId);
    const auto entry = FindEntry<KumbarRecognize2Entry>(m_recognitionModule, "KumbarRecognize2");
    if (entry == nullptr)
    {
        RT_LOG(Log(), RTLogKind::Error) << "\"No recognition module\"";
        return false;
    }
    RT_LOG(Log(), RTLogKind::Plain) << "Begin CallKumbarRecognize2";
    CRTLogTimer timer(Log(), "CallKumbarRecognize2");
    // The entry takes the header's id by pointer, so it gets a local copy and cannot alter the
    // page's own.
    _ZS_OBJID header = page.Header();
    int32_t result = QUIB_OK;
    try
    {
        // The fixed flags are added to the client's options and never replace them: options of 0x4
        // go out as 0x10105.
        result = entry(handles.Ocr(), 0, handles.Handle(), &header, 0, 0,
                       static_cast<uint32_t>(m_ocrOptions) | FORMATTER_RECOGNITION_FLAGS, &RecognizeProgressCallback);
    }
    catch (...)
    {
        // An exception is turned into an error code, so the timer is still ended and the failure
        // logged in the same way as a returned one.
        result = QUIB_ENGINE_ERROR;
    }
    timer.End("End CallKumbarRecognize2", __FILE__, __LINE__);
    if (result != QUIB_OK)
        RT_LOG(Log(), RTLogKind::Error) << "\"Recognition failed\" " << result;
    return result == QUIB_OK;
}

// Follows the same course as CallKumbarRecognize2, but this entry takes no callback, so no
// progress target is set, and it gets the header by value. The page must already hold the letters
// and the table zone.
bool CRTPageFormatter::CallParseTable(const VimaPtr& image, RTTempPage& page)
{
    const ImageHandles handles(image);
    const auto entry = FindEntry<ParseTableEntry>(m_recognitionModule, "ParseTable");
    if (entry == nullptr)
    {
        RT_LOG(Log(), RTLogKind::Error) << "\"No recognition module\"";
        return false;
    }
    RT_LOG(Log(), RTLogKind::Plain) << "Begin CallParseTable";
    CRTLogTimer timer(Log(), "CallParseTable");
    int32_t result = QUIB_OK;
    try
    {
        result = entry(handles.Ocr(), handles.Handle(), page.Header(), 0, 0);
    }
    catch (...)
    {
        result = QUIB_ENGINE_ERROR;
    }
    timer.End("End CallParseTable", __FILE__, __LINE__);
    if (result != QUIB_OK)
        RT_LOG(Log(), RTLogKind::Error) << "\"Table parsing failed\" " << result;
    return result == QUIB_OK;
}

// Never returns null: a missing physical page and a page without an image both end in the throw.
VimaPtr CRTPageFormatter::PageImage() const
{
    VimaPtr image = m_physPage ? m_physPage->FindChildByType(VN_PIMAGE) : VimaPtr();
    if (!image)
    {
        RT_LOG(Log(), RTLogKind::Error) << "\"No page image\"";
        throw ZE_REFUSED;
    }
    return image;
}

// ---- Zones found in a shape ---------------------------------------------------------------------------------------

void CRTPageFormatter::RecognizeZone(const VimaShape& shape, int32_t zoneType, const VimaPtr& image,
                                     std::list<VimaPtr>& zones, std::list<VimaPtr>& areas, int32_t contents)
{
    RT_LOG(Log(), RTLogKind::Plain) << "Begin CRTPageFormatter::RecognizeZone";
    if (!image)
    {
        RT_LOG(Log(), RTLogKind::Error) << "\"No page image\"";
        throw ZE_REFUSED;
    }
    RTTempPage page;
    page.AddZone(zoneType, shape, contents, nullptr);
    page.ClosePhysicalPage();
    // Thrown before anything is added to the caller's lists; the temporary page goes as the stack
    // unwinds.
    if (!CallKumbarRecognize2(image, page))
        throw ZE_REFUSED;
    const VimaTypedPtr<VimaPhysPage> temp = page.ReadBack();

    // Gathered once for all zones. Each zone that is kept takes its words off this list, so a word
    // is given to one area at most.
    std::list<VimaPtr> words;
    temp->CollectOfType(VN_PWORDINFO, words);
    std::list<VimaPtr> found;
    // TakeRecognizedZone detaches zones from these children, so they are listed first instead of
    // being walked while the child list changes.
    for (const VimaPtr& child : temp->Children())
        if (child->GetType() == VN_PZONE)
            found.push_back(child);
    if (found.empty())
        RT_LOG(Log(), RTLogKind::Error) << "There isn't recognized zone";
    for (const VimaPtr& node : found)
        TakeRecognizedZone(node, shape, image, temp, words, zones, areas);
    RT_LOG(Log(), RTLogKind::Plain) << "End CRTPageFormatter::RecognizeZone";
}

// Moves one zone the recogniser found out of the temporary tree, with a new area holding its letters, counted
// from 0, its word information and copies of the fonts its letters name.
void CRTPageFormatter::TakeRecognizedZone(const VimaPtr& node, const VimaShape& shape, const VimaPtr& image,
                                          const VimaTypedPtr<VimaPhysPage>& temp, std::list<VimaPtr>& words,
                                          std::list<VimaPtr>& zones, std::list<VimaPtr>& areas)
{
    const VimaTypedPtr<VimaPZone> zone(node);
    // The temporary tree was read without images, so the zone is tied to the open page's image,
    // and its shape is cut to the one asked for.
    zone->m_pImage = image;
    zone->m_shape.Intersect(shape, false);
    // The zone must leave the tree, its store ids and its registry, since all three end with the
    // temporary page.
    zone->Detach();
    zone->ClearObjectIds();
    zone->SetRegistry(nullptr);

    const VimaTypedPtr<VimaLArea> area(VimaFactory::Create(VN_LAREA));
    area->InitFromZone(zone);
    // Copied because the zone's own range is reset further down, while the words still have to be
    // measured against the old one.
    const _ZS_RANGE range = zone->m_Range;
    const int32_t total = temp->m_letterArray.NumberOfLetters();
    // The range is half open: 10 to 25 out of 40 letters copies letters 10 to 24, fifteen in all.
    // A range that is empty, negative or runs past the array copies nothing.
    if (range.low >= 0 && range.high > range.low && range.high <= total)
        area->m_letters.Append(temp->m_letterArray.Letters().subspan(static_cast<size_t>(range.low),
                                                                     static_cast<size_t>(range.high - range.low)));
    // A graphic zone may come without letters; any other kind is dropped here, with its area,
    // before the words or the caller's lists are touched.
    if (area->m_letters.Empty() && zone->m_zoneType != L_ZT_GRAPHIC)
    {
        RT_LOG(Log(), RTLogKind::Error) << "No Recognized chars";
        area->ReleaseTree();
        zone->ReleaseTree();
        return;
    }
    if (zone->m_zoneType != L_ZT_GRAPHIC)
    {
        for (auto word = words.begin(); word != words.end();)
        {
            VimaNode& info = **word;
            // Only words lying wholly inside the zone's range are taken. Their ranges are shifted
            // to the area's count: with a zone starting at letter 10, a word at 12 to 17 becomes 2
            // to 7.
            if (info.m_Range.low >= range.low && info.m_Range.high <= range.high)
            {
                info.m_Range.low -= range.low;
                info.m_Range.high -= range.low;
                info.Detach();
                info.ClearObjectIds();
                info.SetRegistry(nullptr);
                area->AddChild(*word);
                word = words.erase(word);
            }
            else
                ++word;
        }
        // The range counted letters of the temporary page and means nothing in the open one; the
        // letters now belong to the area.
        zone->m_Range = {-1, -1};
        ImportLetterFonts(area->m_letters, temp, m_physPage);
    }
    area->m_shape = zone->m_shape;
    // Zone and area name each other, and both lists grow together, so the entries added here keep
    // matching positions.
    zone->m_pArea = area;
    area->m_zone = zone;
    areas.push_back(area);
    zones.push_back(zone);
}

// ---- The grid of a table zone -------------------------------------------------------------------------------------

void CRTPageFormatter::ParseTableZone(const VimaPtr& node, LetterArray& letters)
{
    const VimaTypedPtr<VimaPZone> zone(node);
    if (!zone)
        throw ZE_REFUSED;
    // Set before the letters are looked at, so a zone without text still becomes a table zone,
    // only without a grid.
    zone->m_zoneType = L_ZT_TABLE;
    // Works on the caller's letters before they are tested, copied and counted, so the range sent
    // to the module fits what is left.
    RemoveBlankLines(letters, true);
    if (letters.Empty())
    {
        RT_LOG(Log(), RTLogKind::Error) << "No Recognized chars";
        return;
    }
    const VimaPtr image = PageImage();
    RTTempPage page;

    // The letters go to the temporary page naming copies of the page's fonts; the caller's stay as they are
    // until a table comes back.
    std::map<uint32_t, uint32_t> remap;
    for (const auto& [id, font] : m_physPage->m_fontMap)
    {
        const _ZS_OBJID copy = L_PPGAddPFont(page.Physical());
        // A font that cannot be copied gets no entry in the map, and its letters are sent with
        // font 0 below.
        if (IsNullId(copy))
            continue;
        L_PFSetPFont(copy, VimaTypedPtr<VimaPFont>(font)->m_pFont);
        L_PFClosePFont(copy);
        remap[id] = copy.localId;
    }
    LetterArray sent = letters;
    for (int32_t i = 0; i < sent.NumberOfLetters(); ++i)
    {
        const auto known = remap.find(sent[i].font);
        // If page font 7 was copied as local font 2, a letter with font 7 is sent with 2; a font
        // missing from the map becomes 0.
        sent[i].font = known == remap.end() ? 0 : known->second;
    }
    L_PPGSetLetters(page.Physical(), sent.Letters().data(), sent.NumberOfLetters());
    // The zone spans every letter sent, from 0 up to but not including the count.
    const _ZS_RANGE range{0, sent.NumberOfLetters()};
    page.AddZone(L_ZT_TABLE, zone->m_shape, L_ZC_DEFAULT, &range);
    page.ClosePhysicalPage();
    if (!CallParseTable(image, page))
        throw ZE_REFUSED;

    const VimaTypedPtr<VimaPhysPage> temp = page.ReadBack();
    const VimaPtr tempZone = temp->FindChildByType(VN_PZONE);
    const VimaPtr table = tempZone ? tempZone->FindChildByType(VN_PTABLE) : VimaPtr();
    if (!table)
    {
        RT_LOG(Log(), RTLogKind::Error) << "\"No table parsed\"";
        throw ZE_REFUSED;
    }
    // The table is taken out while the temporary tree still stands; left inside, it would be
    // released with that tree.
    table->Detach();
    table->ClearObjectIds();
    table->SetRegistry(nullptr);
    zone->AddChild(table);
    // The letters come back in the module's version and name the temporary page's fonts, so those
    // are imported into the open page while the temporary one still exists. The caller's letters
    // are replaced last, once the table hangs under the zone.
    LetterArray parsed = temp->m_letterArray;
    ImportLetterFonts(parsed, temp, m_physPage);
    letters = std::move(parsed);
}
