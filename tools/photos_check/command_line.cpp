// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "contact_sheet.h"
#include "difficulty_table.h"
#include "folder_check.h"
#include "picture_folder.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace quillow::photos::check {

namespace {

constexpr int SheetThumbnail = 150;

constexpr std::string_view Usage =
    "usage: photos-check [DIR] [--sheet FILE.png]\n"
    "Checks the game's picture folder DIR (by default the folder \"photos\" beside\n"
    "this program): every file is there under its exact name and nothing else is,\n"
    "every picture is a whole 460 x 460 JPEG, each level's copy differs inside its\n"
    "target square only, each hint marks the difference, no red border under the\n"
    "frame shows past it, and both sounds decode.\n"
    "  --sheet FILE.png  also write a contact sheet of every level's pair, each\n"
    "                    labelled with how hard its change is to find\n"
    "Exit status: 0 clean, 1 problems found, 2 bad usage.\n";

int badUsage(std::ostream& err, const std::string& why)
{
    err << "photos-check: " << why << "\n" << Usage;
    return ExitUsage;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    std::optional<std::filesystem::path> folder;
    std::optional<std::filesystem::path> sheet;
    bool difficulty = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            out << Usage;
            return ExitClean;
        }
        if (argument == "--difficulty") {
            difficulty = true;
        } else if (argument == "--sheet" || argument.starts_with("--sheet=")) {
            if (sheet) return badUsage(err, "--sheet given twice");
            std::string file;
            if (argument == "--sheet") {
                if (i + 1 >= arguments.size()) return badUsage(err, "--sheet needs a file name");
                file = arguments[++i];
            } else {
                file = argument.substr(8);
            }
            if (file.empty()) return badUsage(err, "--sheet needs a file name");
            sheet = PathFromUtf8(file);
        } else if (argument.size() > 1 && argument.front() == '-') {
            return badUsage(err, "unknown option " + argument);
        } else {
            if (folder) return badUsage(err, "give at most one folder");
            folder = PathFromUtf8(argument);
        }
    }
    if (!folder) folder = defaultFolder();

    CheckOptions options;
    if (sheet) options.thumbnailSize = SheetThumbnail;
    const FolderReport report = checkFolder(*folder, options);

    if (difficulty) printDifficultyTable(report, options.difficulty, out);
    for (const Problem& problem : report.problems) out << reportLine(problem) << "\n";
    const std::size_t count = report.problems.size();
    out << "photos-check: " << report.levelsChecked << " levels checked in " << Utf8FromPath(*folder) << ", " << count
        << (count == 1 ? " problem" : " problems") << " found\n";
    out.flush();

    if (sheet) {
        const QString title = QStringLiteral("photos-check: ") + QString::fromStdString(Utf8FromPath(*folder))
            + QStringLiteral(", %1 problems").arg(count);
        std::string error;
        if (!writeContactSheet(paintContactSheet(report.thumbnails, SheetThumbnail, title, options.difficulty), *sheet,
                               error)) {
            err << "photos-check: " << error << "\n";
            return ExitUsage;
        }
    }
    return count == 0 ? ExitClean : ExitProblems;
}

}  // namespace quillow::photos::check
