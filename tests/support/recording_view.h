// SPDX-License-Identifier: MIT
#pragma once

#include "game_view.h"
#include "picture_folder.h"
#include "wave_player.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quillow::testing {

// A GameView that holds the state as plain fields, as the window would show
// it at start, and records every write in order as "Field=value".
class RecordingView final : public GameView {
public:
    std::string currentName = "紫玉兰";
    bool nextEnabled = false;
    std::string nextCaption = ":) 下一幅";
    std::string hintCaption = ":( 求解释";
    bool hintEnabled = true;
    std::string labelText = "第1张";
    std::string leftPicture = "design:left";
    std::string rightPicture = "design:right";

    std::vector<std::string> writes;
    // Pane writes of these files fail as a picture that cannot be loaded.
    std::set<std::filesystem::path> unreadable;

    std::string CurrentName() const override { return currentName; }
    void SetCurrentName(std::string_view name) override { record("CurrentName", currentName = name); }
    void SetNextEnabled(bool enabled) override { record("NextEnabled", text(nextEnabled = enabled)); }
    void SetNextCaption(std::string_view caption) override { record("NextCaption", nextCaption = caption); }
    void SetHintCaption(std::string_view caption) override { record("HintCaption", hintCaption = caption); }
    void SetHintEnabled(bool enabled) override { record("HintEnabled", text(hintEnabled = enabled)); }
    void SetLabelText(std::string_view label) override { record("LabelText", labelText = label); }
    void SetLeftPanePicture(const std::filesystem::path& file) override { load("LeftPanePicture", leftPicture, file); }
    void SetRightPanePicture(const std::filesystem::path& file) override { load("RightPanePicture", rightPicture, file); }

private:
    static std::string text(bool value) { return value ? "true" : "false"; }
    void record(const char* field, const std::string& value) { writes.push_back(std::string(field) + "=" + value); }
    void load(const char* field, std::string& pane, const std::filesystem::path& file)
    {
        if (unreadable.count(file)) throw PictureLoadError(file, "not a picture");
        pane = Utf8FromPath(file);
        record(field, pane);
    }
};

// Wave players that only note which file each one was asked to play.
struct RecordingWavePlayers {
    std::vector<std::string> played;
    int created = 0;

    WavePlayerFactory factory()
    {
        return [this]() -> std::unique_ptr<WavePlayer> {
            ++created;
            return std::make_unique<Player>(*this);
        };
    }

private:
    struct Player final : WavePlayer {
        explicit Player(RecordingWavePlayers& owner) : owner(owner) {}
        void FileName(std::string path) override { file = std::move(path); }
        bool PlaySound() override
        {
            owner.played.push_back(file);
            return true;
        }
        RecordingWavePlayers& owner;
        std::string file;
    };
};

}  // namespace quillow::testing
