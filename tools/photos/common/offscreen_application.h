// SPDX-License-Identifier: MIT
#pragma once

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace quillow::photos {

namespace detail {

// What the application reads from the environment as it starts. Starting
// its platform, Qt looks in the user's runtime folder for a sign that it
// runs in a sandbox; where XDG_RUNTIME_DIR names none (root's shell, a
// package build, a cron job) it warns about that on stderr and makes
// /tmp/runtime-USER, which outlives the run. A fresh folder of our own,
// private to the user as Qt requires and removed when the application has
// gone, keeps both away.
class OffscreenEnvironment {
public:
    OffscreenEnvironment()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifndef _WIN32
        const char* named = std::getenv("XDG_RUNTIME_DIR");
        if (named != nullptr && *named != '\0') return;
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "quillow-runtime-XXXXXX").string();
        if (error || ::mkdtemp(pattern.data()) == nullptr) return;
        runtimeFolder_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
#endif
    }
    ~OffscreenEnvironment()
    {
        if (runtimeFolder_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(runtimeFolder_, ignored);
    }
    OffscreenEnvironment(const OffscreenEnvironment&) = delete;
    OffscreenEnvironment& operator=(const OffscreenEnvironment&) = delete;

private:
    std::filesystem::path runtimeFolder_;
};

}  // namespace detail

// The GUI application that painting text needs (fonts), in a program that
// shows no window and must say nothing of the toolkit's on the way. It sees
// only the program's name: the other arguments are the program's own.
class OffscreenApplication {
public:
    explicit OffscreenApplication(char* programName)
        : argc_(programName == nullptr ? 0 : 1), argv_{programName, nullptr}, application_(argc_, argv_)
    {
    }

private:
    detail::OffscreenEnvironment environment_;
    int argc_;
    char* argv_[2];
    QGuiApplication application_;
};

}  // namespace quillow::photos
