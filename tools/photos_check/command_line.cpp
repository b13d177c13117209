// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "contact_sheet.h"
#include "difficulty_chart.h"
#include "difficulty_table.h"
#include "folder_check.h"
#include "png_file.h"
#include "picture_folder.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace quillow::photos::check {

namespace {

namespace fs = std::filesystem;

// Thumbnail edge in pixels; it goes both into CheckOptions for checkFolder and into
// paintContactSheet, so both must use this one value.
constexpr int SheetThumbnail = 150;
// A relative path, so it lands in the current working folder; the success message prints it
// through fs::absolute.
constexpr std::string_view DefaultChart = "difficulty.png";

// Follows "usage: COMMAND".
constexpr std::string_view UsageAfterCommand =
    " [DIR] [--sheet FILE.png] [--difficulty [--chart FILE.png]]\n"
    "Checks the game's picture folder DIR (by default the folder \"photos\" beside\n"
    "this program): every file is there under its exact name and nothing else is,\n"
    "every picture is a whole 460 x 460 JPEG, each level's copy differs inside its\n"
    "target square only, each hint marks the difference, no red border under the\n"
    "frame shows past it, and both sounds decode.\n"
    "  --sheet FILE.png  also write a contact sheet of every level's pair, each\n"
    "                    labelled with how hard its change is to find\n"
    "  --difficulty      also rate how hard each level's change is to find (0 pops\n"
    "                    out, 100 would be invisible): a table of every level's\n"
    "                    score, band, target and colour-vision fairness, and a\n"
    "                    chart of score against level\n"
    "  --chart FILE.png  where --difficulty writes its chart (by default\n"
    "                    difficulty.png in the current folder)\n"
    "Exit status: 0 clean, 1 problems found, 2 bad usage.\n";

// Goes to out for --help and to err for bad usage.
void printUsage(std::string_view command, std::ostream& stream)
{
    stream << "usage: " << command << UsageAfterCommand;
}

// Always returns ExitUsage, so callers can return its result directly.
int badUsage(std::string_view command, std::ostream& err, const std::string& why)
{
    err << command << ": " << why << "\n";
    printUsage(command, err);
    return ExitUsage;
}

// "NAME FILE" or "NAME=FILE" at arguments[i], stepping i past the file; false
// when arguments[i] is some other argument. Sets `why` when the option is
// given twice or without its file.
bool fileOption(const std::vector<std::string>& arguments, std::size_t& i, std::string_view name,
                std::optional<fs::path>& file, std::string& why)
{
    const std::string& argument = arguments[i];
    const std::string joined = std::string(name) + "=";
    // Matches only the bare name or the "name=" prefix, so "--sheets" is not taken for "--sheet".
    // "--sheet=a.png" yields a.png; "--sheet a.png" consumes the next argument.
    if (argument != name && !argument.starts_with(joined)) return false;
    // Returns true with `why` set, so the caller reports the error instead of trying the argument
    // as a folder.
    if (file) {
        why = std::string(name) + " given twice";
        return true;
    }
    std::string value;
    if (argument == name) {
        if (i + 1 < arguments.size()) value = arguments[++i];
    } else {
        value = argument.substr(joined.size());
    }
    // Covers both "--sheet=" and a bare "--sheet" given as the last argument.
    if (value.empty()) {
        why = std::string(name) + " needs a file name";
    } else {
        file = PathFromUtf8(value);
    }
    return true;
}

// Why the chart could not be written where it is asked for, before the
// folder's long check is run for nothing; empty when it can be.
std::string unwritable(const fs::path& file)
{
    std::error_code error;
    // The error_code overloads do not throw; a failed query counts as "not a folder".
    if (fs::is_directory(file, error)) return Utf8FromPath(file) + " is a folder";
    // A bare file name is checked against the current folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) {
        return "cannot write " + Utf8FromPath(file) + ": there is no folder " + Utf8FromPath(folder);
    }
    // Only the folder's existence is checked; writePng can still fail later, and that failure is
    // handled after the check has run.
    return {};
}

}  // namespace

