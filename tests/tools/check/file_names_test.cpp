// SPDX-License-Identifier: MIT
#include "file_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace quillow::photos::check {
namespace {

// expectedFiles lists 132 levels of three pictures each (plant, 复件 copy, 提示 hint), then the END
// pair and the two sound files: 3 × 132 + 4 = 400 names, in that order.
TEST(PhotosCheckFileNames, EveryFileTheGameReadsOnce)
{
    const std::vector<std::string> files = expectedFiles();
    EXPECT_EQ(files.size(), 3u * 132 + 4);
    // No name may appear twice: a set drops duplicates, so its size must equal the list's.
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size());
    EXPECT_EQ(files[0], "紫玉兰.jpg");
    EXPECT_EQ(files[1], "复件 紫玉兰.jpg");
    EXPECT_EQ(files[2], "提示 紫玉兰.jpg");
    EXPECT_EQ(std::vector<std::string>(files.end() - 4, files.end()),
              (std::vector<std::string>{"END.jpg", "复件 END.jpg", "sound.wav", "BGM.mp3"}));
}

// A name the game wants, a name on disk that a person would take for it,
// and how the checker explains the difference.
struct NearMiss {
    const char* wanted;
    const char* found;
    const char* explanation;
};

// Several faults in one name are joined with "and" in a single explanation, as the last two cases
// show.
const NearMiss nearMissCases[] = {
    {"复件 艾.jpg", "复件艾.jpg", "has no blank after \"复件\""},
    {"提示 艾.jpg", "提示\u3000艾.jpg", "has U+3000 (ideographic space) in place of the ASCII blank"},
    {"复件 艾.jpg", "复件\u00A0艾.jpg", "has U+00A0 (no-break space) in place of the ASCII blank"},
    {"复件 艾.jpg", "复件  艾.jpg", "has 2 blanks, not 1"},
    {"复件 艾.jpg", "复件 艾.jpg ", "has 2 blanks, not 1"},
    {"艾.jpg", "艾 .jpg", "has a blank"},
    {"白梨.jpg", "白\uF9E2.jpg", "has characters that Unicode NFC replaces: \uF9E2 (U+F9E2)"},
    {"café.jpg", "cafe\u0301.jpg", "is in decomposed Unicode form (NFD), not NFC"},
    {"END.jpg", "ＥＮＤ.jpg", "has full-width characters \"ＥＮＤ\""},
    {"END.jpg", "end.jpg", "has \"end\", not \"END\""},
    {"紫玉兰.jpg", "紫玉兰.JPG", "ends in \".JPG\", not \".jpg\""},
    {"紫玉兰.jpg", "紫玉兰.jpeg", "ends in \".jpeg\", not \".jpg\""},
    {"复件 紫玉兰.jpg", "复件紫玉兰.JPEG", "has no blank after \"复件\" and ends in \".JPEG\", not \".jpg\""},
    {"BGM.mp3", "bgm.MP3", "has \"bgm\", not \"BGM\" and ends in \".MP3\", not \".mp3\""},
};

// The test suite has no name generator, so its tests are numbered; this makes failures show the
// found name instead.
void PrintTo(const NearMiss& miss, std::ostream* out)
{
    *out << miss.found;
}

class NearMissTest : public ::testing::TestWithParam<NearMiss> {};

TEST_P(NearMissTest, IsFoundAndExplained)
{
    const NearMiss& miss = GetParam();
    // The found name sits between two unrelated names, one of them also starting with "复件 ".
    // nearMisses must pick out the found name alone.
    const std::vector<std::string> present{"other.jpg", miss.found, "复件 other.jpg"};
    EXPECT_EQ(nearMisses(miss.wanted, present), std::vector<std::string>{miss.found});
    EXPECT_EQ(nameDifference(miss.wanted, miss.found), miss.explanation);
    // missingText wraps the explanation as: missing; found "<name>" instead, which <explanation>.
    EXPECT_EQ(missingText(miss.wanted, present),
              std::string("missing; found \"") + miss.found + "\" instead, which " + miss.explanation);
}

INSTANTIATE_TEST_SUITE_P(PhotosCheckFileNames, NearMissTest, ::testing::ValuesIn(nearMissCases));

TEST(PhotosCheckFileNames, OtherNamesAreNoNearMisses)
{
    // The wanted name itself, other levels' names, a longer plant name and a non-JPEG extension
    // are all present, and none of them may count as a near miss.
    const std::vector<std::string> present{"复件 艾.jpg", "艾.jpg", "复件 艾艾.jpg", "提示 艾.jpg", "复件 艾.png"};
    EXPECT_TRUE(nearMisses("复件 艾.jpg", present).empty());
    // With no near miss present, the text is the bare word "missing".
    EXPECT_EQ(missingText("复件 蒿.jpg", present), "missing");
}

}  // namespace
}  // namespace quillow::photos::check
