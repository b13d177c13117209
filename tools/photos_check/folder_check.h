// SPDX-License-Identifier: MIT
#pragma once

#include "difficulty.h"
#include "level_check.h"
#include "problem.h"

#include <QImage>

#include <filesystem>
#include <optional>
#include <vector>

namespace quillow::photos::check {

struct CheckOptions {
    // Worker threads; 0 takes one for each core, and at least two.
    unsigned threads = 0;
    // When above 0, every level's pair is also kept scaled to this many
    // pixels, for a contact sheet.
    int thumbnailSize = 0;
    LevelCheckSettings levels;  // its score settings rate the levels' difficulty too
};

struct PairThumbnails {
    QImage left;  // null when the picture could not be read
    QImage right;
    int problems = 0;  // found in the level's three pictures
    std::optional<double> score;  // how hard its change is to find
};

struct FolderReport {
    // In play order, then the end pair, the sounds and the files the game
    // does not read.
    std::vector<Problem> problems;
    int levelsChecked = 0;
    std::vector<PairThumbnails> thumbnails;  // one for each level in play order, when asked for
    // One for each level in play order; nothing where a picture was missing.
    std::vector<std::optional<difficulty::Rating>> ratings;
};

// Checks every file the game reads from `folder`, and that the folder holds
// nothing else. Unreadable, missing or
// misnamed files are problems, never exceptions.
FolderReport checkFolder(const std::filesystem::path& folder, const CheckOptions& options = {});

// The folder the game itself reads: "photos" beside the running program.
std::filesystem::path defaultFolder();

}  // namespace quillow::photos::check
