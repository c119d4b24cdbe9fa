// The converter's entries and the fixed parts of the package.
#include "Docx.h"
#include "EarlyCuts.h"

#include "Torbell/TorbellDumpFile.h"
#include "Torbell/TorbellSettingNames.h"
#include "Torbell/TorbellSettings.h"
#include "Trazeq/Trazeq.h"
#include "Zelto/ZeltoLog.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace trazeq
{
namespace
{
// The exported functions keep one process-wide record of converters behind a lock, look up or
// change it there, and do the long work after letting the lock go. A write picks its pages, then
// drives one Docx through a fixed order: headers, margins, image decoding, pages, and Finish,
// which gathers the parts into a package in memory. Only then is the package written to its path.
// Exceptions caught while the document is built become a posted log entry and a result code. The
// functions above Docx's members make the small package parts whose text depends on little or
// nothing in the pages.
const char* MAIN_NS = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* RELATIONSHIP_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* LOG_MODULE = "CONV";
// The distance between default tab stops, in twips: half an inch.
constexpr int64_t DEFAULT_TAB_STOP = 720;
// The most pages taken from a document, should the store's walk not end.
constexpr int MAX_PAGES = 1 << 16;

// The content type list is made from the parts the package already holds, so it must be asked for
// after the others are added; a numbering, header or footer part added later would have no entry
// of its own.
std::string ContentTypes(const Package& package, int parts)
{
    pugi::xml_document doc;
    auto types = doc.append_child("Types");
    types.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/content-types";
    const auto byExtension = [&](const char* extension, const char* type)
    {
        auto node = types.append_child("Default");
        node.append_attribute("Extension") = extension;
        node.append_attribute("ContentType") = type;
    };
    // These defaults go by file extension. A part with an entry by name below takes that one
    // instead, which is how the word-processing parts get more than the plain XML type.
    byExtension("png", "image/png");
    byExtension("rels", "application/vnd.openxmlformats-package.relationships+xml");
    byExtension("xml", "application/xml");
    const auto byName = [&](const std::string& name, const std::string& type)
    {
        auto node = types.append_child("Override");
        // Part names here start from the package root with a slash, while the package holds them
        // without: "word/styles.xml" becomes "/word/styles.xml".
        node.append_attribute("PartName") = ("/" + name).c_str();
        node.append_attribute("ContentType") = type.c_str();
    };
    const std::string word = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    byName("word/document.xml", word + "document.main+xml");
    byName("word/styles.xml", word + "styles+xml");
    byName("word/settings.xml", word + "settings+xml");
    byName("word/fontTable.xml", word + "fontTable+xml");
    if (package.Has("word/numbering.xml"))
        byName("word/numbering.xml", word + "numbering+xml");
    // A number need not have both kinds, so both names are tried and only those present are
    // listed: with `parts` at 2, header1, footer1, header2 and footer2 are looked up.
    for (int n = 1; n <= parts; ++n)
    {
        for (const char* kind : {"header", "footer"})
        {
            const std::string name = "word/" + std::string(kind) + std::to_string(n) + ".xml";
            if (package.Has(name))
                byName(name, word + kind + "+xml");
        }
    }
    return Serialise(doc);
}

// A reader finds the main document through this relation. Its target is taken from the package
// root, hence the "word/" that the document's own relations leave out.
std::string PackageRelations()
{
    Relations relations;
    relations.Add("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument",
                  "word/document.xml", false);
    return relations.Xml();
}

std::string Settings(bool evenAndOdd)
{
    pugi::xml_document doc;
    auto settings = doc.append_child("w:settings");
    settings.append_attribute("xmlns:w") = MAIN_NS;
    if (evenAndOdd)
        settings.append_child("w:evenAndOddHeaders");
    SetVal(settings.append_child("w:defaultTabStop"), "w:val", DEFAULT_TAB_STOP);
    return Serialise(doc);
}

// The map is walked in order of face name, so the same faces give the same table whatever order
// the pages used them in. A family without a case below is written as "auto", and a pitch neither
// fixed nor variable as "default".
std::string FontTable(const std::map<std::string, FaceInfo>& faces)
{
    pugi::xml_document doc;
    auto fonts = doc.append_child("w:fonts");
    fonts.append_attribute("xmlns:w") = MAIN_NS;
    for (const auto& [name, info] : faces)
    {
        auto font = fonts.append_child("w:font");
        font.append_attribute("w:name") = name.c_str();
        const char* family = "auto";
        switch (info.family)
        {
        case L_FF_ROMAN:
            family = "roman";
            break;
        case L_FF_SWISS:
            family = "swiss";
            break;
        case L_FF_MODERN:
            family = "modern";
            break;
        case L_FF_SCRIPT:
            family = "script";
            break;
        case L_FF_DECORATIVE:
            family = "decorative";
            break;
        default:
            break;
        }
        SetVal(font.append_child("w:family"), "w:val", std::string(family));
        SetVal(font.append_child("w:pitch"), "w:val",
               std::string(info.pitch == L_FP_FIXED      ? "fixed"
                           : info.pitch == L_FP_VARIABLE ? "variable"
                                                         : "default"));
    }
    return Serialise(doc);
}

// The document part's text up to its body's first element.
std::string DocumentStart()
{
    // Body elements are turned to text one by one and appended after this start, so the prefixes
    // they use have to be declared here, on the root. A new prefix in the body needs a line in
    // this list.
    const std::pair<const char*, const char*> namespaces[] = {
        {"w", MAIN_NS},
        {"r", RELATIONSHIP_NS},
        {"wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
        {"v", "urn:schemas-microsoft-com:vml"},
        {"o", "urn:schemas-microsoft-com:office:office"}};
    std::string start = XML_DECLARATION;
    start += "<w:document";
    for (const auto& [prefix, name] : namespaces)
        start += std::string(" xmlns:") + prefix + "=\"" + name + "\"";
    return start + "><w:body>";
}
} // namespace

// The style table's callback holds this object's address, so a Docx must stay where it was
// constructed for as long as its styles are used.
Docx::Docx() : m_documentXml(DocumentStart()), m_styles([this](_ZS_OBJID font) { return FaceOf(font); })
{
    // The start text has already opened the real body; this node only serves as the parent of
    // elements until they are moved to that text.
    m_body = m_bodyTree.append_child("w:body");
}

Package Docx::Finish()
{
    // The last section's properties close the body.
    if (m_lastSectionProps)
        m_body.append_copy(m_lastSectionProps);
    else
        m_body.append_child("w:sectPr");
    // These targets are relative to the folder of the document part, so "styles.xml" means
    // "word/styles.xml". Relations have to be added before the relations part is made further
    // down, or they would be left out of it.
    m_relations.Add("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles", "styles.xml", false);
    m_relations.Add("http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings", "settings.xml",
                    false);
    m_relations.Add("http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable", "fontTable.xml",
                    false);
    // The package is moved out and the last section has been appended to the body, so Finish is
    // called once, after the last page.
    Package package = std::move(m_package);
    if (!m_numbering.Empty())
    {
        // The numbering relation and its part are added under the same condition, and the content
        // types look for the part, so a document without lists mentions numbering nowhere.
        m_relations.Add("http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering",
                        "numbering.xml", false);
        package.Add("word/numbering.xml", m_numbering.Xml());
    }
    package.Add("word/document.xml", DocumentXml());
    package.Add("word/styles.xml", m_styles.Xml());
    package.Add("word/settings.xml", Settings(m_evenAndOdd));
    package.Add("word/fontTable.xml", FontTable(m_faces));
    package.Add("word/_rels/document.xml.rels", m_relations.Xml());
    package.Add("_rels/.rels", PackageRelations());
    package.Add("[Content_Types].xml", ContentTypes(package, m_parts));
    return package;
}

void Docx::Warn(const std::string& text, _ZS_OBJID id)
{
    L_NewError(LOG_MODULE, __FILE__, __LINE__, text.c_str(), ZE_FILE_ERROR, id, 0);
}

namespace
{
// `formats` and `early` hold the same converters: creating and closing change both under the lock.
// The cuts are shared pointers so that an entry can copy one under the lock and go on using it
// afterwards.
struct Converters
{
    std::mutex lock;
    bool initialised = false;
    std::filesystem::path folder;
    std::map<int, int> formats;                      // converter to output format
    std::map<int, std::shared_ptr<EarlyCuts>> early; // converter to the pictures handed it early
};

// The state is made on the first call of an entry, and the language makes that first construction
// safe when several threads arrive together.
Converters& State()
{
    static Converters state;
    return state;
}

void Fail(const std::string& text, int code, _ZS_OBJID id)
{
    L_NewError(LOG_MODULE, __FILE__, __LINE__, text.c_str(), code, id, 0);
}

// The pages to write: one page header, or every page of a logical document in its order.
std::vector<_ZS_OBJID> PagesOf(_ZS_OBJID id)
{
    if (L_GetObjType(id) == L_OT_PAGEHEADER)
        return {id};
    std::vector<_ZS_OBJID> pages;
    TRAZEQ_CHECK(L_DDInitPageIterator(id));
    // A null page id is the normal end of the walk. The guard ends it after 65536 pages otherwise,
    // and the pages gathered by then are used.
    for (int guard = 0; guard < MAX_PAGES; ++guard)
    {
        _ZS_OBJID page{};
        const char* name = nullptr;
        TRAZEQ_CHECK(L_DDNextPage(id, &page, &name));
        if (IsNullId(page))
            break;
        pages.push_back(page);
    }
    return pages;
}

// Where the placed model of the document is dumped (Formatter.ini, Docs/Settings.md); empty for no dump.
std::string PlacedDumpPath()
{
    const torbell::SettingsLocation settings(torbell::SETTINGS_FILE);
    return GetDefaultValue(torbell::CONVERTER_SECTION, torbell::DUMP_PLACED.key, torbell::DUMP_PLACED.defaultValue,
                           settings.Id());
}

// A dump is a debugging aid: one that cannot be written leaves the document alone.
void DumpPlaced(const std::string& path, const std::optional<std::string>& text)
{
    // There is no text unless KeepPlacedText was called before the pages were written.
    if (path.empty() || !text)
        return;
    if (FILE* file = torbell::OpenDumpFile(path.c_str(), "w"))
    {
        std::fwrite(text->data(), 1, text->size(), file);
        std::fclose(file);
    }
}

// Everything is built in memory inside the try block, and the target is touched only after it, so
// a failure caught there leaves a file already at the path as it was.
int Write(_ZS_OBJID id, const std::filesystem::path& path, EarlyCuts* early)
{
    const L_OBJTYPE type = L_GetObjType(id);
    if (type != L_OT_PAGEHEADER && type != L_OT_LOGDOC)
    {
        Fail("the converter writes a page header or a logical document", TRAZEQ_BAD_ARGUMENT, id);
        return TRAZEQ_BAD_ARGUMENT;
    }
    Package package;
    try
    {
        Docx docx;
        const std::string dumpPath = PlacedDumpPath();
        // This has to come before the first page, since the text is gathered as pages are placed.
        if (!dumpPath.empty())
            docx.KeepPlacedText();
        const std::vector<_ZS_OBJID> pages = PagesOf(id);
        // A single page header brings no logical document to take headers and footers from.
        if (type == L_OT_LOGDOC)
            docx.UseHeadersOf(id, pages);
        // The margins are the smallest over the whole document, so they are settled from all the
        // pages before the first is written.
        docx.UseMarginsOf(pages);
        docx.DecodeImagesAhead(pages, early);
        // With three pages, index 2 is told it is the last; a single page is the last at once.
        // With no pages nothing is written here, and Finish closes the body with empty section
        // properties.
        for (size_t i = 0; i < pages.size(); ++i)
            docx.WritePage(pages[i], i + 1 == pages.size() ? PageIs::Last : PageIs::Inner);
        package = docx.Finish();
        // The dump comes before the package is written, so it is there to look at even when that
        // write fails.
        DumpPlaced(dumpPath, docx.PlacedText());
    }
    catch (const StoreFailure& failure)
    {
        // The place and code in the log come from the exception rather than from this handler.
        L_NewError(LOG_MODULE, failure.File(), failure.Line(), failure.what(), failure.Code(), id, 0);
        return TRAZEQ_STORE_ERROR;
    }
    catch (const std::bad_alloc&)
    {
        Fail("out of memory while the document was made", TRAZEQ_STORE_ERROR, id);
        return TRAZEQ_STORE_ERROR;
    }
    catch (const std::logic_error& failure)
    {
        Fail(std::string("the document could not be made: ") + failure.what(), TRAZEQ_WRITE_ERROR, id);
        return TRAZEQ_WRITE_ERROR;
    }
    std::string error;
    if (!package.Write(path.string(), error))
    {
        Fail(path.string() + ": " + error, TRAZEQ_WRITE_ERROR, id);
        return TRAZEQ_WRITE_ERROR;
    }
    return TRAZEQ_OK;
}
} // namespace

} // namespace trazeq

// C linkage keeps the names unmangled so that they can be looked up by name, and the default
// visibility exports them even from a module built with hidden symbols.
extern "C"
{
    __attribute__((visibility("default"))) int InitConv(const char* folder)
    {
        auto& state = trazeq::State();
        std::scoped_lock lock(state.lock);
        // A null or empty folder means the current directory. A later call replaces the folder for
        // later writes and leaves existing converters in place.
        state.folder = folder && *folder ? folder : ".";
        state.initialised = true;
        return TRAZEQ_OK;
    }

    __attribute__((visibility("default"))) int CreateConv(int converter, int format)
    {
        auto& state = trazeq::State();
        std::scoped_lock lock(state.lock);
        if (!state.initialised)
            return TRAZEQ_NOT_INITIALISED;
        if (format != TRAZEQ_FORMAT_DOCX)
            return TRAZEQ_BAD_FORMAT;
        // A number in use is refused rather than replaced, so the cuts already handed to that
        // converter are kept. It can be used again after CloseConv.
        if (state.formats.contains(converter))
            return TRAZEQ_NO_CONVERTER;
        state.formats[converter] = format;
        state.early[converter] = std::make_shared<trazeq::EarlyCuts>();
        return TRAZEQ_OK;
    }

    __attribute__((visibility("default"))) int WriteToFile(int converter, _ZS_OBJID id, const char* path)
    {
        auto& state = trazeq::State();
        std::filesystem::path target;
        std::shared_ptr<trazeq::EarlyCuts> early;
        {
            std::scoped_lock lock(state.lock);
            if (!state.initialised)
                return TRAZEQ_NOT_INITIALISED;
            if (!state.formats.contains(converter))
                return TRAZEQ_NO_CONVERTER;
            if (!path || !*path)
                return TRAZEQ_BAD_ARGUMENT;
            // With the folder "/out", "a/b.docx" becomes "/out/a/b.docx", while "/tmp/b.docx" is
            // taken as it stands.
            target = std::filesystem::path(path).is_absolute() ? std::filesystem::path(path) : state.folder / path;
            early = state.early[converter];
        }
        // The lock is released by now, so a long write does not hold up other converters; the
        // local shared pointer keeps the cuts alive throughout.
        return trazeq::Write(id, target, early.get());
    }

    __attribute__((visibility("default"))) int CloseConv(int converter)
    {
        auto& state = trazeq::State();
        std::shared_ptr<trazeq::EarlyCuts> early; // waited for outside the lock
        // Locals are destroyed in reverse order, so this lock, declared after `early`, is released
        // before the cuts are let go. Swapping the two declarations would make the other entries
        // wait for the cutting in progress.
        std::scoped_lock lock(state.lock);
        if (const auto found = state.early.find(converter); found != state.early.end())
        {
            // The pointer is moved out before its map entry is erased, as the erasing would
            // otherwise let go of the cuts under the lock.
            early = std::move(found->second);
            state.early.erase(found);
        }
        return state.formats.erase(converter) ? TRAZEQ_OK : TRAZEQ_NO_CONVERTER;
    }

    __attribute__((visibility("default"))) int CutAhead(int converter, const char* image, int32_t page,
                                                        const _ZS_RECT* boxes, int count)
    {
        // A count of zero may come with null boxes and gives an empty list. A negative count is
        // refused because the count is used as a pointer offset below.
        if (!image || !*image || count < 0 || (count > 0 && !boxes))
            return TRAZEQ_BAD_ARGUMENT;
        std::shared_ptr<trazeq::EarlyCuts> early;
        {
            auto& state = trazeq::State();
            std::scoped_lock lock(state.lock);
            // InitConv needs no check of its own here: a converter can be found only if CreateConv
            // made it, which requires InitConv first.
            const auto found = state.early.find(converter);
            if (found == state.early.end())
                return TRAZEQ_NO_CONVERTER;
            early = found->second;
        }
        trazeq::ImageSource source{{}, image, page, std::vector<_ZS_RECT>(boxes, boxes + count)};
        // The handing is done outside the lock, on a source whose boxes were copied from the
        // caller's array. A refusal is not posted to the log here, since the later write does
        // without the cut.
        return early->Hand(std::move(source)) ? TRAZEQ_OK : TRAZEQ_REFUSED;
    }
}
