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

TEST(PlantRows, ANameWithoutARowThrows)
{
    for (const std::string_view name : {"", "END", "菊", "菊花 ", "chrysanthemum"}) {
        EXPECT_THROW(plantFor(name), std::out_of_range) << name;
    }
}

}  // namespace
