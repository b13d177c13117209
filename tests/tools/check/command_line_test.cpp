// SPDX-License-Identifier: MIT
#include "command_line.h"
#include "difficulty_chart.h"
#include "fixture_folder.h"
#include "level_table.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace quillow::photos::check {
namespace {

using testing::FixtureFolder;

// What one run produced: the exit status and all text written to each stream.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the command in-process with string streams for output and error. Command is the name the
// program is told it was started by, and startDrawing defaults to an empty function.
Outcome run(const std::vector<std::string>& arguments, std::string_view command = "photos-check",
            const std::function<void()>& startDrawing = {})
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCommandLine(command, arguments, out, err, startDrawing);
    return {status, out.str(), err.str()};
}

std::string lastLine(const std::string& text)
{
    // Trailing newlines are dropped first, so "a\nb\n\n" becomes "a\nb", and then the text after
    // the last newline, "b", is kept. Text with no newline gives npos, and npos + 1 wraps to 0, so
    // the whole text is returned.
    const std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

TEST(PhotosCheckCommandLine, CleanFolderExitsZeroWithTheSummaryOnly)
{
    const FixtureFolder folder;
    // A fixture folder as made holds all 132 levels with nothing wrong, so only the summary line
    // is printed.
    const Outcome result = run({folder.path().string()});
    EXPECT_EQ(result.status, ExitClean);
    EXPECT_EQ(result.out, "photos-check: 132 levels checked in " + folder.path().string() + ", 0 problems found\n");
    EXPECT_EQ(result.err, "");
}

TEST(PhotosCheckCommandLine, ProblemsComeOneALineBeforeTheSummary)
{
    const FixtureFolder folder;
    // One removed picture and one sound renamed to a different case give exactly two problems,
    // each on its own line.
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
    // A folder that does not exist is one problem with no levels checked, and it exits with the
    // problems status, not the usage status.
    const Outcome result = run({"/nonexistent/quillow/photos"});
    EXPECT_EQ(result.status, ExitProblems);
    EXPECT_EQ(result.out, "/nonexistent/quillow/photos: no such folder\n"
                          "photos-check: 0 levels checked in /nonexistent/quillow/photos, 1 problem found\n");
}

// Each parameter is an argument list that the parser must reject.
class BadUsageTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadUsageTest, ExitsTwoWithTheUsage)
{
    const Outcome result = run(GetParam());
    EXPECT_EQ(result.status, ExitUsage);
    EXPECT_EQ(result.out, "");
    // Bad usage writes nothing to the output and sends the usage line to the error stream.
    EXPECT_NE(result.err.find("usage: photos-check [DIR] [--sheet FILE.png]"), std::string::npos) << result.err;
}

// The cases are an unknown option, --sheet with no file, --sheet= with an empty file, two folders,
// and --sheet given twice.
INSTANTIATE_TEST_SUITE_P(PhotosCheckCommandLine, BadUsageTest,
                         ::testing::Values(std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--sheet"},
                                           std::vector<std::string>{"--sheet="},
                                           std::vector<std::string>{"one", "two"},
                                           std::vector<std::string>{"--sheet", "a.png", "--sheet", "b.png"}));

TEST(PhotosCheckCommandLine, HelpGoesToTheOutput)
{
    // Help that was asked for counts as success, so the usage goes to the output stream with a
    // clean status.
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
    // Writing the sheet may print lines before the summary, so only the last line is compared.
    EXPECT_EQ(lastLine(result.out), "photos-check: 132 levels checked in " + folder.path().string() + ", 0 problems found");
    const QImage picture(QString::fromStdString(sheet.string()));
    ASSERT_FALSE(picture.isNull());
    // Four pairs of 150-pixel pictures to a row, 33 rows.
    EXPECT_EQ(picture.width(), 12 + 4 * (2 * 150 + 4 + 12));
    // 132 levels at four to a row make 33 rows, each a 20-pixel label, a 150-pixel thumbnail and
    // 12 pixels of spacing, below 28 + 12 pixels: 40 + 33 × 182 = 6046.
    EXPECT_EQ(picture.height(), 28 + 12 + 33 * (20 + 150 + 12));
}

