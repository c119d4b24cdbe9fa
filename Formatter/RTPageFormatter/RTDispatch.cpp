// Command dispatch: the page of the message's object, the undo bracket, the attribute checks and the handler of
// each command id.
#include "Formatter/RTPageFormatter/RTPageFormatter.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace
{

// Decides what an absent attribute means: Required refuses the command, Optional lets it run with
// the absent value. One that is present must be of the listed kind in both cases.
enum class Need
{
    Required,
    Optional,
};

// Filled by position in braces, so the field order is part of the table's format. The texts are
// only logged, never evaluated; the test itself uses id, kind and need, so a change to those needs
// its text changed by hand.
struct AttrEntry
{
    uint32_t id;
    ZFMMsgAttrType kind;
    // An Optional entry may leave presenceText null, because CheckAttributes reads that text only
    // for Required ones.
    Need need;
    const char* presenceText; // the failed check of a missing required attribute
    const char* kindText;     // the failed check of an attribute of another kind
};

struct CommandEntry
{
    const char* name;
    std::vector<AttrEntry> attrs;
};

// Where a command message carries its arguments: the first and second attributes, the second shape of the zone
// commands, the zone contents, and the id list of the zone commands.
constexpr uint32_t ATTR_FIRST = 0U;
constexpr uint32_t ATTR_SECOND = 1U;
// MI_AddRect carries its optional shape under this id too, so CallCommand fills shape2 the same
// way for it.
constexpr uint32_t ATTR_SECOND_SHAPE = 2U;
constexpr uint32_t ATTR_CONTENTS = 3U;
constexpr uint32_t ATTR_ZONE_IDS = 4U;

constexpr const char* OPTIONAL_SHAPE_TEXT = "(attr2 == NULL) || (attr2 != NULL && attr2->GetType() == MAT_Shape)";
constexpr const char* OPTIONAL_CONTENTS_TEXT = "(attr3 == NULL) || (attr3 != NULL && attr3->GetType() == MAT_Int)";
constexpr const char* OPTIONAL_IDS_TEXT = "(attr4 == NULL) || (attr4 != NULL && attr4->GetType() == MAT_ObjIdList)";

const AttrEntry IDS{0, MAT_ObjIdList, Need::Required, "attr != NULL", "attr->GetType() == MAT_ObjIdList"};
const AttrEntry SHAPE{0, MAT_Shape, Need::Required, "attr != NULL", "attr->GetType() == MAT_Shape"};
const AttrEntry INT{0, MAT_Int, Need::Required, "attr != NULL", "attr->GetType() == MAT_Int"};
// Tests the same as SHAPE; only the logged wording differs, "attr0" instead of "attr".
const AttrEntry SHAPE0{0, MAT_Shape, Need::Required, "attr0 != NULL", "attr0->GetType() == MAT_Shape"};
const AttrEntry SHAPE2{ATTR_SECOND_SHAPE, MAT_Shape, Need::Optional, nullptr, OPTIONAL_SHAPE_TEXT};
const AttrEntry CONTENTS3{ATTR_CONTENTS, MAT_Int, Need::Optional, nullptr, OPTIONAL_CONTENTS_TEXT};
const AttrEntry IDS4{ATTR_ZONE_IDS, MAT_ObjIdList, Need::Optional, nullptr, OPTIONAL_IDS_TEXT};

// Indexed by command id.
const std::vector<CommandEntry>& CommandTable()
{
    // Built on the first call and then shared. The position is the key: an entry added, dropped or
    // moved without the same change in ZFMMessageId shifts the checks and the logged names of the
    // commands after it.
    static const std::vector<CommandEntry> table{
        {"MI_ChangeRODOfTLO", {IDS}},
        {"MI_ChangeRODInPTLO", {IDS}},
        {"MI_DeleteTLO", {IDS}},
        {"MI_BreakTLO", {IDS}},
        {"MI_CreatePTLO", {IDS}},
        {"MI_CreateMTLO", {IDS}},
        {"MI_CreateTableArea", {IDS}},
        {"MI_CreatePictureArea", {IDS}},
        {"MI_CreateTextArea", {IDS}},
        {"MI_ResizingPTLO", {SHAPE}},
        {"MI_ChangeAreaType",
         {{0, MAT_ObjIdList, Need::Required, "attr0 != NULL", "attr0->GetType() == MAT_ObjIdList"},
          {1, MAT_Int, Need::Required, "attr1 != NULL", "attr1->GetType() == MAT_Int"}}},
        {"MI_CreateNewZone",
         {SHAPE0,
          {1, MAT_Int, Need::Required, "attr1 != NULL", "attr1->GetType() == MAT_Int"},
          SHAPE2,
          CONTENTS3,
          IDS4}},
        {"MI_CreateNewTextZones", {SHAPE0, SHAPE2, CONTENTS3, IDS4}},
        {"MI_CreateNewGraphicZone", {SHAPE0, SHAPE2, IDS4}},
        {"MI_CreateNewTableZone", {SHAPE0, SHAPE2, CONTENTS3, IDS4}},
        {"MI_CreateNewAutoZone", {SHAPE0, SHAPE2, CONTENTS3, IDS4}},
        {"MI_CreateNewIgnoreZone", {SHAPE0, IDS4}},
        {"MI_ChangeZoneType", {INT}},
        {"MI_ChangeZoneShape", {SHAPE}},
        {"MI_ChangeTableGrids",
         {{0, MAT_ObjIdList, Need::Required, "attr0 != NULL", "attr0->GetType() == MAT_ObjIdList"}}},
        {"MI_ChangeZoneContent", {INT}},
        {"MI_AddRect",
         {{0, MAT_Rect, Need::Required, "attr0 != NULL", "attr0->GetType() == MAT_Rect"},
          {1, MAT_Int, Need::Required, "attr1 != NULL", "attr1->GetType() == MAT_Int"},
          {2, MAT_Shape, Need::Optional, nullptr, "attr2->GetType() == MAT_Shape"}}},
        {"MI_SubRect", {{0, MAT_Rect, Need::Required, "attr0 != NULL", "attr0->GetType() == MAT_Rect"}}},
        {"MI_DeleteZone", {}},
        {"MI_Undo", {}},
        {"MI_Redo", {}},
        {"MI_SetOCRAttr", {{0, MAT_Int, Need::Required, "attr0 != NULL", "attr0->GetType() == MAT_Int"}}},
        {"MI_ReadPage", {}},
        {"MI_EndPage", {}},
        {"MI_BeginCmdGroup", {}},
        {"MI_EndCmdGroup", {}},
        {"MI_GetStatus", {}},
    };
    return table;
}

// Commands that change nothing of the page are not bracketed and keep the redo part.
bool IsBracketed(ZFMMessageId id)
{
    // Undo and redo have to be listed here: CallCommand cuts off the redo part of a bracketed
    // command before its handler runs, which would leave MI_Redo nothing to redo.
    switch (id)
    {
    case MI_Undo:
    case MI_Redo:
    case MI_SetOCRAttr:
    case MI_ReadPage:
    case MI_EndPage:
    case MI_GetStatus:
        return false;
    // Ids without a case land here, unknown ones included, so a new command that only reads needs
    // its own case above.
    default:
        return true;
    }
}

// The commands whose handlers work on the open page's objects.
bool NeedsOpenPage(ZFMMessageId id)
{
    // Relies on the enum order: page commands come up to MI_DeleteZone, the others after it. A
    // page command added behind MI_DeleteZone would reach its handler with no page open.
    return id <= MI_DeleteZone;
}

// Every check is logged; a missing required attribute or one of another kind refuses the command.
bool CheckAttributes(const ZFMMessage& message, const CommandEntry& entry, IAppLog* log)
{
    // Collects the result instead of returning at the first failure, so one refused message logs
    // all its failed checks, missing attributes first and wrong kinds after them.
    bool passed = true;
    for (const AttrEntry& attr : entry.attrs)
        if (attr.need == Need::Required && !message.GetAttr(attr.id))
        {
            RT_CHECK_FAILED(log, attr.presenceText);
            passed = false;
        }
    // Absent attributes are skipped here: a required one was already logged above, and an optional
    // one may be missing.
    for (const AttrEntry& attr : entry.attrs)
        if (const ZFMMsgAttr* held = message.GetAttr(attr.id); held && held->GetType() != attr.kind)
        {
            RT_CHECK_FAILED(log, attr.kindText);
            passed = false;
        }
    return passed;
}

// A shape attribute as a shape; one without rectangles stands for its bounding rectangle.
// Each conversion reads an attribute only as the kind it holds; anything else gives the absent value.
VimaShape ShapeOf(const ZFMMsgAttr* attr)
{
    if (!attr)
        return {};
    // MI_AddRect and MI_SubRect carry a rectangle in their first attribute, which becomes a shape
    // of that one rectangle, so shape0 serves them as well.
    if (attr->GetType() == MAT_Rect)
        return VimaShape(static_cast<const ZFMRectMsgAttr*>(attr)->GetValue());
    // The kind has to be tested before the static_cast below, which checks nothing at run time;
    // the same holds in IntOf and IdsOf.
    if (attr->GetType() != MAT_Shape)
        return {};
    const _ZS_SHAPE value = static_cast<const ZFMShapeMsgAttr*>(attr)->GetValue();
    VimaShape shape(value);
    if (shape.Count() == 0)
        shape.AddRect(value.boundingBox);
    return shape;
}

// The caller chooses the absent value, so a result equal to it does not tell whether the attribute
// was there.
int32_t IntOf(const ZFMMsgAttr* attr, int32_t absent)
{
    return attr && attr->GetType() == MAT_Int ? static_cast<const ZFMIntMsgAttr*>(attr)->GetValue() : absent;
}

std::vector<_ZS_OBJID> IdsOf(const ZFMMsgAttr* attr)
{
    if (!attr || attr->GetType() != MAT_ObjIdList)
        return {};
    return static_cast<const ZFMObjIdListMsgAttr*>(attr)->GetValue();
}

} // namespace

