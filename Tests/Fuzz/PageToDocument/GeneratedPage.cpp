/*
 * Turns fuzz bytes into a laid-out page in JSON, together with the letters that a document made
 * from it must hold, and collects the same letter lists from a page file given as text. Choices
 * are drawn from the bytes in order, and every visible letter is placed by one method that also
 * records its code, so page and expectation agree. Letters stand in one flat array that is only
 * appended to; zones and words refer to it by half-open index ranges, so the zones can be
 * reordered at the end without touching the letters.
 */
#include "GeneratedPage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
using nlohmann::json;

constexpr int32_t PAGE_WIDTH = 11906;  // twips, A4
constexpr int32_t PAGE_HEIGHT = 16838; // twips
constexpr int32_t MARGIN = 1134;       // twips from the page's edge to the text
constexpr int32_t COLUMN_GAP = 567;    // twips between two columns
constexpr int32_t ZONE_GAP = 300;      // twips between zones stacked in a column
constexpr int32_t ZONE_BORDER = 60;    // twips between a zone's letters and its rectangle
constexpr int32_t CELL_PADDING = 80;   // twips between a cell's edge and its text
// The limit is tested before a zone, a line and a line of a cell, not within one, so the last line
// is finished and a page can hold somewhat more.
constexpr size_t MAX_LETTERS = 700;    // keeps one run of the formatter cheap
constexpr int MAX_ZONES = 8;
constexpr int MAX_LINES_IN_ZONE = 12;
constexpr int DROP_LINES = 3; // lines a drop capital stands beside

constexpr char16_t SPACE = u' ';
constexpr char16_t HYPHEN = u'-';
constexpr int32_t MAKEUP_LINE_END = 0x1;
constexpr int32_t LINE_SOLID = 3;
constexpr int32_t LINE_NONE = 2;
constexpr int32_t ZONE_TEXT = 0;
constexpr int32_t ZONE_TABLE = 1;
constexpr int32_t ZONE_GRAPHIC = 2;
constexpr int32_t SCRIPT_DROP_CAPITAL = 4;