TEST(PhotosCheckCommandLine, SheetThatCannotBeWrittenIsAUsageError)
{
    const FixtureFolder folder;
    // A sheet path inside folders that do not exist cannot be written, and this is reported as a
    // usage error rather than a problem.
    const Outcome result = run({folder.path().string(), "--sheet=" + (folder.path() / "no/such/folder/sheet.png").string()});
    EXPECT_EQ(result.status, ExitUsage);
    EXPECT_NE(result.err.find("cannot write"), std::string::npos) << result.err;
}

TEST(PhotosCheckCommandLine, DifficultyPrintsEveryLevelAndWritesTheChartWhereAsked)
{
    const FixtureFolder folder;
    const QTemporaryDir charts;
    ASSERT_TRUE(charts.isValid());
    // The chart path lies in its own temporary folder, which is removed when charts goes out of
    // scope.
    const std::filesystem::path chart = std::filesystem::path(charts.path().toStdString()) / "levels.png";
    const Outcome result = run({folder.path().string(), "--difficulty", "--chart", chart.string()});
    EXPECT_EQ(result.status, ExitClean) << result.out << result.err;
    EXPECT_EQ(result.err, "");

    std::istringstream lines(result.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // Besides one row per level there must be the header, the Spearman line, the chart line and
    // the summary, so there are more than LevelCount + 3 rows.
    ASSERT_GT(rows.size(), LevelCount + 3) << result.out;
    EXPECT_EQ(rows[0].rfind("level  name", 0), 0u) << rows[0];
    for (const Level& level : LevelTable) {
        // Row 0 is the header, so level n is rows[n]. It starts with the number padded to seven
        // characters and then the name, e.g. "1" followed by six spaces for level 1.
        const std::string& row = rows[static_cast<std::size_t>(level.Number)];
        const std::string number = std::to_string(level.Number);
        EXPECT_EQ(row.rfind(number + std::string(7 - number.size(), ' ') + std::string(level.Name), 0), 0u) << row;
    }
    // Right after the last level come the line starting "difficulty: Spearman " and then the line
    // naming the written chart.
    EXPECT_EQ(rows[LevelCount + 1].rfind("difficulty: Spearman ", 0), 0u) << rows[LevelCount + 1];
    EXPECT_EQ(rows[LevelCount + 2], "photos-check: difficulty chart written to " + chart.string());
    EXPECT_EQ(lastLine(result.out),
              "photos-check: 132 levels checked in " + folder.path().string() + ", 0 problems found");

    const QImage written(QString::fromStdString(chart.string()), "PNG");
    ASSERT_FALSE(written.isNull());
    // The written chart must have exactly the fixed size that DifficultyChart declares.
    EXPECT_EQ(written.size(), QSize(DifficultyChart::Width, DifficultyChart::Height));
}

// Puts the process in another folder for one test.
class InFolder {
public:
    // The old folder is saved before the change, so the destructor can restore it even when an
    // assertion ends the test early.
    explicit InFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    // Copying is deleted so only one object ever restores the saved folder.
    ~InFolder() { std::filesystem::current_path(before_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path before_;
};

TEST(PhotosCheckCommandLine, DifficultyChartGoesToTheCurrentFolderByDefault)
{
    const FixtureFolder folder;
    const QTemporaryDir here;
    ASSERT_TRUE(here.isValid());
    const std::filesystem::path expected = std::filesystem::path(here.path().toStdString()) / "difficulty.png";
    Outcome result;
    {
        // The inner block ends before the checks, so the process is back in its old folder while
        // they run.
        const InFolder inside(here.path().toStdString());
        result = run({folder.path().string(), "--difficulty"});
    }
    EXPECT_EQ(result.status, ExitClean) << result.err;
    // With no --chart, the chart is difficulty.png in the current folder, reported by its full
    // path.
    EXPECT_NE(result.out.find("photos-check: difficulty chart written to " + expected.string() + "\n"),
              std::string::npos)
        << result.out;
    EXPECT_FALSE(QImage(QString::fromStdString(expected.string()), "PNG").isNull());
}

// One --chart usage error: a test name, the arguments, and the text expected after the command's
// name.
struct ChartUsage {
    const char* name;
    std::vector<std::string> arguments;
    std::string reason;
};

class ChartUsageTest : public ::testing::TestWithParam<ChartUsage> {};

// Said before the folder is checked, so nothing goes to the output.
TEST_P(ChartUsageTest, ExitsTwoSayingWhy)
{
    const Outcome result = run(GetParam().arguments);
    EXPECT_EQ(result.status, ExitUsage);
    EXPECT_EQ(result.out, "");
    // The reason must open the error stream, and the usage line mentioning --chart FILE.png must
    // appear somewhere after it.
    EXPECT_EQ(result.err.rfind("photos-check: " + GetParam().reason + "\n", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("--chart FILE.png"), std::string::npos) << result.err;
}

// The last three cases name a photos folder that does not exist yet expect usage and no output. An
// empty --chart= counts as no file, and a chart path that is a folder or whose parent folder is
// missing is refused.
INSTANTIATE_TEST_SUITE_P(
    PhotosCheckCommandLine, ChartUsageTest,
    ::testing::Values(
        ChartUsage{"noFile", {"--difficulty", "--chart"}, "--chart needs a file name"},
        ChartUsage{"emptyFile", {"--difficulty", "--chart="}, "--chart needs a file name"},
        ChartUsage{"twice", {"--difficulty", "--chart", "a.png", "--chart=b.png"}, "--chart given twice"},
        ChartUsage{"withoutDifficulty", {"/nonexistent/quillow/photos", "--chart", "a.png"},
                   "--chart goes with --difficulty"},
        ChartUsage{"missingFolder",
                   {"/nonexistent/quillow/photos", "--difficulty", "--chart", "/nonexistent/quillow/chart.png"},
                   "--chart: cannot write /nonexistent/quillow/chart.png: there is no folder /nonexistent/quillow"},
        ChartUsage{"aFolder", {"/nonexistent/quillow/photos", "--difficulty", "--chart=/"}, "--chart: / is a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// The package installs the program as quillow-photos-check; what it says
// must name the command the user typed, not the one the build made.
struct NamedLine {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    bool onOut;
    int line;          // counted from the end when negative
    std::string text;  // NAME stands for the command's name
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const NamedLine& line, std::ostream* stream)
{
    *stream << line.name;
}

// Splits on newlines; a final newline adds no empty line, so "a\nb\n" gives two lines.
std::vector<std::string> linesOf(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Combine pairs each command name with each expected line, so every message is checked under both
// names.
class CommandNameTest : public ::testing::TestWithParam<std::tuple<std::string, NamedLine>> {};

TEST_P(CommandNameTest, EveryMessageGivesTheNameTheProgramWasStartedBy)
{
    const auto& [command, expected] = GetParam();
    const Outcome result = run(expected.arguments, command);
    EXPECT_EQ(result.status, expected.status);
    const std::vector<std::string> lines = linesOf(expected.onOut ? result.out : result.err);
    // A negative line counts from the end: with three lines, -1 picks index 2, which is the
    // summary.
    const auto index = static_cast<std::ptrdiff_t>(expected.line < 0 ? lines.size() + expected.line : expected.line);
    // The bounds check comes before indexing, so short output fails with both streams shown
    // instead of reading past the vector.
    ASSERT_TRUE(index >= 0 && index < static_cast<std::ptrdiff_t>(lines.size())) << result.out << result.err;
    std::string text = expected.text;
    // Only the first NAME is replaced; each expected text holds one.
    text.replace(text.find("NAME"), 4, command);
    EXPECT_EQ(lines[static_cast<std::size_t>(index)], text);
}

INSTANTIATE_TEST_SUITE_P(
    PhotosCheckCommandLine, CommandNameTest,
    ::testing::Combine(
        ::testing::Values("photos-check", "quillow-photos-check"),
        ::testing::Values(
            NamedLine{"help", {"--help"}, ExitClean, true, 0,
                      "usage: NAME [DIR] [--sheet FILE.png] [--difficulty [--chart FILE.png]]"},
            NamedLine{"unknownOption", {"--bogus"}, ExitUsage, false, 0, "NAME: unknown option --bogus"},
            NamedLine{"usageUnderTheError", {"--bogus"}, ExitUsage, false, 1,
                      "usage: NAME [DIR] [--sheet FILE.png] [--difficulty [--chart FILE.png]]"},
            NamedLine{"summary", {"/nonexistent/quillow/photos"}, ExitProblems, true, -1,
                      "NAME: 0 levels checked in /nonexistent/quillow/photos, 1 problem found"})),
    [](const auto& info) {
        // gtest names allow only letters, digits and underscores, so dashes are erased:
        // "quillow-photos-check" with "help" becomes "quillowphotoscheck_help".
        std::string command = std::get<0>(info.param);
        std::erase(command, '-');
        return command + "_" + std::get<1>(info.param).name;
    });

// A plain check runs with no GUI application, so the program makes one only
// when it is told that something will be painted, before anything is.
struct Drawing {
    const char* name;
    std::vector<std::string> arguments;
    bool draws;
};

void PrintTo(const Drawing& drawing, std::ostream* stream)
{
    *stream << drawing.name;
}

class StartDrawingTest : public ::testing::TestWithParam<Drawing> {};

TEST_P(StartDrawingTest, IsCalledOnceWhenASheetOrChartIsPaintedAndNeverOtherwise)
{
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // SCRATCH in an argument stands for the temporary folder, so any sheet or chart lands there
    // and the folder's emptiness shows whether painting had begun.
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
        if (const auto at = argument.find("SCRATCH"); at != std::string::npos) {
            argument.replace(at, 7, scratch.path().toStdString());
        }
    }
    int calls = 0;
    bool paintedBefore = false;
    // The callback counts its calls and notes whether the scratch folder already held a file when
    // drawing was announced.
    const Outcome result = run(arguments, "photos-check", [&] {
        ++calls;
        paintedBefore = !QDir(scratch.path()).isEmpty();
    });
    // Only a sheet or chart triggers the call, and even with both it comes exactly once.
    EXPECT_EQ(calls, GetParam().draws ? 1 : 0) << result.out << result.err;
    EXPECT_FALSE(paintedBefore);
}

// The badUsage case gives --chart without --difficulty, so it fails as usage before anything is
// drawn.
INSTANTIATE_TEST_SUITE_P(
    PhotosCheckCommandLine, StartDrawingTest,
    ::testing::Values(Drawing{"plainCheck", {"/nonexistent/quillow/photos"}, false},
                      Drawing{"help", {"--help"}, false},
                      Drawing{"badUsage", {"/nonexistent/quillow/photos", "--chart", "SCRATCH/a.png"}, false},
                      Drawing{"sheet", {"/nonexistent/quillow/photos", "--sheet", "SCRATCH/sheet.png"}, true},
                      Drawing{"difficulty", {"/nonexistent/quillow/photos", "--difficulty", "--chart=SCRATCH/c.png"},
                              true},
                      Drawing{"both",
                              {"/nonexistent/quillow/photos", "--sheet=SCRATCH/s.png", "--difficulty", "--chart",
                               "SCRATCH/c.png"},
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillow::photos::check
