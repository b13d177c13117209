// SPDX-License-Identifier: MIT
// The closing picture: a flower garden in sunshine, petals drifting down.

#include "level_pictures.h"

#include "plant_table.h"
#include "scene.h"

#include <QPainter>

#include <array>
#include <string_view>

namespace quillow::photos {

using namespace plants;

namespace {

// The garden's own light and backdrop, lit from high on the left.
Scene gardenScene(Random& random)
{
    // Gathers the garden's size, plant, backdrop, light and colours into one scene used for bed
    // lighting, the backdrop and composition; its seed is the first draw from the shared
    // generator, so every later petal and butterfly draw comes after it.
    Scene garden;
    garden.width = 460;
    garden.height = 460;
    garden.plant = &plantFor("菊花");
    garden.seed = random.next();
    garden.backdrop = Backdrop::Meadow;
    garden.horizon = 0.5;
    garden.sky = QColor(120, 175, 235);
    garden.distance = QColor(80, 130, 70);
    garden.ground = QColor(120, 150, 60);
    garden.light.toward = polar(-Pi / 2 - 0.45, 1);
    garden.light.tint = QColor(255, 236, 196);
    garden.light.shadow = 0.2;
    garden.light.shadowDistance = 8;
    garden.warmth = 0.6;
    garden.vignette = 0.14;
    return garden;
}

// A row of flowering plants, the ones behind smaller and softer, each built
// from its own level's scene without its insects.
void paintBeds(Layers& layers, const Scene& garden)
{
    struct Bed {
        std::string_view name;
        double x;
        double y;
        double scale;
    };
    // Each bed names a plant, an offset from the picture's bottom centre and a scale; within each
    // layer a later bed covers earlier ones, so the lower, nearer beds are listed last.
    static constexpr std::array<Bed, 9> Beds = {{
        {"蜀葵", -150, -40, 0.75},
        {"百合", 150, -40, 0.7},
        {"桔梗", 0, -50, 0.65},
        {"芍药", -170, 40, 0.8},
        {"菊花", 160, 45, 0.8},
        {"罂粟", -60, 70, 0.75},
        {"月季", 70, 80, 0.75},
        {"鬼针草", -200, 150, 0.7},
        {"石竹", 200, 150, 0.7},
    }};
    for (const Bed& bed : Beds) {
        // Seeded from the bed's name, not from the shared generator, so building and painting the
        // beds takes no draws away from the petals and butterflies.
        Random own(bed.name);
        Scene scene = buildScene(plantFor(bed.name), own, garden.width, garden.height);
        // The garden's light replaces the bed's own so every bed is shaded alike.
        scene.light = garden.light;
        for (int k = 0; k < 3; ++k) {
            QPainter p(&layers[static_cast<std::size_t>(k)]);
            p.setRenderHint(QPainter::Antialiasing);
            // The bed is scaled about the bottom centre and then moved: with width 460, offset
            // (-150, -40) and scale 0.75, the scene point (230, 460) lands at (80, 420).
            p.translate(garden.width / 2.0 + bed.x, garden.height + bed.y);
            p.scale(bed.scale, bed.scale);
            p.translate(-garden.width / 2.0, -garden.height);
            for (const Item& item : scene.items) {
                // Items go only into the layer matching their own index, 0 to 2, and insects are
                // left out.
                if (item.layer == k && item.kind != Kind::Insect) paintItem(p, item, scene);
            }
        }
    }
}

void paintDriftingPetals(QPainter& p, const Scene& garden, Random& random)
{
    static constexpr std::uint32_t Colours[] = {0xf8c8d8, 0xf07aa8, 0xfff6f0, 0xf8d848, 0xe84a5a};
    for (int i = 0; i < 46; ++i) {
        Item petal;
        petal.kind = Kind::Petal;
        petal.pos = QPointF(random.uniform(10, 450), random.uniform(10, 330));
        petal.angle = random.uniform(0, 2 * Pi);
        petal.size = random.uniform(7, 13);
        petal.tilt = random.uniform(0.35, 1.0);
        petal.color = rgb(Colours[random.between(0, 4)]);
        petal.seed = random.next();
        paintItem(p, petal, garden);
    }
}

// Two butterflies at fixed places, each heading within 0.6 radians of -Pi/2, drawn into the front
// layer after the petals.
void paintButterflies(QPainter& p, const Scene& garden, Random& random)
{
    for (int i = 0; i < 2; ++i) {
        Item insect;
        insect.kind = Kind::Insect;
        insect.bug = Bug::Butterfly;
        insect.pos = QPointF(i == 0 ? 120 : 330, i == 0 ? 120 : 170);
        insect.angle = random.uniform(-0.6, 0.6) - Pi / 2;
        insect.size = 34;
        insect.color = i == 0 ? QColor(245, 150, 30) : QColor(250, 248, 240);
        insect.seed = random.next();
        paintItem(p, insect, garden);
    }
}

}  // namespace

EndPictures paintEnd()
{
    Random random(std::string_view("END"));
    const Scene garden = gardenScene(random);
    Layers layers;
    for (QImage& layer : layers) {
        layer = QImage(garden.width, garden.height, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
    }
    paintBeds(layers, garden);
    {
        // Scoped so this painter ends before the layers are blurred, shadowed and composed.
        QPainter front(&layers[2]);
        front.setRenderHint(QPainter::Antialiasing);
        paintDriftingPetals(front, garden, random);
        paintButterflies(front, garden, random);
    }
    blur(layers[0], 2, 2);
    const QImage backdrop = paintBackdrop(garden);
    EndPictures end;
    end.left = QImage(garden.width, garden.height, QImage::Format_RGB32);
    compose(end.left, backdrop, layers, castShadows(layers, garden), garden, end.left.rect());
    // The right picture is a copy of the left with nothing changed.
    end.right = end.left.copy();
    return end;
}

}  // namespace quillow::photos
