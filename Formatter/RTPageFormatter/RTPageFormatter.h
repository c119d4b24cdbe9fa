// The real-time page formatter of one storage: carries out the editing commands of the manager's clients on one
// open page, records them for undo, and reports every changed object to the other clients.
//
// The manager makes one with the registered factory, binds it with SetStorage (it registers itself as a client),
// calls ProcessCommand once per command, never two at a time, and destroys it (it unregisters). Each command
// message opens the page of its object as a mirror tree, which is kept until another page is named, the client
// ends the page, or another client changes it; each command receives exactly one result message whose error-code
// attributes are the codes of that command alone (0 for every success).
//
// Threads: commands run on the manager's command thread. Send may come from any thread; what arrives while a
// command runs is held back and followed when the command ends, so the page and the undo list only ever change
// on one thread at a time.
//
// Handlers' tools: the open page (PageHeader, LogPage, PhysPage, Registry), the undo list (UndoList) for
// recording, AddModification and SendOpenObject for reports, AddErrorCodeAttr for result codes and Log for the
// application log.
#pragma once

#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"
#include "Formatter/FormatterMgr/ZFMRealTimeFormatter.h"
#include "Formatter/RTPageFormatter/RTChangeCollector.h"
#include "Formatter/RTPageFormatter/RTLog.h"
#include "Formatter/RTPageFormatter/RTUndoList.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Geometry/VimaShape.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Physical/VimaPageHeader.h"
#include "Vima/Physical/VimaPhysPage.h"

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CRTNeighbourMap;
class RTNodeSet;
class RTTempPage;
class VimaPZone;
struct ColumnInfo;

// Result codes of the commands, beside the store's own codes that a failed page opening passes on.
enum RTResultCode : int32_t
{
    RT_OK = 0,
    RT_UNKNOWN_OBJECT = 9,  // the command names an object that the open page does not hold, or no page is open
    RT_REFUSED = 10,        // the command cannot be carried out on these objects
    RT_BAD_ATTRIBUTES = 20, // a required attribute is missing, an attribute has the wrong kind, or no such command
    RT_INTERNAL_ERROR = 38, // an unexpected exception ended the command list
    RT_HANDLER_FAILED = 40, // the handler failed part-way; what it changed stays, undoable
};

// Where an area's content is listed: its area group (null when no area group lists it) and the member before that
// group in the member list that holds it (null when it is the first).
struct RTAreaGroupPlace
{
    VimaTypedPtr<VimaLGroup> group;
    VimaPtr previous;
};

class CRTPageFormatter final : public ZFMRealTimeFormatter
{
public:
    CRTPageFormatter(_ZS_OBJID storage, ZFMFormatterMgr* manager);
    ~CRTPageFormatter() override;
    CRTPageFormatter(const CRTPageFormatter&) = delete;
    CRTPageFormatter& operator=(const CRTPageFormatter&) = delete;

    void SetStorage(_ZS_OBJID storage, ZFMFormatterMgr* manager) override;
    void ProcessCommand(ZFMCommand& command) override;
    bool Send(const ZFMMessageList& messages) override;

    // ---- What handlers use -----------------------------------------------------------------------------------
    // Appends a result code to the command's result message.
    _ZE_ERROR AddErrorCodeAttr(_ZE_ERROR code);
    // Queues a modification report about the node (no report for null) and hands it over at once when flush.
    void AddModification(const VimaPtr& node, ZFMMessageId id, bool flush);
    void FlushModifications();
    // Tells the other clients at once that the node is about to go.
    void SendOpenObject(const VimaPtr& node, bool flag);
    // A notification to every client with a sink (sender 0).
    void SendToEveryClient(const ZFMMessage& message);

    CRTUndoList& UndoList() { return m_undoList; }
    const CRTUndoList& UndoList() const { return m_undoList; }
    const VimaPageHeaderPtr& PageHeader() const { return m_pageHeader; }
    const VimaTypedPtr<VimaLogPage>& LogPage() const { return m_logPage; }
    const VimaTypedPtr<VimaPhysPage>& PhysPage() const { return m_physPage; }
    VimaObjectRegistry* Registry() const { return m_registry.get(); }
    IAppLog* Log() const { return m_log ? m_log->Log() : nullptr; }
    uint32_t ClientId() const { return m_clientId; }
    bool ReloadDue() const { return m_reload; }

    // ---- Command cycle ---------------------------------------------------------------------------------------
    void CallCommand(const ZFMMessage& message);

    // ---- Page opening ----------------------------------------------------------------------------------------
    void OpenPage(_ZS_OBJID objectId);
    _ZS_OBJID FindPageHeader(_ZS_OBJID objectId);
    void EndPage();
    void SaveDeferredAnchors();

