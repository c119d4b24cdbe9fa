/*
 * Checks that Windows-style module calls work on libraries in the module folder: a name is loaded,
 * an entry is looked up in the handle, and the entry is called. The handle is the shared state,
 * since later loads under other spellings or from other threads must return the same one.
 * RecGetAddr loads and looks up in one step and answers with a code. The last test calls entries
 * through the Qtx() table, without a handle.
 */
#include "Torbell/TorbellModules.h"
#include "Torbell/TorbellQtx.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

namespace
{

TEST(Modules, LoadByLowerCaseBaseNameFromTheLibraryFolder)
{
    // QTX.DLL has to reach qtx.so: the case is folded and the extension swapped, which matters on
    // a case-sensitive file system.
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(torbell::ModuleFolder()) / "qtx.so"));
    HMODULE first = LoadLibraryA("QTX.DLL");
    ASSERT_NE(first, nullptr) << torbell::GetModuleError();
    EXPECT_EQ(LoadLibraryA("qtx"), first);
    EXPECT_NE(GetProcAddress(first, "QtxIsPunct"), nullptr);
    EXPECT_EQ(GetProcAddress(first, "NoSuchEntry"), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "QtxIsPunct"), nullptr);
}

// Callers load and free around every call, and keep addresses they took while it was loaded.
TEST(Modules, FreeingKeepsTheModuleLoaded)
{
    HMODULE module = LoadLibraryA("QTX.DLL");
    ASSERT_NE(module, nullptr);
    auto isPunct = reinterpret_cast<QtxIsPunctEntry>(GetProcAddress(module, "QtxIsPunct"));
    EXPECT_EQ(FreeLibrary(module), 1);
    EXPECT_EQ(FreeLibrary(module), 1);
    EXPECT_EQ(isPunct(U','), 1);
    EXPECT_EQ(LoadLibraryA("QTX.DLL"), module);
    EXPECT_EQ(FreeLibrary(nullptr), 0);
    // An address that did not come from LoadLibraryA must be told apart from a real handle, so it
    // yields 0 and not 1.
    int notAModule = 0;
    EXPECT_EQ(FreeLibrary(&notAModule), 0);
}

TEST(Modules, NamesThatCouldLeaveTheFolderAreRefused)
{
    for (const char* name : {"../qtx.dll", "/usr/lib/qtx.dll", "sub\\qtx.dll", "..", ".dll", "", "nosuchmodule.dll"})
    {
        EXPECT_EQ(LoadLibraryA(name), nullptr) << name;
        EXPECT_FALSE(torbell::GetModuleError().empty()) << name;
    }
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

TEST(Modules, RecGetAddrAnswersWithACode)
{
    void* address = reinterpret_cast<void*>(1);
    EXPECT_EQ(RecGetAddr("QTX.DLL", "U2I", &address), torbell::TORBELL_OK);
    EXPECT_NE(address, nullptr);
    // address still holds the entry found above, so a failed lookup has to clear it, or a caller
    // could go on to use the old one.
    EXPECT_EQ(RecGetAddr("QTX.DLL", "Missing", &address), torbell::TORBELL_NOT_FOUND);
    EXPECT_EQ(address, nullptr);
    EXPECT_EQ(RecGetAddr("absent.dll", "U2I", &address), torbell::TORBELL_NOT_FOUND);
    EXPECT_EQ(RecGetAddr("QTX.DLL", "U2I", nullptr), torbell::TORBELL_BAD_ARGUMENT);
}

TEST(Modules, LoadingFromManyThreadsGivesOneHandle)
{
    // Sized before the threads start, so the references they capture stay valid and each thread
    // writes its own element.
    std::vector<HMODULE> handles(8);
    std::vector<std::thread> threads;
    for (auto& handle : handles)
        threads.emplace_back([&handle] { handle = LoadLibraryA("Qtx.Dll"); });
    for (auto& thread : threads)
        thread.join();
    for (HMODULE handle : handles)
        EXPECT_EQ(handle, handles.front());
}

TEST(CharacterModule, PunctuationIsUnicodePunctuation)
{
    const auto& qtx = torbell::Qtx();
    ASSERT_NE(qtx.isPunct, nullptr);
    ASSERT_NE(qtx.u2i, nullptr);
    for (const uint32_t code : {U'.', U',', U'!', U'-', U'(', U'"', U'_', U'\u2013', U'\u00bf', U'\u3001'})
        EXPECT_EQ(qtx.isPunct(qtx.u2i(code)), 1) << code;
    // '+' and '$' are symbols in Unicode, not punctuation, and 0x110000 is one past the last code
    // point.
    for (const uint32_t code : std::vector<uint32_t>{U'a', U'5', U' ', U'+', U'$', U'\u00e9', 0x110000u})
        EXPECT_EQ(qtx.isPunct(code), 0) << code;
    EXPECT_EQ(qtx.u2i(0x4e2d), 0x4e2du);
}

} // namespace
