// Pages formatted into page files and taken into a storage by the page functions, as a host does it: each page
// adopted with its contents, the document's page and article order through adds, swaps, moves and removals,
// singly and in batches, and each page's text kept through them.
#include "../DFormat/DocFormatter/DocFormatterFixture.h"

#include "Formatter/Document/DocumentSection.h"
#include "Formatter/DocumentFunctions.h"
#include "Formatter/Formatter.h"
#include "Tests/Support/PageSketch.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// A batch command of no known kind.
constexpr uint32_t UNKNOWN_COMMAND = 7;

// Every paragraph of every article of the page, in article and group order.
using ParagraphVisit = std::function<void(_ZS_OBJID)>;

void VisitGroup(_ZS_OBJID group, const ParagraphVisit& visit)
{
    EXPECT_EQ(L_LGInitLGrouplikeIterator(group, nullptr, L_FALSE), ZE_OK);
    for (;;)
    {
        _ZS_OBJID member{};
        L_OBJTYPE type{};
        EXPECT_EQ(L_LGNextLGrouplikeId(group, &member, &type, nullptr), ZE_OK);
        if (IsNullId(member))
            return;
        if (type == L_OT_LGROUP)
            VisitGroup(member, visit);
        else if (type == L_OT_LPARA)
            visit(member);
    }
}

void VisitArticle(_ZS_OBJID article, const ParagraphVisit& visit)
{
    EXPECT_EQ(L_LARTInitLGrouplikeIterator(article, nullptr, L_FALSE), ZE_OK);
    for (;;)
    {
        _ZS_OBJID member{};
        L_OBJTYPE type{};
        EXPECT_EQ(L_LARTNextLGrouplikeId(article, &member, &type, nullptr), ZE_OK);
        if (IsNullId(member))
            return;
        if (type == L_OT_LGROUP)
            VisitGroup(member, visit);
        else
            VisitArticle(member, visit);
    }
}

void VisitParagraphs(_ZS_OBJID header, const ParagraphVisit& visit)
{
    _ZS_OBJID logical{};
    EXPECT_EQ(L_PGGetLogicalPage(header, &logical), ZE_OK);
    if (IsNullId(logical))
        return;
    EXPECT_EQ(L_LPGInitArticleIterator(logical, nullptr, L_FALSE), ZE_OK);
    for (;;)
    {
        _ZS_OBJID article{};
        EXPECT_EQ(L_LPGNextArticleId(logical, &article, nullptr), ZE_OK);
        if (IsNullId(article))
            return;
        VisitArticle(article, visit);
    }
}

std::u16string PageText(_ZS_OBJID header)
{
    std::u16string text;
    VisitParagraphs(header,
                    [&](_ZS_OBJID para)
                    {
                        const char16_t* paraText = nullptr;
                        EXPECT_EQ(L_LPGetText(para, &paraText), ZE_OK);
                        text += paraText ? paraText : u"";
                    });
    return text;
}

// The document paragraph attributes that the page's paragraphs name.
std::set<_ZS_OBJID, ObjIdOrder> PageAttributes(_ZS_OBJID header)
{
    std::set<_ZS_OBJID, ObjIdOrder> attributes;
    VisitParagraphs(header,
                    [&](_ZS_OBJID para)
                    {
                        _ZS_OBJID attribute{};
                        EXPECT_EQ(L_LPGetDParaAttrId(para, &attribute), ZE_OK);
                        if (!IsNullId(attribute))
                            attributes.insert(attribute);
                    });
    return attributes;
}

std::set<_ZS_OBJID, ObjIdOrder> DocumentAttributes(_ZS_OBJID document)
{
    std::set<_ZS_OBJID, ObjIdOrder> attributes;
    EXPECT_EQ(L_DDInitDParaAttrIterator(document, nullptr, L_FALSE), ZE_OK);
    for (;;)
    {
        _ZS_OBJID attribute{};
        EXPECT_EQ(L_DDNextDParaAttrId(document, &attribute, nullptr), ZE_OK);
        if (IsNullId(attribute))
            return attributes;
        attributes.insert(attribute);
    }
}

