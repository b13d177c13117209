// SPDX-License-Identifier: MIT
#include "picture_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

// A copy of this program, started from another folder, answers where it
// thinks it lives: see program_directory_test.cpp.
int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-program-directory") == 0) {
        const std::string directory = quillow::Utf8FromPath(quillow::PictureFolder::ProgramDirectory());
        std::FILE* out = std::fopen(argv[2], "wb");
        if (out == nullptr) return 2;
        std::fwrite(directory.data(), 1, directory.size(), out);
        return std::fclose(out) == 0 ? 0 : 2;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
