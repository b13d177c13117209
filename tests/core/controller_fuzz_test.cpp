// SPDX-License-Identifier: MIT
#include "game_controller.h"
#include "level_table.h"
#include "recording_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace quillow {
namespace {

using testing::RecordingView;
using testing::RecordingWavePlayers;

// A failure names the operation number; the same seed replays the same game.
constexpr std::uint32_t Seed = 0x5155494Cu;
// The reach expectations at the end hold only when all of these operations ran without a failure.
constexpr int OperationCount = 100000;

// Presses are drawn on a grid of quarter twips. Every such value is exact in
// a float, so whether a press hits is decided here in integers and cannot
// depend on how the controller compares floats.
constexpr int Quarters = 4;
// The panes are 6960 twips square. At 15 twips to a pixel, one pixel is 15 * 4 = 60 quarters.
constexpr int SquareSide = 1000;   // twips
constexpr int PaneExtent = 6960;   // twips, both panes
constexpr int QuartersPerPixel = 15 * Quarters;

// The texts as the player sees them, written out rather than taken from the
// controller so that a changed caption is caught.
const std::string NextCaption = ":) 下一幅";
const std::string EndNextCaption = "恭喜您，通关了！";
const std::string HintCaption = ":( 求解释";
const std::string EndHintCaption = ":D 不用再受煎熬了。";
// These are what the panes show at start-up, before any Next or Restart.
const std::string DesignLeft = "design:left";
const std::string DesignRight = "design:right";
// With the platform's own separator, as the controller writes it.
std::string inFolder(const std::string& name)
{
    // Building the path through std::filesystem puts the platform's separator between /game,
    // photos and the name.
    return Utf8FromPath(std::filesystem::path("/game") / "photos" / PathFromUtf8(name));
}
const std::string SoundPath = inFolder("sound.wav");

std::string leftPhoto(const std::string& name) { return inFolder(name + ".jpg"); }
std::string rightPhoto(const std::string& name) { return inFolder("复件 " + name + ".jpg"); }
std::string hintPhoto(const std::string& name) { return inFolder("提示 " + name + ".jpg"); }
std::string labelFor(int number) { return "第" + std::to_string(number) + "张"; }

// Level number by name, by position in the table: the play order.
const std::map<std::string, int>& levelNumbers()
{
    static const std::map<std::string, int> numbers = [] {
        std::map<std::string, int> byName;
        // Position i gives number i + 1. emplace keeps the first entry if a name repeated.
        for (std::size_t i = 0; i < LevelTable.size(); ++i) byName.emplace(std::string(LevelTable[i].Name), int(i) + 1);
        return byName;
    }();
    return numbers;
}

int levelNumber(const std::string& name)
{
    const auto found = levelNumbers().find(name);
    // 0 marks any text that is no level name, END included.
    return found == levelNumbers().end() ? 0 : found->second;
}

// number must lie in 1 .. LevelTable.size(); nothing checks it.
std::string levelName(int number) { return std::string(LevelTable[number - 1].Name); }

TargetSquare squareOf(int number, PaneSide side)
{
    const Level& level = LevelTable[number - 1];
    return side == PaneSide::LeftPane ? level.LeftSquare : level.RightSquare;
}

// The square is open: its edges belong to the outside.
bool hits(const TargetSquare& square, int qx, int qy)
{
    // Each edge is excluded. With Left = 100, qx = 400 and qx = 4400 miss, while 401 and 4399 hit.
    return square.Left * Quarters < qx && qx < (square.Left + SquareSide) * Quarters && square.Top * Quarters < qy
        && qy < (square.Top + SquareSide) * Quarters;
}

struct Operation {
    // qx and qy are in quarter twips and matter only for a Press; text matters only for a Type.
    enum Kind { Press, Next, Hint, Restart, Type } kind = Press;
    PaneSide side = PaneSide::LeftPane;
    int qx = 0;
    int qy = 0;
    std::string text;

