// Any sequence of the page editor's commands, undos and redos on one small formatted page, through the manager
// as a client sends them, with a scripted recognition module answering the zones it is asked to read.
//
// The sequence holds the page to the promises of every checked sequence (one result message per command, the
// history of steps that undo and redo walk, the open page equal to a fresh load, the letters kept and none in two
// paragraphs, nothing left open); commands that only move text keep every paragraph's text. At the end, undo back
// to the start gives the page as it was formatted.
//
// The bytes are read as steps. A step's first byte picks the command; the bytes after it pick its objects (by
// index into what the page holds now), rectangles in the page, its numbers, and what the recogniser answers.
#include "Tests/Formatter/RTPageFormatter/RTCheckedSequence.h"
#include "Tests/Formatter/RTPageFormatter/ScriptedRecogniser/ScriptedRecogniser.h"
#include "Tests/Platform/Quib/DrawnPage.h"
#include "Tests/Support/StoredPages.h"

#include "Formatter/RTPageFormatter/RTRecognition.h"
#include "Torbell/TorbellModules.h"
#include "Vima/Physical/VimaPZone.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace
{

// Two columns over a paragraph across the page; with the stored objects a table zone, frames and a rule line lie
// below.
constexpr const char* SMALL_PAGE = R"(
    Left words here      Right words there
    and more left.       and more right.

    A wide paragraph below runs across
    the page and ends here.)";

// More steps add little that the shorter sequences do not reach, and each step is slow.
constexpr size_t MaxSteps = 24;
// Rectangles are picked on a grid over the page and the stored objects below it, twips.
constexpr int32_t GridX = 36;
constexpr int32_t GridY = 42;
constexpr int32_t SizeStep = 30;

[[noreturn]] void Broken(const char* promise, const std::string& trail)
{
    std::fprintf(stderr, "broken promise: %s\nafter:\n%s\n", promise, trail.c_str());
    std::abort();
}

// The input read byte after byte; past its end every byte reads as zero.
class Bytes
{
public:
    explicit Bytes(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    bool Done() const { return m_at >= m_bytes.size(); }
    uint8_t Next() { return m_at < m_bytes.size() ? m_bytes[m_at++] : 0; }
    int Pick(int count) { return count > 0 ? Next() % count : 0; }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
};

std::filesystem::path BlankImage()
{
    constexpr int SheetWidth = 1700;
    constexpr int SheetHeight = 1500;
    const quibtest::DrawnPage sheet(SheetWidth, SheetHeight);
    return sheet.Save("fuzzblank.png");
}

void AddObjectsAndImage(_ZS_OBJID header)
{
    static const std::filesystem::path image = BlankImage();
    AddPhysicalObjects(header);
    AddPageImage(header, image);
}

// The script the recognition module answers from, handed over once for the whole run.
scripted::Script& Script()
{
    static scripted::Script script;
    static const bool handed = []
    {
        HMODULE module = LoadLibraryA(scripted::MODULE_NAME);
        const auto setScript = reinterpret_cast<scripted::SetScriptEntry>(GetProcAddress(module, scripted::SET_SCRIPT));
        FreeLibrary(module);
        if (setScript == nullptr)
            Broken("the scripted recogniser loads", "");
        setScript(&script);
        return true;
    }();
    (void)handed;
    return script;
}

class Sequence : public CheckedSequence
{
public:
    Sequence(EditorOnPage& page, Bytes& bytes) : CheckedSequence(page), m_bytes(bytes) {}

    void RunAll()
    {
        for (size_t step = 0; step < MaxSteps && !m_bytes.Done(); ++step)
            Step();
        Finish();
    }

private:
    [[noreturn]] void Broken(const std::string& promise) override { ::Broken(promise.c_str(), m_trail); }

    void Step()
    {
        constexpr int Choices = 36;
        const auto pick = static_cast<ZFMMessageId>(m_bytes.Pick(Choices));
        if (pick < MI_Undo)
            return Edit(pick);
        if (pick == MI_Undo || pick == MI_Redo)
            return InGroup() ? Group() : Walk(pick == MI_Undo);
        if (pick == MI_SetOCRAttr)
            return Unbracketed(WithIntAttr(Command(MI_SetOCRAttr, m_page.Page()), 0u, m_bytes.Next()),
                               "command " + std::to_string(static_cast<int>(MI_SetOCRAttr)));
        if (pick == MI_GetStatus)
            return Unbracketed(Command(MI_GetStatus, m_page.Page()),
                               "command " + std::to_string(static_cast<int>(MI_GetStatus)));
        if (pick == MI_BeginCmdGroup || pick == MI_EndCmdGroup)
            return Group();
        // The rest of the choices give the commands that recognise again more often.
        static constexpr ZFMMessageId Recognising[] = {MI_ChangeZoneContent, MI_ChangeZoneType,     MI_ChangeTableGrids,
                                                       MI_CreateTableArea,   MI_CreateNewTextZones, MI_AddRect};
        Edit(Recognising[m_bytes.Pick(static_cast<int>(std::size(Recognising)))]);
    }

