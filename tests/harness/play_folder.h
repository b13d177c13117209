// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <filesystem>
#include <string_view>

namespace quillow::harness {

// A folder of its own holding a copy of the program and, beside it, the
// picture folder a test needs. The copy is a real file: the program finds
// its pictures beside /proc/self/exe, which a symlink would resolve back to
// the build.
class PlayFolder {
public:
    explicit PlayFolder(const std::filesystem::path& program);

    bool ready() const { return ready_; }
    const std::filesystem::path& program() const { return program_; }
    std::filesystem::path photos() const { return program_.parent_path() / "photos"; }
    std::filesystem::path file(std::string_view utf8Name) const;

    // Hard links to every file of the given folder (copies across devices).
    void fillFrom(const std::filesystem::path& goodPhotos) const;
    void remove(std::string_view utf8Name) const;
    // Replaces a file: the old one is unlinked first, so a hard-linked
    // original in the build is never written through.
    void write(std::string_view utf8Name, const QByteArray& bytes) const;

private:
    QTemporaryDir directory_;
    std::filesystem::path program_;
    bool ready_ = false;
};

}  // namespace quillow::harness
