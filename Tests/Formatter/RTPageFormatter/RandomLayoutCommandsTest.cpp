// Seeded random sequences of layout, zone, area and recognition commands, undos and redos on formatted pages,
// checked against a model of the history: every bracketed command is one step, refused or not; undo of k steps
// gives the pages (logical layout and zones) of k steps back and redo the later one, a command group counting as
// one step, and undoing every step gives the first page again; the open page always equals a fresh load; every
// command gets one result; reordering, breaking, joining into columns and retyping areas keep every paragraph's
// text; making a text area, resizing, retyping a text zone and a new table grid keep every letter; and no letter
// is lost or doubled: each letter of an area stands in exactly one paragraph, of that area, on its zone.
// Zones that the page holds no letters for are read by the scripted recognition module, and in one sequence by
// the recognition module itself, over the page's text drawn on its image.
#include "Tests/Formatter/RTPageFormatter/RTEditorPage.h"
#include "Tests/Formatter/RTPageFormatter/ScriptedRecogniser/ScriptedRecogniser.h"
#include "Tests/Platform/Quib/DrawnPage.h"
#include "Tests/Support/StoredPages.h"

#include "Quib/Quib.h"
#include "Torbell/TorbellModules.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Physical/VimaPZone.h"

#include <algorithm>
#include <list>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>

namespace
{

// How far a random resize moves an edge at a time: a quarter of a sketch line, page units.
constexpr int32_t BOX_STEP = 60;
// How far a random zone shape reaches beyond the page's text, page units.
constexpr int32_t PAPER_RIGHT = 9000;
constexpr int32_t PAPER_BOTTOM = 10000;

constexpr const char* SIX_BLOCKS = R"(
                                          Page 12 Running Head


    Left words here      Middle words      Right words here
    and more left.       and middle.       and more right.

    First paragraph runs on      The second column
    to its second line.          starts here.)";

// The blank sheet that the next page is given as its image; the page sketch takes a function without context.
std::filesystem::path g_image;

// The stored objects of the zone tests, and a page image, so that zones can be recognised.
void AddObjectsAndImage(_ZS_OBJID header)
{
    AddPhysicalObjects(header);
    AddPageImageFile(header, g_image);
}

// The paragraph texts of the open page, sorted: what a command that only moves text must keep.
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

// The lines around the first line where two outlines differ, each side's own.
std::string FirstDifference(const std::string& open, const std::string& stored)
{
    constexpr size_t CONTEXT_LINES = 8;
    std::vector<std::string> lines[2];
    for (int side = 0; side < 2; ++side)
    {
        std::istringstream in(side == 0 ? open : stored);
        for (std::string line; std::getline(in, line);)
            lines[side].push_back(line);
    }
    size_t first = 0;
    while (first < lines[0].size() && first < lines[1].size() && lines[0][first] == lines[1][first])
        ++first;
    std::string out;
    for (int side = 0; side < 2; ++side)
    {
        out += side == 0 ? "open page:\n" : "store:\n";
        const size_t from = first > CONTEXT_LINES ? first - CONTEXT_LINES : 0;
        for (size_t i = from; i < lines[side].size() && i < first + CONTEXT_LINES; ++i)
            out += (i == first ? "> " : "  ") + lines[side][i] + '\n';
    }
    return out;
}

// The printing letters of the open page's paragraphs, sorted.
std::string PrintingLetters(const EditorOnPage& page)
{
    std::string letters;
    for (const std::string& text : ParagraphTexts(page))
        for (const char c : text)
            if (c != ' ')
                letters += c;
    std::sort(letters.begin(), letters.end());
    return letters;
}

// What a command must keep of the page's text.
enum class Keeps
{
    Nothing,    // it may cut text away or read it afresh
    Letters,    // every printing letter stays in some paragraph; a picture made text may bring more
    Paragraphs, // every paragraph's text stays: the command only moves text
};

