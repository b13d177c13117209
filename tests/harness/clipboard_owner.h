// SPDX-License-Identifier: MIT
#pragma once

#include "private_display.h"

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace quillow::harness {

// Owns the display's clipboard with the bytes given, served by xclip, which
// Qt reads as UTF-8 text; until the next own() or the owner's end.
class ClipboardOwner {
public:
    explicit ClipboardOwner(const PrivateDisplay& display) : display_(display) {}
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    // True once another client reads the bytes back.
    bool own(const QByteArray& bytes);

private:
    void release();

    const PrivateDisplay& display_;
    std::unique_ptr<QProcess> xclip_;
    std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace quillow::harness
