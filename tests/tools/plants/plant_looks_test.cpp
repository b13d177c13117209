// SPDX-License-Identifier: MIT
// Single plants whose pictures a player found wrong: a grass plume inside a
// hard-edged oval, a pear branch crowded into the top of the picture.

#include "plant_table.h"
#include "random.h"
#include "scene.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstdint>

namespace {

using quillow::photos::Random;
using namespace quillow::photos::plants;

TEST(PlantLooks, PlumeHazeFadesOutWithoutAnEdge)
{
    Scene scene;
    scene.width = 460;
    scene.height = 240;
    scene.plant = &plantFor("白茅");
    // A plume lying along +x from (20, 120): its silk on the axis, its haze
    // round it.
    Item plume;
    plume.kind = Kind::Flower;
    plume.flower = Flower::Plume;
    plume.pos = QPointF(20, 120);
    plume.angle = 0;
    plume.size = 400;
    plume.color = rgb(scene.plant->flowerColor);
    plume.eye = rgb(scene.plant->flowerEye);
    plume.seed = 7;
    scene.items.push_back(plume);
    const QImage layer = paintLayer(scene, 1);

    // The silk is where this test looks for its haze.
    int silk = 0;
    for (int x = 250; x < 370; ++x) {
        for (int y = 105; y < 135; ++y) silk += qAlpha(layer.pixel(x, y)) > 100 ? 1 : 0;
    }
    ASSERT_GT(silk, 200);

    // Beyond the silk strands, up and down every column of the spindle's
    // middle, the haze may only fade: an oval's edge drops it at once.
    for (int x = 250; x < 370; ++x) {
        for (const int side : {-1, 1}) {
            for (int off = 36; off < 80; ++off) {
                const int nearer = qAlpha(layer.pixel(x, 120 + side * off));
                const int further = qAlpha(layer.pixel(x, 120 + side * (off + 1)));
                ASSERT_LE(std::abs(nearer - further), 8) << "column " << x << ", " << off << " px off the axis";
            }
        }
    }
}

// The share of a scene's middle and front layers that lies in the middle
// third of the picture's height.
double middleShare(const Scene& scene)
{
    long all = 0;
    long middle = 0;
    for (const int depth : {1, 2}) {
        const QImage layer = paintLayer(scene, depth);
        for (int y = 0; y < layer.height(); ++y) {
            for (int x = 0; x < layer.width(); ++x) {
                if (qAlpha(layer.pixel(x, y)) <= 128) continue;
                ++all;
                if (y * 3 / layer.height() == 1) ++middle;
            }
        }
    }
    return all == 0 ? 0 : static_cast<double>(middle) / static_cast<double>(all);
}

TEST(PlantLooks, PearBranchesReachDownIntoTheMiddleOfThePicture)
{
    // A single branch across the top third left the middle of 白梨's picture
    // bare; whichever way its limbs fall, a good part of them lies there.
    const std::array<std::uint64_t, 6> seeds = {Random::hash("白梨"), 1, 2, 3, 4, 5};
    for (const std::uint64_t seed : seeds) {
        Random random(seed);
        const Scene scene = buildScene(plantFor("白梨"), random, 460, 460);
        EXPECT_GT(middleShare(scene), 0.3) << "seed " << seed;
    }
}

}  // namespace
