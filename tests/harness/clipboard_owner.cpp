// SPDX-License-Identifier: MIT
#include "clipboard_owner.h"

#include "run_command.h"

#include <QFile>

namespace quillow::harness {

ClipboardOwner::~ClipboardOwner()
{
    release();
}

void ClipboardOwner::release()
{
    if (!xclip_) return;
    xclip_->kill();
    xclip_->waitForFinished(5000);
    xclip_.reset();
}

bool ClipboardOwner::own(const QByteArray& bytes)
{
    release();
    // xclip reads the text from a file; in the foreground (-quiet) it stays
    // this object's child and serves the clipboard until it is killed.
    folder_ = std::make_unique<QTemporaryDir>();
    const QString file = folder_->filePath("clipboard");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return false;
    out.close();
    xclip_ = std::make_unique<QProcess>();
    xclip_->setProcessEnvironment(display_.environment());
    xclip_->setStandardOutputFile(QProcess::nullDevice());
    xclip_->setStandardErrorFile(QProcess::nullDevice());
    xclip_->start("xclip", {"-quiet", "-selection", "clipboard", "-target", "UTF8_STRING", "-in", file});
    if (!xclip_->waitForStarted(10000)) return false;
    return waitUntil([&] {
        const auto text =
            runCommand("xclip", {"-out", "-selection", "clipboard", "-target", "UTF8_STRING"}, display_.environment());
        return text && *text == bytes;
    });
}

}  // namespace quillow::harness
