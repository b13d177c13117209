// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace quillow {

// What the game needs of a success-sound player: one instance per sound,
// given a file, played to its end while the caller waits.
class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    virtual void FileName(std::string utf8Path) = 0;
    virtual bool PlaySound() = 0;
};

using WavePlayerFactory = std::function<std::unique_ptr<WavePlayer>()>;

// Lets any class with FileName and PlaySound serve as a WavePlayer without
// the game core knowing about it.
template <typename Player>
class WavePlayerOf final : public WavePlayer {
public:
    template <typename... Args>
    explicit WavePlayerOf(Args&&... args) : player_(std::forward<Args>(args)...)
    {
    }

    void FileName(std::string utf8Path) override { player_.FileName(std::move(utf8Path)); }
    bool PlaySound() override { return player_.PlaySound(); }

private:
    Player player_;
};

}  // namespace quillow
