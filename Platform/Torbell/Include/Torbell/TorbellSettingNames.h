// The settings and tunables that the library reads, with their defaults, so that the readers and the
// documentation (Docs/Settings.md) name each one once.
#pragma once

namespace torbell
{

inline constexpr const char* SETTINGS_FILE = "Formatter.ini";
inline constexpr const char* PAGE_FORMATTER_SECTION = "PageFormatter";
inline constexpr const char* LOG_PARAMETERS_SECTION = "LogParameters";
inline constexpr const char* CONVERTER_SECTION = "Converter";

struct TextSetting
{
    const char* key;
    const char* defaultValue;
};
struct IntSetting
{
    const char* key;
    int defaultValue;
};
struct BoolSetting
{
    const char* key;
    bool defaultValue;
};

// Section "PageFormatter": debug drawing, dumps and the box that debug windows are fitted into.
inline constexpr TextSetting DUMP_STORE_BEFORE_PF{"PageFormatter_DumpZeltoBeforePF", ""};
inline constexpr TextSetting DUMP_STORE_AFTER_PF{"PageFormatter_DumpZeltoAfterPF", ""};
inline constexpr BoolSetting DRAW_READING_ORDER_DETECTION{"Draw_Reading_Order_Detection", false};
inline constexpr IntSetting SCREEN_HEIGHT{"ScreenHeight", 1150}; // pixels
inline constexpr IntSetting SCREEN_WIDTH{"ScreenWidth", 1600};   // pixels
inline constexpr BoolSetting DRAW_BEFORE_PF{"Draw_Before_PF", false};
inline constexpr TextSetting DUMP_BEFORE_PF_MAIN{"Dump_Before_PFMain", ""};
inline constexpr TextSetting DUMP_AFTER_PF_MAIN{"Dump_After_PFMain", ""};
inline constexpr TextSetting DUMP_AFTER_STYLE{"Dump_After_STYLE", ""};
inline constexpr BoolSetting DRAW_BEFORE_ROD{"Draw_Before_ROD", false};
inline constexpr TextSetting DUMP_BEFORE_ROD{"Dump_Before_ROD", ""};
inline constexpr BoolSetting DRAW_AFTER_ROD{"Draw_After_ROD", false};
inline constexpr TextSetting DUMP_AFTER_ROD{"Dump_After_ROD", ""};
// The folder that debug windows are written into; empty means the user's cache folder (TorbellWindow.h).
inline constexpr TextSetting DEBUG_WINDOW_FOLDER{"Debug_Window_Folder", ""};

// Section "LogParameters": parameter logs of the page formatter's work flow and of the area formatter.
inline constexpr TextSetting MAIN_WORK_FLOW_LOG{"MainWorkFlow", ""};
inline constexpr TextSetting AREA_FORMATTER_LOG{"AreaFormatter", ""};

// Section "Converter": a dump of what the converter placed on each page, before it writes the document.
inline constexpr TextSetting DUMP_PLACED{"Dump_Placed", ""};

// Named tunables (section "Tunables", TorbellTunables.h). Font sizes are in hundredths of a point.
inline constexpr IntSetting FONT_SIZE_UNDER8{"PageFormatter_FM_FontSize_under8", 25};
inline constexpr IntSetting FONT_SIZE_TILL14{"PageFormatter_FM_FontSize_till14", 50};
inline constexpr IntSetting FONT_SIZE_TILL25{"PageFormatter_FM_FontSize_till25", 100};
inline constexpr IntSetting FONT_SIZE_BELOW25{"PageFormatter_FM_FontSize_below25", 200};
inline constexpr const char* DUMP_STORE_BEFORE_PF_TUNABLE = "PageFormatter_DumpZeltoBeforePF";
inline constexpr const char* DUMP_STORE_AFTER_PF_TUNABLE = "PageFormatter_DumpZeltoAfterPF";
inline constexpr int PATH_TUNABLE_SIZE = 260; // characters, the terminating NUL included

} // namespace torbell