    // What a command may name: the page-level layout objects, the zones, the paragraphs, the page itself and an
    // object that is not there; looked up afresh, since undo stores objects under new ids.
    std::vector<_ZS_OBJID> Candidates() const
    {
        std::vector<_ZS_OBJID> ids;
        for (const VimaPtr& child : m_page.formatter->LogPage()->Children())
            ids.push_back(child->m_ownID);
        for (const VimaPtr& child : m_page.formatter->PhysPage()->Children())
            if (child->GetType() == VN_PZONE)
                ids.push_back(child->m_ownID);
        std::vector<VimaPtr> paras;
        m_page.formatter->LogPage()->CollectOfTypeToVector(VN_LPARA, paras);
        for (const VimaPtr& para : paras)
            ids.push_back(para->m_ownID);
        ids.push_back(m_page.Page());
        constexpr uint32_t Absent = 0x7ffff;
        ids.push_back(_ZS_OBJID{m_page.Page().section, m_page.Page().page, Absent});
        return ids;
    }
    _ZS_OBJID OneObject()
    {
        const std::vector<_ZS_OBJID> ids = Candidates();
        return ids[static_cast<size_t>(m_bytes.Pick(static_cast<int>(ids.size())))];
    }
    std::vector<_ZS_OBJID> SomeObjects()
    {
        const std::vector<_ZS_OBJID> ids = Candidates();
        std::vector<_ZS_OBJID> some;
        constexpr int MostObjects = 4;
        for (int n = m_bytes.Pick(MostObjects + 1); n > 0; --n)
            some.push_back(ids[static_cast<size_t>(m_bytes.Pick(static_cast<int>(ids.size())))]);
        return some;
    }
    _ZS_RECT SomeRect()
    {
        const int32_t left = m_bytes.Next() * GridX;
        const int32_t top = m_bytes.Next() * GridY;
        const int32_t width = m_bytes.Next() * SizeStep;
        const int32_t height = m_bytes.Next() * SizeStep;
        return MakeRect(left, top, left + width, top + height);
    }
    ZFMMessage WithShape(ZFMMessage message, uint32_t attrId)
    {
        VimaShape shape;
        for (int n = 1 + m_bytes.Pick(2); n > 0; --n)
            shape.AddRect(SomeRect());
        message.AddAttr(attrId, std::make_unique<ZFMShapeMsgAttr>(shape.AsStoreShape()));
        return message;
    }
    // A small number most of the time, now and then any.
    int32_t SomeInt()
    {
        const uint8_t b = m_bytes.Next();
        constexpr uint8_t WildBit = 0x80;
        constexpr int Small = 8;
        return (b & WildBit) != 0 ? static_cast<int8_t>(b) * 1000 : b % Small;
    }

    // What the recogniser answers to the next calls: text lines over the asked zone's box, or a grid, or failure.
    void Answer()
    {
        static const std::vector<std::string> Lines[] = {
            {"Fresh words came", "from the image."}, {"see www.example.com"}, {}, {"One", "two", "three", "four"}};
        scripted::Answer answer;
        const uint8_t b = m_bytes.Next();
        constexpr uint8_t FailBits = 0x0F;
        if ((b & FailBits) == FailBits)
            answer.result = QUIB_ENGINE_ERROR;
        const _ZS_RECT box = SomeRect();
        answer.zones.push_back({(b & 0x10) != 0 ? L_ZT_TABLE : L_ZT_TEXT, box, Lines[b % std::size(Lines)]});
        answer.rows = 1 + (b >> 5) % 3;
        answer.cols = 1 + (b >> 6);
        Script().answers = {answer};
        Script().calls.clear();
    }

