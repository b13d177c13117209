// SPDX-License-Identifier: MIT
#include "plant_table.h"

#include <array>

namespace quillow::photos::plants {

namespace {

using enum Form;
using F = Flower;
using R = Fruit;
using L = Leaf;

// name, form, leaf, leaf colour, flower, flower colour, eye colour, fruit, fruit colour, traits, leaf size
constexpr std::array<Plant, 132> Rows = {{
    {"紫玉兰", Branch, L::Obovate, 0x6a9a3a, F::Cup, 0x8a2a86, 0xf2d8ee, R::None, 0, Woody | Leafless, 1.1f},
    {"艾", Herb, L::Dissected, 0x7f9a80, F::Panicle, 0xc8b878, 0xa09060, R::None, 0, Hairy | Silvery, 0.9f},
    {"白梨", Branch, L::Ovate, 0x4f8a2e, F::Simple, 0xfbfaf4, 0x8a2040, R::Pear, 0xd8d070, Woody | Serrate | Glossy, 0.95f},
    {"白茅", Grass, L::Strap, 0x6a9040, F::Plume, 0xf6f4ee, 0xe8e0d0, R::None, 0, 0, 1.0f},
    {"白英", Vine, L::Heart, 0x6a8a40, F::Star, 0xf4f2fa, 0xf0c020, R::Berry, 0xd42a1a, Hairy, 0.8f},
    {"白榆", Branch, L::Elliptic, 0x5a8c34, F::None, 0, 0, R::Samara, 0xe4e6bc, Woody | Serrate, 0.6f},
    {"百合", Herb, L::Lanceolate, 0x4a8030, F::Lily, 0xfffbf2, 0xb0607a, R::None, 0, 0, 0.9f},
    {"菘蓝", Herb, L::Lanceolate, 0x6a8c7e, F::Cross, 0xf2d420, 0xe0b010, R::Silicle, 0x4a2a40, 0, 0.9f},
    {"半枝莲", Herb, L::Ovate, 0x4a8a3a, F::Whorls, 0x6a5ad0, 0xe8e4f8, R::None, 0, Opposite | Serrate | Water, 0.5f},
    {"蓖麻", Herb, L::Palmate, 0x55703a, F::Spike, 0xc8303e, 0xf0e0a0, R::Spiny, 0xb83a3a, Serrate | RedStem, 1.6f},
    {"扁蓄", Creeper, L::Elliptic, 0x5a8a4a, F::Tiny, 0xf2c8d2, 0xffffff, R::None, 0, RedStem, 0.35f},
    {"薄荷", Herb, L::Ovate, 0x4a9a48, F::Whorls, 0xccaee4, 0xf4ecfa, R::None, 0, Opposite | Serrate, 0.7f},
    {"苍耳", Herb, L::Heart, 0x5a8a38, F::None, 0, 0, R::Burr, 0x90a040, Serrate | Hairy, 1.2f},
    {"侧柏", Conifer, L::Scale, 0x3e6e38, F::None, 0, 0, R::Cone, 0x8ab0a0, Woody, 1.0f},
    {"茶树", Branch, L::Elliptic, 0x2e6a2a, F::Simple, 0xfcfaf2, 0xf0c020, R::None, 0, Woody | Serrate | Glossy, 0.9f},
    {"车前草", Rosette, L::Ovate, 0x4a8a3a, F::Spike, 0xa8a070, 0xf4f0e0, R::None, 0, 0, 1.1f},
    {"柽柳", Weeping, L::Scale, 0x7aa080, F::Raceme, 0xee94bc, 0xfad0e0, R::None, 0, Woody, 1.0f},
    {"臭牡丹", Shrub, L::Heart, 0x3a7a34, F::Pompom, 0xd84878, 0xf8c0d8, R::None, 0, Opposite | Serrate, 1.4f},
    {"臭檀", Branch, L::Pinnate, 0x4a8a38, F::Umbel, 0xf0f0e0, 0xe0e0a0, R::Berry, 0xa82a40, Woody | Opposite, 1.0f},
    {"垂柳", Weeping, L::Lanceolate, 0x86b846, F::Catkin, 0xd4d472, 0xb0b050, R::None, 0, Woody, 0.7f},
    {"刺槐", Branch, L::Pinnate, 0x6a9a3a, F::Pea, 0xfafaf2, 0xf0e8a0, R::Pod, 0x7a5a3a, Woody | Thorny, 1.0f},
    {"大叶黄杨", Shrub, L::Obovate, 0x2a6a2a, F::None, 0, 0, R::Aril, 0xf090a8, Opposite | Serrate | Glossy | Variegated, 0.65f},
    {"大叶女贞", Branch, L::Ovate, 0x2a5a2a, F::Panicle, 0xf6f2de, 0xe8e0b0, R::Berry, 0x2a2a4a, Woody | Opposite | Glossy, 1.0f},
    {"地黄", Rosette, L::Obovate, 0x6a8a48, F::Trumpet, 0xb04a6a, 0xf2d860, R::None, 0, Hairy | Serrate, 0.9f},
    {"地榆", Herb, L::Pinnate, 0x4a7a3a, F::Spike, 0x6a1a2a, 0x8a2a3a, R::None, 0, Serrate, 0.8f},
    {"杜仲", Branch, L::Elliptic, 0x4a7a30, F::None, 0, 0, R::WingLong, 0xb8a868, Woody | Serrate, 1.2f},
    {"枫杨", Branch, L::Pinnate, 0x5a8a34, F::None, 0, 0, R::WingChain, 0x9ab450, Woody | Serrate, 1.1f},
    {"凤仙花", Herb, L::Lanceolate, 0x5aa040, F::Spurred, 0xe03a7a, 0xf8a0c0, R::None, 0, Serrate | RedStem, 0.9f},
    {"扶芳藤", Vine, L::Elliptic, 0x2e5e2e, F::None, 0, 0, R::Aril, 0xf090a0, Opposite | Serrate | Glossy | Wall, 0.55f},
    {"覆盆子", Shrub, L::Palmate, 0x4a8a38, F::Simple, 0xfafaf2, 0xe0e0a0, R::Aggregate, 0xd42030, Serrate | Thorny, 0.9f},
    {"葛藤", Vine, L::Trifoliate, 0x4a8030, F::Pea, 0x8a3a9e, 0xf0e060, R::None, 0, Hairy, 1.5f},
    {"枸橘", Branch, L::Trifoliate, 0x4a8a34, F::Simple, 0xfaf8f2, 0xf0e0a0, R::Citrus, 0xe8c030, Thorny, 0.6f},
    {"枸杞", Shrub, L::Lanceolate, 0x5a8a3a, F::Simple, 0x8a4ab0, 0xe0d070, R::Drupe, 0xe42a1a, Woody | Thorny, 0.6f},
    {"构树", Branch, L::Palmate, 0x5a8a3a, F::None, 0, 0, R::Aggregate, 0xf2501e, Woody | Serrate | Hairy, 1.3f},
    {"拐枣", Branch, L::Heart, 0x4a7a30, F::None, 0, 0, R::Raisin, 0x8a5a30, Woody | Serrate, 1.2f},
    {"鬼针草", Herb, L::Pinnate, 0x4a8a38, F::Daisy, 0xfbfaf4, 0xe8b020, R::Needles, 0x3a3020, Opposite | Serrate, 0.8f},
    {"国槐", Branch, L::Pinnate, 0x3a7a30, F::Panicle, 0xf2eec4, 0xe0d890, R::BeadPod, 0xb0c050, Woody, 0.9f},
    {"合欢", Branch, L::Bipinnate, 0x5a9a40, F::Puff, 0xf46ea6, 0xfff4f4, R::None, 0, Woody, 1.2f},
    {"何首乌", Vine, L::Heart, 0x4a8a38, F::Panicle, 0xf6f6ee, 0xe8e8d0, R::None, 0, RedStem, 0.9f},
    {"核桃", Branch, L::Pinnate, 0x4a7a30, F::None, 0, 0, R::Nut, 0x7aa040, Woody, 1.3f},
    {"红景天", Herb, L::Obovate, 0x7a9a6a, F::Umbel, 0xc81e30, 0xe85040, R::None, 0, Succulent | RedStem | Serrate, 0.45f},
    {"胡枝子", Shrub, L::Trifoliate, 0x4a7a38, F::Pea, 0xc44a9e, 0xf0c8e0, R::None, 0, Woody, 0.55f},
    {"虎杖", Herb, L::Ovate, 0x4a8a38, F::Panicle, 0xf6f4ea, 0xe8e4d0, R::None, 0, RedStem, 1.1f},
    {"花椒", Branch, L::Pinnate, 0x3a7a30, F::None, 0, 0, R::Berry, 0xc4281a, Woody | Thorny | Serrate | Glossy, 0.7f},
    {"黄荆", Shrub, L::Digitate, 0x8aa23e, F::Panicle, 0xa090d4, 0xd8d0f0, R::None, 0, Opposite | Serrate, 0.75f},
    {"黄栌", Branch, L::Round, 0xe0b030, F::Smoke, 0xdca6c4, 0xf0d0e0, R::None, 0, Woody | Autumn, 0.8f},
    {"蒺藜", Creeper, L::Pinnate, 0x5a8a3a, F::Simple, 0xf4d420, 0xf0b010, R::StarBurr, 0x8a8a40, Hairy, 0.55f},
    {"夹竹桃", Shrub, L::Lanceolate, 0x3a6a3a, F::Simple, 0xf482a4, 0xfac8d8, R::None, 0, Whorled | Glossy, 1.2f},
    {"姜", Grass, L::Lanceolate, 0x5a9a3a, F::None, 0, 0, R::Rhizome, 0xdcbc78, 0, 0.9f},
    {"绞股蓝", Vine, L::Digitate, 0x4a8a38, F::Panicle, 0xd4dc94, 0xc0c880, R::Berry, 0x2a2a3a, Serrate | Tendrils, 0.7f},
    {"接骨木", Shrub, L::Pinnate, 0x4a8a38, F::Umbel, 0xf6f2da, 0xe8e0b0, R::Berry, 0xc4201a, Woody | Opposite | Serrate, 1.0f},
    {"金银花", Vine, L::Ovate, 0x3a7a30, F::Tubular, 0xfdfdf6, 0xf2c830, R::None, 0, Opposite | Hairy, 0.7f},
    {"锦葵", Herb, L::Palmate, 0x4a8a38, F::Mallow, 0xc864b8, 0x7a2070, R::None, 0, Serrate, 0.8f},
    {"牡荆", Branch, L::Digitate, 0x3a7a38, F::Panicle, 0x9c82d4, 0xd8d0f0, R::None, 0, Woody | Opposite | Serrate, 0.85f},
    {"桔梗", Herb, L::Ovate, 0x4a8a40, F::Balloon, 0x6a5ad4, 0xd8d4f4, R::None, 0, Serrate, 0.6f},
    {"菊花", Herb, L::Dissected, 0x4a7a38, F::Chrysanth, 0xf2c420, 0xd89a10, R::None, 0, Hairy, 0.75f},
    {"苦参", Herb, L::Pinnate, 0x5a8a40, F::Pea, 0xf2eaa4, 0xe8d880, R::None, 0, Hairy, 0.9f},
    {"苦楝", Branch, L::Bipinnate, 0x4a8a38, F::Panicle, 0xccaae4, 0x7a3a9a, R::Drupe, 0xe8c040, Woody | Serrate, 1.1f},
    {"栝楼", Vine, L::Palmate, 0x4a8a38, F::None, 0, 0, R::Gourd, 0xf29020, Tendrils | Hairy, 1.0f},
    {"连翘", Shrub, L::Ovate, 0x7ab040, F::Simple, 0xf8d420, 0xe8b010, R::None, 0, Opposite | Leafless | Woody, 0.6f},
    {"绿豆", Herb, L::Trifoliate, 0x5a9a40, F::Pea, 0xf2d440, 0xe0c030, R::Pod, 0x3a3a2a, Hairy, 1.0f},
    {"葎草", Vine, L::Palmate, 0x4a8a38, F::None, 0, 0, R::Cone, 0xb4c870, Serrate | Opposite | Hairy, 0.8f},
    {"络石", Vine, L::Elliptic, 0x2e5e2a, F::Simple, 0xfcfcf4, 0xf0e8c0, R::None, 0, Opposite | Glossy | Wall, 0.6f},
    {"马齿苋", Creeper, L::Obovate, 0x5a8a3a, F::Simple, 0xf8d420, 0xf0b010, R::None, 0, Succulent | RedStem, 0.35f},
    {"马蔺", Sword, L::Strap, 0x5a8a48, F::Iris, 0x9a9ae4, 0xf0f0fa, R::None, 0, 0, 0.7f},
    {"麦冬", Grass, L::Strap, 0x2a5a2a, F::Spike, 0xc4acde, 0xe8dcf4, R::Berry, 0x2a3a8a, 0, 0.7f},
    {"曼陀罗", Herb, L::Ovate, 0x4a7a38, F::Trumpet, 0xfcfcf6, 0xe8f0d8, R::Spiny, 0x6a9a40, Serrate, 1.3f},
    {"猫眼草", Herb, L::Linear, 0x6a9a48, F::Cyathium, 0xd2da40, 0xb8c030, R::None, 0, 0, 0.6f},
    {"玫瑰", Shrub, L::Pinnate, 0x3a7a30, F::Rose, 0xc42062, 0xf2d040, R::Hip, 0xd43020, Serrate | Thorny, 0.7f},
    {"牡丹", Shrub, L::Dissected, 0x5a8a40, F::Double, 0xf27ab2, 0xf8e060, R::None, 0, Woody, 1.2f},
    {"木槿", Branch, L::Palmate, 0x4a8a38, F::Mallow, 0xc898d6, 0x8a1a4a, R::None, 0, Woody | Serrate, 0.8f},
    {"南蛇藤", Vine, L::Round, 0x5a8a38, F::None, 0, 0, R::Aril, 0xf2c430, Serrate | Woody, 0.8f},
    {"泥胡菜", Herb, L::Dissected, 0x5a8a40, F::Thistle, 0xa8306e, 0xd870a8, R::None, 0, Silvery, 1.0f},
    {"爬山虎", Vine, L::Palmate, 0x3a7a30, F::None, 0, 0, R::Berry, 0x2a2a5a, Glossy | Serrate | Wall | Tendrils, 1.1f},
    {"皱皮木瓜", Branch, L::Ovate, 0x4a8a30, F::Simple, 0xe4302a, 0xf0d040, R::Pome, 0xd8c850, Woody | Thorny | Serrate | Glossy, 0.75f},
    {"枇杷", Branch, L::Obovate, 0x2e5e2a, F::None, 0, 0, R::Loquat, 0xf2a41e, Woody | Serrate | Silvery, 1.6f},
    {"婆婆纳", Creeper, L::Round, 0x5a9a48, F::Simple, 0x5a7ae4, 0xf4f4ff, R::None, 0, Serrate | Hairy, 0.35f},
    {"蒲公英", Rosette, L::Dissected, 0x4a9a3a, F::Dandelion, 0xfad420, 0xf0b010, R::Seedhead, 0xf4f4f0, 0, 1.2f},
    {"荠菜", Rosette, L::Dissected, 0x5a8a40, F::Cross, 0xfafaf4, 0xf0f0d0, R::Silicle, 0x9ab060, 0, 0.8f},
    {"牵牛", Vine, L::Heart, 0x4a8a38, F::Trumpet, 0x6a48d4, 0xfafaff, R::None, 0, Hairy, 0.9f},
    {"茜草", Vine, L::Lanceolate, 0x5a8a40, F::Tiny, 0xf0e8b0, 0xe0d890, R::Berry, 0x1a1a2a, Whorled, 0.55f},
    {"青葙", Herb, L::Lanceolate, 0x4e8a78, F::Spike, 0xf2a2c4, 0xf6f2f2, R::None, 0, RedStem, 0.9f},
    {"苘麻", Herb, L::Heart, 0x6a9a48, F::Simple, 0xf2c420, 0xe0a010, R::Millstone, 0x5a7a3a, Hairy, 1.2f},
    {"软枣猕猴桃", Vine, L::Ovate, 0x4a8a38, F::None, 0, 0, R::Drupe, 0x8ab446, Serrate | Woody, 1.0f},
    {"沙棘", Branch, L::Linear, 0x8aa08a, F::None, 0, 0, R::Berry, 0xf28a10, Woody | Thorny | Silvery, 0.7f},
    {"沙枣", Branch, L::Lanceolate, 0xa8b8a0, F::Bell, 0xf2da60, 0xe8c840, R::Drupe, 0xdcc488, Woody | Silvery | Thorny, 0.8f},
    {"山葡萄", Vine, L::Palmate, 0x4a8a38, F::None, 0, 0, R::Bunch, 0x2a2048, Serrate | Tendrils | Woody, 1.2f},
    {"山楂", Branch, L::Palmate, 0x3a7a30, F::Umbel, 0xfafaf4, 0xe8c8d0, R::Pome, 0xd42020, Woody | Serrate | Glossy, 0.8f},
    {"山茱萸", Branch, L::Ovate, 0x4a8a38, F::Umbel, 0xf2d420, 0xe0b810, R::Drupe, 0xd41a1a, Woody | Opposite, 0.85f},
    {"商陆", Herb, L::Elliptic, 0x4a8a38, F::Raceme, 0xf4f0f0, 0xe0d0d8, R::Bunch, 0x3a1a3a, RedStem, 1.3f},
    {"芍药", Herb, L::Dissected, 0x3a7a30, F::Double, 0xf2a4c4, 0xf8e070, R::None, 0, RedStem, 1.0f},
    {"石榴", Branch, L::Obovate, 0x4a8a30, F::Poppy, 0xe83a20, 0xf0c040, R::Pomegranate, 0xc82a20, Woody | Glossy | Opposite, 0.6f},
    {"石竹", Herb, L::Linear, 0x6a9a7a, F::Fringed, 0xe44a7a, 0x8a1a3a, R::None, 0, Opposite, 0.7f},
    {"柿树", Branch, L::Elliptic, 0x3a7a30, F::None, 0, 0, R::Persimmon, 0xf27a10, Woody | Glossy, 1.2f},
    {"蜀葵", Herb, L::Round, 0x4a8a38, F::Mallow, 0xe84a7a, 0xf8e8a0, R::None, 0, Hairy | Serrate, 1.0f},
    {"薯蓣", Vine, L::Heart, 0x4a8a38, F::None, 0, 0, R::Raisin, 0x7a5a3a, Opposite | Glossy, 0.8f},
    {"酸浆", Herb, L::Ovate, 0x5a8a40, F::None, 0, 0, R::Lantern, 0xf2501a, 0, 1.0f},
    {"酸枣", Branch, L::Ovate, 0x4a8a30, F::None, 0, 0, R::Drupe, 0xb42a1a, Woody | Thorny | Glossy, 0.45f},
    {"天目琼花", Branch, L::Palmate, 0x4a8a38, F::Lacecap, 0xfcfcf4, 0xf0f0d0, R::Berry, 0xe4201a, Woody | Opposite | Serrate, 0.9f},
    {"田旋花", Creeper, L::Heart, 0x5a8a40, F::Trumpet, 0xf6cad8, 0xfaf6f6, R::None, 0, 0, 0.55f},
    {"土人参", Herb, L::Obovate, 0x5a9a40, F::Panicle, 0xe44890, 0xf0a0c8, R::None, 0, Succulent | Glossy, 0.8f},
    {"万年青", Rosette, L::Strap, 0x2a5a2a, F::None, 0, 0, R::Berry, 0xe4201a, Glossy, 1.3f},
    {"王不留行", Herb, L::Lanceolate, 0x6a9a80, F::Simple, 0xf294b4, 0xf8d0e0, R::None, 0, Opposite, 0.6f},
    {"文冠果", Branch, L::Pinnate, 0x4a8a38, F::Raceme, 0xfcfaf2, 0xe4401a, R::Nut, 0x6a9a3a, Woody | Serrate, 0.8f},
    {"乌桕", Branch, L::Round, 0xd23c20, F::None, 0, 0, R::Tallow, 0xf4f4ee, Woody | Autumn, 0.8f},
    {"乌蔹莓", Vine, L::Digitate, 0x4a8a38, F::Umbel, 0xf08040, 0xe06020, R::Berry, 0x16161e, Serrate | Tendrils, 0.7f},
    {"乌头", Herb, L::Palmate, 0x3a6a30, F::Helmet, 0x3a2a8e, 0x5a4ab0, R::None, 0, 0, 0.8f},
    {"无花果", Branch, L::Palmate, 0x4a7a30, F::None, 0, 0, R::Fig, 0x6a3a5a, Woody | Hairy, 1.6f},
    {"梧桐", Branch, L::Palmate, 0x5a9a40, F::Panicle, 0xdcdc78, 0xc8a840, R::None, 0, 0, 1.9f},
    {"五加", Shrub, L::Digitate, 0x4a8a38, F::Umbel, 0xd8e0a0, 0xc8d080, R::Berry, 0x1a1a2a, Serrate | Thorny, 0.8f},
    {"五味子", Vine, L::Obovate, 0x4a8a38, F::None, 0, 0, R::Bunch, 0xd41a1a, Serrate | Woody, 0.9f},
    {"夏至草", Herb, L::Palmate, 0x6a8a58, F::Whorls, 0xfafaf4, 0xf0f0e8, R::None, 0, Opposite | Hairy, 0.45f},
    {"香椿", Branch, L::Pinnate, 0x9a4a3a, F::None, 0, 0, R::None, 0, Woody, 1.1f},
    {"小蓟", Herb, L::Lanceolate, 0x5a8a48, F::Thistle, 0xc454a4, 0xe890c8, R::None, 0, Serrate | Thorny, 0.8f},
    {"杏", Branch, L::Round, 0x5a8a38, F::Simple, 0xf8dce2, 0xc03040, R::Apricot, 0xf2a030, Woody | Serrate | Leafless, 0.8f},
    {"盐肤木", Branch, L::Pinnate, 0x4a8a38, F::None, 0, 0, R::Berry, 0xc44a2a, Woody | Serrate | Autumn, 0.85f},
    {"羊蹄", Rosette, L::Lanceolate, 0x4a8a38, F::Spike, 0xa8703a, 0x8a9a40, R::None, 0, 0, 1.4f},
    {"益母草", Herb, L::Palmate, 0x4a7a40, F::Whorls, 0xd472b4, 0xf4d0e8, R::None, 0, Opposite, 0.6f},
    {"薏苡", Grass, L::Strap, 0x5a9a40, F::None, 0, 0, R::Beads, 0xd8d6cc, 0, 1.1f},
    {"茵陈蒿", Herb, L::Thread, 0x8aaa90, F::Tiny, 0xd0c890, 0xb0a870, R::None, 0, Silvery | Hairy, 0.8f},
    {"银杏", Branch, L::Fan, 0xe4c232, F::None, 0, 0, R::Drupe, 0xe8b440, Woody | Autumn, 0.8f},
    {"罂粟", Herb, L::Dissected, 0x7a9a8a, F::Poppy, 0xe42020, 0x1a1018, R::PoppyHead, 0x8aa890, 0, 0.9f},
    {"玉簪", Rosette, L::Heart, 0x5a9a48, F::Lily, 0xfdfdf6, 0xf0f0d8, R::None, 0, Glossy, 1.5f},
    {"玉竹", Herb, L::Elliptic, 0x5a8a48, F::Bell, 0xf4f8ec, 0x8ab060, R::Berry, 0x26264a, 0, 0.9f},
    {"鸢尾", Sword, L::Strap, 0x4a8a48, F::Iris, 0x6a5ad4, 0xf2e060, R::None, 0, 0, 1.0f},
    {"元胡", Herb, L::Dissected, 0x6a9a70, F::Spurred, 0xc470c4, 0xf0c8f0, R::None, 0, 0, 0.55f},
    {"月季", Shrub, L::Pinnate, 0x3a6a30, F::Rose, 0xd4102a, 0xf2d040, R::None, 0, Serrate | Thorny | Glossy, 0.65f},
    {"枣树", Branch, L::Ovate, 0x4a8a30, F::None, 0, 0, R::Drupe, 0xa42a1a, Woody | Glossy | Thorny, 0.65f},
    {"皂荚", Branch, L::Pinnate, 0x4a8a38, F::None, 0, 0, R::TwistedPod, 0x4a2a1a, Woody | Thorny, 0.8f},
    {"紫丁香", Shrub, L::Heart, 0x3a7a30, F::Panicle, 0xa472cc, 0xe0c8f0, R::None, 0, Opposite | Woody | Glossy, 0.9f},
    {"紫花地丁", Rosette, L::Lanceolate, 0x4a8a40, F::Violet, 0x8a4ac4, 0xf4f0ff, R::None, 0, Serrate, 0.7f},
    {"紫苏", Herb, L::Ovate, 0x6a2a5a, F::Whorls, 0xf0d0e0, 0xfaf0f4, R::None, 0, Opposite | Serrate | Hairy, 0.9f},
}};

// The row handed back for a name that no row in Rows matches. It is laid out in the same column
// order as Rows, with an empty name, no fruit and no traits. Being a namespace-scope constexpr
// object, it lives for the whole program, so the reference plantFor returns to it never dangles.
constexpr Plant Fallback = {"", Herb, L::Ovate, 0x4a8a3a, F::Simple, 0xf0d020, 0xe0a010, R::None, 0, 0, 1.0f};

}  // namespace

// Finds the row by a linear scan over Rows, so a lookup costs up to one string comparison per row.
// The returned reference points into static storage and stays valid for the program's life.
const Plant& plantFor(std::string_view name)
{
    // Rows are checked in table order. If two rows carried the same name, only the first could
    // ever be returned.
    for (const Plant& row : Rows) {
        // string_view equality compares the bytes exactly, with no trimming or case folding. A
        // name that differs by one byte, or has an extra trailing space, falls through to
        // Fallback.
        if (row.name == name) return row;
    }
    // Reached only after every row has been compared without a match. The caller gets the same
    // Fallback object for every unknown name and can tell it apart by its empty name.
    return Fallback;
}

// Gives the start of the static row array, valid for the whole program. A caller walking the rows
// must bound the walk with plantRowCount; the pointer alone carries no length.
const Plant* plantRows()
{
    // data() on a std::array points at its first element. Rows are stored contiguously in table
    // order.
    return Rows.data();
}

// Reports how many rows plantRows exposes, as an int for use in plain index loops.
int plantRowCount()
{
    // This is the array's declared size, fixed at compile time, so it is the same on every call.
    // The cast cannot overflow at this size.
    return static_cast<int>(Rows.size());
}

}  // namespace quillow::photos::plants
