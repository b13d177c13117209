// SPDX-License-Identifier: MIT
#include "level_table.h"
#include "picture_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quillow {
namespace {

// Squares are given by their top-left corner, as Left, Top.
struct Row {
    int number;
    const char* name;
    TargetSquare left;
    TargetSquare right;
};

// Rows picked from the start, the middle, the one level whose squares
// differ, and the end.
const Row spotRows[] = {
    {1, "紫玉兰", {5090, 4720}, {5090, 4720}},
    {2, "艾", {2140, 3820}, {2140, 3820}},
    {12, "薄荷", {4040, -185}, {4040, -185}},
    {53, "锦葵", {1070, 5980}, {1070, 5980}},
    {54, "牡荆", {1120, 2500}, {4780, 1750}},
    {75, "皱皮木瓜", {1940, 3100}, {1940, 3100}},
    {84, "软枣猕猴桃", {3970, 4570}, {3970, 4570}},
    {131, "紫花地丁", {3170, 260}, {3170, 260}},
    {132, "紫苏", {5680, 560}, {5680, 560}},
};

TEST(LevelTable, SpotRowsAreFoundByNameWithTheirSquares)
{
    for (const Row& row : spotRows) {
        SCOPED_TRACE(row.name);
        const Level* level = FindLevel(row.name);
        // FindLevel returns null for an unknown name. ASSERT stops the row before the null would
        // be dereferenced.
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->Number, row.number);
        EXPECT_EQ(level->Name, row.name);
        EXPECT_EQ(level->LeftSquare, row.left);
        EXPECT_EQ(level->RightSquare, row.right);
    }
}

TEST(LevelTable, RowsAreNumberedInPlayOrderWithDistinctNamesAndOneDifferingSquare)
{
    std::set<std::string_view> names;
    int differing = 0;
    for (std::size_t i = 0; i < LevelTable.size(); ++i) {
        const Level& level = LevelTable[i];
        // Number must equal position + 1, so the table's order is the play order.
        EXPECT_EQ(level.Number, static_cast<int>(i + 1));
        // set::insert returns false in .second for a name already seen, which flags duplicates.
        EXPECT_TRUE(names.insert(level.Name).second) << level.Name;
        EXPECT_FALSE(level.Name.empty());
        // Only level 54 may have different squares in its two panes.
        if (!(level.LeftSquare == level.RightSquare)) {
            ++differing;
            EXPECT_EQ(level.Number, 54);
        }
    }
    EXPECT_EQ(differing, 1);
}

TEST(LevelTable, ExactlyTheTenKnownSquaresOverhangThePicture)
{
    const std::set<int> expected = {12, 49, 53, 58, 79, 87, 91, 96, 104, 108};
    std::set<int> overhanging;
    for (const Level& level : LevelTable) {
        for (const TargetSquare& square : {level.LeftSquare, level.RightSquare}) {
            // A square overhangs when any edge passes 0 or 6900 on either axis. For example, 薄荷's
            // top of -185 is below 0. Checking both panes can hit a level twice, but the set keeps
            // it once.
            if (square.Left < 0 || square.Top < 0 || square.Left + TargetSquare::Side > 6900
                || square.Top + TargetSquare::Side > 6900) {
                overhanging.insert(level.Number);
            }
        }
    }
    EXPECT_EQ(overhanging, expected);
}

TEST(LevelTable, FindLevelMatchesExactlyWithoutTrimming)
{
    EXPECT_EQ(FindLevel("紫玉兰"), &LevelTable.front());
    EXPECT_EQ(FindLevel("紫苏"), &LevelTable.back());
    // Matching is exact, with no trimming and no case folding. END is not in the table.
    for (const char* other : {"END", "", " 紫苏", "紫苏 ", "紫", "紫苏\n", "end"}) {
        EXPECT_EQ(FindLevel(other), nullptr) << '"' << other << '"';
    }
    // A name cut inside a multi-byte character must not match either.
    const std::string cut = std::string("紫苏").substr(0, 4);
    EXPECT_EQ(FindLevel(cut), nullptr);
}

TEST(LevelTable, PlayOrderRunsFromFirstToLastThenEnds)
{
    EXPECT_EQ(FirstLevel().Name, "紫玉兰");
    const struct {
        const char* from;
        const char* to;
    } steps[] = {{"紫玉兰", "艾"}, {"锦葵", "牡荆"}, {"紫花地丁", "紫苏"}};
    for (const auto& step : steps) {
        const Level* next = NextLevel(*FindLevel(step.from));
        ASSERT_NE(next, nullptr) << step.from;
        EXPECT_EQ(next->Name, step.to);
    }
    // After the last level, NextLevel gives null; the controller shows END at that point.
    EXPECT_EQ(NextLevel(*FindLevel("紫苏")), nullptr);

    int visited = 1;
    // The assignment in the condition steps forward before each count. The first level is counted
    // by starting at 1, so a full walk counts 132.
    for (const Level* level = &FirstLevel(); (level = NextLevel(*level)) != nullptr;) ++visited;
    EXPECT_EQ(visited, 132);
}