    // ---- Undo handlers ---------------------------------------------------------------------------------------
    void Undo();
    void Redo();
    void SendStatus();

    // ---- Lookups, removal and reading-order commands ---------------------------------------------------------
    // Lookups in the open page's tree; a null result means that nothing was found. A page-level object is a
    // direct child of the logical page.
    VimaPtr FindNodeById(_ZS_OBJID id) const;
    // Sets out only when the start node's subtree (itself included) holds the id.
    static void FindNodeInSubtree(_ZS_OBJID id, const VimaPtr& start, VimaPtr& out);
    VimaPtr FindPageObject(_ZS_OBJID id) const;
    // The object and the child before it (null for the first child).
    VimaPtr FindPageObjectAndPrevious(_ZS_OBJID id, VimaPtr& previous) const;
    VimaTypedPtr<VimaPZone> FindZone(_ZS_OBJID id) const;
    // The area group that lists the area's first paragraph, else its first picture, else its first table.
    RTAreaGroupPlace GroupListingArea(const VimaPtr& area) const;
    // The nearest sibling before the node that is an article or group, a layout object, or of the node's own kind
    // (frames, rule lines, zones and tables of the physical page only).
    static VimaPtr GetPrevGroupNode(const VimaPtr& node);
    VimaPtr GetPrevLayoutNode(const VimaPtr& node) const;
    static VimaPtr GetPrevSameTypeNode(const VimaPtr& node);
    // The topmost nodes of the type below the listed page-level objects (or nodes), in list and child order. An
    // id that names no page-level object throws, for the handler's catch-all.
    void CollectOfTypeInObjects(const std::vector<_ZS_OBJID>& ids, RTNodeSet& out, tagVN type) const;
    static void CollectOfTypeInNodes(const std::list<VimaPtr>& nodes, RTNodeSet& out, tagVN type);
    // The same, appended to the list where it does not hold them yet.
    void AddOfTypeInObjects(const std::vector<_ZS_OBJID>& ids, std::list<VimaPtr>& nodes, tagVN type) const;
    // Fill the map and rebuild it: the page-level objects (listed ones marked), the zones, the topmost areas.
    void AddPageObjectsToMap(CRTNeighbourMap& map, const std::vector<_ZS_OBJID>& ids) const;
    void AddZonesToMap(CRTNeighbourMap& map) const;
    void AddAreasToMap(CRTNeighbourMap& map) const;
    // Cuts the nodes into columns, left to right (the list is left sorted by left edge); none when they overlap.
    static void BuildColumnRanges(std::list<VimaPtr>& nodes, std::list<ColumnInfo>& columns);

    // Removal of page objects from the tree and the store, each recorded for undo and reported as deleted; with
    // removeEmptied, the containers and groups that a removal empties go too.
    void RemoveZone(const VimaPtr& node, bool removeEmptied);
    void RemoveArea(const VimaPtr& node, bool removeEmptied);
    void RemoveGroup(const VimaPtr& node, bool removeEmptied);
    void RemoveEmptyGroups(const VimaPtr& start);
    void RemoveEmptyContainers(const VimaPtr& start);
    // Takes the node's paragraphs, tables and pictures out, each whole; the node and its other children stay.
    void RemoveChildren(const VimaPtr& node);
    void RemoveNode(const VimaPtr& node);
    // A group inside an area's group, whose content is replaced, with its subtree.
    void RemoveNestedGroup(const VimaPtr& group);

    // Reading order, text flows and area kinds of page-level objects.
    void ChangeRODOfTLO(const std::vector<_ZS_OBJID>& ids);
    void ChangeRODInPTLO(_ZS_OBJID container, const std::vector<_ZS_OBJID>& ids);
    void DeleteTLO(const std::vector<_ZS_OBJID>& ids);
    void BreakTLO(const std::vector<_ZS_OBJID>& ids);
    void JoinPTLO(const std::vector<_ZS_OBJID>& ids);
    void JoinMTLO(const std::vector<_ZS_OBJID>& ids);
    void ChangeAreaType(const std::vector<_ZS_OBJID>& ids, int32_t type);

