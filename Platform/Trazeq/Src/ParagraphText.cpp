// Reading a paragraph's text, runs, links and fields from the store.
#include "ParagraphText.h"

#include "XmlText.h"

#include <algorithm>

namespace trazeq
{
namespace
{
// The middle one of a line's baselines, in their order down the page.
std::optional<int32_t> MiddleBaseline(std::vector<int32_t>& baselines)
{
    if (baselines.empty())
        return std::nullopt;
    const auto middle = baselines.begin() + static_cast<std::ptrdiff_t>(baselines.size() / 2);
    std::nth_element(baselines.begin(), middle, baselines.end());
    return *middle;
}

// The make-up bits of the paragraph's letters, its lines, and where its first and last lines have their
// baselines; none where the store gives no letters.
void ReadLetters(_ZS_OBJID para, int32_t count, Paragraph& p)
{
    p.makeUp.assign(static_cast<size_t>(count), 0);
    if (count == 0)
        return;
    const _ZS_LETTER* letters = nullptr;
    if (L_LPGetLetters(para, &letters, L_COUNTRANGE{0, count}) != ZE_OK || !letters)
        return;
    std::vector<int32_t> line;
    bool first = true;
    int32_t lineStart = 0;
    std::optional<InkedLine> inked;
    for (int32_t i = 0; i < count; ++i)
    {
        const _ZS_LETTER& letter = letters[i];
        p.makeUp[i] = letter.makeUp;
        if (letter.right > letter.left && letter.bottom > letter.top && letter.code > u' ')
            inked = InkedLine{
                .letters = {lineStart, i + 1}, .left = inked ? inked->left : letter.left, .right = letter.right};
        if (letter.right > letter.left && letter.bottom > letter.top && letter.baseline > 0 && letter.code > u' ')
            line.push_back(letter.top + letter.baseline);
        if ((letter.makeUp & (L_MAKEUP_LINE_END | MAKEUP_FORCED_BREAK)) || letter.code == CODE_CARRIAGE_RETURN ||
            i + 1 == count)
        {
            ++p.lines;
            p.lastBaseline = MiddleBaseline(line);
            if (first)
                p.firstBaseline = p.lastBaseline;
            first = false;
            line.clear();
            if (inked)
                p.inkedLines.push_back(*inked);
            inked.reset();
            lineStart = i + 1;
        }
    }
}

// The format, face and character style of the run the paragraph's walk stands at.
TextRun ReadRun(_ZS_OBJID para, const L_COUNTRANGE& range, Docx& docx)
{
    TextRun run;
    run.range = range;
    TRAZEQ_CHECK(L_LPGetTextRunFormat(para, &run.props.value, L_FALSE));
    _ZS_OBJID font{};
    TRAZEQ_CHECK(L_LPGetTextRunLFontId(para, &font, L_FALSE));
    if (!IsNullId(font))
        run.props.face = docx.FaceOf(font);
    TRAZEQ_CHECK(L_LPGetTextRunLCharStyle(para, &run.charStyle));
    return run;
}

// Each walk below stops at its end, or after one more step than the paragraph has letters, should the store
// never report the end.
std::vector<TextRun> ReadRuns(_ZS_OBJID para, int32_t count, Docx& docx)
{
    std::vector<TextRun> runs;
    TRAZEQ_CHECK(L_LPInitTextRunIterator(para));
    for (int32_t guard = 0; guard <= count; ++guard)
    {
        L_COUNTRANGE range{};
        int32_t isRun = 0;
        TRAZEQ_CHECK(L_LPNextTextRun(para, &range, &isRun));
        if (!isRun)
            break;
        runs.push_back(ReadRun(para, range, docx));
    }
    return runs;
}

// The cross references that carry an address.
std::vector<Marked> ReadLinks(_ZS_OBJID para, int32_t count)
{
    std::vector<Marked> links;
    TRAZEQ_CHECK(L_LPInitLCrossRefIterator(para, nullptr, L_FALSE));
    for (int32_t guard = 0; guard <= count; ++guard)
    {
        Marked link;
        _ZS_OBJID id{};
        TRAZEQ_CHECK(L_LPNextLCrossRefId(para, &link.range, &id, nullptr));
        if (IsNullId(id))
            break;
        const char16_t* url = nullptr;
        TRAZEQ_CHECK(L_LCRGetURL(id, &url));
        link.value = url ? Utf8(url) : std::string();
        if (!link.value.empty())
            links.push_back(link);
    }
    return links;
}

// The page-number fields; other field codes are written as their text.
std::vector<Marked> ReadFields(_ZS_OBJID para, int32_t count)
{
    std::vector<Marked> fields;
    TRAZEQ_CHECK(L_LPInitLFieldCodeIterator(para, nullptr, L_FALSE));
    for (int32_t guard = 0; guard <= count; ++guard)
    {
        Marked field;
        _ZS_OBJID id{};
        TRAZEQ_CHECK(L_LPNextLFieldCode(para, &field.range, &id, nullptr));
        if (IsNullId(id))
            break;
        uint32_t type = 0;
        TRAZEQ_CHECK(L_LFCGetType(id, &type));
        if (type == L_FC_PAGENUMBER)
        {
            field.value = " PAGE ";
            fields.push_back(field);
        }
    }
    return fields;
}

// A paragraph is opened to be read; closing it lets the store go of its copies of the text and letters.
class OpenParagraph
{
public:
    explicit OpenParagraph(_ZS_OBJID para) : m_para(para) { TRAZEQ_CHECK(L_LPOpenLPara(para)); }
    ~OpenParagraph() { L_LPCloseLPara(m_para); }
    OpenParagraph(const OpenParagraph&) = delete;
    OpenParagraph& operator=(const OpenParagraph&) = delete;

private:
    _ZS_OBJID m_para;
};

// The text holds one unit a letter of the region, so a letter of code 0 is not its end.
std::u16string ReadText(_ZS_OBJID para)
{
    const char16_t* text = nullptr;
    TRAZEQ_CHECK(L_LPGetText(para, &text));
    L_COUNTRANGE region{};
    if (text != nullptr && L_LPGetTextRegion(para, &region) == ZE_OK && region.high >= region.low)
        return {text, static_cast<size_t>(region.high - region.low)};
    return Text16(text);
}
} // namespace

Paragraph ReadParagraph(_ZS_OBJID para, Docx& docx)
{
    const OpenParagraph open(para);
    Paragraph p;
    p.text = ReadText(para);
    const auto count = static_cast<int32_t>(p.text.size());
    ReadLetters(para, count, p);
    p.runs = ReadRuns(para, count, docx);
    p.links = ReadLinks(para, count);
    p.fields = ReadFields(para, count);
    return p;
}

std::optional<std::pair<int32_t, int32_t>> InkAcross(_ZS_OBJID para)
{
    const OpenParagraph open(para);
    const auto count = static_cast<int32_t>(ReadText(para).size());
    const _ZS_LETTER* letters = nullptr;
    if (count == 0 || L_LPGetLetters(para, &letters, L_COUNTRANGE{0, count}) != ZE_OK || !letters)
        return std::nullopt;
    std::optional<std::pair<int32_t, int32_t>> ink;
    for (int32_t i = 0; i < count; ++i)
    {
        const _ZS_LETTER& letter = letters[i];
        if (letter.right > letter.left && letter.bottom > letter.top && letter.code > u' ')
            ink = ink ? std::pair{std::min(ink->first, letter.left), std::max(ink->second, letter.right)}
                      : std::pair{letter.left, letter.right};
    }
    return ink;
}

std::optional<int32_t> ShownPageNumber(_ZS_OBJID para)
{
    // Numbers of more digits than this are no page's.
    constexpr int32_t MAX_DIGITS = 6;
    const OpenParagraph open(para);
    const std::u16string text = ReadText(para);
    const std::vector<Marked> fields = ReadFields(para, static_cast<int32_t>(text.size()));
    if (fields.empty())
        return std::nullopt;
    const L_COUNTRANGE range = fields.front().range;
    if (range.low < 0 || range.high <= range.low || range.high > static_cast<int32_t>(text.size()) ||
        range.high - range.low > MAX_DIGITS)
        return std::nullopt;
    int32_t number = 0;
    for (int32_t i = range.low; i < range.high; ++i)
    {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        number = number * 10 + (text[i] - u'0');
    }
    return number;
}

} // namespace trazeq
