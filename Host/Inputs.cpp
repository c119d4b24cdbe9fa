/*
 * Turns the files of the command line into a flat list of pages to process. Each file is sorted by
 * its first bytes and its extension into an image, a rejected kind of image or a page file; an
 * image then gives one entry per page. The entries later supply the name shown for a page and the
 * file name of its page file. The first file that fails ends the whole listing with a Failure.
 */
#include "Inputs.h"

#include "Failure.h"

#include "Torbell/TorbellImage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace host
{
namespace
{
namespace fs = std::filesystem;

constexpr size_t SIGNATURE_BYTES = 4;
constexpr int PAGE_NUMBER_DIGITS = 2; // in the page file names of a many-page image

using Signature = std::array<unsigned char, SIGNATURE_BYTES>;

// The head must not be longer than the signature, since the comparison runs for the length of the
// head.
bool StartsWith(const Signature& bytes, std::initializer_list<unsigned char> head)
{
    return std::equal(head.begin(), head.end(), bytes.begin());
}

bool IsImageSignature(const Signature& bytes)
{
    return StartsWith(bytes, {0x89, 'P', 'N', 'G'}) || StartsWith(bytes, {0xFF, 0xD8, 0xFF}) ||
           StartsWith(bytes, {'I', 'I', 0x2A, 0x00}) || StartsWith(bytes, {'M', 'M', 0x00, 0x2A});
}

// Images of kinds that the command does not read: GIF, BMP and RIFF files (WebP).
bool IsUnreadImageSignature(const Signature& bytes)
{
    // RIFF is a container for other data as well, so a WAV file is turned away here too.
    return StartsWith(bytes, {'G', 'I', 'F', '8'}) || StartsWith(bytes, {'B', 'M'}) ||
           StartsWith(bytes, {'R', 'I', 'F', 'F'});
}

std::string LowerExtension(const std::string& file)
{
    std::string extension = fs::path(file).extension().string();
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// A file named as an image that does not begin as one is a broken image, not a page file.
bool HasImageName(const std::string& file)
{
    const std::string extension = LowerExtension(file);
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".tif" ||
           extension == ".tiff";
}

bool HasUnreadImageName(const std::string& file)
{
    const std::string extension = LowerExtension(file);
    return extension == ".gif" || extension == ".bmp" || extension == ".webp";
}

Signature ReadSignature(const std::string& file)
{
    std::error_code error;
    // With an error code these checks return false instead of throwing, so the run ends with a
    // Failure that names the file.
    if (!fs::exists(file, error))
        throw Failure(file, "no such file");
    if (!fs::is_regular_file(file, error))
        throw Failure(file, "not a page file or an image");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw Failure(file, std::string("cannot be read: ") + std::strerror(errno));
    // Zeroed first, because a file shorter than four bytes fills only the front of it.
    Signature bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    return bytes;
}

void AddImagePages(const std::string& file, std::vector<Input>& inputs)
{
    int pages = 0;
    if (torbell::CountImagePages(file, &pages) != 0 || pages < 1)
        throw Failure(file, "a broken image: it cannot be read as PNG, JPEG or TIFF");
    // Page numbers are stored from 0, and each entry carries the total, which tells the naming
    // methods whether a number is needed.
    for (int page = 0; page < pages; ++page)
        inputs.push_back({file, InputKind::Image, page, pages});
}
} // namespace

std::string Input::Name() const
{
    if (imagePages <= 1)
        return file;
    return file + " (page " + std::to_string(imagePage + 1) + ")";
}

// Folders are dropped and only the last extension is replaced: in/a.b.png gives a.b.lff. The first
// page of a three-page scan.tif gives scan-01.lff; two digits are a minimum, so the hundredth page
// ends in -100.
std::string Input::PageFileName() const
{
    const fs::path name = fs::path(file).filename();
    if (kind == InputKind::PageFile)
        return name.string();
    if (imagePages <= 1)
        return name.stem().string() + ".lff";
    char number[16];
    std::snprintf(number, sizeof number, "-%0*d", PAGE_NUMBER_DIGITS, imagePage + 1);
    return name.stem().string() + number + ".lff";
}

std::vector<Input> ListInputs(const std::vector<std::string>& files)
{
    std::vector<Input> inputs;
    for (const std::string& file : files)
    {
        const Signature signature = ReadSignature(file);
        // Image tests come first and either one is enough: a PNG named .gif is still read as an
        // image, while a text file named .png goes to AddImagePages and not to the page files.
        if (IsImageSignature(signature) || HasImageName(file))
            AddImagePages(file, inputs);
        else if (IsUnreadImageSignature(signature) || HasUnreadImageName(file))
            throw Failure(file, "neither a page file nor an image of a kind that the command reads (PNG, JPEG, TIFF)");
        else
            inputs.push_back({file, InputKind::PageFile, 0, 1});
    }
    return inputs;
}

bool HasImages(const std::vector<Input>& inputs)
{
    return std::any_of(inputs.begin(), inputs.end(), [](const Input& input) { return input.kind == InputKind::Image; });
}
} // namespace host
