// SPDX-License-Identifier: MIT
#pragma once

// One end-to-end case's world: services of its own, a folder with a copy of
// the program, then the game started in it, with what a player does and
// sees, as assertions a test can make.

#include "clipboard_owner.h"
#include "game_process.h"
#include "level_table.h"
#include "play_folder.h"
#include "private_services.h"
#include "window_geometry.h"

#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quillow::e2e {

using namespace std::chrono_literals;
namespace at = harness::onScreen;

// The picture as the program would read it, for comparing with the screen.
QImage load(const std::filesystem::path& file);

class PlaySession {
public:
    // The program to copy; the pictures it is compared with are those of
    // the photos folder beside it.
    explicit PlaySession(const std::filesystem::path& program);

    ::testing::AssertionResult prepared() const;

    harness::PlayFolder& folder() { return folder_; }
    harness::PrivateDisplay& display() { return services_.display(); }
    harness::PrivateSoundServer& sound() { return services_.sound(); }
    harness::GameProcess& game() { return *game_; }
    std::string soundServer() const { return services_.sound().address(); }
    // The game's XDG_RUNTIME_DIR, unless the test gives it another.
    QString runtimeFolder() const { return services_.runtimeFolder(); }

    // Starts the case's copy of the program, or the one given.
    ::testing::AssertionResult start(harness::GameProcess::Options options = {},
                                     const std::filesystem::path& program = {});

    void press(QPoint where);
    void hit(const Level& level) { press(at::hitPoint(level)); }
    void miss(const Level& level) { press(at::missPoint(level)); }

    // Waits for the pane to show the picture, or a file of the program's
    // own photos folder.
    ::testing::AssertionResult shows(QPoint pane, const QImage& picture, const std::string& what);
    ::testing::AssertionResult shows(QPoint pane, std::string_view file);
    ::testing::AssertionResult showsPair(std::string_view left, std::string_view right);
    ::testing::AssertionResult showsLevel(const Level& level);

    ::testing::AssertionResult nextIs(bool enabled);

    // Waits for the one message box the last press should have brought up,
    // and dismisses it with the keyboard, as a player would.
    ::testing::AssertionResult reportsOnce();
    ::testing::AssertionResult noMessage();

    // What the name box shows now; null when no screenshot could be taken.
    QImage nameBox() const;
    bool nameBoxShows(const QImage& reference) const;
    bool nameBoxChangedFrom(const QImage& reference) const;
    // Puts text into the name box through the clipboard: select all, paste.
    ::testing::AssertionResult typeName(const QByteArray& text);

    // The window still answers: a miss takes Next away and a hit on the
    // level's square gives it back, which also proves the game is on that
    // level.
    ::testing::AssertionResult answers(const Level& level);
    // The game goes on at the level: its pictures are on show and the
    // window answers presses on it.
    ::testing::AssertionResult goesOnAt(const Level& level);

    // A program that keeps retrying something it cannot do burns a core.
    ::testing::AssertionResult idles();

    // The success sounds playing on this case's sound server now, by their
    // stream numbers.
    std::set<int> chimes() const;
    bool chimePlaying() const { return !chimes().empty(); }

private:
    std::optional<double> cpuShare(std::chrono::milliseconds interval);

    std::filesystem::path goodPhotos_;
    harness::PrivateServices services_;  // the session bus in it ends after the game
    harness::PlayFolder folder_;
    harness::ClipboardOwner clipboard_;
    std::unique_ptr<harness::GameProcess> game_;
};

}  // namespace quillow::e2e
