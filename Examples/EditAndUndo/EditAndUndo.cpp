// edit-and-undo PAGE.lff: an editor at the formatter manager. It formats the page, opens it through the
// manager, deletes the page's first layout object with one command, undoes that, and checks that the page in the
// store is back as it was. The page file itself is read, never written.
#include "Formatter/Formatter.h"
#include "Formatter/FormatterMgr/ZFMFormatterMgr.h"
#include "Zelto/Zelto.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// The editor's sink: the manager hands it the notices of each command (its start, its end, the undo steps left)
// and every change that the real-time formatter makes. This editor only counts them.
class Editor : public ZFMSendNotification
{
public:
    bool Send(const ZFMMessageList& messages) override
    {
        heard += messages.size();
        return true;
    }
    size_t heard = 0;
};

// One object of the page's layout as an editor sees it: its kind and where it stands. An undone delete brings
// the object back under a new id, so ids are not compared.
struct Placed
{
    _ZS_OBJID id;
    L_OBJTYPE type = L_OT_NONE;
    _ZS_RECT box;
    bool operator==(const Placed& other) const { return type == other.type && box == other.box; }
};

_ZS_RECT BoxOf(_ZS_OBJID id, L_OBJTYPE type)
{
    _ZS_SHAPE shape{};
    if (type == L_OT_LAREA)
        L_LAGetShape(id, &shape);
    else if (type == L_OT_LCOLUMN)
        L_LCOLGetShape(id, &shape);
    else if (type == L_OT_LMULTICOLUMN)
        L_LMCOLGetShape(id, &shape);
    else if (type == L_OT_LFRAMED)
        L_LFRGetShape(id, &shape);
    return shape.boundingBox; // a rule line has none
}

// The page's layout (areas, columns, frames, rule lines), in the store's order.
std::vector<Placed> Layout(_ZS_OBJID page)
{
    _ZS_OBJID logical{};
    std::vector<Placed> layout;
    if (L_PGGetLogicalPage(page, &logical) != ZE_OK || L_LPGInitArealikeIterator(logical, nullptr, L_FALSE) != ZE_OK)
        return layout;
    Placed next;
    while (L_LPGNextArealikeId(logical, &next.id, &next.type, nullptr) == ZE_OK && !IsNullId(next.id))
    {
        next.box = BoxOf(next.id, next.type);
        layout.push_back(next);
    }
    return layout;
}

ZFMMessage Command(ZFMMessageId id, _ZS_OBJID object)
{
    ZFMMessage message(MT_Command);
    message.SetId(id);
    message.SetObjId(object);
    return message;
}

// Runs one command on the caller's thread; true when its result reports no failure.
bool Run(ZFMFormatterMgr& manager, uint32_t client, const ZFMMessage& message)
{
    ZFMMessageList command;
    command.AddMessage(message);
    ZFMMessageList result;
    manager.DoCommand(client, command, result);
    for (const ZFMMessage& answer : result)
        for (uint32_t id = 0; id < answer.GetAttrCount(); ++id)
            if (const auto* code = dynamic_cast<const ZFMErrorCodeMsgAttr*>(answer.GetAttr(id));
                code && code->GetValue())
                return false;
    return !result.empty();
}

int Fail(const char* why)
{
    std::fprintf(stderr, "edit-and-undo: %s\n", why);
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return Fail("usage: edit-and-undo PAGE.lff");
    const _ZS_OBJID storage = L_NewZeltoStorage("editor");
    const _ZS_OBJID page = L_DDAddPage(L_SAddNewLogicalDocument(storage), argv[1]);
    if (IsNullId(page) || DoPageFormat(page, page, nullptr) != PFORMAT_OK)
        return Fail("the page cannot be read or formatted");
    const std::vector<Placed> before = Layout(page);
    if (before.empty())
        return Fail("the page has no layout to edit");

    ZFMFormatterMgr* manager = ZFMFormatterMgr::GetFormatterMgr(storage);
    if (!manager)
        return Fail("the storage has no formatter manager");
    Editor editor;
    const uint32_t client = manager->RegisterClient(&editor);
    // Commands name the objects they act on in an id list, the first attribute.
    ZFMMessage remove = Command(MI_DeleteTLO, page);
    remove.AddAttr(std::make_unique<ZFMObjIdListMsgAttr>(std::vector<_ZS_OBJID>{before.front().id}));
    const bool read = Run(*manager, client, Command(MI_ReadPage, page));
    const bool removed = read && Run(*manager, client, remove);
    const std::vector<Placed> edited = Layout(page);
    const bool undone = removed && Run(*manager, client, Command(MI_Undo, L_NULL_ID));
    const std::vector<Placed> after = Layout(page);
    Run(*manager, client, Command(MI_EndPage, page));
    manager->UnRegisterClient(client);
    ZFMFormatterMgr::ReleaseFormatterMgr(storage);
    L_CloseZeltoStorage(storage);

    if (!removed || edited.size() != before.size() - 1)
        return Fail("the delete command did not remove the object");
    if (!undone || after != before)
        return Fail("undo did not bring the page back");
    std::printf("deleted 1 of %zu layout objects and undid it: the page is back as it was (%zu notices heard)\n",
                before.size(), editor.heard);
    return 0;
}
