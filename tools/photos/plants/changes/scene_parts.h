// SPDX-License-Identifier: MIT
#pragma once

// Finding and making the parts of a scene that a change works with.

#include "change_kind.h"
#include "random.h"
#include "scene.h"

#include <QPointF>
#include <QRect>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quillow::photos::plants {

bool inside(const QRectF& bounds, const QRect& square, double margin);

// Items in the middle or front layer lying wholly inside the square with a
// little room, of a size a player can see changed, that `wanted` accepts.
std::vector<std::size_t> itemsInside(const Scene& scene, const QRect& square,
                                     const std::function<bool(const Item&)>& wanted);
// The plant's own parts that a change may take or alter: flowers, buds,
// fruits, insects and leaves the builder marked.
bool changeable(const Item& item);

// Points on the plant's stems inside the square, with the stem's direction.
std::vector<std::pair<QPointF, double>> stemPoints(const Scene& scene, const QRect& square, double margin);

// A new part growing from a stem inside the square (with its stalk when it
// needs one), fitted to the square at `scale` of its usual size; nothing
// when no stem passes through.
// Foliage is a leaf, grown where the plant's leaves grow singly, else
// fallen: parts that blend in, for a hard level.
enum class Growth { Any, Foliage };
std::vector<Item> grow(const Scene& scene, const QRect& square, Random& random, double scale = 1.0,
                       Growth growth = Growth::Any);

// A leaf of the plant fallen into the square, for a square that no stem
// reaches; nothing when none fits.
std::vector<Item> fallenLeaf(const Scene& scene, const QRect& square, Random& random);

template <typename T>
void shuffle(std::vector<T>& values, Random& random)
{
    for (std::size_t i = values.size(); i > 1; --i) {
        std::swap(values[i - 1], values[static_cast<std::size_t>(random.between(0, static_cast<int>(i) - 1))]);
    }
}

// The first few of the found items in a random order, each as a candidate
// altered by `alter`; alter returns false to skip an item.
std::vector<Candidate> alterEach(const Workspace& workspace, std::vector<std::size_t> found, int most, Random& random,
                                 const std::function<bool(Item&)>& alter);

}  // namespace quillow::photos::plants
