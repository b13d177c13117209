// SPDX-License-Identifier: MIT
// The strace reader on traces recorded for real: the game pressed to its
// hint and back under -e trace=%file, the game started under -y with the
// write calls, and a shell making, writing, renaming and removing files
// with Chinese names under the same options.

#include "strace_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace quillow::harness {

void PrintTo(const FileWrite& write, std::ostream* out)
{
    *out << write.call << " on " << write.path;
}

namespace {

const std::filesystem::path traces = QUILLOW_HARNESS_TRACES;

std::string recorded(const char* name)
{
    std::ifstream in(traces / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(StraceReader, UnescapesWhatStracePrintsOutsidePrintableAscii)
{
    const struct {
        const char* traced;
        std::string bytes;
    } cases[] = {
        {"photos/BGM.mp3", "photos/BGM.mp3"},
        {R"(\347\264\253\347\216\211\345\205\260.jpg)", "紫玉兰.jpg"},
        {R"(\1\0\0\0)", std::string("\1\0\0\0", 4)},
        {R"(a\0011)", std::string("a\1") + "1"},  // at most three octal digits
        {R"(\x41\x7a)", "Az"},
        {R"(say \"hi\"\\)", R"(say "hi"\)"},
        {R"(\t\n\r\v\f)", "\t\n\r\v\f"},
        {R"(ends in \)", R"(ends in \)"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(unescaped(item.traced), item.bytes) << item.traced;
    }
}

TEST(StraceReader, FindsEveryQuotedPathOfTheGamesTrace)
{
    const std::vector<std::string> paths = tracedPaths(recorded("game_files.trace"));
    const std::string photos = "/tmp/tracerec/photos/";
    // The hint's picture, then Restart's pair, in the order opened.
    const std::vector<std::string> pictures = {photos + "提示 紫玉兰.jpg", photos + "紫玉兰.jpg",
                                               photos + "复件 紫玉兰.jpg"};
    std::vector<std::string> opened;
    for (const std::string& path : paths) {
        if (path.ends_with(".jpg")) opened.push_back(path);
        EXPECT_EQ(path.find('\\'), std::string::npos) << path;
    }
    EXPECT_EQ(opened, pictures);
    // A call left unfinished names its path on the line where it began.
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/lib/x86_64-linux-gnu/libgobject-2.0.so.0"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), photos + "BGM.mp3"), paths.end());
}

TEST(StraceReader, FindsTheFileWritesOfAShellAndNothingElse)
{
    const std::string work = "/tmp/tracerec/work/";
    const std::vector<FileWrite> expected = {
        // A plain mkdir shows no directory: the path stays as called.
        {"mkdir", "图片"},
        {"openat", work + "图片/紫玉兰.txt"},
        {"write", work + "图片/紫玉兰.txt"},
        {"renameat2", work + "图片/紫玉兰.txt"},
        {"renameat2", work + "图片/左.txt"},
        {"openat", "/dev/null"},
        {"write", "/dev/null"},
        // Relative to the descriptor of the folder rm opened.
        {"unlinkat", work + "图片/左.txt"},
        {"unlinkat", work + "图片"},
    };
    EXPECT_EQ(fileWrites(recorded("shell_writes.trace")), expected);
}

TEST(StraceReader, FindsTheFileWritesOfTheGameButNotItsPipesSocketsAndMemory)
{
    const std::string orc = "/tmp/quillow-with-services-LAxvhU/orcexec.OU9Vqf";
    const std::vector<FileWrite> expected = {
        // Asked for, even though it failed.
        {"mkdir", "/tmp/quillow-with-services-LAxvhU"},
        {"openat", orc},
        {"unlink", orc},
        // The descriptor of a file unlinked while open still names it.
        {"ftruncate", orc},
    };
    EXPECT_EQ(fileWrites(recorded("game_writes.trace")), expected);
}

}  // namespace
}  // namespace quillow::harness
