// Dump objects and drawings: what they are told, written to the files that the settings name.
#pragma once

#include "Rekmon/AppLog.h"

#include <spdlog/logger.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rekmon
{

// One line a call, indented by the depth of open objects: "Name {", "key: value", "}".
class ObjDump final : public IObjDump
{
public:
    explicit ObjDump(std::shared_ptr<spdlog::logger> output) : m_output(std::move(output)) {}

    void BeginObject(const char* className) override;
    void WriteString(const char* key, const char* value) override;
    void WriteWString(const char* key, const char16_t* value) override;
    void WriteShort(const char* key, int16_t value) override;
    void WriteInt(const char* key, int32_t value) override;
    void WriteBool(const char* key, bool value) override;
    void EndObject() override;
    void EndLine() override;
    void Release() override;

private:
    void Line(const std::string& text);

    std::shared_ptr<spdlog::logger> m_output;
    int m_depth = 0;
};

// Each drawing becomes one SVG file "<name>-<number>.svg" in the folder, replaced when drawn again.
class Drawing final : public IAppLogDrawing
{
public:
    Drawing(std::filesystem::path folder, std::string name) : m_folder(std::move(folder)), m_name(std::move(name)) {}

    void BeginDrawing(int number) override;
    void DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void EndDrawing() override;
    void Release() override;

private:
    struct Rect
    {
        int32_t left, top, right, bottom;
    };

    std::filesystem::path m_folder;
    std::string m_name;
    int m_number = 0;
    bool m_drawing = false;
    std::vector<Rect> m_rects;
};

} // namespace rekmon