    ZFMMessage Message(ZFMMessageId id)
    {
        switch (id)
        {
        case MI_ChangeRODInPTLO:
            return WithIdList(Command(id, OneObject()), SomeObjects());
        case MI_ResizingPTLO:
            return WithShape(Command(id, OneObject()), 0u);
        case MI_ChangeAreaType:
            return WithIntAttr(WithIdList(Command(id, m_page.Page()), SomeObjects()), 1u, SomeInt());
        case MI_CreateNewZone:
        case MI_CreateNewTextZones:
        case MI_CreateNewGraphicZone:
        case MI_CreateNewTableZone:
        case MI_CreateNewAutoZone:
        case MI_CreateNewIgnoreZone:
        {
            ZFMMessage message = WithIntAttr(WithShape(Command(id, m_page.Page()), 0u), 1u, SomeInt());
            if (m_bytes.Pick(2) == 0)
                message = WithShape(std::move(message), 2u);
            message = WithIntAttr(std::move(message), 3u, SomeInt());
            auto ids = std::make_unique<ZFMObjIdListMsgAttr>();
            ids->SetValue(SomeObjects());
            message.AddAttr(4u, std::move(ids));
            return message;
        }
        case MI_ChangeZoneType:
        case MI_ChangeZoneContent:
            return WithIntAttr(Command(id, OneObject()), 0u, SomeInt());
        case MI_ChangeZoneShape:
            return WithShape(Command(id, OneObject()), 0u);
        case MI_ChangeTableGrids:
            return WithIdList(Command(id, OneObject()), SomeObjects());
        case MI_AddRect:
        case MI_SubRect:
        {
            ZFMMessage message = Command(id, m_bytes.Pick(2) == 0 ? m_page.Page() : OneObject());
            message.AddAttr(0u, std::make_unique<ZFMRectMsgAttr>(SomeRect()));
            if (id == MI_AddRect)
                message = WithIntAttr(std::move(message), 1u, SomeInt());
            return message;
        }
        case MI_DeleteZone:
            return Command(id, OneObject());
        default:
            return WithIdList(Command(id, m_page.Page()), SomeObjects());
        }
    }

    // An object as the trail names it: its class in the open page and its local id.
    std::string Named(_ZS_OBJID id) const
    {
        if (id == m_page.Page())
            return "page";
        const VimaPtr node = m_page.formatter->FindPageObject(id);
        const VimaPtr zone = node ? node : VimaPtr(m_page.formatter->FindZone(id));
        return (zone ? std::to_string(static_cast<int>(zone->GetType())) : std::string("absent")) + "#" +
               std::to_string(id.localId);
    }
    std::string Described(const ZFMMessage& message) const
    {
        std::string out =
            "command " + std::to_string(static_cast<int>(message.GetId())) + " on " + Named(message.GetObjId());
        for (uint32_t attrId = 0; attrId < message.GetAttrCount(); ++attrId)
        {
            const ZFMMsgAttr* attr = message.GetAttr(attrId);
            if (attr == nullptr)
                continue;
            out += " [" + std::to_string(attrId) + "]";
            if (const auto* number = dynamic_cast<const ZFMIntMsgAttr*>(attr))
                out += std::to_string(number->GetValue());
            else if (const auto* rect = dynamic_cast<const ZFMRectMsgAttr*>(attr))
                out += RectText(rect->GetValue());
            else if (const auto* shape = dynamic_cast<const ZFMShapeMsgAttr*>(attr))
                out += RectText(shape->GetValue().boundingBox) + "x" + std::to_string(shape->GetValue().numberOfRects);
            else if (const auto* ids = dynamic_cast<const ZFMObjIdListMsgAttr*>(attr))
                for (const _ZS_OBJID& id : ids->GetValue())
                    out += " " + Named(id);
        }
        return out;
    }

    void Edit(ZFMMessageId id)
    {
        ZFMMessage message = Message(id);
        Answer();
        // Now and then a number in place of every attribute, which the command must refuse unless it asks for
        // just that.
        constexpr int Garble = 16;
        if (m_bytes.Pick(Garble) == 0)
        {
            ZFMMessage garbled = Command(id, message.GetObjId());
            garbled.AddAttr(0u, std::make_unique<ZFMIntMsgAttr>(1));
            message = std::move(garbled);
        }
        const bool movesOnly = id == MI_ChangeRODOfTLO || id == MI_ChangeRODInPTLO || id == MI_BreakTLO ||
                               id == MI_CreateMTLO || id == MI_ChangeAreaType;
        Run(message, Described(message), movesOnly ? Keeps::Paragraphs : Keeps::Nothing);
    }

    Bytes& m_bytes;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Script();
    Bytes bytes(std::span<const uint8_t>(data, size));
    EditorOnPage page(SMALL_PAGE, _ZS_OBJID{0x7Au, 0, 1}, &AddObjectsAndImage);
    if (!page.Ready())
        Broken("the page is formatted and open", "");
    page.formatter->SetRecognitionModule(scripted::MODULE_NAME);
    Sequence(page, bytes).RunAll();
    return 0;
}
