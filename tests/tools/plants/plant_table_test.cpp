// SPDX-License-Identifier: MIT
// The plant rows against the level table: every level is painted from its
// own row, and a name without one stops the generator.

#include "level_table.h"
#include "plant_table.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string_view>

namespace {

using quillow::LevelTable;
using quillow::photos::plants::Flower;
using quillow::photos::plants::Form;
using quillow::photos::plants::Leaf;
using quillow::photos::plants::Plant;
using quillow::photos::plants::plantFor;
using quillow::photos::plants::plantRows;

TEST(PlantRows, EveryLevelHasExactlyOneRowAndEveryRowIsALevel)
{
    std::map<std::string_view, int> rowsNamed;
    for (const Plant& row : plantRows()) ++rowsNamed[row.name];
    for (const auto& level : LevelTable) {
        EXPECT_EQ(rowsNamed[level.Name], 1) << "level " << level.Number << " " << level.Name;
        rowsNamed.erase(level.Name);
    }
    for (const auto& [name, count] : rowsNamed) ADD_FAILURE() << "a row for \"" << name << "\", which is no level";
}

TEST(PlantRows, LevelsFindTheirOwnRow)
{
    for (const auto& level : LevelTable) {
        const Plant* found = nullptr;
        EXPECT_NO_THROW(found = &plantFor(level.Name)) << level.Name;
        if (found != nullptr) {
            EXPECT_EQ(found->name, level.Name);
        }
    }
}

// The builders take these from the row with no usual value to fall back on:
// a row without them would paint zero-sized flowers, blades or leaflets.
TEST(PlantRows, NameTheSizesTheirFormsNeed)
{
    for (const Plant& row : plantRows()) {
        EXPECT_EQ(row.flowerSize > 0, row.flower != Flower::None) << row.name << ": flower size";
        const bool blades = row.form == Form::Grass || row.form == Form::Sword;
        EXPECT_EQ(row.leafLook.bladeWidth > 0, blades) << row.name << ": blade width";
        const bool divided = row.leaf == Leaf::Palmate || row.leaf == Leaf::Pinnate || row.leaf == Leaf::Bipinnate ||
                             row.leaf == Leaf::Trifoliate || row.leaf == Leaf::Digitate;
        EXPECT_EQ(row.parts.count > 0 && row.parts.shape > 0, divided) << row.name << ": lobes or leaflets";
    }
}

TEST(PlantRows, ANameWithoutARowThrows)
{
    for (const std::string_view name : {"", "END", "菊", "菊花 ", "chrysanthemum"}) {
        EXPECT_THROW(plantFor(name), std::out_of_range) << name;
    }
}

}  // namespace