// Runs one command from start to end. Refusals are answered through error code attributes, and
// those paths still fall through to the closing steps at the bottom.
void CRTPageFormatter::CallCommand(const ZFMMessage& message)
{
    RT_LOG(Log(), RTLogKind::Plain) << "Begin CRTPageFormatter::CallCommand";
    // Has to come before the m_pageHeader test below, which decides whether the page commands may
    // run.
    OpenPage(message.GetObjId());
    const ZFMMessageId id = message.GetId();
    const bool bracketed = IsBracketed(id);
    if (bracketed)
    {
        // The redo part goes before the new bracket is opened, and it goes even if the command is
        // then refused.
        m_undoList.TruncateRedo();
        m_undoList.PushBegin();
    }
    const auto& table = CommandTable();
    // Guards the index: the table has 32 entries, so ids 0 to 31 pass and 32 is answered as
    // unknown.
    if (id < table.size())
    {
        const CommandEntry& entry = table[id];
        RT_LOG(Log(), RTLogKind::Plain) << entry.name;
        if (!CheckAttributes(message, entry, Log()))
            AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_BAD_ATTRIBUTES));
        else if (NeedsOpenPage(id) && !m_pageHeader)
        {
            RT_LOG(Log(), RTLogKind::Error) << entry.name << ": no page is open";
            AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_UNKNOWN_OBJECT));
        }
        else
        {
            // Filled the same way for all commands, whatever they carry, since the converters turn
            // a wrong kind into the absent value. MI_ChangeAreaType with an id list and the
            // integer 2 gives ids from the list, int1 = 2, int0 = 0 and an empty shape0.
            CommandArgs args;
            args.shape0 = ShapeOf(message.GetAttr(ATTR_FIRST));
            args.shape2 = ShapeOf(message.GetAttr(ATTR_SECOND_SHAPE));
            // Passing the field itself as the absent value keeps the default of CommandArgs when
            // the message has no contents.
            args.contents = IntOf(message.GetAttr(ATTR_CONTENTS), args.contents);
            // Another range that depends on the enum order, table positions 11 to 16. These
            // commands have a shape in the first attribute, so their ids come from the fifth;
            // reading the first would give an empty list.
            const bool zoneCommand = id >= MI_CreateNewZone && id <= MI_CreateNewIgnoreZone;
            args.ids = IdsOf(message.GetAttr(zoneCommand ? ATTR_ZONE_IDS : ATTR_FIRST));
            args.int0 = IntOf(message.GetAttr(ATTR_FIRST), 0);
            args.int1 = IntOf(message.GetAttr(ATTR_SECOND), 0);
            RunHandler(message, args);
        }
    }
    else
    {
        RT_LOG(Log(), RTLogKind::Error) << "Unknown command id " << static_cast<int>(id);
        AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_BAD_ATTRIBUTES));
    }
    // Pairs with PushBegin for refused and unknown commands too. An early return added above would
    // leave the bracket open.
    if (bracketed)
        m_undoList.PushEnd();
    // Runs for bracketed and unbracketed commands alike, after the bracket is closed.
    SaveDeferredAnchors();
    RT_LOG(Log(), RTLogKind::Plain) << "End CRTPageFormatter::CallCommand";
}
