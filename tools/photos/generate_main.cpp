// SPDX-License-Identifier: MIT
// Writes the complete picture folder: three pictures for every level, the
// end pair, the success chime and the background music. With --design it
// also writes the four pictures that are compiled into the window.

#include "design_pictures.h"
#include "jpeg_file.h"
#include "level_pictures.h"
#include "level_table.h"
#include "picture_folder.h"
#include "sounds.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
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

int usage()
{
    std::fprintf(stderr, "usage: quillow-photos PHOTOS_DIR [--design ASSETS_DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Fonts and painting need a QGuiApplication; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    if (argc != 2 && argc != 4) return usage();
    const std::filesystem::path photos = argv[1];
    std::filesystem::path design;
    if (argc == 4) {
        if (std::string(argv[2]) != "--design") return usage();
        design = argv[3];
    }
    std::filesystem::create_directories(photos);
    const auto in = [&](std::string_view name) { return photos / PathFromUtf8(name); };

    // The music takes longest, so it goes first; the levels follow.
    std::vector<std::function<void()>> jobs;
    jobs.emplace_back([&] { writeFile(in(MusicFile), photos::musicMp3()); });
    jobs.emplace_back([&] { writeFile(in(SoundFile), photos::chimeWav()); });
    jobs.emplace_back([&] {
        const photos::EndPictures end = photos::paintEnd();
        writeFile(in(LeftPicture(EndName)), photos::jpegFile(end.left));
        writeFile(in(RightPicture(EndName)), photos::jpegFile(end.right));
    });
    for (const Level& level : LevelTable) {
        jobs.emplace_back([&, &level = level] {
            const photos::LevelPictures pictures = photos::paintLevel(level);
            const QByteArray left = photos::jpegFile(pictures.left, pictures.colourDetail);
            const QByteArray right = photos::jpegFile(pictures.right, pictures.colourDetail);
            writeFile(in(LeftPicture(level.Name)), left);
            writeFile(in(RightPicture(level.Name)), right);
            writeFile(in(HintPicture(level.Name)), photos::jpegFile(pictures.hint, pictures.colourDetail));
            if (level.Number == 1 && !design.empty()) {
                writeFile(design / "level1-left.jpg", left);
                writeFile(design / "level1-right.jpg", right);
            }
        });
    }
    if (!design.empty()) {
        std::filesystem::create_directories(design);
        jobs.emplace_back([&] { writeFile(design / "background.jpg", photos::jpegFile(photos::paintWindowBackground())); });
        jobs.emplace_back([&] { writeFile(design / "icon.ico", photos::iconFile(photos::paintWindowIcon())); });
    }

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

    if (!failure.empty()) {
        std::fprintf(stderr, "quillow-photos: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
