// Writing the cache back: generated names for the styles that need one, the header and footer page sets in the
// store's wide form, the mirror's save, and the preferred paragraph formats of the page style finder.
#include "Formatter/DFormat/LogDoc/CLogDoc.h"

#include "Formatter/DFormat/LogDoc/LogDocOperation.h"

#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr std::u16string_view CHAR_STYLE_PATTERN = u"Character Style ";
constexpr std::u16string_view PARA_STYLE_PATTERN = u"Style ";

std::u16string NumberedName(std::u16string_view pattern, int32_t number)
{
    const std::string digits = std::to_string(number);
    std::u16string name(pattern);
    name.append(digits.begin(), digits.end());
    return name;
}

// The number of a generated name ("<pattern><decimal digits>"); none for any other name.
std::optional<int64_t> GeneratedNumber(std::u16string_view pattern, const std::u16string& name)
{
    if (name.size() <= pattern.size() || name.compare(0, pattern.size(), pattern) != 0 ||
        name.size() - pattern.size() > 9)
        return std::nullopt;
    int64_t number = 0;
    for (size_t i = pattern.size(); i < name.size(); ++i)
    {
        if (name[i] < u'0' || name[i] > u'9')
            return std::nullopt;
        number = number * 10 + (name[i] - u'0');
    }
    return number;
}

// Gives a new generated name to each style whose generated number exceeds the count of styles, so that the
// numbers stay small after styles went. Names a host gave, and every name a Rename refuses, stay.
template <class Set, class Rename, class Keep>
void Renumber(Set& styles, std::u16string_view pattern, std::set<std::u16string>& names, Rename next, Keep keep)
{
    const auto count = static_cast<int64_t>(styles.size());
    for (const auto& style : styles)
    {
        const auto number = GeneratedNumber(pattern, style->m_styleName);
        if (!number || *number <= count || keep(*style))
            continue;
        names.erase(style->m_styleName);
        next(style->m_styleName);
        names.insert(style->m_styleName);
    }
}

// Widens the page sets for the write and puts the narrow ones back when the scope ends, also on a throw.
class WidenedPageSets
{
public:
    WidenedPageSets(CLogDoc& document)
    {
        // The page order is a walk of every page: a document without headers and footers does without it.
        if (document.m_hdrFooters.empty())
            return;
        const PageOrder order(document.m_pages);
        for (const VimaDHdrFooterPtr& object : document.m_hdrFooters)
        {
            m_narrow.emplace_back(object, object->m_pageIds);
            CLogDoc::AddHdrFooterPageList(object, order);
        }
    }
    ~WidenedPageSets()
    {
        for (auto& [object, pages] : m_narrow)
            object->m_pageIds = std::move(pages);
    }
    WidenedPageSets(const WidenedPageSets&) = delete;
    WidenedPageSets& operator=(const WidenedPageSets&) = delete;

private:
    std::vector<std::pair<VimaDHdrFooterPtr, VimaIdSet>> m_narrow;
};
} // namespace

void CLogDoc::GetNextCharStyleName(std::u16string& name)
{
    LOGDOC_OPERATION(op, "CLogDoc::GetNextCharStyleName");
    name = NumberedName(CHAR_STYLE_PATTERN, m_charStyleCounter);
    while (m_charStyleNames.contains(name))
        name = NumberedName(CHAR_STYLE_PATTERN, ++m_charStyleCounter);
    ++m_charStyleCounter;
}

void CLogDoc::GetNextParaStyleName(std::u16string& name)
{
    LOGDOC_OPERATION(op, "CLogDoc::GetNextParaStyleName");
    name = NumberedName(PARA_STYLE_PATTERN, m_paraStyleCounter);
    while (m_paraStyleNames.contains(name))
        name = NumberedName(PARA_STYLE_PATTERN, ++m_paraStyleCounter);
    ++m_paraStyleCounter;
}

void CLogDoc::RenameStyles()
{
    m_charStyleCounter = 1;
    Renumber(
        m_charStyles, CHAR_STYLE_PATTERN, m_charStyleNames, [this](std::u16string& n) { GetNextCharStyleName(n); },
        [](const VimaDCharStyle&) { return false; });
    m_paraStyleCounter = 1;
    // A style of state 0 is the host's and keeps its name.
    Renumber(
        m_paraStyles, PARA_STYLE_PATTERN, m_paraStyleNames, [this](std::u16string& n) { GetNextParaStyleName(n); },
        [](const VimaDParaStyle& style) { return style.m_state == 0; });
}

void CLogDoc::Save()
{
    LOGDOC_OPERATION(op, "CLogDoc::Save");
    RenameStyles();
    {
        const WidenedPageSets widened(*this);
        VimaLogDoc::Save(m_storageId, VN_NODE);
    }
    SetPreferredParaStyles(g_preferredParaFormats);
}

void CLogDoc::SetPreferredParaStyles(ParaFormatElementSet& elements)
{
    LOGDOC_OPERATION(op, "CLogDoc::SetPreferredParaStyles");
    elements.clear();
    for (const VimaDParaStylePtr& style : m_paraStyles)
        AddParaFormatElement(elements, style->m_paraFormat);
}
