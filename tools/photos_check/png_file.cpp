// SPDX-License-Identifier: MIT
#include "png_file.h"

#include "picture_folder.h"

#include <QBuffer>
#include <QByteArray>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace quillow::photos::check {

// The PNG is built in memory first, so a picture that cannot be encoded leaves the file untouched.
bool writePng(const QImage& picture, const std::filesystem::path& file, std::string_view what, std::string& error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        error = std::string(what) + " cannot be encoded as PNG";
        return false;
    }
    // errno is cleared so that the reason given belongs to this open and not to an earlier call.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + std::string(what) + " " + Utf8FromPath(file) + ": "
                + std::generic_category().message(errno);
        return false;
    }
    out.write(bytes.constData(), bytes.size());
    out.close();
    // Closing flushes the stream, so a write or flush that fails shows here.
    if (!out) {
        error = "cannot write " + std::string(what) + " " + Utf8FromPath(file) + " to its end";
        return false;
    }
    return true;
}

}  // namespace quillow::photos::check