std::vector<_ZS_OBJID> StoredPageOrder(_ZS_OBJID document)
{
    std::vector<_ZS_OBJID> pages;
    EXPECT_EQ(L_DDInitPageIterator(document), ZE_OK);
    for (;;)
    {
        _ZS_OBJID page{};
        EXPECT_EQ(L_DDNextPage(document, &page, nullptr), ZE_OK);
        if (IsNullId(page))
            return pages;
        pages.push_back(page);
    }
}

std::vector<_ZS_OBJID> StoredArticleOrder(_ZS_OBJID document)
{
    std::vector<_ZS_OBJID> articles;
    EXPECT_EQ(L_DDInitLArticleIterator(document, nullptr, L_FALSE), ZE_OK);
    for (;;)
    {
        _ZS_OBJID article{};
        EXPECT_EQ(L_DDNextLArticleId(document, &article, nullptr), ZE_OK);
        if (IsNullId(article))
            return articles;
        articles.push_back(article);
    }
}

std::vector<_ZS_OBJID> PageArticles(_ZS_OBJID header)
{
    _ZS_OBJID logical{};
    EXPECT_EQ(L_PGGetLogicalPage(header, &logical), ZE_OK);
    std::vector<_ZS_OBJID> articles;
    EXPECT_EQ(L_LPGInitArticleIterator(logical, nullptr, L_FALSE), ZE_OK);
    for (;;)
    {
        _ZS_OBJID article{};
        EXPECT_EQ(L_LPGNextArticleId(logical, &article, nullptr), ZE_OK);
        if (IsNullId(article))
            return articles;
        articles.push_back(article);
    }
}

std::set<_ZS_OBJID, ObjIdOrder> PageFonts(_ZS_OBJID header)
{
    _ZS_OBJID logical{};
    EXPECT_EQ(L_PGGetLogicalPage(header, &logical), ZE_OK);
    std::set<_ZS_OBJID, ObjIdOrder> fonts;
    EXPECT_EQ(L_LPGInitLFontIterator(logical, nullptr, L_FALSE), ZE_OK);
    for (;;)
    {
        _ZS_OBJID font{};
        EXPECT_EQ(L_LPGNextLFontId(logical, &font, nullptr), ZE_OK);
        if (IsNullId(font))
            return fonts;
        fonts.insert(font);
    }
}

// The page fonts that the document's fonts stand for; a document font that stands for none is a dangling one.
std::set<_ZS_OBJID, ObjIdOrder> DocumentPageFonts(_ZS_OBJID document, int& emptyFonts)
{
    std::set<_ZS_OBJID, ObjIdOrder> pageFonts;
    emptyFonts = 0;
    EXPECT_EQ(L_DDInitDFontIterator(document, nullptr, L_FALSE), ZE_OK);
    for (;;)
    {
        _ZS_OBJID font{};
        EXPECT_EQ(L_DDNextDFontId(document, &font, nullptr), ZE_OK);
        if (IsNullId(font))
            return pageFonts;
        EXPECT_EQ(L_DFInitLFontIterator(font, nullptr, L_FALSE), ZE_OK);
        int count = 0;
        for (;; ++count)
        {
            _ZS_OBJID pageFont{};
            EXPECT_EQ(L_DFNextLFontId(font, &pageFont, nullptr), ZE_OK);
            if (IsNullId(pageFont))
                break;
            pageFonts.insert(pageFont);
        }
        emptyFonts += count == 0;
    }
}

// The page list as the page functions should leave it, and each page's articles. The document's article
// sequence follows its pages: a new page's articles come after those of the pages before it, and a page that
// moves takes its articles with it.
struct DocumentModel
{
    std::vector<_ZS_OBJID> pages;
    std::map<_ZS_OBJID, std::vector<_ZS_OBJID>, ObjIdOrder> pageArticles;

