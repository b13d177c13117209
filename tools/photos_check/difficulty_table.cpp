// SPDX-License-Identifier: MIT
#include "difficulty_table.h"

#include "level_table.h"
#include "level_targets.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace quillow::photos::check {

namespace {

// The precision is passed as an argument, so fixed(3.14159, 1) gives "3.1".
std::string fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Describes only the weakest deficiency; a share of 0.42 is written as "42% under" followed by
// that deficiency's name.
std::string colourVisionText(const difficulty::Rating& rating, const difficulty::ScoreSettings& settings)
{
    if (!rating.changed()) return "no change";
    const difficulty::ColourVision& weakest = rating.weakest();
    const std::string share = std::to_string(std::lround(weakest.share * 100)) + "% under "
                              + std::string(difficulty::deficiencyName(weakest.deficiency));
    return (rating.fair(settings) ? "fair, weakest " : "UNFAIR, ") + share;
}

// Pads a UTF-8 text to a width in terminal columns, counting a Chinese
// character as two.
std::string padded(const std::string& text, int columns)
{
    // Bytes of the form 10xxxxxx continue a character and are skipped; a lead byte of 0xE0 or
    // above (a three- or four-byte character) counts as two columns. So "a" plus one Chinese
    // character is 3 wide, and padding to 12 adds 9 spaces.
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xc0) == 0x80) continue;
        width += byte >= 0xe0 ? 2 : 1;
    }
    // Text already at or over the width comes back unpadded and is never cut.
    return text + std::string(static_cast<std::size_t>(std::max(0, columns - width)), ' ');
}

}  // namespace

DifficultySummary summarise(const FolderReport& report, const difficulty::ScoreSettings& settings)
{
    DifficultySummary summary;
    std::vector<double> numbers;
    std::vector<double> scores;
    // Ratings are matched to LevelTable by position, so report.ratings must be in play order and
    // no longer than the table.
    for (std::size_t index = 0; index < report.ratings.size(); ++index) {
        const auto& rating = report.ratings[index];
        if (!rating) {
            ++summary.unrated;
            continue;
        }
        const int number = LevelTable[index].Number;
        // Unrated levels stay out of both lists, so the correlation covers rated levels only.
        numbers.push_back(number);
        scores.push_back(rating->score);
        switch (rating->band) {
        case difficulty::Band::Easy: ++summary.easy; break;
        case difficulty::Band::Medium: ++summary.medium; break;
        case difficulty::Band::Hard: ++summary.hard; break;
        }
        if (rating->changed() && !rating->fair(settings)) ++summary.unfair;
        // A level is off target when its band differs from the band its own target score falls in.
        if (rating->band != difficulty::bandOf(difficulty::targetScore(number), settings)) ++summary.offTarget;
    }
    summary.correlation = difficulty::spearman(numbers, scores);
    return summary;
}

void printDifficultyTable(const FolderReport& report, const difficulty::ScoreSettings& settings, std::ostream& out)
{
    out << "level  name        score  band    target  colour vision\n";
    for (std::size_t index = 0; index < report.ratings.size(); ++index) {
        const Level& level = LevelTable[index];
        const auto& rating = report.ratings[index];
        std::string number = std::to_string(level.Number);
        // Level numbers are padded to seven columns and names to twelve, lining up with the
        // heading.
        out << number << std::string(7 - number.size(), ' ') << padded(std::string(level.Name), 12);
        if (!rating) {
            out << "    -  unrated         a picture is missing or unreadable\n";
            continue;
        }
        const std::string score = fixed(rating->score, 1);
        const std::string target = fixed(difficulty::targetScore(level.Number), 1);
        // Scores are right-aligned in five columns; the min keeps a longer text from making the
        // space count wrap around.
        out << std::string(5 - std::min<std::size_t>(5, score.size()), ' ') << score << "  "
            << padded(std::string(difficulty::bandName(rating->band)), 8) << std::string(6 - target.size(), ' ')
            << target << "  " << colourVisionText(*rating, settings) << "\n";
    }
    // The summary is worked out from the same report, so its counts agree with the rows above.
    const DifficultySummary s = summarise(report, settings);
    out << "difficulty: Spearman " << fixed(s.correlation, 2) << " between level and score; " << s.easy << " easy, "
        << s.medium << " medium, " << s.hard << " hard";
    if (s.unrated > 0) out << ", " << s.unrated << " unrated";
    out << "; " << s.offTarget << " outside their target's band; colour vision: ";
    if (s.unfair == 0) {
        out << "every change keeps at least " << std::lround(settings.fairShare * 100)
            << "% of its strength under protanopia, deuteranopia and tritanopia\n";
    } else {
        out << s.unfair << (s.unfair == 1 ? " level" : " levels") << " unfair\n";
    }
}

}  // namespace quillow::photos::check
