// SPDX-License-Identifier: MIT
#pragma once

// What each of the 132 level plants looks like, as data: its growth form,
// leaf, flower and fruit, drawn from the real plants. The painters read a row
// and the level's Random decides the rest (composition, counts, angles).

#include <cstdint>
#include <optional>
#include <span>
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

// A number of things, fixed or drawn anew for each item from low to high
// (both ends included).
struct Count {
    int low = 0;
    int high = low;
};

// How a divided leaf is cut: into lobes (palmate) or leaflets (pinnate,
// bipinnate, trifoliate, digitate).
struct LeafParts {
    int count = 0;     // lobes; leaflet pairs of a pinnate leaf, pinnae of a bipinnate one; leaflets of a digitate one
    double shape = 0;  // lobe depth (0..1), or leaflet width / length
};
constexpr LeafParts lobes(int count, double depth) { return {count, depth}; }
constexpr LeafParts leaflets(int count, double widthToLength) { return {count, widthToLength}; }

struct StemLook {
    std::optional<std::uint32_t> barkColor{};  // instead of the usual brown
    bool speckled = false;                     // red speckles on green stems (giant knotweed)
    double thornScale = 1;                     // against the usual thorn for the stem's width
};

struct LeafLook {
    std::optional<double> petiole{};  // leaf stalk / blade length, instead of the usual for the leaf kind
    double bladeWidth = 0;            // grass and sword forms: blade width at the base in px
    double reddishBlades = 0;         // share of grass blades flushed red
};

enum class SpikeShape : std::uint8_t { Cone, Cylinder, Ovoid, Sparse, Whorled };
enum class BunchShape : std::uint8_t { Grape, Loose, Raceme };

struct FlowerLook {
    int petals = 5;                                  // of a face-view flower
    SpikeShape spike = SpikeShape::Cone;
    Count florets{};                                 // flowers on one raceme of spurred or pea flowers
    bool hangingRacemes = false;                     // racemes hang instead of rising (black locust)
    bool flowersInAxils = false;                     // more flowers down the stem, in the leaf axils (balsam)
    bool pinwheel = false;                           // narrow petals twisted like a pinwheel
    bool fewBroadRays = false;                       // a daisy with a few broad rays round a large disc
    bool narrowBells = false;
    bool dense = false;                              // racemes and umbels packed with many small flowers
    std::optional<std::uint32_t> racemeAxisColor{};  // instead of the stem green
    bool airyPanicle = false;                        // long loose side branches
    bool tubularFlorets = false;                     // panicle florets as little tubes (lilac)
    double stalkScale = 1;                           // rosettes: flower stalk height against the usual
};

struct FruitLook {
    double scale = 1;                     // against the usual size of the fruit kind
    std::optional<Count> perCluster{};    // instead of the usual for the fruit kind
    std::optional<double> stalkBySize{};  // fruit stalk as a multiple of the fruit's size
    std::optional<double> stalkPixels{};  // a stalk this many px long: berries that sit on the stem
    double unripeChance = 0;              // chance that a fruit is still green
    bool alongTwigs = false;              // berries packed all along the twigs (sea buckthorn)
    bool spreading = false;               // capsules stand out every way from the stem (castor)
    bool slenderPods = false;
    bool heartPods = false;               // heart-shaped silicles (shepherd's purse)
    bool dottedBerries = false;           // warty dots on the berries (prickly ash)
    bool threeLobedNut = false;           // a three-lobed capsule instead of a round husk
    bool longSpines = false;              // spiny capsules with long spines (datura)
    bool stalkedDrupelets = false;        // drupelets standing out on stalks (paper mulberry)
    std::uint32_t arilColor = 0xf0781e;   // the seeds in an opened capsule
    BunchShape bunch = BunchShape::Grape;
};

// One plant: everything its pictures show. Sizes are in px of the 460 px
// picture, colours 0xRRGGBB. A row names only what differs from the defaults.
struct Plant {
    std::string_view name;
    Form form;
    std::uint16_t traits = 0;
    Leaf leaf;
    std::uint32_t leafColor;
    float leafSize;     // 1 = a blade of 68 px
    LeafParts parts{};  // palmate and compound leaves
    Flower flower = Flower::None;
    std::uint32_t flowerColor = 0;
    std::uint32_t flowerEye = 0;  // centre, throat, anthers or second colour
    double flowerSize = 0;        // radius of a flower, or length of an inflorescence
    Fruit fruit = Fruit::None;
    std::uint32_t fruitColor = 0;
    StemLook stemLook{};
    LeafLook leafLook{};
    FlowerLook flowerLook{};
    FruitLook fruitLook{};
};

// The row for a level name. A name without a row throws std::out_of_range:
// a level must never be painted as some other plant.
const Plant& plantFor(std::string_view name);

// All rows.
std::span<const Plant> plantRows();

}  // namespace quillow::photos::plants