    void Insert(_ZS_OBJID page, _ZS_OBJID after, std::vector<_ZS_OBJID> own)
    {
        // After the given page; first for the null id, last for a page the document does not hold.
        auto at = pages.end();
        if (IsNullId(after))
            at = pages.begin();
        else if (const auto found = std::find(pages.begin(), pages.end(), after); found != pages.end())
            at = std::next(found);
        pages.insert(at, page);
        pageArticles[page] = std::move(own);
    }
    void Remove(_ZS_OBJID page)
    {
        std::erase(pages, page);
        pageArticles.erase(page);
    }
    void Swap(_ZS_OBJID a, _ZS_OBJID b)
    {
        std::iter_swap(std::find(pages.begin(), pages.end(), a), std::find(pages.begin(), pages.end(), b));
    }
    // Behind the target; to the front when the target is no page of the document.
    void Move(_ZS_OBJID page, _ZS_OBJID target)
    {
        if (page == target)
            return;
        std::erase(pages, page);
        const auto at = std::find(pages.begin(), pages.end(), target);
        pages.insert(at == pages.end() ? pages.begin() : std::next(at), page);
    }
    std::vector<_ZS_OBJID> Articles() const
    {
        std::vector<_ZS_OBJID> articles;
        for (const _ZS_OBJID& page : pages)
            articles.insert(articles.end(), pageArticles.at(page).begin(), pageArticles.at(page).end());
        return articles;
    }
};

// Small pages of one or two columns; each names itself, so every page's text is its own.
std::string Drawing(int number)
{
    const std::string name = "Page " + std::to_string(number);
    if (number % 2 == 0)
        return "\n    " + name + " opens with a paragraph\n    that runs on to a second line.\n";
    return "\n    " + name + " has two      The other column\n    columns side by side.    reads on here.\n";
}
} // namespace

