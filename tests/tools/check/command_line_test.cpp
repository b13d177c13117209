// SPDX-License-Identifier: MIT
#include "command_line.h"
#include "fixture_folder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace quillow::photos::check {
namespace {

using testing::FixtureFolder;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome run(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCommandLine(arguments, out, err);
    return {status, out.str(), err.str()};
}

std::string lastLine(const std::string& text)
{
    const std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

TEST(PhotosCheckCommandLine, CleanFolderExitsZeroWithTheSummaryOnly)
{
    const FixtureFolder folder;
    const Outcome result = run({folder.path().string()});
    EXPECT_EQ(result.status, ExitClean);
    EXPECT_EQ(result.out, "photos-check: 132 levels checked in " + folder.path().string() + ", 0 problems found\n");
    EXPECT_EQ(result.err, "");
}

TEST(PhotosCheckCommandLine, ProblemsComeOneALineBeforeTheSummary)
{
    const FixtureFolder folder;
    folder.remove("紫玉兰.jpg");
    folder.rename("sound.wav", "Sound.wav");
    const Outcome result = run({folder.path().string()});
    EXPECT_EQ(result.status, ExitProblems);
    EXPECT_EQ(result.out, "紫玉兰.jpg: missing\n"
                          "sound.wav: missing; found \"Sound.wav\" instead, which has \"Sound\", not \"sound\"\n"
                          "photos-check: 132 levels checked in " + folder.path().string() + ", 2 problems found\n");
}

TEST(PhotosCheckCommandLine, MissingFolderIsAProblem)
{
    const Outcome result = run({"/nonexistent/quillow/photos"});
    EXPECT_EQ(result.status, ExitProblems);
    EXPECT_EQ(result.out, "/nonexistent/quillow/photos: no such folder\n"
                          "photos-check: 0 levels checked in /nonexistent/quillow/photos, 1 problem found\n");
}

class BadUsageTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadUsageTest, ExitsTwoWithTheUsage)
{
    const Outcome result = run(GetParam());
    EXPECT_EQ(result.status, ExitUsage);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("usage: photos-check [DIR] [--sheet FILE.png]"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(PhotosCheckCommandLine, BadUsageTest,
                         ::testing::Values(std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--sheet"},
                                           std::vector<std::string>{"--sheet="},
                                           std::vector<std::string>{"one", "two"},
                                           std::vector<std::string>{"--sheet", "a.png", "--sheet", "b.png"}));

TEST(PhotosCheckCommandLine, HelpGoesToTheOutput)
{
    const Outcome result = run({"--help"});
    EXPECT_EQ(result.status, ExitClean);
    EXPECT_EQ(result.out.rfind("usage: photos-check", 0), 0u) << result.out;
}

TEST(PhotosCheckCommandLine, SheetShowsEveryPairForAPersonToLookAt)
{
    const FixtureFolder folder;
    const std::filesystem::path sheet = folder.path() / "sheet.png";
    const Outcome result = run({folder.path().string(), "--sheet", sheet.string()});
    EXPECT_EQ(result.status, ExitClean) << result.out;
    EXPECT_EQ(lastLine(result.out), "photos-check: 132 levels checked in " + folder.path().string() + ", 0 problems found");
    const QImage picture(QString::fromStdString(sheet.string()));
    ASSERT_FALSE(picture.isNull());
    // Four pairs of 150-pixel pictures to a row, 33 rows.
    EXPECT_EQ(picture.width(), 12 + 4 * (2 * 150 + 4 + 12));
    EXPECT_EQ(picture.height(), 28 + 12 + 33 * (20 + 150 + 12));
}

TEST(PhotosCheckCommandLine, SheetThatCannotBeWrittenIsAUsageError)
{
    const FixtureFolder folder;
    const Outcome result = run({folder.path().string(), "--sheet=" + (folder.path() / "no/such/folder/sheet.png").string()});
    EXPECT_EQ(result.status, ExitUsage);
    EXPECT_NE(result.err.find("cannot write"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace quillow::photos::check
