// SPDX-License-Identifier: MIT
#include "sink_inputs.h"

#include "run_command.h"

#include <QProcessEnvironment>

namespace quillow::harness {

namespace {

// The caller's environment with PULSE_SERVER set, so pactl talks to the given server.
QProcessEnvironment on(const std::string& server)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PULSE_SERVER", QString::fromStdString(server));
    return environment;
}

}  // namespace

std::set<int> streamsWith(const std::string& server, const QString& property, const QString& value)
{
    // A failed pactl run gives an empty set, the same as a server with no streams.
    const auto listing = runCommand("pactl", {"list", "sink-inputs"}, on(server));
    std::set<int> found;
    if (!listing) return found;
    // Properties print as name = "value". Including the closing quote means a value that is only a
    // prefix of another does not match.
    const QString line = property + " = \"" + value + "\"";
    for (const QString& stream : QString::fromUtf8(*listing).split("Sink Input #", Qt::SkipEmptyParts)) {
        // Splitting on "Sink Input #" leaves each block starting with the stream's index, so a
        // block beginning "12\n\tDriver..." gives 12.
        if (stream.contains(line)) found.insert(stream.section('\n', 0, 0).toInt());
    }
    return found;
}

std::set<int> playingStreams(const std::string& server, const QString& mediaName)
{
    return streamsWith(server, "media.name", mediaName);
}

NewStreamCounter::NewStreamCounter(const std::string& server, const QString& sink)
{
    const QProcessEnvironment environment = on(server);
    watcher_.setProcessEnvironment(environment);
    watcher_.start("pactl", {"subscribe"});
    watcher_.waitForStarted(10000);
    // Subscribed once a change of our own comes through; only a real
    // change makes an event.
    int volume = 90;
    // The volume alternates between 90% and 100%, since setting the volume already in effect
    // raises no event. Each round waits up to 200 ms for output. ready_ records whether a sink
    // event arrived in time.
    ready_ = waitUntil([&] {
        volume = volume == 90 ? 100 : 90;
        runCommand("pactl", {"set-sink-volume", sink, QString::number(volume) + "%"}, environment);
        watcher_.waitForReadyRead(200);
        events_ += watcher_.readAllStandardOutput();
        // Any sink event shows the subscription is live. The events read so far stay in events_
        // for started() to count.
        return events_.contains("on sink #");
    });
}

NewStreamCounter::~NewStreamCounter()
{
    // pactl subscribe runs until stopped, so it is killed and then reaped.
    watcher_.kill();
    watcher_.waitForFinished(5000);
}

int NewStreamCounter::started()
{
    while (watcher_.waitForReadyRead(500)) events_ += watcher_.readAllStandardOutput();
    return static_cast<int>(events_.count("Event 'new' on sink-input #"));
}

}  // namespace quillow::harness
