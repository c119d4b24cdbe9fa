// Any sequence of the page editor's commands, undos and redos on one small formatted page, through the manager
// as a client sends them, with a scripted recognition module answering the zones it is asked to read.
//
// After every step the page must hold: one result message per command; the open page reads field for field as a
// fresh load of the store; every bracketed command is one step of the history (a group counting as one), so that
// undo and redo give the pages of the steps before and after; no letter the page had changes, and no letter
// stands in two paragraphs; commands that only move text keep every paragraph's text; no store object is left
// open. At the end, undo back to the start gives the page as it was formatted.
//
// The bytes are read as steps. A step's first byte picks the command; the bytes after it pick its objects (by
// index into what the page holds now), rectangles in the page, its numbers, and what the recogniser answers.
#include "Tests/Formatter/RTPageFormatter/RTEditorPage.h"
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
#include <sstream>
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

void Broken(const char* promise, const std::string& trail)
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
    _ZS_OBJID physical{};
    L_PGGetPhysicalPage(header, &physical);
    L_PPGOpenLPhysicalPage(physical);
    const _ZS_OBJID added = L_PPGAddPImage(physical);
    L_PISetFileImage(added, image.c_str(), 0);
    L_PICloseImage(added);
    L_PPGCloseLPhysicalPage(physical);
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

std::vector<std::string> ParagraphTexts(const EditorOnPage& page)
{
    std::vector<VimaPtr> paras;
    page.formatter->LogPage()->CollectOfTypeToVector(VN_LPARA, paras);
    std::vector<std::string> texts;
    for (const VimaPtr& para : paras)
        texts.push_back(layout_outline::ParaText(*para, page.formatter->PhysPage()->m_letterArray));
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The lines around the first line where two outlines differ, for the failure message.
std::string FirstDifference(const std::string& open, const std::string& stored)
{
    std::istringstream a(open);
    std::istringstream b(stored);
    std::vector<std::string> before;
    std::string lineA;
    std::string lineB;
    while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB)
        before.push_back(lineA);
    std::string out = "outlines part after:\n";
    constexpr size_t Context = 12;
    for (size_t i = before.size() > Context ? before.size() - Context : 0; i < before.size(); ++i)
        out += "  " + before[i] + "\n";
    out += "open:   " + lineA + "\nstored: " + lineB + "\n";
    return out;
}

class Sequence
{
public:
    Sequence(EditorOnPage& page, Bytes& bytes) : m_page(page), m_bytes(bytes) {}

    void Run()
    {
        for (size_t step = 0; step < MaxSteps && !m_bytes.Done(); ++step)
            Step();
        if (m_inGroup)
            Group();
        BackToTheStart();
    }

private:
    void Step()
    {
        constexpr int Choices = 36;
        const auto pick = static_cast<ZFMMessageId>(m_bytes.Pick(Choices));
        if (pick < MI_Undo)
            return Edit(pick);
        if (pick == MI_Undo || pick == MI_Redo)
            return m_inGroup ? Group() : Walk(pick == MI_Undo);
        if (pick == MI_SetOCRAttr)
            return Unbracketed(WithIntAttr(Command(MI_SetOCRAttr, m_page.Page()), 0u, m_bytes.Next()));
        if (pick == MI_GetStatus)
            return Unbracketed(Command(MI_GetStatus, m_page.Page()));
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
        const std::vector<std::string> textsBefore = ParagraphTexts(m_page);
        const std::string described = Described(message);
        const std::vector<int> codes = m_page.Codes(message);
        m_trail += described + ":";
        for (const int code : codes)
            m_trail += ' ' + std::to_string(code);
        m_trail += '\n';
        if (codes == std::vector<int>{-1})
            Broken("one result message", m_trail);
        const bool movesOnly = id == MI_ChangeRODOfTLO || id == MI_ChangeRODInPTLO || id == MI_BreakTLO ||
                               id == MI_CreateMTLO || id == MI_ChangeAreaType;
        if (movesOnly && ParagraphTexts(m_page) != textsBefore)
            Broken("a command that moves text keeps every paragraph's text", m_trail);
        Done();
        CheckPage();
    }