    // ---- Letter runs, text rebuild and re-formatting ------------------------------------------------------
    // Logs each way the range fails to lie in the page's letters; never stops the caller.
    void CheckLetterRange(L_COUNTRANGE range);
    // Puts an area formatted from its own letters back into the page: letters appended to the page's letters and
    // text (with the run's format and font), ranges moved into the page's numbering, word information under the
    // physical page. With a source page, letters naming its fonts get copies of them on the open page first.
    void RebuildAreaText(const VimaPtr& area, const VimaPtr& textRun, const VimaPtr& sourcePage);
    // Points letters made on another physical page at copies of its fonts on the target page; no undo entries.
    void ImportLetterFonts(LetterArray& letters, const VimaPtr& fromPage, const VimaPtr& toPage);
    // The logical fonts the area formatter made for the area join the page's equal fonts; the others move to the
    // page and are stored. Runs at once before RebuildAreaText, so that the text names stored fonts.
    void MergeAreaFonts(const VimaPtr& area, const VimaPtr& textRun);
    // One change record per zone or area of the list that has its partner (zone with area, area with zone);
    // with makeNew each record also gets a new zone and area, and with a formatter the area's letters row by row.
    static void AddZoneChanges(CRTZoneChangeList& records, const std::list<VimaPtr>& nodes, int32_t state, bool makeNew,
                               CRTPageFormatter* formatter);
    // Formats the records' new areas from their letters, fills their groups, saves and reports them.
    void FormatAreas(CRTZoneChangeList& records);
    // The check pass (checkOnly) answers whether the subtree can give up the shape and changes nothing; the
    // apply pass cuts it out and re-formats the areas it reaches.
    bool RemoveShapeFromObjs(const VimaPtr& node, const VimaShape* shape, bool checkOnly);
    bool RemoveShapeFromNodes(const std::list<VimaPtr>& nodes, const VimaShape& shape, bool checkOnly);
    // An area whose children gave up the shape: its emptied margins go, the shape is cut out of it and its
    // remaining letters are formatted anew. Every change is recorded, so that undo restores the area whole.
    void ReformatArea(const VimaPtr& node, const VimaShape* shape);
    // The command that gives a page-level object a new shape, and the growth of an object into the free space
    // around its map item (false, and nothing changed, when it cannot grow).
    void ResizingPTLO(_ZS_OBJID objectId, const VimaShape& shape);
    bool GrowIntoFreeSpace(const VimaPtr& node, CRTNeighbourMap& map);
    // The area formatter that re-formatting runs: the page formatter's own unless another one is stood in.
    using AreaFormatterFunction = void (*)(VimaPtr area, VimaPtr defaultRun, bool mapFonts, FontMap* fontMap);
    void SetAreaFormatter(AreaFormatterFunction function) { m_areaFormatter = function; }

    // ---- Zone commands and page change -----------------------------------------------------------------------
    // The zone commands. Each but DeleteZone turns into one physical page change; the second shape and the id
    // list of the create commands are accepted and not used.
    void CreateNewZone(const VimaShape& shape, int32_t zoneType, const VimaShape& secondShape, int32_t contents,
                       const std::vector<_ZS_OBJID>& ids);
    void ChangeZoneType(_ZS_OBJID zoneId, int32_t zoneType);
    void ChangeZoneShape(_ZS_OBJID zoneId, const VimaShape& shape);
    void AddRect(const VimaShape& rect, int32_t zoneType, const VimaShape& secondShape);
    void SubShape(const VimaShape& rect);
    void DeleteZone(_ZS_OBJID zoneId);
    // Puts the new shape on the physical page as zones of the type (none for the ignore type or an empty shape),
    // cuts the cut shape out of the zones and areas under it, gives the new zones areas and letters, replaces the
    // old zones in both pages and formats the new areas. With merge, zones of the same type under the cut shape
    // join the new zone; the given zone, when the cut shape overlaps it, is replaced rather than cut. Failures
    // are exceptions, for the handler's catch-all.
    void ChangePhysPage(const VimaShape& newShape, int32_t zoneType, int32_t contents, bool merge,
                        const VimaShape* cutShape, const std::list<VimaPtr>* zonesToRemove,
                        const VimaTypedPtr<VimaPZone>* givenZone);
    // The stages of a page change, each working on the records whose state says it still has to.
    void RemoveShapeFromZones(CRTZoneChangeList& records, const VimaShape& cutShape);
    void RecognizeZones(CRTZoneChangeList& records);
    static void RemoveShapeFromAreas(CRTZoneChangeList& records, const VimaShape& areaCut);
    static void SeparateAreasInColumn(CRTZoneChangeList& records);
    void ReplaceZones(CRTZoneChangeList& records);
    void WidenNewAreas(CRTZoneChangeList& records) const;
    // Trims each new text zone of the record to the box of its area's letters; with dropEmpty a zone left
    // without shape or letters leaves the record, and so does its area.
    static void FitZonesToLetters(CRTZoneChange& record, bool dropEmpty);
    // The letters of an area in reading order, one text line after the other; a picture area is recognised.
    void GetLetters(const VimaPtr& node, LetterArray& out);
    // Recognises the shape of the page image as a zone of the type; every zone found comes back with an area
    // holding its letters. Throws when the recogniser cannot be reached or fails.
    void RecognizeZone(const VimaShape& shape, int32_t zoneType, const VimaPtr& image, std::list<VimaPtr>& zones,
                       std::list<VimaPtr>& areas, int32_t contents = L_ZC_DEFAULT);
    // Parses the table of a table zone from its letters through the recogniser; throws when it cannot.
    void ParseTableZone(const VimaPtr& node, LetterArray& letters);
    // The logical rebuild of one change: new zones and their areas take the old zones' places in both pages,
    // each new area with a group of its own; old zones go with their areas, groups and content.
    void RebuildLogicalObjects(std::list<VimaPtr>& oldZones, std::list<VimaPtr>& newZones);
    void ReplaceZoneObjects(const VimaPtr& oldZone, const std::list<VimaPtr>& newZones);
    void ReplaceSingleZone(const VimaPtr& oldNode, const VimaPtr& newNode);
    void AddNewZones(const std::list<VimaPtr>& zones);
    void AddAreaToArticle(const VimaPtr& area);

