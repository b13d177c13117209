// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillow {

enum class PaneSide { LeftPane, RightPane };

// Raised by a pane picture write whose file cannot be shown. The operation
// stops at that write; what it wrote before stays written.
class PictureLoadError : public std::runtime_error {
public:
    PictureLoadError(std::filesystem::path file, std::string reason);

    const std::filesystem::path& File() const { return file_; }
    const std::string& Reason() const { return reason_; }

private:
    std::filesystem::path file_;
    std::string reason_;
};

// The game state lives in what the window shows; the controller reads and
// writes it only through this view. Texts are UTF-8.
class GameView {
public:
    virtual ~GameView() = default;

    virtual std::string CurrentName() const = 0;
    virtual void SetCurrentName(std::string_view name) = 0;
    virtual void SetNextEnabled(bool enabled) = 0;
    virtual void SetNextCaption(std::string_view caption) = 0;
    virtual void SetHintCaption(std::string_view caption) = 0;
    virtual void SetHintEnabled(bool enabled) = 0;
    virtual void SetLabelText(std::string_view text) = 0;
    // Loads the file during the write; throws PictureLoadError when it cannot.
    virtual void SetLeftPanePicture(const std::filesystem::path& file) = 0;
    virtual void SetRightPanePicture(const std::filesystem::path& file) = 0;
};

}  // namespace quillow
