/*
 * Checks the text form of messages, attributes and commands by dumping them into a recorder and
 * comparing its whole transcript. Because the comparison is exact, the order of calls, the nesting
 * and each closing line count as much as the values. The name lookups that supply the symbolic
 * words are also tested directly.
 */
#include "Formatter/FormatterMgr/ZFMCommand.h"
#include "Formatter/FormatterMgr/ZFMNames.h"
#include "Rekmon/AppLog.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Writes every call as one short line.
class RecordingDump final : public IObjDump
{
public:
    // Grows with each call and is never cleared, so every comparison needs a fresh dump.
    std::string text;

    void BeginObject(const char* className) override { text += std::string("{") + className + '\n'; }
    void WriteString(const char* key, const char* value) override { text += std::string(key) + '=' + value + '\n'; }
    // The wide value is left out; only the fact that one was written is recorded.
    void WriteWString(const char* key, const char16_t*) override { text += std::string(key) + "=(wide)\n"; }
    // The parentheses matter: key + '=' alone would be pointer arithmetic on a const char*, not
    // concatenation.
    void WriteShort(const char* key, int16_t value) override { text += key + ('=' + std::to_string(value)) + '\n'; }
    void WriteInt(const char* key, int32_t value) override { text += key + ('=' + std::to_string(value)) + '\n'; }
    void WriteBool(const char* key, bool value) override
    {
        text += key + std::string(value ? "=true" : "=false") + '\n';
    }
    void EndObject() override { text += "}\n"; }
    void EndLine() override { text += ";\n"; }
    // Does nothing because the tests keep their dumps on the stack.
    void Release() override {}
};

TEST(MessageDumps, AMessageWritesItsNamesAndItsAttributesInIdOrder)
{
    ZFMMessage message(MT_Modification);
    message.SetId(MI_ModifyObject);
    message.SetObjType(L_OT_PZONE);
    // Added before attribute 1 to show that the output is sorted by id. The unsigned value comes
    // out through a signed write, so 0xFFFFFFFF reads -1.
    message.AddAttr(3, std::make_unique<ZFMUIntMsgAttr>(0xFFFFFFFFu));
    message.AddAttr(1, std::make_unique<ZFMShapeMsgAttr>());
    RecordingDump dump;
    message.Dump(&dump);
    EXPECT_EQ(dump.text, "{ZFMMessage\nZFMMessageType=MT_Modification\nZFMMessageId=MI_ModifyObject\nObj Type=5\n"
                         "{ZFMMsgAttrList\n"
                         "AttrId=1\n{ZFMShapeMsgAttr\nZFMMsgAttrType=MAT_Shape\n}\n;\n"
                         "AttrId=3\n{ZFMUIntMsgAttr\nZFMMsgAttrType=MAT_UInt\nValue=-1\n}\n;\n"
                         "}\n;\n}\n;\n");
    // Has no expectation of its own: the call only has to return when given no dump.
    message.Dump(nullptr);
}

// The lists and the plain base attribute write just their type, with no Value line. The colour
// shows the signed form again: 0xFF000002 is 4278190082, and less 4294967296 that is -16777214.
TEST(MessageDumps, ValuesAreWrittenForCodesFlagsColoursAndNumbersOnly)
{
    struct Case
    {
        std::unique_ptr<ZFMMsgAttr> attr;
        const char* expected;
    };
    Case cases[] = {
        {std::make_unique<ZFMErrorCodeMsgAttr>(ZE_DEAD_ID),
         "{ZFMErrorCodeMsgAttr\nZFMMsgAttrType=MAT_ErrorCode\nValue=4\n}\n;\n"},
        {std::make_unique<ZFMBoolMsgAttr>(true), "{ZFMBoolMsgAttr\nZFMMsgAttrType=MAT_Bool\nValue=true\n}\n;\n"},
        {std::make_unique<ZFMColorMsgAttr>(0xFF000002u),
         "{ZFMColorMsgAttr\nZFMMsgAttrType=MAT_Color\nValue=-16777214\n}\n;\n"},
        {std::make_unique<ZFMIntMsgAttr>(-3), "{ZFMIntMsgAttr\nZFMMsgAttrType=MAT_Int\nValue=-3\n}\n;\n"},
        {std::make_unique<ZFMObjIdListMsgAttr>(), "{ZFMObjIdListMsgAttr\nZFMMsgAttrType=MAT_ObjIdList\n}\n;\n"},
        {std::make_unique<ZFMListMsgAttr>(), "{ZFMListMsgAttr\nZFMMsgAttrType=MAT_List\n}\n;\n"},
        {std::make_unique<ZFMMsgAttr>(), "{ZFMMsgAttr\nZFMMsgAttrType=MAT_Unknown\n}\n;\n"},
    };
    // Binds by reference, since a unique_ptr cannot be copied.
    for (const auto& [attr, expected] : cases)
    {
        RecordingDump dump;
        attr->Dump(&dump);
        EXPECT_EQ(dump.text, expected);
    }
}

// Two different fallbacks are pinned down: one id yields "MI_Unknown", the name a message without
// an id also gets, while the ids in the loop and an unlisted type yield plain "Unknown".
TEST(MessageDumps, NameTablesKeepTheirGaps)
{
    EXPECT_STREQ(ZFMMessageIdName(MI_ChangeRODOfTLO), "MI_Unknown");
    EXPECT_STREQ(ZFMMessageIdName(MI_ChangeRODInPTLO), "MI_ChangeRODInPTLO");
    for (const auto unnamed : {MI_CreateNewZone, MI_ChangeZoneShape, MI_GetStatus, MI_UndoRedoStatus, MI_RedoStatus})
        EXPECT_STREQ(ZFMMessageIdName(unnamed), "Unknown") << unnamed;
    EXPECT_STREQ(ZFMMessageTypeName(static_cast<ZFMMessageType>(9)), "Unknown");
    EXPECT_STREQ(ZFMMsgAttrTypeName(MAT_UIntList), "MAT_UIntList");
}

// Only the result list is filled, so the two empty lists show that they are still written, with
// Size=0. The message inside has just a type, which shows the defaults for the rest: MI_Unknown,
// object type 0 and an attribute list that opens and closes with nothing between.
TEST(MessageDumps, ACommandWritesItsThreeListsAndItsClient)
{
    ZFMCommand command(nullptr);
    command.SetClient(4);
    command.AddResult(ZFMMessage(MT_Notification));
    RecordingDump dump;
    command.Dump(&dump);
    EXPECT_EQ(dump.text, "{ZFMCommand\nThreadId=0\n"
                         "CommandList=OBJ\n{ZFMMessageList\nSize=0\n}\n;\n"
                         "ModificationList=OBJ\n{ZFMMessageList\nSize=0\n}\n;\n"
                         "ZFMClientId=4\n"
                         "Result=OBJ\n{ZFMMessageList\nSize=1\n"
                         "{ZFMMessage\nZFMMessageType=MT_Notification\nZFMMessageId=MI_Unknown\nObj Type=0\n"
                         "{ZFMMsgAttrList\n}\n;\n}\n;\n"
                         "}\n;\n}\n;\n");
}

} // namespace