bool TextType(int32_t zoneType)
{
    return zoneType == L_ZT_TEXT || zoneType == L_ZT_TEXT_ALT || zoneType == 4 || zoneType == 7;
}

bool InTree(VimaPtr node, const VimaPtr& root)
{
    for (; node; node = node->m_Parent)
        if (node == root)
            return true;
    return false;
}

VimaPtr AreaAbove(VimaPtr node)
{
    while (node && node->GetType() != VN_LAREA)
        node = node->m_Parent;
    return node;
}

bool IsPrinting(const _ZS_LETTER& letter)
{
    return letter.code > ' ' && !(letter.left == 0 && letter.top == 0 && letter.right == 0 && letter.bottom == 0);
}

bool Within(const _ZS_LETTER& letter, const _ZS_RECT& box)
{
    const int32_t x = (letter.left + letter.right) / 2;
    const int32_t y = (letter.top + letter.bottom) / 2;
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

// No letter is lost or doubled. An area's letters are one run of the page's letters, from the first of its
// paragraphs to the end of the last: each printing one of them stands in exactly one paragraph, of that area,
// and lies on the area's zone; and no printing letter stands on the page twice, as two copies in two places.
void ExpectEveryLetterOnce(const EditorOnPage& page, const std::string& trail)
{
    const auto letters = page.formatter->PhysPage()->m_letterArray.Letters();
    const auto count = static_cast<int32_t>(letters.size());
    std::vector<VimaPtr> paras;
    page.formatter->LogPage()->CollectOfTypeToVector(VN_LPARA, paras);
    std::vector<VimaPtr> holder(letters.size());
    std::vector<std::pair<VimaPtr, _ZS_RANGE>> runs; // each area's run, in paragraph order
    std::map<std::tuple<uint16_t, int32_t, int32_t, int32_t, int32_t>, int32_t> placed;
    const auto fail = [&](int32_t i, const std::string& what)
    {
        ADD_FAILURE() << "letter " << i << " '" << static_cast<char>(letters[static_cast<size_t>(i)].code) << "' "
                      << what << '\n'
                      << trail;
    };
    for (const VimaPtr& para : paras)
        for (int32_t i = std::max(para->m_Range.low, 0); i < para->m_Range.high && i < count; ++i)
        {
            const _ZS_LETTER& letter = letters[static_cast<size_t>(i)];
            if (!IsPrinting(letter))
                continue;
            if (holder[static_cast<size_t>(i)])
                return fail(i, "stands in two paragraphs");
            holder[static_cast<size_t>(i)] = para;
            const auto [at, fresh] =
                placed.emplace(std::make_tuple(letter.code, letter.left, letter.top, letter.right, letter.bottom), i);
            if (!fresh)
                return fail(i, "stands on the page twice, also as letter " + std::to_string(at->second));
            const VimaPtr area = AreaAbove(para);
            const auto run = std::find_if(runs.begin(), runs.end(), [&](const auto& r) { return r.first == area; });
            if (run == runs.end())
                runs.emplace_back(area, _ZS_RANGE{i, i + 1});
            else
                run->second = {std::min(run->second.low, i), std::max(run->second.high, i + 1)};
        }
    for (const auto& [area, run] : runs)
    {
        const VimaTypedPtr<VimaPZone> zone(area ? VimaTypedPtr<VimaLArea>(area)->m_zone : VimaPtr());
        if (!zone)
            continue;
        for (int32_t i = run.low; i < run.high; ++i)
        {
            const _ZS_LETTER& letter = letters[static_cast<size_t>(i)];
            if (!IsPrinting(letter))
                continue;
            if (!holder[static_cast<size_t>(i)])
                return fail(i, "of zone " + RectText(zone->m_shape.GetBoundingRect()) + " stands in no paragraph");
            if (AreaAbove(holder[static_cast<size_t>(i)]) != area)
                return fail(i, "of zone " + RectText(zone->m_shape.GetBoundingRect()) +
                                   " stands in another area's paragraph");
            if (!Within(letter, zone->m_shape.GetBoundingRect()))
                return fail(i, "lies off its zone " + RectText(zone->m_shape.GetBoundingRect()));
        }
    }
}

// What must hold of the open page after every step, beside its equality with a fresh load: the members of every
// group stand in the tree, each once; zones and areas name each other; paragraph ranges lie in the letters; the
// letters the page had keep their codes and boxes; and no store object is left open.
void ExpectSoundPage(const EditorOnPage& page, const std::vector<_ZS_LETTER>& firstLetters, int32_t opens,
                     const std::string& trail)
{
    const VimaPtr logPage = page.formatter->LogPage();
    std::vector<VimaPtr> groups;
    logPage->CollectOfTypeToVector(VN_LARTICLE, groups);
    std::list<VimaPtr> pending(groups.begin(), groups.end());
    while (!pending.empty())
    {
        const VimaPtr node = pending.front();
        pending.pop_front();
        pending.insert(pending.end(), node->Children().begin(), node->Children().end());
        const VimaTypedPtr<VimaLGroup> group(node);
        if (!group)
            continue;
        for (const VimaPtr& member : group->m_grouplikes)
        {
            EXPECT_TRUE(InTree(member, logPage)) << "a member out of the tree\n" << trail;
            EXPECT_EQ(std::count(group->m_grouplikes.begin(), group->m_grouplikes.end(), member), 1)
                << "a member listed twice\n"
                << trail;
        }
    }
    for (const VimaPtr& child : page.formatter->PhysPage()->Children())
        if (const VimaTypedPtr<VimaPZone> zone(child); zone && zone->m_pArea)
        {
            EXPECT_EQ(VimaTypedPtr<VimaLArea>(zone->m_pArea)->m_zone, zone) << "zone and area apart\n" << trail;
        }
    std::vector<VimaPtr> areas;
    logPage->CollectOfTypeToVector(VN_LAREA, areas);
    for (const VimaPtr& node : areas)
        if (const VimaTypedPtr<VimaLArea> area(node); area->m_zone)
        {
            EXPECT_EQ(area->m_zone->m_pArea, node) << "area and zone apart\n" << trail;
        }

    const auto letters = page.formatter->PhysPage()->m_letterArray.Letters();
    std::vector<VimaPtr> paras;
    logPage->CollectOfTypeToVector(VN_LPARA, paras);
    for (const VimaPtr& para : paras)
        EXPECT_TRUE(para->m_Range.low >= 0 && para->m_Range.low <= para->m_Range.high &&
                    para->m_Range.high <= static_cast<int32_t>(letters.size()))
            << "a range outside the letters\n"
            << trail;
    ASSERT_GE(letters.size(), firstLetters.size());
    for (size_t i = 0; i < firstLetters.size(); ++i)
        EXPECT_TRUE(letters[i].code == firstLetters[i].code && letters[i].left == firstLetters[i].left &&
                    letters[i].top == firstLetters[i].top && letters[i].right == firstLetters[i].right &&
                    letters[i].bottom == firstLetters[i].bottom)
            << "letter " << i << " changed\n"
            << trail;
    ExpectEveryLetterOnce(page, trail);
    EXPECT_EQ(ZeltoOpenObjectCount(), opens) << "store objects left open\n" << trail;
}

// Who reads the zones that the page holds no letters for.
enum class Recogniser
{
    Scripted, // the scripted module, over a blank sheet
    Real,     // the recognition module, over the sketch's text drawn where the sketch puts its letters
};

// The drawing's text on a 300 dpi sheet, each character in its letter cell: a fixed-pitch face whose advance is a
// cell's width, on the baseline the sketch gives its letters.
std::filesystem::path DrawnSketch(std::string_view drawing)
{
    constexpr double TWIPS_PER_PIXEL = 1440.0 / quibtest::SHEET_DPI;
    constexpr int FACE_PIXELS = 42;         // an em whose advance is one cell
    constexpr int32_t BASELINE_TWIPS = 180; // below a cell's top
    quibtest::DrawnPage sheet(1700, 2200);
    if (drawing.starts_with('\n'))
        drawing.remove_prefix(1);
    int32_t row = 0;
    for (size_t from = 0; from <= drawing.size(); ++row)
    {
        const size_t to = std::min(drawing.find('\n', from), drawing.size());
        const std::string_view line = drawing.substr(from, to - from);
        const size_t first = line.find_first_not_of(' ');
        if (first != std::string_view::npos)
            sheet.Text(
                std::string(line.substr(first)), quibtest::Face::Mono, FACE_PIXELS,
                static_cast<int>((sketch::PAGE_MARGIN + static_cast<int32_t>(first) * sketch::CELL_WIDTH) /
                                 TWIPS_PER_PIXEL),
                static_cast<int>((sketch::PAGE_MARGIN + row * sketch::LINE_HEIGHT + BASELINE_TWIPS) / TWIPS_PER_PIXEL));
        from = to + 1;
    }
    return sheet.Save("random-commands-text.png");
}

// A formatted page with the stored objects and a page image, whose formatter asks the recogniser chosen.
class RecognisingEditorOnPage : public EditorOnPage
{
public:
    RecognisingEditorOnPage(_ZS_OBJID storage, Recogniser recogniser)
        : EditorOnPage(
              SIX_BLOCKS, storage,
              (g_image = recogniser == Recogniser::Real ? DrawnSketch(SIX_BLOCKS) : BlankSheet(), &AddObjectsAndImage))
    {
        if (recogniser == Recogniser::Real)
            return;
        HMODULE module = LoadLibraryA(scripted::MODULE_NAME);
        m_setScript = reinterpret_cast<scripted::SetScriptEntry>(GetProcAddress(module, scripted::SET_SCRIPT));
        FreeLibrary(module);
        if (m_setScript != nullptr)
            m_setScript(&m_script);
        if (formatter)
            formatter->SetRecognitionModule(scripted::MODULE_NAME);
    }
    ~RecognisingEditorOnPage()
    {
        if (m_setScript != nullptr)
            m_setScript(nullptr);
    }
    RecognisingEditorOnPage(const RecognisingEditorOnPage&) = delete;
    RecognisingEditorOnPage& operator=(const RecognisingEditorOnPage&) = delete;

    bool Recognises(Recogniser recogniser) const
    {
        return Ready() && (recogniser == Recogniser::Real || m_setScript != nullptr);
    }
    // The scripted module's next answer; the real module reads the image instead.
    void Answer(scripted::Answer answer)
    {
        m_script.calls.clear();
        m_script.answers = {std::move(answer)};
    }

private:
    static std::filesystem::path BlankSheet()
    {
        const quibtest::DrawnPage sheet(1700, 2200);
        return sheet.Save("random-commands.png");
    }

    scripted::Script m_script;
    scripted::SetScriptEntry m_setScript = nullptr;
};

ZFMMessage WithShape(ZFMMessage message, uint32_t attrId, const _ZS_RECT& rect)
{
    message.AddAttr(attrId, std::make_unique<ZFMShapeMsgAttr>(VimaShape(rect).AsStoreShape()));
    return message;
}

ZFMMessage WithRect(ZFMMessage message, uint32_t attrId, const _ZS_RECT& rect)
{
    message.AddAttr(attrId, std::make_unique<ZFMRectMsgAttr>(rect));
    return message;
}

// The pages as the store holds them, read afresh: the logical layout and the zones.
std::string StoredPages(const EditorOnPage& page)
{
    const LoadedPage loaded(page.Page());
    return page.Stored() + ZoneOutline(loaded.Page());
}

class RandomEditor
{
public:
    RandomEditor(RecognisingEditorOnPage& page, unsigned seed) : m_page(page), m_random(seed) {}

    // One command, undo or redo, checked against the history.
    void Step()
    {
        const int draw = Pick(0, 13);
        if (draw < 2 && !m_inGroup)
            return Walk(true);
        if (draw < 3 && !m_inGroup)
            return Walk(false);
        if (draw == 13)
            return Group();
        if (draw < 8)
            return Edit();
        ZoneEdit();
    }

    // Closes a group left open, so that every sequence ends balanced, then undoes every step: the page must be
    // the first one again.
    void Finish()
    {
        if (m_inGroup)
            Group();
        m_trail += "back to the start\n";
        while (m_done > 0 && !::testing::Test::HasFatalFailure())
            Walk(true);
        EXPECT_EQ(StoredPages(m_page), m_history.front()) << m_trail;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    template <class T>
    const T& PickOf(const std::vector<T>& from)
    {
        return from[static_cast<size_t>(Pick(0, static_cast<int>(from.size()) - 1))];
    }

    // The page-level layout objects, looked up afresh: undo stores objects under new ids.
    std::vector<_ZS_OBJID> LayoutObjects() const
    {
        std::vector<_ZS_OBJID> layout;
        for (const VimaPtr& child : m_page.formatter->LogPage()->Children())
            if (child->GetType() >= VN_LAREA && child->GetType() <= VN_LRULELINE)
                layout.push_back(child->m_ownID);
        return layout;
    }
    // A few of them, now and then one that is gone, or an object inside one.
    std::vector<_ZS_OBJID> SomeObjects()
    {
        const std::vector<_ZS_OBJID> layout = LayoutObjects();
        std::vector<_ZS_OBJID> ids;
        const int count = Pick(0, 3);
        for (int n = 0; n < count && !layout.empty(); ++n)
            ids.push_back(PickOf(layout));
        if (Pick(0, 9) == 0)
            ids.push_back(Nowhere());
        return ids;
    }
    _ZS_OBJID Nowhere() const { return _ZS_OBJID{m_page.Page().section, m_page.Page().page, 0x7ffff}; }

    // One layout object, or the page when it has none.
    _ZS_OBJID OneObject()
    {
        const std::vector<_ZS_OBJID> layout = LayoutObjects();
        return layout.empty() ? m_page.Page() : PickOf(layout);
    }

    // One zone of the physical page, now and then an id that names none.
    VimaTypedPtr<VimaPZone> SomeZone()
    {
        std::vector<VimaPtr> zones;
        for (const VimaPtr& child : m_page.formatter->PhysPage()->Children())
            if (child->GetType() == VN_PZONE)
                zones.push_back(child);
        if (zones.empty() || Pick(0, 11) == 0)
            return {};
        return VimaTypedPtr<VimaPZone>(PickOf(zones));
    }

    // A group opens or closes; the whole group is one step.
    void Group()
    {
        const ZFMMessageId id = m_inGroup ? MI_EndCmdGroup : MI_BeginCmdGroup;
        m_trail += m_inGroup ? "end of group\n" : "group\n";
        ASSERT_EQ(m_page.Codes(Command(id, m_page.Page())), std::vector<int>{}) << m_trail;
        m_inGroup = !m_inGroup;
        if (m_inGroup)
            m_history.resize(m_done + 1);
        else
            Done();
    }

    // The step just taken becomes the newest of the history, unless a group gathers it.
    void Done()
    {
        if (m_inGroup)
            return;
        m_history.resize(m_done + 1);
        m_history.push_back(StoredPages(m_page));
        ++m_done;
        m_trail += "step " + std::to_string(m_done) + '\n';
    }

    // The object's box with each edge moved by up to a few steps, most often outwards, so that a resize now grows
    // an object into free space, now reaches its neighbours and now cuts into its own zone; a box on the page for
    // an object without one.
    _ZS_RECT NewBox(_ZS_OBJID object)
    {
        const VimaPtr node = m_page.formatter->FindPageObject(object);
        _ZS_RECT box = node ? node->m_shape.GetBoundingRect() : MakeRect(1440, 1440, 4000, 3000);
        if (box.left < 0)
            box = MakeRect(1440, 1440, 4000, 3000);
        const auto out = [&] { return Pick(-1, 4) * BOX_STEP; };
        return MakeRect(box.left - out(), box.top - out(), box.right + out(), box.bottom + out());
    }

    // A rectangle for a zone command: a zone's box grown or shrunk, a band or a strip across one, or a box on
    // the paper, which may reach the text.
    _ZS_RECT ZoneBox(const VimaTypedPtr<VimaPZone>& zone)
    {
        if (!zone || Pick(0, 4) == 0)
        {
            const int32_t left = Pick(10, PAPER_RIGHT / 100) * 100;
            const int32_t top = Pick(10, PAPER_BOTTOM / 100) * 100;
            return MakeRect(left, top, left + Pick(2, 30) * 100, top + Pick(2, 12) * 100);
        }
        const _ZS_RECT z = zone->m_shape.GetBoundingRect();
        const auto step = [&] { return Pick(-6, 6) * BOX_STEP; };
        switch (Pick(0, 2))
        {
        case 0:
            return MakeRect(z.left + step(), z.top + step(), z.right + step(), z.bottom + step());
        case 1:
        {
            const int32_t top = z.top + Pick(0, std::max(1, (z.bottom - z.top) / BOX_STEP)) * BOX_STEP;
            return MakeRect(z.left - BOX_STEP, top, z.right + BOX_STEP, top + Pick(1, 6) * BOX_STEP);
        }
        default:
        {
            const int32_t left = z.left + Pick(0, std::max(1, (z.right - z.left) / BOX_STEP)) * BOX_STEP;
            return MakeRect(left, z.top - BOX_STEP, left + Pick(1, 6) * BOX_STEP, z.bottom + BOX_STEP);
        }
        }
    }

    // What the scripted recogniser answers: lines over the zone it is given, or a grid of a few cells.
    void Script()
    {
        static const std::vector<std::vector<std::string>> TEXTS = {
            {"Some words"}, {"Read again here", "and a second line"}, {"One", "two", "three"}};
        scripted::Answer answer;
        answer.zones.push_back({Pick(0, 5) == 0 ? L_ZT_TABLE : L_ZT_TEXT, _ZS_RECT{}, PickOf(TEXTS)});
        answer.zones.back().rows = Pick(1, 2);
        answer.zones.back().cols = Pick(1, 3);
        answer.rows = Pick(0, 3);
        answer.cols = Pick(1, 3);
        if (Pick(0, 9) == 0)
            answer.result = QUIB_ENGINE_ERROR;
        m_page.Answer(std::move(answer));
    }

    void Edit()
    {
        static constexpr ZFMMessageId EDITS[] = {MI_ChangeRODOfTLO,    MI_ChangeRODInPTLO, MI_DeleteTLO,
                                                 MI_BreakTLO,          MI_CreatePTLO,      MI_CreateMTLO,
                                                 MI_ResizingPTLO,      MI_ChangeAreaType,  MI_CreateTableArea,
                                                 MI_CreatePictureArea, MI_CreateTextArea};
        const ZFMMessageId id = EDITS[Pick(0, 10)];
        const std::vector<_ZS_OBJID> ids = SomeObjects();
        _ZS_OBJID object = m_page.Page();
        if (id == MI_ChangeRODInPTLO && !ids.empty())
            object = ids.front();
        if (id == MI_ResizingPTLO)
            object = ids.empty() ? OneObject() : ids.front();
        ZFMMessage message = WithIdList(Command(id, object), ids);
        if (id == MI_ResizingPTLO)
            message = Resize(object, NewBox(object));
        if (id == MI_ChangeAreaType)
            message = WithIntAttr(std::move(message), 1, Pick(3, 6));
        const bool movesOnly = id == MI_ChangeRODOfTLO || id == MI_ChangeRODInPTLO || id == MI_BreakTLO ||
                               id == MI_CreateMTLO || id == MI_ChangeAreaType;
        const bool keepsLetters = id == MI_CreateTextArea || id == MI_ResizingPTLO;
        Script();
        Run(message,
            "command " + std::to_string(static_cast<int>(id)) + " of " + std::to_string(ids.size()) + " objects",
            movesOnly      ? Keeps::Paragraphs
            : keepsLetters ? Keeps::Letters
                           : Keeps::Nothing);
    }

    void ZoneEdit()
    {
        static constexpr int32_t ZONE_TYPES[] = {L_ZT_TEXT, L_ZT_TABLE,  L_ZT_GRAPHIC, L_ZT_TEXT_ALT,
                                                 4,         L_ZT_IGNORE, L_ZT_AUTO,    7};
        const auto zoneType = [&] { return ZONE_TYPES[Pick(0, 7)]; };
        const VimaTypedPtr<VimaPZone> zone = SomeZone();
        const _ZS_OBJID zoneId = zone ? zone->m_ownID : Nowhere();
        const _ZS_RECT box = ZoneBox(zone);
        const auto id = static_cast<ZFMMessageId>(Pick(MI_CreateNewZone, MI_DeleteZone));
        ZFMMessage message = Command(id, m_page.Page());
        std::string what = "zone command " + std::to_string(static_cast<int>(id));
        switch (id)
        {
        case MI_ChangeZoneType:
        {
            const int32_t type = zoneType();
            message = WithIntAttr(Command(id, zoneId), 0u, type);
            what += " to type " + std::to_string(type);
            break;
        }
        case MI_ChangeZoneShape:
            message = WithShape(Command(id, zoneId), 0u, box);
            break;
        case MI_ChangeTableGrids:
            message = WithIdList(Command(id, zoneId), {});
            break;
        case MI_ChangeZoneContent:
            message = WithIntAttr(Command(id, zoneId), 0u, Pick(1, 6));
            break;
        case MI_AddRect:
        {
            const int32_t type = zoneType();
            message = WithIntAttr(WithRect(message, 0u, box), 1u, type);
            what += " of type " + std::to_string(type);
            break;
        }
        case MI_SubRect:
            message = WithRect(message, 0u, box);
            break;
        case MI_DeleteZone:
            message = Command(id, zoneId);
            break;
        default:
            message = WithShape(message, 0u, box);
            if (id == MI_CreateNewZone)
            {
                const int32_t type = zoneType();
                message = WithIntAttr(std::move(message), 1u, type);
                what += " of type " + std::to_string(type);
            }
            if (Pick(0, 2) == 0)
                message = WithIntAttr(std::move(message), 3u, Pick(1, 6));
            break;
        }
        if (id == MI_ChangeZoneType || id == MI_ChangeZoneShape || id == MI_ChangeTableGrids ||
            id == MI_ChangeZoneContent || id == MI_DeleteZone)
            what += zone ? " on zone " + RectText(zone->m_shape.GetBoundingRect()) : " on no zone";
        if (id != MI_ChangeZoneType && id != MI_ChangeTableGrids && id != MI_ChangeZoneContent && id != MI_DeleteZone)
            what += " with " + RectText(box);
        // A new grid pours the table's letters into its cells, and a text zone retyped to another text type keeps
        // its letters.
        const bool keepsLetters =
            id == MI_ChangeTableGrids ||
            (id == MI_ChangeZoneType && zone && TextType(zone->m_zoneType) && TextType(IntAttr(message)));
        Script();
        Run(message, what, keepsLetters ? Keeps::Letters : Keeps::Nothing);
    }

    void Run(const ZFMMessage& message, const std::string& what, Keeps keeps)
    {
        const std::vector<std::string> textsBefore = ParagraphTexts(m_page);
        const std::string lettersBefore = PrintingLetters(m_page);
        const std::vector<int> codes = m_page.Codes(message);
        m_trail += what + ":";
        for (const int code : codes)
            m_trail += ' ' + std::to_string(code);
        m_trail += '\n';
        ASSERT_NE(codes, std::vector<int>{-1}) << "one result message\n" << m_trail;
        if (keeps == Keeps::Paragraphs)
        {
            EXPECT_EQ(ParagraphTexts(m_page), textsBefore) << m_trail;
        }
        if (keeps == Keeps::Letters)
        {
            const std::string letters = PrintingLetters(m_page);
            EXPECT_TRUE(std::includes(letters.begin(), letters.end(), lettersBefore.begin(), lettersBefore.end()))
                << "letters lost: " << lettersBefore << " became " << letters << '\n'
                << m_trail;
        }
        Done();
        ExpectOpenEqualsStored();
    }

    void Walk(bool back)
    {
        const std::vector<int> codes = back ? m_page.Undo() : m_page.Redo();
        ASSERT_EQ(codes, std::vector<int>{RT_OK}) << m_trail;
        if (back && m_done > 0)
            --m_done;
        else if (!back && m_done + 1 < m_history.size())
            ++m_done;
        m_trail += (back ? "undo to step " : "redo to step ") + std::to_string(m_done) + '\n';
        EXPECT_EQ(StoredPages(m_page), m_history[m_done]) << m_trail;
        ExpectOpenEqualsStored();
    }

    void ExpectOpenEqualsStored()
    {
        const std::string open = TreeOutline(*m_page.formatter->PageHeader());
        const std::string stored = StoreOutline(m_page.Page());
        EXPECT_TRUE(open == stored) << "the open page differs from the store\n"
                                    << FirstDifference(open, stored) << m_trail;
        ExpectSoundPage(m_page, m_firstLetters, m_opens, m_trail);
    }

    RecognisingEditorOnPage& m_page;
    std::mt19937 m_random;
    std::vector<std::string> m_history{StoredPages(m_page)};
    size_t m_done = 0;
    bool m_inGroup = false;
    const std::vector<_ZS_LETTER> m_firstLetters{m_page.formatter->PhysPage()->m_letterArray.Letters().begin(),
                                                 m_page.formatter->PhysPage()->m_letterArray.Letters().end()};
    const int32_t m_opens = ZeltoOpenObjectCount();
    // What the sequence did, for the failure messages.
    std::string m_trail;
};

} // namespace

namespace
{
void RunSequences(const std::vector<unsigned>& seeds, int steps, Recogniser recogniser)
{
    for (const unsigned seed : seeds)
    {
        SCOPED_TRACE(seed);
        RecognisingEditorOnPage page(_ZS_OBJID{0x66u, static_cast<uint16_t>(seed & 0xff), 1}, recogniser);
        ASSERT_TRUE(page.Recognises(recogniser));
        RandomEditor editor(page, seed);
        for (int step = 0; step < steps && !::testing::Test::HasFatalFailure(); ++step)
        {
            SCOPED_TRACE(step);
            editor.Step();
        }
        editor.Finish();
        if (::testing::Test::HasFailure())
            return;
    }
}
} // namespace

TEST(RandomLayoutCommands, SeededSequencesKeepTheHistoryAndTheStoreInStep)
{
    RunSequences({20261228u, 7u, 4242u}, 60, Recogniser::Scripted);
}

// Over the page's text drawn on its image, read by the recognition module itself. Seeds 52, 71 and 76 once lost
// letters standing a twip out of the rectangle read, 120 and 151 read a neighbour's letters again under a zone
// reshaped over it, and 201 read them from the hole inside a zone of several rectangles.
TEST(RandomLayoutCommands, ASeededSequenceOverTheDrawnPageKeepsItsInvariantsWithTheRealRecogniser)
{
    RunSequences({20261230u, 52u, 71u, 76u, 120u, 151u, 201u}, 30, Recogniser::Real);
}