int runCommandLine(std::string_view command, const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err, const std::function<void()>& startDrawing)
{
    std::optional<fs::path> folder;
    std::optional<fs::path> sheet;
    std::optional<fs::path> chart;
    bool difficulty = false;
    // Arguments are handled in order, so a bad argument before --help ends the run with a usage
    // error, while --help before it exits clean.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            printUsage(command, out);
            return ExitClean;
        }
        std::string why;
        if (argument == "--difficulty") {
            difficulty = true;
        } else if (fileOption(arguments, i, "--sheet", sheet, why) || fileOption(arguments, i, "--chart", chart, why)) {
            if (!why.empty()) return badUsage(command, err, why);
        } else if (argument.size() > 1 && argument.front() == '-') {
            return badUsage(command, err, "unknown option " + argument);
        } else {
            if (folder) return badUsage(command, err, "give at most one folder");
            folder = PathFromUtf8(argument);
        }
    }
    if (!folder) folder = defaultFolder();
    // Checked after the loop, so --chart and --difficulty may come in either order.
    if (chart && !difficulty) return badUsage(command, err, "--chart goes with --difficulty");
    if (difficulty && !chart) chart = PathFromUtf8(DefaultChart);
    if (chart) {
        if (const std::string why = unwritable(*chart); !why.empty()) return badUsage(command, err, "--chart: " + why);
    }

    // startDrawing runs only when a PNG will be painted, and only if the caller supplied one.
    if ((sheet || chart) && startDrawing) startDrawing();
    CheckOptions options;
    // Left at CheckOptions' default when no sheet is asked for.
    if (sheet) options.thumbnailSize = SheetThumbnail;
    const FolderReport report = checkFolder(*folder, options);

    // Starts true, so a run without --difficulty is never failed on the chart's account.
    bool chartWritten = true;
    if (difficulty) {
        printDifficultyTable(report, options.levels.score, out);
        const QString title = QStringLiteral("How hard each level's change is to find: ")
            + QString::fromStdString(Utf8FromPath(*folder));
        std::string error;
        const QImage drawn = paintDifficultyChart(report, options.levels.score, title);
        // A failed chart does not stop the run: problems are still printed, and the exit status is
        // settled at the end.
        chartWritten = writePng(drawn, *chart, "the difficulty chart", error);
        if (chartWritten) {
            out << command << ": difficulty chart written to " << Utf8FromPath(fs::absolute(*chart)) << "\n";
        } else {
            err << command << ": " << error << "\n";
        }
    }
    for (const Problem& problem : report.problems) out << reportLine(problem) << "\n";
    const std::size_t count = report.problems.size();
    out << command << ": " << report.levelsChecked << " levels checked in " << Utf8FromPath(*folder) << ", " << count
        << (count == 1 ? " problem" : " problems") << " found\n";
    // Flushed so the report is out before the contact sheet is painted and written.
    out.flush();

    if (sheet) {
        const QString title = QString::fromUtf8(command.data(), static_cast<qsizetype>(command.size()))
            + QStringLiteral(": ") + QString::fromStdString(Utf8FromPath(*folder))
            + QStringLiteral(", %1 problems").arg(count);
        std::string error;
        if (!writePng(paintContactSheet(report.thumbnails, SheetThumbnail, title, options.levels.score), *sheet,
                      "the sheet", error)) {
            err << command << ": " << error << "\n";
            // A failed sheet returns ExitUsage even when the check found problems.
            return ExitUsage;
        }
    }
    // A failed chart also takes precedence over the problem count; ExitProblems is returned only
    // when every requested PNG was written.
    if (!chartWritten) return ExitUsage;
    return count == 0 ? ExitClean : ExitProblems;
}

}  // namespace quillow::photos::check
