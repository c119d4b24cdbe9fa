// The parts of a written .docx by their names in the archive; empty when the file is no archive.
#pragma once

#include <zip.h>

#include <filesystem>
#include <map>
#include <string>

inline std::map<std::string, std::string> DocxParts(const std::filesystem::path& file)
{
    std::map<std::string, std::string> parts;
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
    {
        zip_stat_t stat;
        zip_stat_index(archive, i, 0, &stat);
        std::string data(stat.size, '\0');
        zip_file_t* entry = zip_fopen_index(archive, i, 0);
        zip_fread(entry, data.data(), stat.size);
        zip_fclose(entry);
        parts[stat.name] = data;
    }
    zip_close(archive);
    return parts;
}
