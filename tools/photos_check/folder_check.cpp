// SPDX-License-Identifier: MIT
#include "folder_check.h"

#include "change_rating.h"
#include "file_formats.h"
#include "file_names.h"
#include "frame_edge_check.h"
#include "level_table.h"
#include "picture_folder.h"
#include "picture_geometry.h"
#include "sound_check.h"

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <thread>

namespace quillow::photos::check {

namespace {

namespace fs = std::filesystem;

// Holds the listing taken once in checkFolder; its members are set only in the constructor and its
// methods are const, so every job run by runAll shares one Folder across threads. A name counts as
// present only if the listing holds it byte for byte.
class Folder {
public:
    Folder(fs::path directory, std::vector<std::string> names)
        : directory_(std::move(directory)), names_(std::move(names)), lookup_(names_.begin(), names_.end())
    {
    }

    // The bytes of the file, or a problem saying why there are none.
    bool read(const std::string& name, QByteArray& bytes, std::vector<Problem>& problems) const
    {
        // Checked against the listing rather than by opening the path, so a missing file's problem
        // can name the near misses found among the listed names.
        if (!lookup_.contains(name)) {
            problems.push_back({name, missingText(name, names_)});
            return false;
        }
        const fs::path path = directory_ / PathFromUtf8(name);
        std::error_code error;
        // A folder bearing a file's name gets its own message instead of an open or read failure.
        if (fs::is_directory(path, error)) {
            problems.push_back({name, "is a folder, not a file"});
            return false;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            problems.push_back({name, "cannot be opened: " + std::generic_category().message(errno)});
            return false;
        }
        const auto size = fs::file_size(path, error);
        // The buffer is sized from the file size and the read must fill it exactly; a shorter
        // count becomes a problem. If the size cannot be taken, the buffer is left empty.
        bytes.resize(error ? 0 : static_cast<qsizetype>(size));
        in.read(bytes.data(), bytes.size());
        if (in.gcount() != bytes.size()) {
            problems.push_back({name, "cannot be read to its end"});
            return false;
        }
        return true;
    }

    // The picture as the game shows it, whatever its size; null when it
    // cannot be shown.
    QImage picture(const std::string& name, std::vector<Problem>& problems) const
    {
        QByteArray bytes;
        if (!read(name, bytes, problems)) return {};
        DecodedPicture decoded = decodeJpeg(bytes);
        if (!decoded.fault.empty()) {
            problems.push_back({name, decoded.fault});
            return {};
        }
        // A wrong size is reported but the picture is still returned, so its thumbnail can be
        // drawn; checkFolder passes it through onlyFullSize before the comparison checks.
        if (decoded.image.width() != PictureSize || decoded.image.height() != PictureSize) {
            problems.push_back({name, "is " + std::to_string(decoded.image.width()) + " x "
                                          + std::to_string(decoded.image.height()) + " pixels, not "
                                          + std::to_string(PictureSize) + " x " + std::to_string(PictureSize)});
        }
        // Runs on every decoded picture; checkFrameEdges itself skips any picture that is not full
        // size.
        for (Problem& problem : checkFrameEdges(name, decoded.image)) problems.push_back(std::move(problem));
        return decoded.image;
    }

private:
    fs::path directory_;
    std::vector<std::string> names_;
    std::set<std::string, std::less<>> lookup_;
};

// Later checks get a null picture rather than one of the wrong size; checkPair and checkHint
// return no problems for null pictures.
QImage onlyFullSize(const QImage& picture)
{
    return picture.width() == PictureSize && picture.height() == PictureSize ? picture : QImage();
}

QImage thumbnail(const QImage& picture, int size)
{
    // Fits within size by size pixels, keeping the aspect ratio; a null picture stays null.
    return picture.isNull() ? QImage() : picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void runAll(const std::vector<std::function<void()>>& jobs, unsigned threads)
{
    // Each worker takes the next unclaimed index from the shared counter until the jobs run out,
    // so each job runs exactly once, on whichever thread claims it.
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t job; (job = next++) < jobs.size();) jobs[job]();
    };
    // The calling thread works too, so only threads minus one extra threads start; with threads 0
    // or 1 every job runs on the caller.
    std::vector<std::thread> workers(std::max(1u, threads) - 1);
    for (std::thread& thread : workers) thread = std::thread(worker);
    worker();
    for (std::thread& thread : workers) thread.join();
}

// Files the game never reads, by name. A near miss of a missing file is
// left out: that file's own problem already names it.
std::vector<Problem> unreadFiles(const std::vector<std::string>& present)
{
    const std::vector<std::string> expected = expectedFiles();
    const std::set<std::string, std::less<>> wanted(expected.begin(), expected.end());
    // Iterating this set below gives the report in sorted name order, with a duplicate listed
    // once.
    const std::set<std::string, std::less<>> there(present.begin(), present.end());
    std::set<std::string, std::less<>> explained;
    for (const std::string& name : expected) {
        // Only near misses of expected files that are absent are excused; a near miss of a file
        // that is present is still reported as unread.
        if (there.contains(name)) continue;
        for (std::string& miss : nearMisses(name, present)) explained.insert(std::move(miss));
    }
    std::vector<Problem> problems;
    for (const std::string& name : there) {
        if (!wanted.contains(name) && !explained.contains(name)) {
            problems.push_back({name, "is not a file the game reads; nothing else belongs in the picture folder"});
        }
    }
    return problems;
}

}  // namespace

