// SPDX-License-Identifier: MIT
#pragma once

#include "level_table.h"

#include <QByteArray>
#include <QImage>

#include <filesystem>
#include <string>
#include <string_view>

namespace quillow::photos::check::testing {

// Small stand-ins for the generated content, painted fast but shaped like
// it: a plant scene, its copy with one disc changed inside the visible
// target square (for 牡荆 mirrored and moved first), the copy with the disc
// ringed in red.
struct FixtureLevel {
    QImage left;
    QImage right;
    QImage hint;
};
QImage paintScene(int seed);
FixtureLevel paintFixtureLevel(const Level& level);
QImage mirroredAndMoved(const QImage& left, const Level& level);

QByteArray jpegBytes(const QImage& picture, int quality = 90);
QByteArray pngBytes(const QImage& picture);
// Half a second of a tone: a 16-bit PCM wave through libsndfile, an MP3
// through libmp3lame.
QByteArray toneWav();
QByteArray toneMp3();

// A complete, clean picture folder in a temporary folder of its own. The
// first one a test program asks for is painted; later ones link to its
// files, and every change replaces a file rather than writing into it.
class FixtureFolder {
public:
    FixtureFolder();
    ~FixtureFolder();
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(std::string_view name) const;

    QByteArray read(std::string_view name) const;
    void write(std::string_view name, const QByteArray& bytes) const;
    void remove(std::string_view name) const;
    void rename(std::string_view from, std::string_view to) const;

private:
    std::filesystem::path path_;
};

}  // namespace quillow::photos::check::testing