    // ---- Recognition, table grids and new areas ----------------------------------------------------------------
    // A zone recognised again under new contents, its area rebuilt from the result. The recogniser runs before
    // anything changes: when it is missing or fails, the command answers 40 and the page stays as it was.
    void ChangeZoneContent(_ZS_OBJID zoneId, int32_t contents);
    // A table zone whose grid the store now holds changed: the zone's table is read again, the area's text is
    // poured into the new cells by position and the area is formatted anew.
    void ChangeTableGrids(_ZS_OBJID zoneId);
    // One new area of the kind (text, picture or table) from the zones of the selected areas, with their letters;
    // the areas beside it give up what it covers. A selection reaching other zones is refused with 20.
    void CreateTextArea(const std::vector<_ZS_OBJID>& ids);
    void CreatePictureArea(const std::vector<_ZS_OBJID>& ids);
    void CreateTableArea(const std::vector<_ZS_OBJID>& ids);
    void ChangeLogPage(const std::vector<_ZS_OBJID>& ids, int32_t kind);
    // The recognition module, by the name the module folder knows it under; tests stand in a scripted one.
    void SetRecognitionModule(std::string name) { m_recognitionModule = std::move(name); }

private:
    // The handlers' arguments, built from the message's attributes once they passed their checks.
    struct CommandArgs
    {
        VimaShape shape0;
        VimaShape shape2;
        int32_t int0 = 0;
        int32_t int1 = 0;
        int32_t contents = 1; // the zone contents code when the message gives none
        std::vector<_ZS_OBJID> ids;
    };

    void ResetMembers();
    void ReleasePage();
    void LoadPage();
    // Runs the handler of a bracketed or unbracketed command id once its attributes passed.
    void RunHandler(const ZFMMessage& message, const CommandArgs& args);
    // Runs a handler body inside the catch-all that answers 40.
    template <class Body>
    void Guarded(const char* name, Body body);

    // Re-formatting helpers.
    VimaPtr RunAreaFormatter(const VimaPtr& area);
    static void DropUnsavedContent(const VimaPtr& area);
    // The area formatter builds an area's content from its own kinds of paragraph and table, with working fields
    // and runs laid over one another; once the area is saved its content is read back from the store, so that the
    // open page is what a fresh load gives.
    static void ReadContentBack(VimaLArea& area);
    void RecordNewContent(const VimaPtr& area);
    void FormatNewArea(const VimaTypedPtr<VimaLArea>& area);
    static bool AddPicture(const VimaTypedPtr<VimaLArea>& area);
    bool TrimMargins(const VimaTypedPtr<VimaLArea>& area, const VimaShape& shape);
    void MoveLostSpace(const VimaTypedPtr<VimaLArea>& area, int32_t topShift, int32_t bottomShift);
    void CutShapeOutOfArea(const VimaTypedPtr<VimaLArea>& area, const VimaShape& shape);
    void CutPicture(const VimaTypedPtr<VimaLArea>& area, const VimaShape& shape);
    void CollectAndFormatAgain(const VimaTypedPtr<VimaLArea>& area, const VimaShape& shape);
    void CopyLetterFonts(LetterArray& letters, int32_t first, int32_t last, const VimaTypedPtr<VimaPhysPage>& from,
                         const VimaTypedPtr<VimaPhysPage>& to);