// The fuzz bytes read as choices; past their end every choice is the first one.
class Choices
{
public:
    Choices(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    // A count of 1 or less takes no byte. Otherwise the result is the byte's remainder: byte 200
    // with count 16 gives 8. A count above 256 would leave its upper values out of reach.
    int Below(int count) { return count <= 1 ? 0 : Byte() % count; }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // True one time in `count`; never once the bytes are spent.
    bool OneIn(int count) { return Below(count) == count - 1; }
    template <typename T, size_t N>
    const T& Of(const std::array<T, N>& options)
    {
        return options[Below(N)];
    }

private:
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

struct Font
{
    int32_t capHeight = 0; // twips
    int32_t xHeight = 0;   // twips
};

struct Box
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    // Grows this box to the smallest one that holds both. A box left at its zero default would
    // stretch to the page's corner, so callers start from a box at their own position.
    void Join(const Box& other)
    {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
    json Json() const { return json::array({left, top, right, bottom}); }
};

// Widens each char to one UTF-16 unit, which is right for ASCII alone; a UTF-8 sequence would come
// out as several wrong units.
std::u16string Text(std::string_view ascii)
{
    return {ascii.begin(), ascii.end()};
}

// A word of one of the kinds the finders and the paragraph rules look for.
std::u16string MakeWord(Choices& choices)
{
    static constexpr std::string_view LOWER = "etaoinshrdlucmfwypvbgkjqxz";
    static constexpr std::array<std::string_view, 6> HOSTS = {"www.example.com",       "http://a.org/x", "ftp.b.net",
                                                              "https://c.co.uk/p?q=1", "d.hu",           "mail.e.de"};
    static constexpr std::array<std::u16string_view, 12> SPECIAL = {
        u"Über", u"naïve", u"straße", u"café", u"Ωμέγα", u"дом", u"中文", u"l’été", u"“quoted”", u"§12", u"½", u"ﬁn"};
    static constexpr std::array<std::u16string_view, 8> MARKS = {u"•", u"–", u"*", u"—", u"1.", u"a)", u"(iv)", u"IV."};
    static constexpr std::array<std::u16string_view, 6> MONEY = {u"$12.50", u"€3", u"12,00€", u"£7", u"10%", u"3.5kg"};
    static constexpr std::array<std::u16string_view, 6> PUNCTUATION = {u",", u".", u";", u":", u"?", u")"};
    static constexpr std::array<std::u16string_view, 6> DATES = {u"12.03.2021", u"2020-01-31", u"3/4/99",
                                                                 u"March",      u"Monday",     u"2021."};
    const auto lower = [&](int length)
    {
        std::u16string word;
        for (int i = 0; i < length; ++i)
            word += static_cast<char16_t>(LOWER[choices.Below(LOWER.size())]);
        return word;
    };
    // Seven of the sixteen values, 0 to 5 and 15, fall to the default, so plain lower-case words
    // are the commonest kind. No case returns an empty word or one with a space in it.
    switch (choices.Below(16))
    {
    case 6:
    {
        std::u16string word = lower(choices.Between(1, 8));
        word[0] = static_cast<char16_t>(word[0] - u'a' + u'A');
        return word;
    }
    case 7:
    {
        std::u16string number;
        for (int i = choices.Between(1, 6); i > 0; --i)
            number += static_cast<char16_t>(u'0' + choices.Below(10));
        return number;
    }
    case 8:
        return std::u16string(choices.Of(DATES));
    case 9:
        return Text(choices.Of(HOSTS));
    case 10:
        return lower(choices.Between(1, 5)) + u"@" + Text(choices.Of(HOSTS).substr(4));
    case 11:
        return std::u16string(choices.Of(MONEY));
    case 12:
        return std::u16string(choices.Of(MARKS));
    case 13:
        return lower(choices.Between(1, 6)) + std::u16string(choices.Of(PUNCTUATION));
    case 14:
        return std::u16string(choices.Of(SPECIAL));
    default:
        return lower(choices.Between(1, 9));
    }
}

enum class Alignment
{
    Left,
    Centre,
    Right,
};

// Builds one page and is spent by it: the arrays and letter lists only grow, so a second call of
// Page would add to the first page's content. Choices is held by reference and must outlive the
// generator.
class Generator
{
public:
    explicit Generator(Choices& choices) : m_choices(choices) {}

    GeneratedPage Page()
    {
        MakeFonts();
        const int32_t fullWidth = PAGE_WIDTH - 2 * MARGIN;
        // The text width of 9638 twips less the gap leaves 9071, halved to 4535. The right column
        // starts at 1134 + 4535 + 567 = 6236 and ends one twip short of the margin.
        const int32_t columnWidth = (fullWidth - COLUMN_GAP) / 2;
        // The top of the next zone in each column. A full-width zone in the flow starts below the
        // longer column and then sets both entries.
        std::array<int32_t, 2> y = {MARGIN, MARGIN};
        const int zones = m_choices.Between(1, MAX_ZONES);
        for (int i = 0; i < zones && m_letters.size() < MAX_LETTERS; ++i)
        {
            // A zone spans the page or stands in the left or the right column; a few stand anywhere.
            const int span = m_choices.Below(3);
            Box place;
            if (m_choices.OneIn(12))
            {
                place.left = m_choices.Between(0, PAGE_WIDTH / 200) * 100;
                place.top = m_choices.Between(0, PAGE_HEIGHT / 200) * 100;
                place.right = place.left + m_choices.Between(4, 90) * 100;
            }
            else if (span == 0)
            {
                // The bottom stays 0 because Zone and the methods it calls read only left, top and
                // right, and find the bottom from the content.
                place = {MARGIN, std::max(y[0], y[1]), MARGIN + fullWidth, 0};
            }
            else
            {
                const int column = span - 1;
                place.left = MARGIN + column * (columnWidth + COLUMN_GAP);
                place.top = y[column];
                place.right = place.left + columnWidth;
            }
            // Ends the page, not just this zone, even if the other column still has room. It
            // cannot stop the first zone, whose top is at most 8400 twips.
            if (place.top > PAGE_HEIGHT - MARGIN)
                break;
            const Box made = Zone(place);
            if (span == 0)
                y = {made.bottom + ZONE_GAP, made.bottom + ZONE_GAP};
            else
                y[span - 1] = made.bottom + ZONE_GAP;
            if (span == 0 && m_choices.OneIn(5))
                RuleLine({MARGIN, made.bottom + ZONE_GAP / 2}, {MARGIN + fullWidth, made.bottom + ZONE_GAP / 2});
        }
        if (m_choices.OneIn(4))
            RuleLine({MARGIN + columnWidth + COLUMN_GAP / 2, MARGIN},
                     {MARGIN + columnWidth + COLUMN_GAP / 2, std::max(y[0], y[1])});
        // The zones are in no promised order.
        if (!m_zones.empty())
            std::rotate(m_zones.begin(), m_zones.begin() + m_choices.Below(static_cast<int>(m_zones.size())),
                        m_zones.end());

        json physical = {
            {"size", {PAGE_WIDTH, PAGE_HEIGHT}}, {"fonts", m_fonts}, {"letters", m_letters}, {"zones", m_zones}};
        if (!m_words.empty())
            physical["words"] = m_words;
        if (!m_ruleLines.empty())
            physical["ruleLines"] = m_ruleLines;
        if (!m_frames.empty())
            physical["frames"] = m_frames;
        const json file = {{"format", "zelto-page"}, {"version", 1}, {"physical", physical}};
        return {file.dump(), m_expected};
    }

private:
    void MakeFonts()
    {
        for (int i = m_choices.Between(1, 4); i > 0; --i)
        {
            const int32_t cap = m_choices.Between(8, 40) * 10;
            const int32_t x = cap * m_choices.Between(60, 75) / 100;
            json font = {{"style", m_choices.Between(1, 2)},
                         {"highLetterNumber", m_choices.Between(1, 50)},
                         {"highLetterSize", cap},
                         {"lowLetterNumber", m_choices.Between(1, 50)},
                         {"lowLetterSize", x}};
            if (m_choices.OneIn(3))
                font["boldness"] = 1;
            if (m_choices.OneIn(4))
                font["slant"] = 2;
            if (m_choices.OneIn(6))
                font["underline"] = 1;
            if (m_choices.OneIn(8))
                font["width"] = cap * 6 / 10;
            if (m_choices.OneIn(10))
                font["subSuperScript"] = m_choices.Between(2, 3);
            m_fonts.push_back(font);
            m_fontSizes.push_back({cap, x});
        }
    }

    // Adds a font and returns its number, which is the new size because numbers start at 1. The
    // push into m_fontSizes may move its elements, so no reference into it may be held across this
    // call.
    int DropCapitalFont(int32_t height)
    {
        m_fonts.push_back({{"style", 1},
                           {"highLetterNumber", 1},
                           {"highLetterSize", height},
                           {"subSuperScript", SCRIPT_DROP_CAPITAL}});
        m_fontSizes.push_back({height, height * 7 / 10});
        return static_cast<int>(m_fonts.size());
    }

    static int32_t Advance(char16_t code, const Font& font)
    {
        if (code == u'i' || code == u'l' || code == u'.' || code == u',' || code == u'\'' || code == u'’')
            return font.capHeight * 3 / 10;
        if (code >= u'A' && code <= u'Z')
            return font.capHeight * 8 / 10;
        if (code >= 0x3000)
            return font.capHeight * 12 / 10;
        return font.capHeight * 6 / 10;
    }

    static int32_t LineHeight(const Font& font) { return font.capHeight * 17 / 10; }

    // Sums the same advances that Word steps by, so the measured end is the end Word returns; the
    // fitting tests in Lines and CellLines depend on that.
    int32_t WordWidth(const std::u16string& word, const Font& font) const
    {
        int32_t width = 0;
        for (const char16_t code : word)
            width += Advance(code, font);
        return width;
    }

    // One letter of a line whose baseline stands at `baseline`; returns its box.
    Box Letter(char16_t code, int32_t x, int32_t baseline, int fontNumber, int32_t makeUp)
    {
        const Font& font = m_fontSizes[static_cast<size_t>(fontNumber - 1)];
        const bool tall = (code >= u'A' && code <= u'Z') || (code >= u'0' && code <= u'9') ||
                          std::u16string_view(u"bdfhklt").find(code) != std::u16string_view::npos || code > 0x7F;
        const bool deep = std::u16string_view(u"gjpqy").find(code) != std::u16string_view::npos;
        // The box ends a tenth of the capital height before the next letter starts: at 200 twips
        // an 'e' at x = 1000 advances 120 and its box runs from 1000 to 1100. A 'g' also reaches a
        // quarter, 50 twips, below the baseline.
        Box box{x, baseline - (tall ? font.capHeight : font.xHeight), x + Advance(code, font) - font.capHeight / 10,
                baseline + (deep ? font.capHeight / 4 : 0)};
        if (box.right <= box.left)
            box.right = box.left + 1;
        // The order of the elements is relied on elsewhere: Lines and Shift index the box at 1 to
        // 4, and PageFromFile reads the code at 0 and the make-up bits at 7.
        m_letters.push_back({code, box.left, box.top, box.right, box.bottom, baseline - box.top, fontNumber, makeUp});
        // A hyphen inside a word such as "2020-01-31" has no line-end bit and must appear in the
        // document; only one that divides a word at a line's end goes to m_mayDrop. PageFromFile
        // sorts letters by the same rule, so the two must change together.
        if (code != SPACE)
        {
            if (code == HYPHEN && (makeUp & MAKEUP_LINE_END))
                m_mayDrop.push_back(code);
            else
                m_expected.push_back(code);
        }
        return box;
    }

    void LineEnd() { m_letters.push_back({SPACE, 0, 0, 0, 0, 0, 0, MAKEUP_LINE_END}); }

    // The space between two words, whose box spans the gap; a wide one may be a leader.
    void Gap(int32_t left, int32_t right, int32_t baseline, const Font& font)
    {
        json space = {SPACE, left, baseline - font.capHeight, std::max(right, left + 1), baseline, font.capHeight,
                      0,     0};
        if (right - left > font.capHeight * 3)
            for (const int value : {m_choices.Between(0, 3), 0, 0, 0})
                space.push_back(value);
        m_letters.push_back(space);
    }

    // Lays words out in lines from `place` (its left, top and right) and returns the box of their letters.
    // `lines` limits the lines; a drop capital may open the text.
    Box Lines(Box place, int lines, int wordsWanted, bool allowDrop)
    {
        const int fontNumber = m_choices.Between(1, static_cast<int>(m_fontSizes.size()));
        // A copy, not a reference: DropCapitalFont below appends to m_fontSizes and could leave a
        // reference dangling.
        const Font font = m_fontSizes[static_cast<size_t>(fontNumber - 1)];
        const int32_t lineHeight = LineHeight(font);
        const int32_t gap = font.capHeight * 4 / 10;
        Box made{place.left, place.top, place.left, place.top};
        int32_t lineTop = place.top;
        int32_t dropRight = 0;
        int dropLines = 0;
        if (allowDrop && m_choices.OneIn(8))
        {
            // Puts the capital's baseline on that of the third line and its top level with the
            // first line's capitals: at 200 twips a line takes 340, so the capital is 2 * 340 +
            // 200 = 880 high. A paragraph end within those lines moves the later ones further
            // down.
            const int32_t height = lineHeight * (DROP_LINES - 1) + font.capHeight;
            const int dropFont = DropCapitalFont(height);
            const char16_t capital = static_cast<char16_t>(u'A' + m_choices.Below(26));
            const Box box = Letter(capital, place.left, lineTop + height, dropFont, 0);
            made.Join(box);
            dropRight = box.right + gap;
            dropLines = DROP_LINES;
        }
        const int32_t indent = m_choices.OneIn(3) ? font.capHeight * 2 : 0;
        Alignment alignment = static_cast<Alignment>(m_choices.Below(3));
        // A word, or the second half of one, that did not fit and opens the next line. If the
        // lines run out first it is never placed, and so not expected either, since only Letter
        // records letters.
        std::u16string carried;
        int words = 0;
        for (int line = 0; line < lines && (words < wordsWanted || !carried.empty()); ++line)
        {
            if (m_letters.size() >= MAX_LETTERS)
                break;
            const int32_t baseline = lineTop + font.capHeight;
            const int32_t left = line < dropLines ? dropRight : place.left + (line == 0 ? indent : 0);
            // Taken after the drop capital is placed, so aligning the first line does not move the
            // capital.
            const size_t first = m_letters.size();
            const size_t firstWord = m_words.size();
            int32_t x = left;
            bool hyphenated = false;
            bool any = false;
            while (words < wordsWanted || !carried.empty())
            {
                std::u16string word = carried.empty() ? MakeWord(m_choices) : std::exchange(carried, {});
                const int32_t width = WordWidth(word, font);
                // The first word of a line is placed whatever its width; otherwise a word wider
                // than the column would be carried from line to line and never set.
                if (any && x + gap + width > place.right)
                {
                    // The word goes to the next line, or is divided at a hyphen.
                    if (word.size() >= 4 && m_choices.OneIn(3))
                    {
                        // Halves by length: a word of 9 letters leaves 4 and a hyphen here and
                        // carries 5. It counts towards `words` once, when the second half is set.
                        const size_t cut = word.size() / 2;
                        Gap(x, x + gap, baseline, font);
                        x = Word(word.substr(0, cut), x + gap, baseline, fontNumber, font);
                        made.Join(Letter(HYPHEN, x, baseline, fontNumber, MAKEUP_LINE_END));
                        carried = word.substr(cut);
                        hyphenated = true;
                    }
                    else
                        carried = word;
                    break;
                }
                if (any)
                {
                    Gap(x, x + gap, baseline, font);
                    x += gap;
                }
                x = Word(word, x, baseline, fontNumber, font);
                any = true;
                if (carried.empty())
                    ++words;
            }
            if (!any && !hyphenated)
                break;
            // Centred and right-aligned lines move over as a whole.
            const int32_t room = std::max(0, place.right - x);
            const int32_t shift = alignment == Alignment::Centre ? room / 2 : alignment == Alignment::Right ? room : 0;
            for (size_t i = first; i < m_letters.size() && shift != 0; ++i)
                Shift(m_letters[i], 1, shift);
            for (size_t i = firstWord; i < m_words.size() && shift != 0; ++i)
                Shift(m_words[i]["rect"], 0, shift);
            for (size_t i = first; i < m_letters.size(); ++i)
                if (m_letters[i][1].get<int32_t>() != 0 || m_letters[i][3].get<int32_t>() != 0)
                    made.Join({m_letters[i][1].get<int32_t>(), m_letters[i][2].get<int32_t>(),
                               m_letters[i][3].get<int32_t>(), m_letters[i][4].get<int32_t>()});
            // Comes after the shift, which would otherwise give the line end's all-zero box a
            // position. A hyphenated line needs none, as its hyphen carries MAKEUP_LINE_END
            // itself.
            if (!hyphenated)
                LineEnd();
            lineTop += lineHeight;
            // A paragraph ends now and then.
            if (m_choices.OneIn(4))
            {
                lineTop += lineHeight / 2;
                alignment = static_cast<Alignment>(m_choices.Below(3));
            }
        }
        return made;
    }

    // Moves the box that starts at `at` of a letter or a rectangle sideways.
    static void Shift(json& box, size_t at, int32_t by)
    {
        // Left and right are two elements apart in both forms: 1 and 3 in a letter, whose code
        // comes first, 0 and 2 in a rectangle.
        box[at] = box[at].get<int32_t>() + by;
        box[at + 2] = box[at + 2].get<int32_t>() + by;
    }

    // Returns the position after the last letter's advance, where the next gap starts, not the
    // right edge of its box.
    int32_t Word(const std::u16string& word, int32_t x, int32_t baseline, int fontNumber, const Font& font)
    {
        const size_t first = m_letters.size();
        Box box{x, baseline, x, baseline};
        for (const char16_t code : word)
        {
            box.Join(Letter(code, x, baseline, fontNumber, 0));
            x += Advance(code, font);
        }
        if (m_wordInfo && !word.empty())
            m_words.push_back({{"rect", box.Json()}, {"range", {first, m_letters.size()}}});
        return x;
    }

    Box Zone(Box place)
    {
        const int kind = m_choices.Below(8);
        if (kind == 6)
            return Table(place);
        if (kind == 7)
        {
            const Box graphic{place.left, place.top, place.right, place.top + m_choices.Between(5, 30) * 100};
            m_zones.push_back({{"type", ZONE_GRAPHIC}, {"rects", {graphic.Json()}}});
            return graphic;
        }
        const size_t first = m_letters.size();
        const Box made = Lines(place, m_choices.Between(1, MAX_LINES_IN_ZONE), m_choices.Between(1, 40), true);
        // Nothing was laid out, so no zone is recorded, and the box of no height moves the column
        // on by ZONE_GAP alone.
        if (m_letters.size() == first)
            return {place.left, place.top, place.right, place.top};
        Box rect{made.left - ZONE_BORDER, made.top - ZONE_BORDER, made.right + ZONE_BORDER, made.bottom + ZONE_BORDER};
        json rects = json::array({rect.Json()});
        // An irregular zone goes on below in a narrower or a wider rectangle.
        if (m_choices.OneIn(4))
        {
            const int32_t width = place.right - place.left;
            // Each side may be drawn in: a column of 4535 twips loses 1133 on the left and 1511 on
            // the right, leaving 1891 if both are.
            const Box below{place.left + (m_choices.OneIn(2) ? width / 4 : 0), rect.bottom + ZONE_BORDER,
                            place.right - (m_choices.OneIn(2) ? width / 3 : 0), 0};
            // The first part may have used up MAX_LETTERS; Lines then adds nothing and the zone
            // keeps one rectangle.
            const size_t before = m_letters.size();
            const Box more = Lines(below, m_choices.Between(1, MAX_LINES_IN_ZONE), m_choices.Between(1, 30), false);
            if (m_letters.size() != before)
            {
                const Box second{more.left - ZONE_BORDER, rect.bottom, more.right + ZONE_BORDER,
                                 more.bottom + ZONE_BORDER};
                rects.push_back(second.Json());
                rect.Join(second);
            }
        }
        // One range serves both rectangles, because the second part's letters follow directly on
        // the first's.
        m_zones.push_back({{"type", ZONE_TEXT}, {"rects", rects}, {"range", {first, m_letters.size()}}});
        if (m_choices.OneIn(6))
        {
            const Box frame{rect.left - ZONE_BORDER, rect.top - ZONE_BORDER, rect.right + ZONE_BORDER,
                            rect.bottom + ZONE_BORDER};
            const json line = {LINE_SOLID, 20, 0};
            m_frames.push_back({{"rect", frame.Json()}, {"border", {line, line, line, line}}});
            // Returning the frame instead of the rectangle makes the next zone in the column start
            // below the frame.
            return frame;
        }
        return rect;
    }

    // A grid of rows and columns whose cells may span two of either; its letters stand cell after cell.
    Box Table(Box place)
    {
        const int rows = m_choices.Between(1, 4);
        const int cols = m_choices.Between(1, 4);
        const int fontNumber = 1;
        const Font& font = m_fontSizes[0];
        // Room for the two lines that CellLines may write, plus the padding above and below: 2 *
        // 340 + 160 = 840 for capitals of 200 twips.
        const int32_t rowHeight = 2 * LineHeight(font) + 2 * CELL_PADDING;
        const int32_t width = place.right - place.left;
        // The division drops the remainder: 9638 over 4 columns is 2409 each, 9636 in all. The
        // table's rectangle therefore ends at colLeft.back(), not at place.right.
        std::vector<int32_t> colWidths(static_cast<size_t>(cols), width / cols);
        std::vector<int32_t> colLeft{place.left};
        for (int32_t w : colWidths)
            colLeft.push_back(colLeft.back() + w);
        // Marks, row by row, the grid squares that an earlier cell has taken, so that each square
        // ends up in exactly one cell.
        std::vector<bool> covered(static_cast<size_t>(rows * cols), false);
        const json border = m_choices.OneIn(3) ? json{LINE_NONE, 0, 0} : json{LINE_SOLID, 15, 0};
        json cells = json::array();
        const size_t first = m_letters.size();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
            {
                if (covered[static_cast<size_t>(r * cols + c)])
                    continue;
                int lastCol = c;
                if (c + 1 < cols && !covered[static_cast<size_t>(r * cols + c + 1)] && m_choices.OneIn(5))
                    lastCol = c + 1;
                // The row below needs no test: its squares can only have been taken by cells that
                // began in row r, and those took the same columns in row r, which are skipped
                // here.
                const int lastRow = r + 1 < rows && m_choices.OneIn(6) ? r + 1 : r;
                for (int rr = r; rr <= lastRow; ++rr)
                    for (int cc = c; cc <= lastCol; ++cc)
                        covered[static_cast<size_t>(rr * cols + cc)] = true;
                const Box rect{colLeft[static_cast<size_t>(c)], place.top + r * rowHeight,
                               colLeft[static_cast<size_t>(lastCol + 1)], place.top + (lastRow + 1) * rowHeight};
                cells.push_back({{"rows", {r, lastRow}},
                                 {"cols", {c, lastCol}},
                                 {"rect", rect.Json()},
                                 {"border", {border, border, border, border}}});
                const Box inside{rect.left + CELL_PADDING, rect.top + CELL_PADDING, rect.right - CELL_PADDING,
                                 rect.bottom - CELL_PADDING};
                // A narrow table can leave a cell no room at all: 400 twips over 4 columns gives
                // 100 each, less 160 of padding. Such a cell gets no text, but stays in the grid.
                if (inside.right - inside.left > font.capHeight * 2)
                    CellLines(inside, fontNumber, font);
            }
        const Box rect{place.left, place.top, colLeft.back(), place.top + rows * rowHeight};
        std::vector<int32_t> rowHeights(static_cast<size_t>(rows), rowHeight);
        m_zones.push_back(
            {{"type", ZONE_TABLE},
             {"rects", {rect.Json()}},
             {"range", {first, m_letters.size()}},
             {"table", {{"rect", rect.Json()}, {"rows", rowHeights}, {"cols", colWidths}, {"cells", cells}}}});
        return rect;
    }

    // Up to two lines of a cell, each a line of its own, clipped to the cell.
    void CellLines(Box inside, int fontNumber, const Font& font)
    {
        const int32_t gap = font.capHeight * 4 / 10;
        for (int line = m_choices.Below(3), top = inside.top; line > 0 && m_letters.size() < MAX_LETTERS; --line)
        {
            const int32_t baseline = top + font.capHeight;
            int32_t x = inside.left;
            bool any = false;
            for (int words = m_choices.Between(1, 3); words > 0; --words)
            {
                const std::u16string word = MakeWord(m_choices);
                // Unlike in Lines, a first word that does not fit is dropped, not forced in, so
                // the text keeps to the cell's width. A dropped word never reaches Letter and is
                // not expected in the document.
                if (x + (any ? gap : 0) + WordWidth(word, font) > inside.right)
                    break;
                if (any)
                {
                    Gap(x, x + gap, baseline, font);
                    x += gap;
                }
                x = Word(word, x, baseline, fontNumber, font);
                any = true;
            }
            if (!any)
                return;
            LineEnd();
            top += LineHeight(font);
        }
    }

    void RuleLine(std::pair<int32_t, int32_t> start, std::pair<int32_t, int32_t> end)
    {
        m_ruleLines.push_back(
            {{"start", {start.first, start.second}}, {"end", {end.first, end.second}}, {"line", {LINE_SOLID, 20, 0}}});
    }

    Choices& m_choices;
    // Takes the first byte, in the constructor. It relies on m_choices being declared above it,
    // since members are initialised in order of declaration.
    bool m_wordInfo = m_choices.OneIn(2);
    json m_fonts = json::array();
    // Grows in step with m_fonts; a font number is the index into either, plus one.
    std::vector<Font> m_fontSizes;
    json m_letters = json::array();
    json m_zones = json::array();
    json m_words = json::array();
    json m_ruleLines = json::array();
    json m_frames = json::array();
    std::u16string m_expected;
    std::u16string m_mayDrop;

public:
    const std::u16string& MayDrop() const { return m_mayDrop; }
};

} // namespace

// With no bytes at all the page still has one text zone, holding the single letter 'e' with a
// capital height of 80 twips, because each choice takes its first value.
GeneratedPage GeneratePage(const std::uint8_t* data, std::size_t size)
{
    Choices choices(data, size);
    Generator generator(choices);
    GeneratedPage page = generator.Page();
    // Must follow Page, which fills this list while it lays out the lines and leaves the result's
    // mayDrop empty.
    page.mayDrop = generator.MayDrop();
    return page;
}

GeneratedPage PageFromFile(std::string text)
{
    // The text is kept even if it does not parse, so the reader can still be given it. With
    // exceptions off, bad text parses to a discarded value, which fails is_object, and the letter
    // lists stay empty.
    GeneratedPage page{std::move(text), {}, {}, false};
    const json file = json::parse(page.file, nullptr, false);
    // operator[] on a const json requires the key to exist, hence a contains test before each
    // access.
    if (!file.is_object() || !file.contains("physical") || !file["physical"].is_object())
        return page;
    const json& physical = file["physical"];
    if (!physical.contains("zones") || !physical.contains("letters") || !physical["zones"].is_array() ||
        !physical["letters"].is_array())
        return page;
    const json& letters = physical["letters"];
    for (const json& zone : physical["zones"])
    {
        if (!zone.is_object() || zone.value("type", -1) == ZONE_GRAPHIC || !zone.contains("range"))
            continue;
        const json& range = zone["range"];
        // The parser stores a negative bound as a signed number and a fractional one as floating
        // point, so both fail this test.
        if (!range.is_array() || range.size() != 2 || !range[0].is_number_unsigned() || !range[1].is_number_unsigned())
            continue;
        // An end beyond the array is clipped, and a start at or past the end yields nothing. A
        // letter in the ranges of two zones is counted twice.
        for (size_t i = range[0].get<size_t>(); i < range[1].get<size_t>() && i < letters.size(); ++i)
        {
            const json& letter = letters[i];
            if (!letter.is_array() || letter.size() < 8 || !letter[0].is_number_integer() ||
                !letter[7].is_number_integer())
                continue;
            const auto code = static_cast<char16_t>(letter[0].get<int64_t>());
            if (code == SPACE)
                continue;
            if (code == HYPHEN && (letter[7].get<int64_t>() & MAKEUP_LINE_END))
                page.mayDrop.push_back(code);
            else
                page.letters.push_back(code);
        }
    }
    return page;
}
