/*
 * Checks page streams and the block allocator. A name that starts with '*' is a page held in
 * memory, and other names are files on disk. CFMStream answers with codes, while CFMStreamExcp
 * turns failures into a StreamError that carries the code and the name. ReallocMemory and
 * FreeMemory work on one block, which the caller still owns when growth fails.
 */
#include "Torbell/TorbellMemory.h"
#include "Torbell/TorbellStream.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace
{

using namespace torbell;

TEST(Streams, TemporaryNamesAreFreshMemoryPages)
{
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i)
    {
        char buffer[200];
        ASSERT_EQ(CFMStream::GetTempStreamName(buffer, 199), TORBELL_OK);
        EXPECT_EQ(buffer[0], '*');
        names.insert(buffer);
    }
    EXPECT_EQ(names.size(), 3u);
    char tiny[4] = "xyz";
    // A name that does not fit leaves an empty string, neither a cut name nor the old xyz.
    EXPECT_EQ(CFMStream::GetTempStreamName(tiny, sizeof tiny), TORBELL_TOO_LARGE);
    EXPECT_STREQ(tiny, "");
    EXPECT_EQ(CFMStream::GetTempStreamName(nullptr, 10), TORBELL_BAD_ARGUMENT);
    EXPECT_THROW(CFMStreamExcp::GetTempStreamName(tiny, sizeof tiny), StreamError);
}

TEST(Streams, RemoveDeletesFilesAndAcceptsMemoryPages)
{
    TempFolder folder;
    folder.Write("page.lff", "x");
    const std::string file = (folder.Path() / "page.lff").string();
    EXPECT_NO_THROW(CFMStreamExcp::Remove("*TMPZELTO.lff", false));
    EXPECT_NO_THROW(CFMStreamExcp::Remove(file.c_str(), true));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_NO_THROW(CFMStreamExcp::Remove(file.c_str(), false)); // already gone is fine unless it must exist
    EXPECT_EQ(CFMStream::Remove(file.c_str(), true), TORBELL_NOT_FOUND);
    try
    {
        CFMStreamExcp::Remove(file.c_str(), true);
        FAIL() << "a missing stream that must exist is an error";
    }
    catch (const StreamError& error)
    {
        EXPECT_EQ(error.Code(), TORBELL_NOT_FOUND);
        EXPECT_NE(std::string(error.what()).find("page.lff"), std::string::npos);
    }
    EXPECT_EQ(CFMStream::Remove("", false), TORBELL_BAD_ARGUMENT);
}

TEST(Memory, ReallocKeepsContentsAndFailsWithoutLosingTheBlock)
{
    auto* block = static_cast<char*>(ReallocMemory(nullptr, 4));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "abc", 4);
    block = static_cast<char*>(ReallocMemory(block, 512));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "abc");
    // The result is compared and not assigned to block, since a null stored there would lose the
    // only pointer to memory that is still allocated.
    EXPECT_EQ(ReallocMemory(block, SIZE_MAX / 2 + 1), nullptr);
    EXPECT_EQ(LastFailure().code, TORBELL_NO_MEMORY);
    EXPECT_STREQ(block, "abc"); // still ours
    FreeMemory(block);
    FreeMemory(nullptr);
}

} // namespace
