// SPDX-License-Identifier: MIT
// Writes the complete picture folder: three pictures for every level, the
// end pair, the success chime and the background music. With --design it
// also writes the four pictures that are compiled into the window.

#include "design_pictures.h"
#include "jpeg_file.h"
#include "level_pictures.h"
#include "level_table.h"
#include "offscreen_application.h"
#include "picture_folder.h"
#include "sounds.h"

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace quillow;

namespace {

void writeFile(const std::filesystem::path& file, const QByteArray& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
    if (!out) throw std::runtime_error("cannot write " + Utf8FromPath(file));
}

// The name the generator was started by, for its usage and its messages.
std::string commandName(const char* argv0)
{
    const std::string name = argv0 == nullptr ? std::string() : std::filesystem::path(argv0).filename().string();
    return name.empty() ? std::string("quillow-photos") : name;
}

int usage(const std::string& command, std::FILE* stream = stderr, int status = 2)
{
    std::fprintf(stream, "usage: %s PHOTOS_DIR [--design ASSETS_DIR]\n", command.c_str());
    return status;
}

using Job = std::function<void()>;

// One job a file, or a few files painted together. The music takes longest,
// so it goes first; the levels follow.
std::vector<Job> paintingJobs(const std::filesystem::path& photoFolder, const std::filesystem::path& designFolder)
{
    const auto inPhotos = [photoFolder](std::string_view name) { return photoFolder / PathFromUtf8(name); };
    std::vector<Job> jobs;
    jobs.emplace_back([=] { writeFile(inPhotos(MusicFile), photos::musicMp3()); });
    jobs.emplace_back([=] { writeFile(inPhotos(SoundFile), photos::chimeWav()); });
    jobs.emplace_back([=] {
        const photos::EndPictures endPictures = photos::paintEnd();
        writeFile(inPhotos(LeftPicture(EndName)), photos::jpegFile(endPictures.left));
        writeFile(inPhotos(RightPicture(EndName)), photos::jpegFile(endPictures.right));
    });
    for (const Level& level : LevelTable) {
        jobs.emplace_back([=, &level] {
            const photos::LevelPictures pictures = photos::paintLevel(level);
            const QByteArray left = photos::jpegFile(pictures.left, pictures.colourDetail);
            const QByteArray right = photos::jpegFile(pictures.right, pictures.colourDetail);
            writeFile(inPhotos(LeftPicture(level.Name)), left);
            writeFile(inPhotos(RightPicture(level.Name)), right);
            writeFile(inPhotos(HintPicture(level.Name)), photos::jpegFile(pictures.hint, pictures.colourDetail));
            if (level.Number == 1 && !designFolder.empty()) {
                writeFile(designFolder / "level1-left.jpg", left);
                writeFile(designFolder / "level1-right.jpg", right);
            }
        });
    }
    if (!designFolder.empty()) {
        jobs.emplace_back([=] {
            writeFile(designFolder / "background.jpg", photos::jpegFile(photos::paintWindowBackground()));
        });
        jobs.emplace_back([=] { writeFile(designFolder / "icon.ico", photos::iconFile(photos::paintWindowIcon())); });
    }
    return jobs;
}

// Runs the jobs on every processor, at least two at a time; the message of a
// job that failed, or empty when none did.
std::string runAll(const std::vector<Job>& jobs)
{
    std::atomic<std::size_t> nextJob{0};
    std::mutex failureLock;
    std::string failure;
    const auto worker = [&] {
        for (std::size_t job; (job = nextJob++) < jobs.size();) {
            try {
                jobs[job]();
            } catch (const std::exception& error) {
                const std::lock_guard lock(failureLock);
                failure = error.what();
            }
        }
    };
    std::vector<std::thread> workers(std::max(2u, std::thread::hardware_concurrency()));
    for (std::thread& thread : workers) thread = std::thread(worker);
    for (std::thread& thread : workers) thread.join();
    return failure;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = commandName(argc > 0 ? argv[0] : nullptr);
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        return usage(command, stdout, 0);
    }
    // An option where the folder goes is a mistake, not a folder to make.
    if ((argc != 2 && argc != 4) || argv[1][0] == '-') return usage(command);
    const std::filesystem::path photoFolder = argv[1];
    std::filesystem::path designFolder;
    if (argc == 4) {
        if (std::string(argv[2]) != "--design") return usage(command);
        designFolder = argv[3];
    }

    // Fonts and painting need a QGuiApplication; no window is ever shown.
    const photos::OffscreenApplication application(argv[0]);
    std::filesystem::create_directories(photoFolder);
    if (!designFolder.empty()) std::filesystem::create_directories(designFolder);

    const std::string failure = runAll(paintingJobs(photoFolder, designFolder));
    if (!failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", command.c_str(), failure.c_str());
        return 1;
    }
    return 0;
}
