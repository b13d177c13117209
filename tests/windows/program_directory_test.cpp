// SPDX-License-Identifier: MIT
#include "picture_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quillow {
namespace {

std::filesystem::path thisProgram()
{
    std::wstring buffer(32768, L'\0');
    buffer.resize(GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size())));
    return buffer;
}

// Runs program in workingDirectory and returns the program directory it wrote.
std::string programDirectoryAsSeenBy(const std::filesystem::path& program,
                                     const std::filesystem::path& workingDirectory,
                                     const std::filesystem::path& answer)
{
    std::wstring commandLine = L"\"" + program.wstring() + L"\" --write-program-directory \"" + answer.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingDirectory.c_str(), &startup, &process)) {
        ADD_FAILURE() << "cannot start the copy, error " << GetLastError();
        return {};
    }
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_TIMEOUT) {
        ADD_FAILURE() << "the copy did not end";
        TerminateProcess(process.hProcess, 1);
    }
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(status, 0u);
    std::ifstream in(answer, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ProgramDirectory, IsTheFolderOfTheProgramFileWhateverItsNameAndTheWorkingDirectory)
{
    const auto root = std::filesystem::temp_directory_path() / "quillow-program-directory";
    std::filesystem::remove_all(root);
    const auto elsewhere = root / "elsewhere";
    std::filesystem::create_directories(elsewhere);

    const struct {
        const char* description;
        const char* folder;
    } cases[] = {
        {"plain", "game"},
        // Neither fits a Western ANSI code page: only the wide call names them.
        {"Chinese", "找不同 游戏"},
        {"Chinese and accented", "植物 Café 图片"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const auto folder = root / PathFromUtf8(c.folder);
        std::filesystem::create_directories(folder);
        const auto copy = folder / "quillow.exe";
        std::filesystem::copy_file(thisProgram(), copy, std::filesystem::copy_options::overwrite_existing);

        // The temporary folder may come in its short form on Windows, so the
        // folders are compared as the file system sees them, and the name
        // the test gave exactly.
        const auto answer = PathFromUtf8(programDirectoryAsSeenBy(copy, elsewhere, root / "answer.txt"));
        EXPECT_EQ(Utf8FromPath(answer.filename()), c.folder);
        std::error_code error;
        EXPECT_TRUE(std::filesystem::equivalent(answer, folder, error)) << Utf8FromPath(answer);
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace quillow
