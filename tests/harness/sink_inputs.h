// SPDX-License-Identifier: MIT
#pragma once

// The playback streams on a sound server, as pactl reports them.

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <set>
#include <string>

namespace quillow::harness {

// The streams playing now whose property has this value, by their numbers.
std::set<int> streamsWith(const std::string& server, const QString& property, const QString& value);
// The streams playing now under this media name.
std::set<int> playingStreams(const std::string& server, const QString& mediaName);

// Counts the playback streams the server starts from now on.
class NewStreamCounter {
public:
    // `sink` is one the counter may change the volume of, to see that the
    // server's events reach it.
    NewStreamCounter(const std::string& server, const QString& sink);
    ~NewStreamCounter();
    NewStreamCounter(const NewStreamCounter&) = delete;
    NewStreamCounter& operator=(const NewStreamCounter&) = delete;

    bool ready() const { return ready_; }
    // Streams started since the counter was made, once the server has told
    // of all of them.
    int started();

private:
    QProcess watcher_;
    QByteArray events_;
    bool ready_ = false;
};

}  // namespace quillow::harness