FolderReport checkFolder(const fs::path& folder, const CheckOptions& options)
{
    FolderReport report;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        // fs::exists tells a path that is something other than a folder from one that is not there
        // at all.
        report.problems.push_back({Utf8FromPath(folder), fs::exists(folder, error) ? "is not a folder" : "no such folder"});
        return report;
    }
    std::vector<std::string> names;
    // Iteration stops at the first error, which then replaces the whole check with one problem
    // instead of checking a partial listing.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        names.push_back(Utf8FromPath(entry->path().filename()));
    }
    if (error) {
        report.problems.push_back({Utf8FromPath(folder), "cannot be listed: " + error.message()});
        return report;
    }
    const Folder files(folder, names);

    // One slot of problems for each job, so that the report comes out in
    // the same order however the threads ran.
    std::vector<std::vector<Problem>> found(LevelCount + 3);
    // Sized before the jobs start, so each job writes only its own element and no thread causes a
    // reallocation.
    if (options.thumbnailSize > 0) report.thumbnails.resize(LevelCount);
    report.ratings.resize(LevelCount);
    // Slots: one per level at its index, then LevelCount for the end pair, LevelCount + 1 for the
    // chime and LevelCount + 2 for the music; jobs are queued in another order, music first, but
    // the report follows the slots.
    std::vector<std::function<void()>> jobs;
    // The music takes longest to decode, so it starts first.
    jobs.emplace_back([&, &problems = found[LevelCount + 2]] {
        QByteArray bytes;
        if (!files.read(std::string(MusicFile), bytes, problems)) return;
        if (const std::string fault = musicFault(bytes); !fault.empty()) problems.push_back({std::string(MusicFile), fault});
    });
    for (std::size_t index = 0; index < LevelCount; ++index) {
        // Each level's job binds its own slot by reference and writes report.ratings and
        // report.thumbnails only at its own index.
        jobs.emplace_back([&, index, &problems = found[index]] {
            const Level& level = LevelTable[index];
            // All three pictures are read even when one fails, so every missing or broken file of
            // the level shows in one run.
            const QImage left = files.picture(LeftPicture(level.Name), problems);
            const QImage right = files.picture(RightPicture(level.Name), problems);
            const QImage hint = files.picture(HintPicture(level.Name), problems);
            for (Problem& problem : checkPair(level, onlyFullSize(left), onlyFullSize(right), options.levels)) {
                problems.push_back(std::move(problem));
            }
            for (Problem& problem :
                 checkHint(level, onlyFullSize(left), onlyFullSize(right), onlyFullSize(hint), options.levels)) {
                problems.push_back(std::move(problem));
            }
            const auto rating = rateChange(level, onlyFullSize(left), onlyFullSize(right), options.levels.score);
            if (rating) {
                // The colour-vision check needs a rating; without one it is skipped.
                for (Problem& problem : checkColourVision(level, *rating, options.levels.score)) {
                    problems.push_back(std::move(problem));
                }
            }
            report.ratings[index] = rating;
            if (options.thumbnailSize > 0) {
                // Thumbnails use the pictures before onlyFullSize, so a wrong-size picture still
                // shows; the count is the slot's size here, after every check of this level has
                // pushed its problems.
                report.thumbnails[index] = {thumbnail(left, options.thumbnailSize),
                                            thumbnail(right, options.thumbnailSize),
                                            static_cast<int>(problems.size()),
                                            rating ? std::optional<double>(rating->score) : std::nullopt};
            }
        });
    }
    jobs.emplace_back([&, &problems = found[LevelCount]] {
        // The end pair is only read, decoded and checked for size and edges; the returned pictures
        // are not used.
        files.picture(LeftPicture(EndName), problems);
        files.picture(RightPicture(EndName), problems);
    });
    jobs.emplace_back([&, &problems = found[LevelCount + 1]] {
        QByteArray bytes;
        if (!files.read(std::string(SoundFile), bytes, problems)) return;
        if (const std::string fault = waveFault(bytes); !fault.empty()) problems.push_back({std::string(SoundFile), fault});
    });

    // hardware_concurrency may return 0 when unknown; the max with 2 keeps the default at two
    // threads or more.
    runAll(jobs, options.threads > 0 ? options.threads : std::max(2u, std::thread::hardware_concurrency()));

    for (std::vector<Problem>& slot : found) {
        for (Problem& problem : slot) report.problems.push_back(std::move(problem));
    }
    // Unread files come last, after the contents of every slot.
    for (Problem& problem : unreadFiles(names)) report.problems.push_back(std::move(problem));
    // Set to LevelCount whether or not any level's files were found.
    report.levelsChecked = static_cast<int>(LevelCount);
    return report;
}

fs::path defaultFolder()
{
    return PictureFolder(PictureFolder::ProgramDirectory()).Directory();
}

}  // namespace quillow::photos::check