    std::string describe() const;
};

std::string twips(int quarters)
{
    // Division truncates toward zero, so -3 quarters gives whole 0 and rest -3. The explicit "-"
    // then makes it "-0.75", since to_string(0) has no sign. -5 gives -1 and -1, which prints
    // "-1.25".
    const int whole = quarters / Quarters;
    const int rest = quarters % Quarters;
    std::string out = (quarters < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
    static const char* fractions[] = {"", ".25", ".5", ".75"};
    return out + fractions[rest < 0 ? -rest : rest];
}

// Quotes a text so that a failure shows it exactly: control bytes and bytes
// that are not UTF-8 (a name cut inside a character) come out as \xNN.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    const auto escape = [&out](unsigned char c) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length. A stray continuation byte or an invalid lead
        // gets 0 and is escaped alone.
        const std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // A sequence counts only when all its bytes fit and each follower is a continuation byte.
        // A 3-byte character cut to two therefore escapes both leftover bytes one by one.
        bool whole = length != 0 && i + length <= text.size();
        for (std::size_t j = 1; whole && j < length; ++j) whole = (static_cast<unsigned char>(text[i + j]) & 0xC0) == 0x80;
        if (!whole) {
            escape(c);
            ++i;
        } else if (length == 1 && (c < 0x20 || c == 0x7f)) {
            escape(c);
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out + "\"";
}

std::string Operation::describe() const
{
    switch (kind) {
    case Press:
        return std::string("press ") + (side == PaneSide::LeftPane ? "left" : "right") + " pane at (" + twips(qx) + ", "
            + twips(qy) + ") twips";
    case Next: return "Next";
    case Hint: return "Hint";
    case Restart: return "Restart";
    case Type: return "type " + quoted(text);
    }
    return "?";
}

// What the window must show, kept from the rules alone. Every field changes
// only through the transitions that name it, which is what makes the lag
// after typing come out right: typing touches the name and nothing else.
struct Expected {
    // These start values match the window at start-up: level 1, Next off, Hint fresh and the
    // design pictures.
    std::string name = levelName(1);
    bool nextEnabled = false;
    std::string nextCaption = NextCaption;
    std::string hintCaption = HintCaption;
    bool hintEnabled = true;
    std::string label = labelFor(1);
    std::string left = DesignLeft;
    std::string right = DesignRight;

    // Nothing typed since start-up or the last Restart: the window must then
    // be in one of the states a player reaches by playing.
    bool played = true;
    // No Next or Restart has acted yet: the panes may still show the design pair.
    bool atStartUp = true;
};

struct Outcome {
    bool sound = false;     // a hit
    bool inert = false;     // the rules say nothing may be written
};

// apply advances the model by the rules before the controller acts, keyed on the level the
// expected name box holds. k == 0 covers END and any typed text that names no level.
Outcome apply(Expected& e, const Operation& op)
{
    Outcome out;
    const int k = levelNumber(e.name);
    const auto lastLevel = static_cast<int>(LevelTable.size());
    switch (op.kind) {
    case Operation::Press:
        if (k == 0) {
            out.inert = true;  // the end, typed or reached, and any text that is no level
        } else {
            out.sound = hits(squareOf(k, op.side), op.qx, op.qy);
            // A miss turns Next off again, even after an earlier hit on the same level.
            e.nextEnabled = out.sound;
        }
        break;
    case Operation::Next:
        if (k == 0) {
            out.inert = true;
        } else if (k < lastLevel) {
            e.name = levelName(k + 1);
            e.left = leftPhoto(e.name);
            e.right = rightPhoto(e.name);
            e.label = labelFor(k + 1);
            e.nextEnabled = false;
            e.atStartUp = false;
        } else {
            e.name = "END";
            e.left = leftPhoto("END");
            e.right = rightPhoto("END");
            e.nextCaption = EndNextCaption;
            e.nextEnabled = false;
            e.atStartUp = false;
        }
        break;
    case Operation::Hint:
        // Hint swaps only the right pane to the hint photo. At END it changes its own caption and
        // turns itself off.
        if (k != 0) {
            e.right = hintPhoto(e.name);
        } else if (e.name == "END") {
            e.hintCaption = EndHintCaption;
            e.hintEnabled = false;
        } else {
            out.inert = true;
        }
        break;
    // Restart resets everything but nextEnabled. Next keeps whatever it showed, which
    // reach.restartWithNextOn counts.
    case Operation::Restart:
        e.name = levelName(1);
        e.left = leftPhoto(e.name);
        e.right = rightPhoto(e.name);
        e.nextCaption = NextCaption;
        e.hintCaption = HintCaption;
        e.hintEnabled = true;
        e.label = labelFor(1);
        e.played = true;
        e.atStartUp = false;
        break;
    case Operation::Type:
        // Typing only the name changes nothing else. The label and pictures keep the previous
        // level's, which is the lag that laggingLabel counts. Retyping the current name leaves
        // played alone.
        if (op.text != e.name) e.played = false;
        e.name = op.text;
        break;
    }
    return out;
}

// The states of play, read from the window alone.
void checkPlayedState(const RecordingView& view, bool atStartUp, std::vector<std::string>& problems)
{
    const auto problem = [&](bool ok, const std::string& what) {
        if (!ok) problems.push_back("state of play: " + what);
    };
    // A fresh Hint has the plain caption and is enabled, which is the only Hint form any level
    // allows.
    const bool hintFresh = view.hintCaption == HintCaption && view.hintEnabled;
    if (view.currentName == "END") {
        problem(!view.nextEnabled, "Next is on at the end");
        problem(view.nextCaption == EndNextCaption, "the end shows Next caption " + quoted(view.nextCaption));
        problem(view.leftPicture == leftPhoto("END") && view.rightPicture == rightPhoto("END"),
                "the end shows " + view.leftPicture + " | " + view.rightPicture);
        // The end keeps the label of the last level, since Next into END does not rewrite it.
        problem(view.labelText == labelFor(static_cast<int>(LevelCount)), "the end label reads " + view.labelText);
        problem(hintFresh || (view.hintCaption == EndHintCaption && !view.hintEnabled),
                "the end shows Hint " + quoted(view.hintCaption) + (view.hintEnabled ? " enabled" : " disabled"));
        return;
    }
    const int k = levelNumber(view.currentName);
    if (k == 0) {
        problems.push_back("state of play: the name box holds " + quoted(view.currentName) + ", neither a level nor END");
        return;
    }
    const std::string& name = view.currentName;
    problem(view.labelText == labelFor(k), "level " + std::to_string(k) + " with label " + view.labelText);
    problem(view.nextCaption == NextCaption, "level " + std::to_string(k) + " with Next caption " + quoted(view.nextCaption));
    problem(hintFresh, "level " + std::to_string(k) + " with Hint " + quoted(view.hintCaption)
                           + (view.hintEnabled ? " enabled" : " disabled"));
    // The design pair is allowed only at level 1 and only before any Next or Restart has acted.
    const bool design = atStartUp && k == 1 && view.leftPicture == DesignLeft;
    problem(design || view.leftPicture == leftPhoto(name), "level " + name + " shows left " + view.leftPicture);
    // The right pane may show the level's hint photo after a Hint.
    problem((design && view.rightPicture == DesignRight) || view.rightPicture == rightPhoto(name)
                || view.rightPicture == hintPhoto(name),
            "level " + name + " shows right " + view.rightPicture);
}

// The counts taken before the operation let this check look only at what the operation itself did.
// A hit must both make exactly one player and play exactly one file; anything else must do
// neither.
std::vector<std::string> check(const RecordingView& view, const RecordingWavePlayers& sounds, std::size_t soundsBefore,
                               int createdBefore, const Expected& e, const Outcome& outcome)
{
    std::vector<std::string> problems;
    const auto field = [&](const char* what, const std::string& seen, const std::string& wanted) {
        if (seen != wanted) problems.push_back(std::string(what) + " is " + quoted(seen) + ", expected " + quoted(wanted));
    };
    const auto flag = [](bool value) { return std::string(value ? "on" : "off"); };
    field("name", view.currentName, e.name);
    field("Next", flag(view.nextEnabled), flag(e.nextEnabled));
    field("Next caption", view.nextCaption, e.nextCaption);
    field("Hint caption", view.hintCaption, e.hintCaption);
    field("Hint", flag(view.hintEnabled), flag(e.hintEnabled));
    field("label", view.labelText, e.label);
    field("left pane", view.leftPicture, e.left);
    field("right pane", view.rightPicture, e.right);

    const std::size_t played = sounds.played.size() - soundsBefore;
    if (played != (outcome.sound ? 1u : 0u) || sounds.created - createdBefore != (outcome.sound ? 1 : 0)) {
        problems.push_back("sounds played " + std::to_string(played) + " (players made "
                           + std::to_string(sounds.created - createdBefore) + "), expected "
                           + (outcome.sound ? "1" : "0"));
    } else if (played == 1) {
        field("sound file", sounds.played.back(), SoundPath);
    }
    // writes was cleared just before the operation, so any entry here came from it.
    if (outcome.inert && !view.writes.empty()) {
        problems.push_back("an operation that must change nothing wrote " + view.writes.front()
                           + (view.writes.size() > 1 ? " and more" : ""));
    }

    // Whatever was typed, Hint's caption and flag move together.
    if (view.hintEnabled != (view.hintCaption == HintCaption)
        || (!view.hintEnabled && view.hintCaption != EndHintCaption)) {
        problems.push_back("Hint " + quoted(view.hintCaption) + " is " + flag(view.hintEnabled));
    }
    // Once something has been typed, the window may hold any text, so the played-state rules hold
    // only while played is set.
    if (e.played) checkPlayedState(view, e.atStartUp, problems);
    return problems;
}

// Draws operations. Runs alternate between a careful player, who aims at the
// square and moves on (so that whole games reach the end), and a restless
// one, who types and presses anywhere.
class OperationSource {
public:
    // std::mt19937 with a fixed seed gives the same sequence of operations on every run.
    explicit OperationSource(std::uint32_t seed) : random_(seed) {}

    Operation draw(const RecordingView& view)
    {
        // runLeft_ starts at 0, so the first draw chooses a mode. Each run then lasts 20 to 3019
        // operations.
        if (--runLeft_ <= 0) {
            careful_ = below(2) == 0;
            runLeft_ = 20 + below(3000);
        }
        Operation op;
        const int roll = below(1000);
        if (careful_) {
            // While Next is on, rolls below 800 all take it. The careful player therefore restarts
            // only while Next is off, and the 5 ‰ Restart applies only then.
            if (view.nextEnabled && roll < 800) {
                op.kind = Operation::Next;
            } else if (roll < 5) {
                op.kind = Operation::Restart;
            } else if (view.hintEnabled && roll < 40) {
                op.kind = Operation::Hint;
            } else {
                drawPress(op, view, 80);
            }
        } else {
            // For the restless player, rolls 150–199 restart whatever Next shows, which is how
            // Restart with Next on is reached.
            if (view.nextEnabled && roll < 150) {
                op.kind = Operation::Next;
            } else if (roll < 200) {
                op.kind = Operation::Restart;
            } else if (view.hintEnabled && roll < 300) {
                op.kind = Operation::Hint;
            } else if (roll < 550) {
                op.kind = Operation::Type;
                op.text = drawText(view);
            } else {
                drawPress(op, view, 35);
            }
        }
        return op;
    }

private:
    // between includes both ends, so between(-1, 1) yields -1, 0 or 1.
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }

    // A coordinate along one side of a square: inside, on an edge or one
    // quarter twip either side of it.
    int along(int low, int insideChance)
    {
        const int lowEdge = low * Quarters;
        const int highEdge = (low + SquareSide) * Quarters;
        // With Left = 100, an inside draw lands in 401..4399 quarters. Otherwise it lands on 399,
        // 400, 401, 4399, 4400 or 4401, so an "edge" draw can still hit.
        if (below(100) < insideChance) return between(lowEdge + 1, highEdge - 1);
        const int edge = below(2) == 0 ? lowEdge : highEdge;
        return edge + between(-1, 1);
    }

    void drawPress(Operation& op, const RecordingView& view, int aimChance)
    {
        op.kind = Operation::Press;
        op.side = below(2) == 0 ? PaneSide::LeftPane : PaneSide::RightPane;
        int number = levelNumber(view.currentName);
        // Sometimes the square of the other pane (they differ for one level)
        // or of another level entirely.
        PaneSide squareSide = op.side;
        // Without a level in the name box, a random level's square is aimed at instead.
        if (number == 0 || below(10) == 0) number = between(1, static_cast<int>(LevelCount));
        if (below(10) == 0) squareSide = squareSide == PaneSide::LeftPane ? PaneSide::RightPane : PaneSide::LeftPane;
        const TargetSquare square = squareOf(number, squareSide);

        const int how = below(100);
        if (how < aimChance) {
            // Mostly inside; now and then on or next to an edge.
            op.qx = along(square.Left, 85);
            op.qy = along(square.Top, 85);
        } else if (how < aimChance + (100 - aimChance) / 2) {
            // Whole pixels of the picture, as an unscaled screen delivers them.
            op.qx = below(PaneExtent / 15) * QuartersPerPixel;
            op.qy = below(PaneExtent / 15) * QuartersPerPixel;
        } else {
            // Anywhere, including off the picture on every side.
            op.qx = between(-1500 * Quarters, (PaneExtent + 1500) * Quarters);
            op.qy = between(-1500 * Quarters, (PaneExtent + 1500) * Quarters);
        }
    }

    std::string drawText(const RecordingView& view)
    {
        const std::string name = levelName(between(1, static_cast<int>(LevelCount)));
        const int roll = below(100);
        if (roll < 40) return name;
        if (roll < 50) return "END";
        // The same text retyped keeps played set in apply.
        if (roll < 53) return view.currentName;  // typed over with the same text
        static const char* const latin[] = {"", "end", "End", "END ", " END", "hello", "Level 1", "abc", "x", "?", "1", "54"};
        switch (below(14)) {
        case 0: return " " + name;
        case 1: return name + " ";
        case 2: return name + "\t";
        case 3: return "\u3000" + name;  // an ideographic space
        case 4: return latin[below(sizeof latin / sizeof latin[0])];
        case 5: {
            std::string letters;
            for (int n = below(12); n > 0; --n) letters += static_cast<char>('a' + below(26));
            return letters;
        }
        case 6: return "../photos/" + name + ".jpg";
        case 7: return inFolder("END.jpg");
        case 8: return "C:\\quillow\\photos\\" + name;
        case 9: return name + ".jpg";
        case 10: return (below(2) == 0 ? "复件 " : "提示 ") + name;
        case 11: return labelFor(between(1, static_cast<int>(LevelCount)));
        // This drops the name's final byte.
        case 12: return name.substr(0, name.size() - 1);  // cut inside its last character
        // Two level names run together make no level.
        default: return name + levelName(between(1, static_cast<int>(LevelCount)));
        }
    }

    std::mt19937 random_;
    bool careful_ = true;
    int runLeft_ = 0;
};

// How much of the game the fuzz reached, so that a change to the generator
// cannot quietly stop it from reaching the end.
struct Reach {
    // These are tallies of the kinds of operation that ran, used only for the printout and the
    // checks after the loop.
    int hits = 0, misses = 0, edgeMisses = 0, inertPresses = 0;
    int nextToLevel = 0, nextToEnd = 0, playedToEnd = 0, hintAtLevel = 0, hintAtEnd = 0;
    int restartWithNextOn = 0, typedLevel = 0, typedEnd = 0, typedOther = 0, laggingLabel = 0;
};

bool onEdge(const TargetSquare& square, int qx, int qy)
{
    // The closed square less the open one is its boundary. With Left = 100, qx = 400 or 4400 with
    // qy inside the closed range counts as on the edge.
    const bool xIn = square.Left * Quarters <= qx && qx <= (square.Left + SquareSide) * Quarters;
    const bool yIn = square.Top * Quarters <= qy && qy <= (square.Top + SquareSide) * Quarters;
    return xIn && yIn && !hits(square, qx, qy);
}

TEST(ControllerFuzz, RandomPlayKeepsTheWindowInAStateTheRulesAllow)
{
    RecordingView view;
    RecordingWavePlayers sounds;
    // The controller writes into view and makes its wave players through the recording factory,
    // whose played list and created count check() reads.
    GameController controller(view, PictureFolder("/game"), sounds.factory());
    Expected expected;
    OperationSource source(Seed);
    Reach reach;
    std::deque<std::string> recent;

    const auto started = std::chrono::steady_clock::now();
    int done = 0;
    for (int n = 1; n <= OperationCount; ++n) {
        // The source sees the window as it was before the operation. apply runs first, so the
        // expected outcome rests on the state before it too.
        const Operation op = source.draw(view);
        const std::string nameBefore = expected.name;
        const int levelBefore = levelNumber(nameBefore);
        const bool nextBefore = view.nextEnabled;
        const Outcome outcome = apply(expected, op);

        // This clears the writes so the inert check sees only this operation's.
        view.writes.clear();
        const std::size_t soundsBefore = sounds.played.size();
        const int createdBefore = sounds.created;
        switch (op.kind) {
        // Quarters are exact in a float, so the controller gets precisely the twips hits() judged.
        case Operation::Press: controller.ClickPane(op.side, op.qx / float(Quarters), op.qy / float(Quarters)); break;
        case Operation::Next: controller.PressNext(); break;
        case Operation::Hint: controller.PressHint(); break;
        case Operation::Restart: controller.PressRestart(); break;
        // Typing edits the view's name box directly; the controller is not called.
        case Operation::Type: view.currentName = op.text; break;
        }

        const std::vector<std::string> problems = check(view, sounds, soundsBefore, createdBefore, expected, outcome);
        if (!problems.empty()) {
            std::ostringstream message;
            message << "seed " << Seed << ", operation " << n << " of " << OperationCount << ": " << op.describe()
                    << "\nbefore it:";
            for (const std::string& line : recent) message << "\n  " << line;
            message << "\nafter it:";
            for (const std::string& problem : problems) message << "\n  " << problem;
            ADD_FAILURE() << message.str();
            // The loop stops at the first failure, because the model and window have parted and
            // later reports would only follow from it.
            break;
        }
        recent.push_back(std::to_string(n) + ": " + op.describe());
        if (recent.size() > 8) recent.pop_front();
        ++done;

        switch (op.kind) {
        case Operation::Press:
            if (outcome.inert) {
                ++reach.inertPresses;
            } else if (outcome.sound) {
                ++reach.hits;
            } else {
                ++reach.misses;
                if (onEdge(squareOf(levelBefore, op.side), op.qx, op.qy)) ++reach.edgeMisses;
            }
            break;
        case Operation::Next:
            // Only a Next from a level counts. A Next at END or on typed text is inert.
            if (view.currentName == "END" && levelBefore != 0) {
                ++reach.nextToEnd;
                if (expected.played) ++reach.playedToEnd;
            } else if (levelBefore != 0) {
                ++reach.nextToLevel;
            }
            break;
        case Operation::Hint:
            reach.hintAtLevel += levelBefore != 0;
            reach.hintAtEnd += nameBefore == "END";
            break;
        case Operation::Restart: reach.restartWithNextOn += nextBefore; break;
        case Operation::Type:
            // Each Type is counted as a level name, END, or anything else.
            ++(levelNumber(op.text) != 0 ? reach.typedLevel : op.text == "END" ? reach.typedEnd : reach.typedOther);
            break;
        }
        const int shown = levelNumber(view.currentName);
        // A label that lags means a typed level name is showing beside the label of the level
        // actually played.
        if (shown != 0 && view.labelText != labelFor(shown)) ++reach.laggingLabel;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::cout << "controller fuzz: " << done << " operations in " << seconds << " s; hits " << reach.hits
              << ", misses " << reach.misses << " (on an edge " << reach.edgeMisses << "), presses that did nothing "
              << reach.inertPresses << ", Next to a level " << reach.nextToLevel << ", to the end " << reach.nextToEnd
              << " (played through " << reach.playedToEnd << "), Hint in a level " << reach.hintAtLevel
              << ", at the end " << reach.hintAtEnd << ", Restart with Next on " << reach.restartWithNextOn
              << ", typed levels " << reach.typedLevel << ", END " << reach.typedEnd << ", other " << reach.typedOther
              << ", operations with a lagging label " << reach.laggingLabel << "\n";

    // After an early failure the reach counts are partial, so they are checked only for a full
    // run.
    if (done == OperationCount) {
        EXPECT_GT(reach.hits, 0);
        EXPECT_GT(reach.edgeMisses, 0);
        EXPECT_GT(reach.inertPresses, 0);
        EXPECT_GT(reach.nextToLevel, 0);
        EXPECT_GT(reach.playedToEnd, 0);
        EXPECT_GT(reach.hintAtLevel, 0);
        EXPECT_GT(reach.hintAtEnd, 0);
        EXPECT_GT(reach.restartWithNextOn, 0);
        EXPECT_GT(reach.typedLevel, 0);
        EXPECT_GT(reach.typedEnd, 0);
        EXPECT_GT(reach.typedOther, 0);
        EXPECT_GT(reach.laggingLabel, 0);
    }
}

}  // namespace
}  // namespace quillow