class PageSequenceTest : public DocFormatterFixture
{
protected:
    void SetUp() override
    {
        DocFormatterFixture::SetUp();
        m_folder = fs::temp_directory_path() /
                   ("page-sequence-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        EXPECT_EQ(EndIncrementalSection(), DF_SUCCESS);
        EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
        DocFormatterFixture::TearDown();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    // A sketched page formatted into its own page file; the file's text is noted for the checks.
    std::string PageFile(int number)
    {
        const std::string file = (m_folder / ("page" + std::to_string(number) + ".lff")).string();
        const _ZS_OBJID source = PageFromSketch(Drawing(number));
        EXPECT_EQ(DoPageFormat(source, file.c_str(), nullptr), PFORMAT_OK);
        L_CloseZeltoPage(source);
        const _ZS_OBJID stored = L_NewZeltoPage(file.c_str(), L_ZP_OPEN);
        EXPECT_FALSE(IsNullId(stored));
        m_fileText[file] = PageText(stored);
        EXPECT_FALSE(m_fileText[file].empty());
        L_CloseZeltoPage(stored);
        return file;
    }

    fs::path m_folder;
    std::map<std::string, std::u16string> m_fileText;
};

TEST_F(PageSequenceTest, AnAddedPageIsItsFormattedPageFileAndItsArticlesFollowTheEarlierPages)
{
    const std::string first = PageFile(1);
    const std::string second = PageFile(2);
    DocumentModel model;
    _ZS_OBJID one{};
    _ZS_OBJID two{};
    _ZS_OBJID fresh{};
    ASSERT_EQ(AddPageToStorage(m_storage, first.c_str(), L_NULL_ID, &one, DF_OPTION_STYLES, nullptr, nullptr, 0),
              DF_SUCCESS);
    model.Insert(one, L_NULL_ID, PageArticles(one));
    // A page that no file stands for starts empty and is read all the same.
    ASSERT_EQ(AddPageToStorage(m_storage, "*fresh", one, &fresh, DF_OPTION_STYLES, nullptr, nullptr, 0), DF_SUCCESS);
    model.Insert(fresh, one, {});
    ASSERT_EQ(AddPageToStorageAndOpen(m_storage, second.c_str(), fresh, &two, DF_OPTION_STYLES, nullptr, nullptr, 0),
              DF_SUCCESS);
    model.Insert(two, fresh, PageArticles(two));
    // Only the page that the caller asked to keep open is open, and once.
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore + 1);
    EXPECT_EQ(ZeltoOpenCount(two), 1);
    L_PGClosePage(two);

    ASSERT_FALSE(model.Articles().empty());
    EXPECT_EQ(StoredPageOrder(m_document), (std::vector<_ZS_OBJID>{one, fresh, two}));
    EXPECT_EQ(StoredArticleOrder(m_document), model.Articles());
    EXPECT_EQ(PageText(one), m_fileText[first]);
    EXPECT_EQ(PageText(two), m_fileText[second]);
    EXPECT_TRUE(PageText(fresh).empty());
    EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
}

// One seeded sequence of single and batched page operations, checked after every step against a plain list that
// does the same: the document's page order and article sequence, and every remaining page's text.
TEST_F(PageSequenceTest, ARandomSequenceOfPageOperationsKeepsTheOrderAndEveryPagesText)
{
    constexpr int FILES = 6;
    constexpr int STEPS = 60;
    std::vector<std::string> files;
    for (int number = 0; number < FILES; ++number)
        files.push_back(PageFile(number));

    std::mt19937 random(20261228);
    const auto pick = [&random](size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(random); };
    DocumentModel model;
    std::map<_ZS_OBJID, std::string, ObjIdOrder> fileOf;
    const auto anyPageOrNone = [&]
    {
        const size_t choice = pick(model.pages.size() + 1);
        return choice == model.pages.size() ? L_NULL_ID : model.pages[choice];
    };
    const auto added = [&](_ZS_OBJID page, _ZS_OBJID after, const std::string& file)
    {
        ASSERT_FALSE(IsNullId(page));
        fileOf[page] = file;
        model.Insert(page, after, PageArticles(page));
    };
    const auto removed = [&](_ZS_OBJID page)
    {
        model.Remove(page);
        fileOf.erase(page);
    };

    for (int step = 0; step < STEPS; ++step)
    {
        SCOPED_TRACE("step " + std::to_string(step));
        // Adds come twice as often as each other kind, so the document grows.
        const bool few = model.pages.size() < 2;
        switch (few ? 0 : pick(6))
        {
        case 0:
        case 5:
        {
            const std::string& file = files[pick(files.size())];
            const _ZS_OBJID after = anyPageOrNone();
            _ZS_OBJID page{};
            ASSERT_EQ(AddPageToStorage(m_storage, file.c_str(), after, &page, DF_OPTION_STYLES, nullptr, nullptr, 0),
                      DF_SUCCESS);
            added(page, after, file);
            break;
        }
        case 1:
        {
            const _ZS_OBJID page = model.pages[pick(model.pages.size())];
            ASSERT_EQ(RemovePageFromStorage(m_storage, page, DF_OPTION_STYLES, nullptr, nullptr, 0), DF_SUCCESS);
            removed(page);
            break;
        }
        case 2:
        {
            const _ZS_OBJID a = model.pages[pick(model.pages.size())];
            const _ZS_OBJID b = model.pages[pick(model.pages.size())];
            ASSERT_EQ(ChangePageOrder(m_storage, a, b, DF_OPTION_STYLES, nullptr), DF_SUCCESS);
            model.Swap(a, b);
            break;
        }
        case 3:
        {
            const _ZS_OBJID page = model.pages[pick(model.pages.size())];
            const _ZS_OBJID target = anyPageOrNone();
            ASSERT_EQ(MovePage(m_storage, page, target, DF_OPTION_STYLES, nullptr), DF_SUCCESS);
            model.Move(page, target);
            break;
        }
        case 4:
        {
            // A batch of two to four commands; the plain list follows each as it is carried out.
            std::vector<DF_TCommand> batch;
            std::vector<_ZS_OBJID> afters;
            std::vector<_ZS_OBJID> newPages(4);
            std::vector<_ZS_OBJID> batchOrder = model.pages;
            afters.reserve(4);
            const size_t size = 2 + pick(3);
            for (size_t i = 0; i < size && !batchOrder.empty(); ++i)
            {
                DF_TCommand command{};
                command.mode = DF_OPTION_STYLES;
                command.page = batchOrder[pick(batchOrder.size())];
                command.otherPage = batchOrder[pick(batchOrder.size())];
                switch (pick(5))
                {
                case 0:
                    command.code = DF_CMD_INSERT_PAGE;
                    command.streamName = files[pick(files.size())].c_str();
                    afters.push_back(command.page);
                    command.afterPage = &afters.back();
                    command.newPage = &newPages[i];
                    break;
                case 1:
                    command.code = DF_CMD_REMOVE_PAGE;
                    std::erase(batchOrder, command.page);
                    break;
                case 2:
                    command.code = DF_CMD_SWAP_PAGES;
                    break;
                case 3:
                    command.code = DF_CMD_MOVE_PAGE;
                    break;
                default:
                    // A code the batch does not know is skipped.
                    command.code = UNKNOWN_COMMAND;
                    break;
                }
                batch.push_back(command);
            }
            ASSERT_EQ(MultipleCommand(m_storage, batch.data(), static_cast<int>(batch.size()), nullptr), DF_SUCCESS);
            for (const DF_TCommand& command : batch)
                switch (command.code)
                {
                case DF_CMD_INSERT_PAGE:
                    added(*command.newPage, *command.afterPage, command.streamName);
                    break;
                case DF_CMD_REMOVE_PAGE:
                    removed(command.page);
                    break;
                case DF_CMD_SWAP_PAGES:
                    model.Swap(command.page, command.otherPage);
                    break;
                case DF_CMD_MOVE_PAGE:
                    model.Move(command.page, command.otherPage);
                    break;
                default:
                    break;
                }
            break;
        }
        }
        ASSERT_EQ(StoredPageOrder(m_document), model.pages);
        EXPECT_EQ(StoredArticleOrder(m_document), model.Articles());
        for (const _ZS_OBJID& page : model.pages)
            EXPECT_EQ(PageText(page), m_fileText[fileOf[page]]);
        EXPECT_EQ(ZeltoOpenObjectCount(), m_openBefore);
    }

    // A new section reads the stored document again and keeps the order.
    EXPECT_EQ(EndIncrementalSection(), DF_SUCCESS);
    EXPECT_EQ(StartIncrementalSection(m_storage, DF_OPTION_STYLES), DF_SUCCESS);
    ASSERT_TRUE(CurrentSection().formatter);
    EXPECT_EQ(CurrentSection().formatter->m_pages.size(), model.pages.size());
    EXPECT_EQ(StoredPageOrder(m_document), model.pages);
    EXPECT_EQ(StoredArticleOrder(m_document), model.Articles());
    // The document's fonts stand for the fonts of its pages and of no page that left.
    std::set<_ZS_OBJID, ObjIdOrder> pageFonts;
    for (const _ZS_OBJID& page : model.pages)
        pageFonts.merge(PageFonts(page));
    int emptyFonts = 0;
    EXPECT_FALSE(pageFonts.empty());
    EXPECT_EQ(DocumentPageFonts(m_document, emptyFonts), pageFonts);
    EXPECT_EQ(emptyFonts, 0);
    // Its paragraph attributes are those its pages' paragraphs name, each once.
    std::set<_ZS_OBJID, ObjIdOrder> attributes;
    for (const _ZS_OBJID& page : model.pages)
        attributes.merge(PageAttributes(page));
    EXPECT_FALSE(attributes.empty());
    EXPECT_EQ(DocumentAttributes(m_document), attributes);
}
