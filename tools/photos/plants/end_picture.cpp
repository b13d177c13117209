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

EndPictures paintEnd()
{
    Random random(std::string_view("END"));
    Scene base;
    base.width = 460;
    base.height = 460;
    base.plant = &plantFor("菊花");
    base.detail = leafDetail(*base.plant);
    base.seed = random.next();
    base.backdrop = Backdrop::Meadow;
    base.horizon = 0.5;
    base.sky = QColor(120, 175, 235);
    base.distance = QColor(80, 130, 70);
    base.ground = QColor(120, 150, 60);
    base.light.toward = polar(-Pi / 2 - 0.45, 1);
    base.light.tint = QColor(255, 236, 196);
    base.light.shadow = 0.2;
    base.light.shadowDistance = 8;
    base.warmth = 0.6;
    base.vignette = 0.14;

    Layers layers;
    for (QImage& layer : layers) {
        layer = QImage(base.width, base.height, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
    }
    // A row of flowering plants, the ones behind smaller and softer.
    struct Bed {
        std::string_view name;
        double x;
        double y;
        double scale;
    };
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
        Random own(bed.name);
        Scene scene = buildScene(plantFor(bed.name), own, base.width, base.height);
        scene.light = base.light;
        for (int k = 0; k < 3; ++k) {
            QPainter p(&layers[static_cast<std::size_t>(k)]);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(base.width / 2.0 + bed.x, base.height + bed.y);
            p.scale(bed.scale, bed.scale);
            p.translate(-base.width / 2.0, -base.height);
            for (const Item& item : scene.items) {
                if (item.layer == k && item.kind != Kind::Insect) paintItem(p, item, scene);
            }
        }
    }
    // Petals drifting through the air, and two butterflies.
    {
        QPainter p(&layers[2]);
        p.setRenderHint(QPainter::Antialiasing);
        static constexpr std::uint32_t Colours[] = {0xf8c8d8, 0xf07aa8, 0xfff6f0, 0xf8d848, 0xe84a5a};
        for (int i = 0; i < 46; ++i) {
            Item petal;
            petal.kind = Kind::Petal;
            petal.pos = QPointF(random.uniform(10, 450), random.uniform(10, 330));
            petal.angle = random.uniform(0, 2 * Pi);
            petal.size = random.uniform(7, 13);
            petal.tilt = random.uniform(0.35, 1.0);
            petal.c1 = rgb(Colours[random.between(0, 4)]);
            petal.seed = random.next();
            paintItem(p, petal, base);
        }
        for (int i = 0; i < 2; ++i) {
            Item bug;
            bug.kind = Kind::Insect;
            bug.style = static_cast<int>(Bug::Butterfly);
            bug.pos = QPointF(i == 0 ? 120 : 330, i == 0 ? 120 : 170);
            bug.angle = random.uniform(-0.6, 0.6) - Pi / 2;
            bug.size = 34;
            bug.c1 = i == 0 ? QColor(245, 150, 30) : QColor(250, 248, 240);
            bug.seed = random.next();
            paintItem(p, bug, base);
        }
    }
    blur(layers[0], 2, 2);
    const QImage backdrop = paintBackdrop(base);
    EndPictures end;
    end.left = QImage(base.width, base.height, QImage::Format_RGB32);
    compose(end.left, backdrop, layers, castShadows(layers, base), base, end.left.rect());
    end.right = end.left.copy();
    return end;
}

}  // namespace quillow::photos
