// SPDX-License-Identifier: MIT
#pragma once

// What each of the 132 level plants looks like, as data: its growth form,
// leaf, flower and fruit, drawn from the real plants. The painters read a row
// and the level's Random decides the rest (composition, counts, angles).

#include <cstdint>
#include <string_view>

namespace quillow::photos::plants {

enum class Form : std::uint8_t {
    Branch,   // a leafy branch of a tree or shrub entering from an edge, sky or foliage behind
    Weeping,  // long hanging twigs (willow, tamarisk)
    Conifer,  // flat sprays of scale leaves
    Shrub,    // several woody stems rising from the ground
    Herb,     // upright leafy stems from the ground
    Rosette,  // a ring of basal leaves seen from above, flower stalks rising
    Grass,    // a clump of long arching blades
    Sword,    // a fan of flat sword leaves (iris)
    Vine,     // twining or climbing stems across a support
    Creeper,  // prostrate stems spreading over the ground, seen from above
};

enum class Leaf : std::uint8_t {
    Ovate,       // widest below the middle
    Elliptic,
    Obovate,     // widest above the middle
    Lanceolate,  // narrow, tapering
    Linear,      // very narrow
    Heart,       // cordate base
    Round,       // nearly circular, often fleshy
    Palmate,     // lobed like a hand
    Pinnate,     // compound, leaflets in pairs along a rachis
    Bipinnate,   // twice compound, fine leaflets
    Trifoliate,  // three leaflets
    Digitate,    // five or more leaflets from one point
    Fan,         // ginkgo
    Scale,       // flat sprays of scales (arborvitae) or threads (tamarisk)
    Dissected,   // deeply cut, pinnatifid or runcinate
    Thread,      // finely divided into threads (wormwood)
    Strap,       // long flat blade (grass, iris, hosta-like straps)
};

enum class Flower : std::uint8_t {
    None,
    Simple,     // open flower of 4 to 6 rounded petals
    Star,       // pointed petals, often reflexed, with a cone of anthers
    Cup,        // goblet of tepals (magnolia)
    Trumpet,    // funnel (morning glory, datura)
    Daisy,      // composite: ray florets around a disc
    Chrysanth,  // many-layered composite
    Dandelion,  // dense yellow ligules
    Thistle,    // purple brush on a scaly green head
    Double,     // peony: layers of ruffled petals
    Rose,       // rose: spiralled cupped petals
    Whorls,     // small two-lipped flowers in whorls up a spike (mints)
    Spike,      // dense cylindrical or conical spike
    Raceme,     // distinct small flowers along an axis
    Panicle,    // a cone of tiny flowers (lilac, privet)
    Umbel,      // a flat-topped dome of tiny flowers
    Lacecap,    // tiny fertile flowers ringed by large sterile ones
    Puff,       // silky stamen pompon (silk tree)
    Pea,        // racemes of pea flowers
    Iris,
    Lily,
    Bell,       // hanging bells
    Balloon,    // open star-bell with balloon buds (balloon flower)
    Helmet,     // hooded flowers in a raceme (monkshood)
    Tubular,    // long two-lipped tubes in pairs (honeysuckle)
    Catkin,
    Plume,      // silky grass plume
    Smoke,      // hazy plumes (smoke tree)
    Cross,      // tiny four-petalled flowers in clusters (crucifers)
    Cyathium,   // spurge: yellow-green cups
    Pompom,     // dense round head of small tubular flowers
    Fringed,    // pinks: fringed petals with a dark ring
    Poppy,      // four large silky petals with a dark eye
    Mallow,     // five broad petals with a dark eye and a staminal column
    Violet,     // five unequal petals
    Spurred,    // slender spurred flowers in a raceme (corydalis, balsam)
    Tiny,       // inconspicuous
};

enum class Fruit : std::uint8_t {
    None,
    Berry,       // clusters of small round berries
    Bunch,       // hanging grape-like bunch
    Drupe,       // oblong glossy drupes (jujube, cornel, goji)
    Pome,        // round fruit with a calyx eye (hawthorn, apple, quince)
    Pear,
    Apricot,     // round with a suture and a blush
    Persimmon,   // flattened with a four-lobed calyx
    Pomegranate, // with a crown
    Citrus,      // round, dimpled
    Fig,
    Nut,         // green husked (walnut) or capsule
    Gourd,       // large round hanging
    Pod,         // legume pods
    BeadPod,     // constricted pods like strings of beads
    TwistedPod,  // long dark twisted pods
    Spiny,       // spiny capsules (castor, datura)
    Burr,        // hooked burrs (cocklebur)
    StarBurr,    // spiny star nutlets (caltrop)
    Samara,      // round papery wings in clusters (elm)
    WingChain,   // winged nuts in long chains (wingnut)
    WingLong,    // long single samaras (eucommia)
    Lantern,     // inflated papery calyx (physalis)
    Seedhead,    // dandelion clock
    Aggregate,   // raspberry
    Aril,        // capsules split to show coloured arils
    PoppyHead,
    Millstone,   // ribbed disc capsule (abutilon)
    Tallow,      // white waxy seeds (tallow tree)
    Beads,       // Job's tears
    Cone,        // small cones (hops, arborvitae)
    Rhizome,     // a knobby root at the soil surface (ginger)
    Silicle,     // small flat pods on a raceme (shepherd's purse)
    Needles,     // needle-like seeds in a burst (beggarticks)
    Raisin,      // swollen twisted fruit stalks (raisin tree)
    Hip,         // rose hips
    Loquat,
};

enum Trait : std::uint16_t {
    Opposite = 1 << 0,   // leaves in opposite pairs
    Whorled = 1 << 1,
    Serrate = 1 << 2,    // toothed margins
    Thorny = 1 << 3,
    Woody = 1 << 4,      // brown bark
    Glossy = 1 << 5,
    Hairy = 1 << 6,      // soft grey sheen
    Silvery = 1 << 7,    // silver undersides
    Tendrils = 1 << 8,
    Variegated = 1 << 9, // pale leaf margins
    RedStem = 1 << 10,
    Succulent = 1 << 11,
    Autumn = 1 << 12,    // leaves in autumn colours
    Wall = 1 << 13,      // climbs a wall rather than a fence or tree
    Water = 1 << 14,     // grows by water
    Leafless = 1 << 15,  // flowers on nearly bare stems
};

struct Plant {
    std::string_view name;
    Form form;
    Leaf leaf;
    std::uint32_t leafColor;   // 0xRRGGBB
    Flower flower;
    std::uint32_t flowerColor;
    std::uint32_t flowerEye;   // centre, throat, anthers or second colour
    Fruit fruit;
    std::uint32_t fruitColor;
    std::uint16_t traits;
    float leafSize;            // 1 = an average leaf of 60 px
};

// The row for a level name; a plain default herb for a name not in the table.
const Plant& plantFor(std::string_view name);

// All rows, in level order.
const Plant* plantRows();
int plantRowCount();

}  // namespace quillow::photos::plants