TEST(LevelTable, LabelsAndFileNames)
{
    EXPECT_EQ(LevelLabel(1), "第1张");
    EXPECT_EQ(LevelLabel(54), "第54张");
    EXPECT_EQ(LevelLabel(132), "第132张");

    EXPECT_EQ(LeftPicture("艾"), "艾.jpg");
    EXPECT_EQ(RightPicture("艾"), "复件 艾.jpg");
    EXPECT_EQ(HintPicture("艾"), "提示 艾.jpg");
    EXPECT_EQ(LeftPicture(EndName), "END.jpg");
    EXPECT_EQ(RightPicture(EndName), "复件 END.jpg");
    EXPECT_EQ(SoundFile, "sound.wav");
    EXPECT_EQ(MusicFile, "BGM.mp3");
}

TEST(TargetSquare, EdgesAreOutsideAndTheInsideIsIn)
{
    // The square covers 2140..3140 on x and 3820..4820 on y. Points on an edge are outside; any
    // point strictly inside, fractions included, is in.
    const TargetSquare square = FindLevel("艾")->LeftSquare;  // 2140, 3820
    const struct {
        float x, y;
        bool inside;
    } cases[] = {
        {2141, 3821, true},       {3139, 4819, true},    {2640, 4320, true},
        {2140.5f, 3820.5f, true},  // a fraction inside counts
        {2140, 4320, false},      {3140, 4320, false},   {2640, 3820, false},
        {2640, 4820, false},      {2140, 3820, false},   {3140, 4820, false},
        {2139, 4320, false},      {3141, 4320, false},   {2640, 3819, false},
        {2640, 4821, false},      {-2640, -4320, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(square.Contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
    }
}

TEST(TargetSquare, TheMovedLevelHasADifferentSquareInEachPane)
{
    const Level& level = *FindLevel("牡荆");
    // 1620, 3000 is the left square's centre, and 5280, 2250 is the right square's.
    EXPECT_TRUE(level.LeftSquare.Contains(1620, 3000));
    EXPECT_FALSE(level.RightSquare.Contains(1620, 3000));
    EXPECT_TRUE(level.RightSquare.Contains(5280, 2250));
    EXPECT_FALSE(level.LeftSquare.Contains(5280, 2250));
}

TEST(TargetSquare, OverhangingSquaresKeepTheirBounds)
{
    // The square covers -200..800 on x and is not clipped to the picture, so negative x inside it
    // still counts.
    const TargetSquare ginger = FindLevel("姜")->LeftSquare;  // -200, 1180
    EXPECT_TRUE(ginger.Contains(0, 1500));
    EXPECT_TRUE(ginger.Contains(-199, 1500));
    EXPECT_FALSE(ginger.Contains(-200, 1500));
    EXPECT_FALSE(ginger.Contains(800, 1500));
}

TEST(PictureFolder, JoinsTheProgramDirectoryPhotosAndTheName)
{
    const PictureFolder folder(std::filesystem::path("/opt/quillow"));
    EXPECT_EQ(folder.PicturePath("复件 艾.jpg"),
              std::filesystem::path("/opt/quillow") / "photos" / PathFromUtf8("复件 艾.jpg"));
    // The separator follows the platform, so the expected string holds on both Windows and POSIX.
    const std::string separator = std::filesystem::path::preferred_separator == '/' ? "/" : "\\";
    EXPECT_EQ(Utf8FromPath(folder.PicturePath("复件 艾.jpg")),
              "/opt/quillow" + separator + "photos" + separator + "复件 艾.jpg");
}

TEST(PictureFolder, ProgramDirectoryIsWhereTheTestBinaryIsNotTheWorkingDirectory)
{
    const std::filesystem::path before = std::filesystem::current_path();
    // The working directory is moved to the temp folder. A result that followed the working
    // directory would then fail the checks below.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const std::filesystem::path directory = PictureFolder::ProgramDirectory();
    // Restored right away, before any EXPECT, so later tests run in the original directory.
    std::filesystem::current_path(before);

#ifdef _WIN32
    EXPECT_TRUE(std::filesystem::exists(directory / "quillow_core_tests.exe"));
#else
    EXPECT_TRUE(std::filesystem::exists(directory / "quillow_core_tests"));
#endif
    EXPECT_NE(directory, std::filesystem::temp_directory_path());
}

}  // namespace
}  // namespace quillow