    void Unbracketed(const ZFMMessage& message)
    {
        const std::vector<int> codes = m_page.Codes(message);
        m_trail += "command " + std::to_string(static_cast<int>(message.GetId())) + "\n";
        if (codes == std::vector<int>{-1})
            Broken("one result message", m_trail);
        CheckPage();
    }

    void Group()
    {
        const ZFMMessageId id = m_inGroup ? MI_EndCmdGroup : MI_BeginCmdGroup;
        m_trail += m_inGroup ? "end of group\n" : "group\n";
        if (m_page.Codes(Command(id, m_page.Page())) != std::vector<int>{})
            Broken("a group opens and closes without a code", m_trail);
        m_inGroup = !m_inGroup;
        if (m_inGroup)
            m_history.resize(m_done + 1);
        else
            Done();
    }

    void Done()
    {
        if (m_inGroup)
            return;
        m_history.resize(m_done + 1);
        m_history.push_back(m_page.Stored());
        ++m_done;
    }

    void Walk(bool back)
    {
        const std::vector<int> codes = back ? m_page.Undo() : m_page.Redo();
        m_trail += back ? "undo\n" : "redo\n";
        if (codes != std::vector<int>{RT_OK})
            Broken("undo and redo succeed", m_trail);
        if (back && m_done > 0)
            --m_done;
        else if (!back && m_done + 1 < m_history.size())
            ++m_done;
        if (m_page.Stored() != m_history[m_done])
            Broken("undo and redo give the pages of the history", m_trail);
        CheckPage();
    }

    void BackToTheStart()
    {
        while (m_done > 0)
            Walk(true);
        if (m_page.Stored() != m_history.front())
            Broken("undo back to the start gives the start", m_trail);
    }

    void CheckPage()
    {
        const std::string open = TreeOutline(*m_page.formatter->PageHeader());
        const std::string stored = StoreOutline(m_page.Page());
        if (open != stored)
            Broken("the open page reads as a fresh load", m_trail + FirstDifference(open, stored));
        const auto letters = m_page.formatter->PhysPage()->m_letterArray.Letters();
        if (letters.size() < m_firstLetters.size())
            Broken("no letter the page had is lost", m_trail);
        for (size_t i = 0; i < m_firstLetters.size(); ++i)
            if (letters[i].code != m_firstLetters[i].code || letters[i].left != m_firstLetters[i].left ||
                letters[i].top != m_firstLetters[i].top || letters[i].right != m_firstLetters[i].right ||
                letters[i].bottom != m_firstLetters[i].bottom)
                Broken("the letters the page had keep their codes and boxes", m_trail);
        std::vector<VimaPtr> paras;
        m_page.formatter->LogPage()->CollectOfTypeToVector(VN_LPARA, paras);
        std::vector<int> owners(letters.size(), 0);
        for (const VimaPtr& para : paras)
        {
            const L_COUNTRANGE range = para->m_Range;
            if (range.low < 0 && range.high < 0)
                continue;
            if (range.low < 0 || range.low > range.high || range.high > static_cast<int32_t>(letters.size()))
                Broken("a paragraph's letters lie in the page", m_trail);
            for (int32_t i = range.low; i < range.high; ++i)
                if (++owners[static_cast<size_t>(i)] > 1)
                    Broken("no letter stands in two paragraphs", m_trail);
        }
        if (ZeltoOpenObjectCount() != m_opens)
            Broken("no store object is left open", m_trail);
    }

    EditorOnPage& m_page;
    Bytes& m_bytes;
    std::vector<std::string> m_history{m_page.Stored()};
    size_t m_done = 0;
    bool m_inGroup = false;
    const std::vector<_ZS_LETTER> m_firstLetters{m_page.formatter->PhysPage()->m_letterArray.Letters().begin(),
                                                 m_page.formatter->PhysPage()->m_letterArray.Letters().end()};
    const int32_t m_opens = ZeltoOpenObjectCount();
    std::string m_trail;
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
    Sequence(page, bytes).Run();
    return 0;
}
