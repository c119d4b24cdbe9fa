// formatter PAGE... -o OUT.docx: loads recognised page files, and recognises page images, into a storage,
// formats the pages and writes the document through the converter module.
//
// Exit codes: 0 success, 1 bad input or a failure, 2 bad usage. Every failure is one line on standard error
// that names the file and the cause. Input files are never written; the output appears whole or not at all.
#include "Run.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <unistd.h>

namespace
{
constexpr int MAX_JOBS = 1024; // threads

void AddOptions(CLI::App& app, host::Options& options)
{
    app.add_option("PAGE", options.pages, "page files and page images, in reading order")
        ->required()
        ->type_name("PAGE.lff|IMAGE");
    app.add_option("-o,--output", options.output, "the document to write")->required()->type_name("OUT.docx");
    app.add_option("--keep-pages", options.keepPages, "also write the formatted page files and their images here")
        ->type_name("DIR");
    app.add_option("-l,--languages", options.languages, "the languages of the page images")
        ->type_name("eng+deu")
        ->capture_default_str();
    app.add_option("--dpi", options.dpi, "the resolution of a page image that states none")
        ->check(CLI::Range(1, host::MAX_DPI))
        ->capture_default_str();
    app.add_option("-j,--jobs", options.jobs, "page images recognised side by side (default: one a core)")
        ->check(CLI::Range(1, MAX_JOBS));
    auto* quiet = app.add_flag("-q,--quiet", options.quiet, "print nothing but failures");
    app.add_flag("-v,--verbose", options.verbose, "print the library's log")->excludes(quiet);
    app.set_version_flag("--version", std::string("formatter ") + FORMATTER_VERSION);
}

int Main(int argc, char** argv)
{
    host::Options options;
    CLI::App app{"Formats recognised pages (.lff) and page images (PNG, JPEG, TIFF) into an editable document "
                 "(.docx)."};
    app.name("formatter");
    AddOptions(app, options);
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp& help)
    {
        return app.exit(help);
    }
    catch (const CLI::CallForVersion& version)
    {
        return app.exit(version);
    }
    catch (const CLI::ParseError& error)
    {
        std::fprintf(stderr, "formatter: %s\nRun 'formatter --help' for the options.\n", error.what());
        return host::EXIT_USAGE;
    }
    options.progress = !options.quiet && !options.verbose && isatty(STDERR_FILENO);
    return host::Run(options);
}
} // namespace

// Whatever escapes the options' setting up (memory, a bad option table) ends as a failure with its reason, not an
// abort.
int main(int argc, char** argv)
{
    try
    {
        return Main(argc, argv);
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "formatter: %s\n", failure.what());
        return host::EXIT_FAILURE_;
    }
}