    // The stages of a page change after its new zones are made: the cut zones and the near areas get records of
    // their own, and every record goes through the cutting, recognition, replacement and formatting in turn.
    void CarryOutZoneChanges(CRTZoneChangeList& records, const VimaShape& cut, const std::list<VimaPtr>& cutZones,
                             const std::list<VimaPtr>& nearAreas, bool withMainRecord);
    // The stages of a zone change share these.
    void LettersFromOldArea(const VimaTypedPtr<VimaLArea>& oldArea, const VimaTypedPtr<VimaLArea>& newArea);
    void CutZone(CRTZoneChange& record, const VimaTypedPtr<VimaPZone>& zone, const VimaShape& cutShape);
    // A new zone of a page change gets its area and letters: a graphic zone an empty area, a zone lying inside one
    // of the old zones that zone's letters, any other zone of a kind with letters what the recogniser reads there.
    // What it gets is appended to the zone and area lists.
    void GiveZoneLetters(const VimaTypedPtr<VimaPZone>& zone, const std::list<VimaPtr>& oldZones,
                         std::list<VimaPtr>& zones, std::list<VimaPtr>& areas);
    bool CopyLettersOfOldZone(const VimaTypedPtr<VimaPZone>& zone, const VimaTypedPtr<VimaPZone>& oldZone,
                              std::list<VimaPtr>& zones, std::list<VimaPtr>& areas);
    VimaPtr MakeAreaGroup(const VimaPtr& area, const VimaPtr& parent, const VimaPtr& sibling);

    // Recognition and table grid helpers. The module calls answer whether the module was there and succeeded.
    bool CallKumbarRecognize2(const VimaPtr& image, RTTempPage& page);
    bool CallParseTable(const VimaPtr& image, RTTempPage& page);
    // The page image, the first of the physical page; throws when the page has none.
    VimaPtr PageImage() const;
    void TakeRecognizedZone(const VimaPtr& node, const VimaShape& shape, const VimaPtr& image,
                            const VimaTypedPtr<VimaPhysPage>& temp, std::list<VimaPtr>& words,
                            std::list<VimaPtr>& zones, std::list<VimaPtr>& areas);
    // Changes a group's member list as one step of the undo list, and saves the group under its parent.
    void ChangeGroupMembers(const VimaTypedPtr<VimaLGroup>& group, const std::function<void()>& change);
    // An area group whose area's content goes: its nested groups go with it and its member list is emptied. Filling
    // it lists the area's new paragraphs, tables and pictures. A null group is left alone.
    void EmptyAreaGroup(const VimaTypedPtr<VimaLGroup>& group);
    void FillAreaGroup(const VimaTypedPtr<VimaLGroup>& group, const VimaPtr& area);
    void ReplaceAreaContent(const VimaTypedPtr<VimaLArea>& area, const VimaTypedPtr<VimaPZone>& zone, int32_t contents,
                            LetterArray letters);
    void CreateArea(const char* name, const std::vector<_ZS_OBJID>& ids, int32_t kind);
    void MakeNewArea(CRTZoneChange& main, const VimaShape& shape, int32_t kind);
    bool PourIntoCells(const VimaTypedPtr<VimaLArea>& area, const VimaPtr& table, L_COUNTRANGE oldRange);
    void RebuildTableArea(const VimaTypedPtr<VimaLArea>& area, const VimaPtr& table);

    void HandleOutsideChanges(const ZFMMessageList& messages);
    void OnOutsideNewObject(_ZS_OBJID id);
    void OnOutsideDeleteObject(_ZS_OBJID id);
    void OnOutsideModify(_ZS_OBJID id);
    VimaPtr FindWordInfo(_ZS_OBJID id) const;

    _ZS_OBJID m_storageId{};
    int32_t m_ocrOptions = 0;
    std::unique_ptr<VimaObjectRegistry> m_registry;
    VimaPageHeaderPtr m_pageHeader;
    _ZS_OBJID m_pageId{};
    bool m_reload = true;
    VimaTypedPtr<VimaLogPage> m_logPage;
    VimaTypedPtr<VimaPhysPage> m_physPage;
    ZFMMessage m_result{MT_Notification};
    uint32_t m_clientId = 0;
    ZFMMessageList m_modifications;
    CRTUndoList m_undoList;
    ZFMFormatterMgr* m_formatterMgr = nullptr;
    std::unique_ptr<CRTAppLog> m_log;
    AreaFormatterFunction m_areaFormatter = nullptr;
    std::string m_recognitionModule = "quib.dll";

    // Outside changes that arrived while a command ran, followed when it ends.
    std::mutex m_outsideLock;
    bool m_commandRunning = false;
    std::vector<ZFMMessageList> m_heldBack;
};
