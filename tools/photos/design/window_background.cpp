// SPDX-License-Identifier: MIT
// The window background: a photograph-like rock cliff above green
// vegetation, 1040 x 780. The cliff is a height field of tilted strata,
// blocks and joints, lit from the upper left with soft cast shadows; the
// vegetation is rows of shrubs built from thousands of small leaves, far rows
// small, pale and bluish, near rows large and dark, with grass in front.
//
// Every pixel comes from our own arithmetic on floats (see design_noise.h):
// no QPainter, no text, no clock, so the bytes are the same everywhere. Each
// random draw is a statement of its own: the order in which a compiler
// evaluates a call's arguments or an operator's operands is unspecified.

#include "design_noise.h"
#include "design_pictures.h"
#include "random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quillow::photos {

namespace {

using design::clamp01;
using design::fbm;
using design::latticeUnit;
using design::mix;
using design::noise;
using design::smoothstep;

constexpr int Width = 1040;
constexpr int Height = 780;

struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Rgb operator*(Rgb a, float factor) { return {a.r * factor, a.g * factor, a.b * factor}; }
Rgb mix(Rgb a, Rgb b, float t) { return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)}; }

// A unit vector: towards the sun, or a leaf's normal.
struct Direction {
    float x, y, z;
};
// Sunlight from the upper left, a little from in front.
Direction sunDirection()
{
    const float x = -0.56f, y = -0.50f, z = 0.66f;
    const float length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length};
}
const Direction Sun = sunDirection();
const Rgb SunColour{1.00f, 0.95f, 0.86f};
const Rgb SkyColour{0.62f, 0.70f, 0.84f};
// What the air lays over distant things.
const Rgb Haze{0.64f, 0.72f, 0.76f};

class Canvas {
public:
    Canvas() : pixels_(static_cast<std::size_t>(Width) * Height) {}
    Rgb& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * Width + x]; }
    const Rgb& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * Width + x]; }
    void blend(int x, int y, Rgb colour, float alpha)
    {
        if (x < 0 || y < 0 || x >= Width || y >= Height || alpha <= 0.0f) return;
        Rgb& pixel = at(x, y);
        pixel = alpha >= 1.0f ? colour : mix(pixel, colour, alpha);
    }

private:
    std::vector<Rgb> pixels_;
};

// A random unit vector; rejection keeps it free of trigonometry.
Direction randomDirection(Random& random)
{
    for (;;) {
        const float x = static_cast<float>(random.uniform(-1.0, 1.0));
        const float y = static_cast<float>(random.uniform(-1.0, 1.0));
        const float z = static_cast<float>(random.uniform(-1.0, 1.0));
        const float lengthSquared = x * x + y * y + z * z;
        if (lengthSquared > 0.01f && lengthSquared <= 1.0f) {
            const float length = std::sqrt(lengthSquared);
            return {x / length, y / length, z / length};
        }
    }
}

float randomFloat(Random& random, float low, float high) { return static_cast<float>(random.uniform(low, high)); }

// ---------------------------------------------------------------------------
// The cliff

constexpr int CliffRows = 440;  // the ground covers everything below

struct Stratum {
    float top = 0.0f;     // in bedding rows, see Cliff::beddingRow()
    float bottom = 0.0f;
    float depth = 0.0f;   // how far the layer stands out of the face
    float blockRelief = 0.0f;
    float jointSpacing = 0.0f;
    float jointPhase = 0.0f;
    float crackChance = 0.0f;
    float roughness = 0.0f;
    float groove = 0.0f;  // how deep the bedding plane under it has weathered
    Rgb colour;
    std::uint32_t seed = 0;
};

struct Joint {
    float x = 0.0f;
    float slope = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float halfWidth = 0.0f;
    float depth = 0.0f;
    std::uint32_t seed = 0;
};

class Cliff {
public:
    Cliff()
    {
        Random random("quillow background cliff strata");
        const Rgb palette[] = {
            {0.54f, 0.50f, 0.45f},  // grey-brown
            {0.58f, 0.52f, 0.44f},  // warm buff
            {0.47f, 0.45f, 0.43f},  // grey
            {0.55f, 0.46f, 0.37f},  // brown
            {0.62f, 0.58f, 0.52f},  // pale
            {0.42f, 0.39f, 0.35f},  // dark band
        };
        float layerTop = -160.0f;
        std::uint32_t index = 0;
        while (layerTop < CliffRows + 120.0f) {
            Stratum layer;
            const bool thin = random.chance(0.35);
            const float thickness = thin ? randomFloat(random, 11.0f, 20.0f) : randomFloat(random, 22.0f, 62.0f);
            layer.top = layerTop;
            layer.bottom = layerTop + thickness;
            // Thin layers weather back into grooves; thick ones stand out.
            layer.depth = thin ? randomFloat(random, -9.0f, -2.0f) : randomFloat(random, -4.0f, 7.0f);
            layer.blockRelief = randomFloat(random, 1.5f, 5.0f);
            layer.jointSpacing = thin ? randomFloat(random, 40.0f, 90.0f) : randomFloat(random, 70.0f, 220.0f);
            layer.jointPhase = randomFloat(random, 0.0f, 1.0f);
            layer.crackChance = randomFloat(random, 0.1f, 0.45f);
            layer.roughness = randomFloat(random, 0.6f, 1.5f);
            const Rgb base = palette[random.between(0, 5)];
            layer.colour = base * randomFloat(random, 0.92f, 1.08f);
            layer.groove = randomFloat(random, 0.3f, 4.0f);
            layer.seed = 0xC11F0000u + 97u * index++;
            strata_.push_back(layer);
            layerTop += thickness;
        }
        Random jointRandom("quillow background cliff joints");
        for (int jointIndex = 0; jointIndex < 6; ++jointIndex) {
            Joint joint;
            joint.x = randomFloat(jointRandom, -20.0f, Width + 20.0f);
            joint.slope = randomFloat(jointRandom, -0.12f, 0.12f);
            joint.top = randomFloat(jointRandom, -150.0f, 220.0f);
            joint.bottom = joint.top + randomFloat(jointRandom, 180.0f, 520.0f);
            joint.halfWidth = randomFloat(jointRandom, 1.0f, 2.2f);
            joint.depth = randomFloat(jointRandom, 6.0f, 12.0f);
            joint.seed = 0x701A0000u + static_cast<std::uint32_t>(jointIndex);
            joints_.push_back(joint);
        }
    }

    // The row a point would lie in if the beds were level: they dip gently to
    // the left and wander, and every layer is a band of these rows.
    static float beddingRow(float x, float y)
    {
        return y - 0.07f * x + 24.0f * fbm(x * 0.0035f, y * 0.0035f, 3, 0x5EA0u);
    }

    const Stratum& layerAt(float bedding) const { return strata_[layerIndex(bedding)]; }

    // The face's height at a point in the given bedding row.
    float height(float x, float y, float bedding) const
    {
        const std::size_t index = layerIndex(bedding);
        const Stratum& layer = strata_[index];
        constexpr float BlendRows = 3.5f;
        float face = layerHeight(index, x, y);
        float roughness = layer.roughness;
        const float fromTop = bedding - layer.top;
        const float toBottom = layer.bottom - bedding;
        if (fromTop < BlendRows && index > 0) {
            const float weight = smoothstep(-BlendRows, BlendRows, fromTop);
            face = mix(layerHeight(index - 1, x, y), face, weight);
            roughness = mix(strata_[index - 1].roughness, roughness, weight);
        } else if (toBottom < BlendRows && index + 1 < strata_.size()) {
            const float weight = smoothstep(-BlendRows, BlendRows, -toBottom);
            face = mix(face, layerHeight(index + 1, x, y), weight);
            roughness = mix(roughness, strata_[index + 1].roughness, weight);
        }
        // Angular facets with sharp creases, and rough grain on them.
        face += roughness * (9.0f * (0.35f - std::abs(fbm(x * 0.014f, y * 0.018f, 3, 0xFACEu))) +
                          1.2f * fbm(x * 0.06f, y * 0.08f, 2, 0x6A1Au));
        // Every bedding plane weathers into a shallow groove.
        const float groove = fromTop < toBottom ? (index > 0 ? strata_[index - 1].groove : 0.0f) : layer.groove;
        face -= groove * (1.0f - smoothstep(0.0f, 5.0f, std::min(fromTop, toBottom)));

        // Buttresses and bays, and fine grain.
        face += 42.0f * fbm(x * 0.0025f, y * 0.0022f, 2, 0xB16u);
        face += 0.6f * fbm(x * 0.22f, y * 0.22f, 1, 0xF1Eu);

        for (const Joint& joint : joints_) {
            if (y < joint.top - 40.0f || y > joint.bottom + 40.0f) continue;
            const float centre = joint.x + joint.slope * y;
            if (std::abs(x - centre) > 70.0f) continue;
            const float wander =
                centre + 22.0f * fbm(y * 0.006f, 0.5f, 3, joint.seed) + 2.0f * noise(y * 0.08f, 3.5f, joint.seed);
            const float distance = std::abs(x - wander);
            // Open in places, nearly closed in others.
            const float along = smoothstep(joint.top - 40.0f, joint.top + 40.0f, y) *
                                (1.0f - smoothstep(joint.bottom - 40.0f, joint.bottom + 40.0f, y)) *
                                (0.35f + 0.65f * smoothstep(-0.3f, 0.3f, fbm(y * 0.02f, 7.5f, 2, joint.seed + 1u)));
            face -= along * (joint.depth * (1.0f - smoothstep(0.0f, joint.halfWidth, distance)) +
                             5.0f * (1.0f - smoothstep(0.0f, 16.0f, distance)));
        }
        return face;
    }

private:
    std::size_t layerIndex(float bedding) const
    {
        const auto found = std::upper_bound(strata_.begin(), strata_.end(), bedding,
                                            [](float value, const Stratum& layer) { return value < layer.bottom; });
        if (found == strata_.end()) return strata_.size() - 1;
        return static_cast<std::size_t>(found - strata_.begin());
    }

    // The layer's own surface: blocks between joints, and cracks.
    float layerHeight(std::size_t index, float x, float y) const
    {
        const Stratum& layer = strata_[index];
        const auto row = static_cast<std::int32_t>(index);
        const float wandering = x + 9.0f * fbm(x * 0.01f, y * 0.025f, 1, layer.seed);
        const float blocksAlong = wandering / layer.jointSpacing + layer.jointPhase;
        const float blockStart = std::floor(blocksAlong);
        const float within = blocksAlong - blockStart;
        const auto block = static_cast<std::int32_t>(blockStart);
        const auto relief = [&](std::int32_t anyBlock) {
            return layer.blockRelief * (2.0f * latticeUnit(anyBlock, row, layer.seed) - 1.0f);
        };
        const float edgeDistance = std::min(within, 1.0f - within) * layer.jointSpacing;
        const std::int32_t neighbour = within < 0.5f ? block - 1 : block + 1;
        float surface =
            layer.depth + mix(relief(neighbour), relief(block), 0.5f + 0.5f * smoothstep(0.0f, 2.5f, edgeDistance));
        const std::int32_t edge = within < 0.5f ? block : block + 1;
        if (latticeUnit(edge, row, layer.seed ^ 0x5A5Au) < layer.crackChance) {
            surface -= 5.0f * (1.0f - smoothstep(0.0f, 1.4f, edgeDistance));
        }
        return surface;
    }

    std::vector<Stratum> strata_;
    std::vector<Joint> joints_;
};

// The rock's own colour before light.
Rgb rockAlbedo(const Cliff& cliff, float x, float y, float bedding)
{
    Rgb colour = cliff.layerAt(bedding).colour;
    colour = colour * (1.0f + 0.16f * fbm(x * 0.015f, y * 0.02f, 3, 0xA1u));
    const float rust = smoothstep(-0.1f, 0.5f, fbm(x * 0.006f, y * 0.008f, 2, 0xA2u));
    colour = mix(colour, Rgb{0.58f, 0.43f, 0.31f}, 0.35f * rust);
    const float lichen = fbm(x * 0.03f, y * 0.03f, 2, 0xA3u);
    colour = mix(colour, Rgb{0.72f, 0.71f, 0.64f}, 0.5f * smoothstep(0.3f, 0.5f, lichen));
    colour = colour * (1.0f + 0.10f * noise(x * 0.35f, y * 0.35f, 0xA4u));
    // Dark water streaks running down the face.
    const float streak =
        smoothstep(0.05f, 0.5f, fbm(x * 0.09f + 1.5f * fbm(x * 0.01f, y * 0.01f, 1, 0xA7u), y * 0.005f, 3, 0xA5u));
    const float streaky = smoothstep(-0.2f, 0.3f, fbm(x * 0.004f, y * 0.004f, 1, 0xA6u));
    colour = colour * (1.0f - 0.3f * streak * streaky);
    return colour;
}

// The cliff face as a height field, with every pixel's bedding row.
struct Relief {
    std::vector<float> beddingRows;
    std::vector<float> heights;

    // Clamped to the edges, so slopes and shadows may look past them.
    float heightAt(int x, int y) const
    {
        x = std::clamp(x, 0, Width - 1);
        y = std::clamp(y, 0, CliffRows - 1);
        return heights[static_cast<std::size_t>(y) * Width + x];
    }
};

Relief reliefOf(const Cliff& cliff)
{
    Relief relief;
    relief.beddingRows.resize(static_cast<std::size_t>(Width) * CliffRows);
    relief.heights.resize(static_cast<std::size_t>(Width) * CliffRows);
    for (int y = 0; y < CliffRows; ++y) {
        for (int x = 0; x < Width; ++x) {
            const std::size_t pixel = static_cast<std::size_t>(y) * Width + x;
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            relief.beddingRows[pixel] = Cliff::beddingRow(fx, fy);
            relief.heights[pixel] = cliff.height(fx, fy, relief.beddingRows[pixel]);
        }
    }
    return relief;
}

// The mean height around every pixel (a box of 2 * Reach + 1), from a
// summed-area table: below it lie hollows that the sky reaches less.
class MeanHeight {
public:
    explicit MeanHeight(const Relief& relief) : sums_(static_cast<std::size_t>(Width + 1) * (CliffRows + 1), 0.0)
    {
        for (int y = 0; y < CliffRows; ++y) {
            for (int x = 0; x < Width; ++x) {
                sumAt(x + 1, y + 1) = relief.heightAt(x, y) + sumAt(x, y + 1) + sumAt(x + 1, y) - sumAt(x, y);
            }
        }
    }

    float around(int x, int y) const
    {
        const int left = std::max(0, x - Reach), right = std::min(Width, x + Reach + 1);
        const int top = std::max(0, y - Reach), bottom = std::min(CliffRows, y + Reach + 1);
        const double total = sumAt(right, bottom) - sumAt(left, bottom) - sumAt(right, top) + sumAt(left, top);
        return static_cast<float>(total / ((right - left) * (bottom - top)));
    }

private:
    static constexpr int Reach = 14;
    std::vector<double> sums_;

    double& sumAt(int x, int y) { return sums_[static_cast<std::size_t>(y) * (Width + 1) + x]; }
    double sumAt(int x, int y) const { return sums_[static_cast<std::size_t>(y) * (Width + 1) + x]; }
};

// The way to the sun one pixel at a time across the picture, and how far it
// rises over that pixel.
struct SunMarch {
    float stepX, stepY, rise;
};

SunMarch sunMarch()
{
    const float across = std::sqrt(Sun.x * Sun.x + Sun.y * Sun.y);
    return {Sun.x / across, Sun.y / across, Sun.z / across};
}

// How much sun reaches a pixel of the given height: a march towards the sun
// over the height field, softened with distance.
float sunShadow(const Relief& relief, const SunMarch& march, int x, int y, float height)
{
    const auto [stepX, stepY, rise] = march;
    static constexpr float ShadowSteps[] = {1, 2, 3, 4, 6, 8, 10, 13, 16, 20, 25, 31, 38, 46, 56, 68};
    float shadow = 1.0f;
    for (const float distance : ShadowSteps) {
        const float aheadX = static_cast<float>(x) + stepX * distance;
        const float aheadY = static_cast<float>(y) + stepY * distance;
        if (aheadX < 0.0f || aheadY < 0.0f) break;
        const float ground = relief.heightAt(static_cast<int>(aheadX), static_cast<int>(aheadY));
        const float clearance = height + rise * distance - ground;
        shadow = std::min(shadow, clamp01(0.5f + clearance / (0.22f * distance + 1.0f)));
        if (shadow <= 0.0f) break;
    }
    return shadow;
}

// Moss on ledges and in damp hollows, more of it low down, over the rock.
Rgb mossed(Rgb albedo, float x, float y, float facingUp)
{
    const float mossNoise = fbm(x * 0.04f, y * 0.04f, 3, 0x3055u);
    const float lowDown = smoothstep(220.0f, 430.0f, y);
    const float patches = fbm(x * 0.008f, y * 0.01f, 2, 0x3056u);
    const float moss = clamp01(smoothstep(0.3f, 0.6f, facingUp + 0.4f * mossNoise) * smoothstep(-0.15f, 0.2f, patches) +
                               lowDown * smoothstep(0.1f, 0.4f, mossNoise + 0.5f * patches));
    const Rgb mossColour = Rgb{0.21f, 0.26f, 0.10f} * (1.0f + 0.35f * fbm(x * 0.12f, y * 0.12f, 1, 0x3057u));
    return mix(albedo, mossColour, 0.8f * moss);
}

// The soft shade of trees out of the picture, above on the right.
float treeShade(float x, float y)
{
    return smoothstep(-0.1f, 0.3f, fbm(x * 0.003f, y * 0.004f, 2, 0x5ADu) + 0.45f * x / Width - 0.3f * y / CliffRows);
}

void paintCliff(Canvas& canvas, std::vector<float>& upFacing)
{
    const Cliff cliff;
    const Relief relief = reliefOf(cliff);
    const MeanHeight meanHeight(relief);
    const SunMarch march = sunMarch();
    upFacing.assign(static_cast<std::size_t>(Width) * CliffRows, 0.0f);
    for (int y = 0; y < CliffRows; ++y) {
        for (int x = 0; x < Width; ++x) {
            const float height = relief.heightAt(x, y);
            const float slopeX = 0.5f * (relief.heightAt(x + 1, y) - relief.heightAt(x - 1, y));
            const float slopeY = 0.5f * (relief.heightAt(x, y + 1) - relief.heightAt(x, y - 1));
            const float length = std::sqrt(slopeX * slopeX + slopeY * slopeY + 1.0f);
            const float nx = -slopeX / length, ny = -slopeY / length, nz = 1.0f / length;
            const float diffuse = std::max(0.0f, nx * Sun.x + ny * Sun.y + nz * Sun.z);
            float shadow = sunShadow(relief, march, x, y, height);
            const float hollow = std::clamp(1.0f + 0.03f * (height - meanHeight.around(x, y)), 0.5f, 1.15f);
            const float up = -ny;
            upFacing[static_cast<std::size_t>(y) * Width + x] = up;

            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const Rgb rock = rockAlbedo(cliff, fx, fy, relief.beddingRows[static_cast<std::size_t>(y) * Width + x]);
            const Rgb albedo = mossed(rock, fx, fy, up);
            shadow *= 1.0f - 0.8f * treeShade(fx, fy);

            const float sky = hollow * (0.62f + 0.22f * nz + 0.16f * up);
            const Rgb light = SunColour * (1.25f * diffuse * shadow) + SkyColour * (0.7f * sky);
            // The cliff stands behind everything else: a little air before it.
            canvas.at(x, y) = mix(albedo * light, Haze, 0.17f);
        }
    }
}

// ---------------------------------------------------------------------------
// Vegetation

struct Foliage {
    Rgb green;              // the plant's mean leaf colour in full light
    float leafSize = 1.0f;  // the leaves' half length in pixels
    float haze = 0.0f;      // how much air lies in front of it
};

// One leaf: an ellipse along the unit vector (alongX, alongY) with a softly
// lit half, blended at its edge.
void paintLeaf(Canvas& canvas, float centreX, float centreY, float halfLength, float halfWidth, float alongX,
               float alongY, Rgb colour)
{
    const float reachX = std::abs(alongX) * halfLength + std::abs(alongY) * halfWidth + 1.0f;
    const float reachY = std::abs(alongY) * halfLength + std::abs(alongX) * halfWidth + 1.0f;
    const int left = static_cast<int>(std::floor(centreX - reachX));
    const int right = static_cast<int>(std::ceil(centreX + reachX));
    const int top = static_cast<int>(std::floor(centreY - reachY));
    const int bottom = static_cast<int>(std::ceil(centreY + reachY));
    const float sunnySide = halfLength > 2.0f ? 0.18f : 0.0f;
    const float midrib = halfLength > 3.5f ? 0.10f : 0.0f;
    const float perLength = 1.0f / halfLength, perWidth = 1.0f / halfWidth;
    // Beyond this radius squared the edge's blend has run out.
    const float outsideSquared = (1.0f + 0.5f * perWidth) * (1.0f + 0.5f * perWidth);
    for (int y = std::max(0, top); y <= std::min(Height - 1, bottom); ++y) {
        for (int x = std::max(0, left); x <= std::min(Width - 1, right); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centreX;
            const float dy = static_cast<float>(y) + 0.5f - centreY;
            const float along = (dx * alongX + dy * alongY) * perLength;
            const float across = (dy * alongX - dx * alongY) * perWidth;
            const float radiusSquared = along * along + across * across;
            if (radiusSquared >= outsideSquared) continue;
            const float radius = std::sqrt(radiusSquared);
            const float alpha = clamp01(0.5f - (radius - 1.0f) * halfWidth);
            if (alpha <= 0.0f) continue;
            float tone = 1.0f + sunnySide * (dx * Sun.x + dy * Sun.y) * perLength;
            tone -= midrib * (1.0f - smoothstep(0.0f, 0.25f, std::abs(across))) * (1.0f - std::abs(along));
            canvas.blend(x, y, colour * tone, alpha);
        }
    }
}

// An ellipse of leaves: its centre and its radii.
struct Clump {
    float x, y, rx, ry;
};

// A few clumps scattered over the shrub's outline, and one in the middle.
std::vector<Clump> shrubClumps(Random& random, float centreX, float baseY, float width, float height)
{
    std::vector<Clump> clumps;
    const int clumpCount = random.between(4, 8);
    for (int i = 0; i < clumpCount; ++i) {
        const float sideways = randomFloat(random, -0.8f, 0.8f);
        const float raised = randomFloat(random, 0.0f, 0.7f) * (1.0f - 0.6f * std::abs(sideways));
        const float size = randomFloat(random, 0.3f, 0.55f);
        clumps.push_back({centreX + sideways * 0.5f * width, baseY - raised * height - size * 0.42f * height,
                          size * 0.58f * width, size * 0.85f * height});
    }
    clumps.push_back({centreX, baseY - 0.4f * height, 0.42f * width, 0.45f * height});
    return clumps;
}

// A shrub: a few clumps of leaves on a dome, the inner leaves first and
// darker, each leaf lit by its own tilted normal.
void paintShrub(Canvas& canvas, Random& random, float centreX, float baseY, float width, float height,
                const Foliage& foliage)
{
    const std::vector<Clump> clumps = shrubClumps(random, centreX, baseY, width, height);
    const float halfLength = foliage.leafSize;
    const float halfWidth = std::max(0.45f, 0.5f * halfLength);
    constexpr int Shells = 4;
    for (int shell = 0; shell < Shells; ++shell) {
        const float depth = (static_cast<float>(shell) + 0.5f) / Shells;  // 0 inside, 1 outside
        for (const Clump& clump : clumps) {
            const float area = 3.14159f * clump.rx * clump.ry;
            const int leaves = static_cast<int>(0.6f * area / (3.14159f * halfLength * halfWidth) + 1.0f);
            for (int leaf = 0; leaf < leaves; ++leaf) {
                const Direction direction = randomDirection(random);
                if (direction.z < -0.2f) continue;
                const float radius = 0.55f + 0.45f * (depth + randomFloat(random, -0.1f, 0.1f));
                const float x = clump.x + direction.x * radius * clump.rx;
                const float y = clump.y + direction.y * radius * clump.ry;
                if (y > baseY + 0.5f * halfLength) continue;
                // Normal of the dome, tilted leaf by leaf.
                const Direction tilt = randomDirection(random);
                float nx = direction.x + 0.9f * tilt.x, ny = direction.y - 0.25f + 0.9f * tilt.y,
                      nz = std::abs(direction.z) + 0.3f + 0.9f * tilt.z;
                const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
                nx /= length, ny /= length, nz /= length;
                const float diffuse = std::max(0.0f, nx * Sun.x + ny * Sun.y + nz * Sun.z);
                // Leaves deep inside and low down get little light.
                const float inside = 0.12f + 0.88f * depth * depth;
                const float lowDown = 1.0f - 0.35f * smoothstep(baseY - 0.4f * height, baseY, y);
                const float lightSide = 0.85f + 0.3f * clamp01(0.5f - 0.5f * (x - centreX) / (0.5f * width));
                Rgb colour = foliage.green * randomFloat(random, 0.78f, 1.2f);
                colour = mix(colour, Rgb{0.46f, 0.52f, 0.16f}, randomFloat(random, 0.0f, 0.25f));
                Rgb lit = colour * (SunColour * (1.15f * diffuse * inside * lightSide) +
                                    SkyColour * (0.42f * inside * lowDown));
                if (diffuse > 0.8f && random.chance(0.12)) lit = mix(lit, Rgb{0.78f, 0.84f, 0.70f}, 0.25f * depth);
                lit = mix(lit, Haze, foliage.haze);
                const float turnX = randomFloat(random, -1.0f, 1.0f), turnY = randomFloat(random, -1.0f, 1.0f);
                const float turnLength = std::sqrt(turnX * turnX + turnY * turnY);
                if (turnLength < 0.05f || turnLength > 1.0f) continue;
                const float size = randomFloat(random, 0.75f, 1.3f);
                paintLeaf(canvas, x, y, halfLength * size, halfWidth * size, turnX / turnLength, turnY / turnLength,
                          lit);
            }
        }
    }
}

// A grass blade: a tapering quadratic curve from its foot to its tip.
void paintBlade(Canvas& canvas, float footX, float footY, float height, float lean, float width, Rgb footColour,
                Rgb tipColour)
{
    constexpr int Segments = 6;
    float curveX[Segments + 1], curveY[Segments + 1];
    const float controlX = footX + 0.25f * lean * height, controlY = footY - 0.6f * height;
    const float tipX = footX + lean * height, tipY = footY - height * (1.0f - 0.35f * lean * lean);
    for (int i = 0; i <= Segments; ++i) {
        const float t = static_cast<float>(i) / Segments;
        const float footWeight = (1.0f - t) * (1.0f - t), controlWeight = 2.0f * t * (1.0f - t), tipWeight = t * t;
        curveX[i] = footWeight * footX + controlWeight * controlX + tipWeight * tipX;
        curveY[i] = footWeight * footY + controlWeight * controlY + tipWeight * tipY;
    }
    const int left = static_cast<int>(std::floor(std::min({footX, controlX, tipX}) - width - 1.0f));
    const int right = static_cast<int>(std::ceil(std::max({footX, controlX, tipX}) + width + 1.0f));
    const int top = static_cast<int>(std::floor(std::min(tipY, controlY) - 1.0f));
    const int bottom = static_cast<int>(std::ceil(footY + 1.0f));
    for (int y = std::max(0, top); y <= std::min(Height - 1, bottom); ++y) {
        for (int x = std::max(0, left); x <= std::min(Width - 1, right); ++x) {
            const float centreX = static_cast<float>(x) + 0.5f, centreY = static_cast<float>(y) + 0.5f;
            // The nearest segment's distance from the blade's edge, how far up
            // the blade it lies (0 foot, 1 tip) and on which side the pixel is.
            float nearest = 1e9f, nearestT = 0.0f, nearestSide = 0.0f;
            for (int i = 0; i < Segments; ++i) {
                const float segmentX = curveX[i + 1] - curveX[i], segmentY = curveY[i + 1] - curveY[i];
                const float lengthSquared = segmentX * segmentX + segmentY * segmentY;
                const float projected = (centreX - curveX[i]) * segmentX + (centreY - curveY[i]) * segmentY;
                const float along = lengthSquared > 0.0f ? clamp01(projected / lengthSquared) : 0.0f;
                const float dx = centreX - (curveX[i] + along * segmentX);
                const float dy = centreY - (curveY[i] + along * segmentY);
                const float t = (static_cast<float>(i) + along) / Segments;
                const float halfWidth = 0.5f * width * (1.0f - 0.9f * t);
                const float distance = std::sqrt(dx * dx + dy * dy) - halfWidth;
                if (distance < nearest) {
                    nearest = distance;
                    nearestT = t;
                    nearestSide = (dx * segmentY - dy * segmentX) >= 0.0f ? 1.0f : -1.0f;
                }
            }
            const float alpha = clamp01(0.5f - nearest);
            if (alpha <= 0.0f) continue;
            const Rgb colour = mix(footColour, tipColour, nearestT) * (1.0f + 0.12f * nearestSide);
            canvas.blend(x, y, colour, alpha);
        }
    }
}

// The perspective of the ground: how large things are at a given foot row,
// and how much air lies in front of them.
float groundScale(float y) { return std::max(0.55f, (y - 340.0f) / 80.0f); }
float groundHaze(float y)
{
    const float far = 1.0f - smoothstep(395.0f, 560.0f, y);
    return 0.26f * far * far;
}
float groundTop(float x) { return 398.0f + 14.0f * fbm(x * 0.008f, 0.5f, 3, 0x6A0u); }

// Grass and low growth under and between the shrubs.
void paintGround(Canvas& canvas)
{
    std::vector<float> tops(Width);
    for (int x = 0; x < Width; ++x) tops[static_cast<std::size_t>(x)] = groundTop(static_cast<float>(x));
    const int firstRow = static_cast<int>(*std::min_element(tops.begin(), tops.end())) - 1;
    for (int y = std::max(0, firstRow); y < Height; ++y) {
        const float fy = static_cast<float>(y);
        const float scale = groundScale(fy);
        const float haze = groundHaze(fy);
        for (int x = 0; x < Width; ++x) {
            const float fx = static_cast<float>(x);
            const float aboveGround = tops[static_cast<std::size_t>(x)] - fy;
            if (aboveGround > 1.0f) continue;
            // In the ground's own units, so near grass is as coarse as it is large.
            const float groundX = fx / scale, groundY = fy / scale;
            const float blades = fbm(groundX * 0.45f, groundY * 0.07f, 3, 0x6A1u);
            const float patches = fbm(groundX * 0.02f, groundY * 0.03f, 3, 0x6A2u);
            Rgb colour = mix(Rgb{0.12f, 0.20f, 0.06f}, Rgb{0.24f, 0.31f, 0.11f}, clamp01(0.5f + patches));
            colour = colour * (0.75f + 0.35f * blades + 0.12f * noise(groundX * 0.9f, groundY * 0.9f, 0x6A3u));
            colour = colour * (SunColour * 0.55f + SkyColour * 0.3f);
            colour = mix(colour, Haze, haze);
            canvas.blend(x, y, colour, clamp01(0.5f - aboveGround));
        }
    }
}

const Rgb Greens[] = {
    {0.22f, 0.36f, 0.11f},  // leafy green
    {0.17f, 0.31f, 0.12f},  // deep green
    {0.30f, 0.40f, 0.12f},  // yellow-green
    {0.16f, 0.29f, 0.18f},  // blue-green
    {0.26f, 0.34f, 0.15f},  // olive
};

// A row of shrubs side by side along the foot row; `t` is 0 for the row
// against the cliff and 1 for the nearest.
void paintShrubRow(Canvas& canvas, Random& random, float t, float foot)
{
    const float scale = groundScale(foot);
    const float haze = groundHaze(foot);
    // Nothing near may rise into the strip behind the controls.
    const float tallest = foot > 600.0f ? foot - 585.0f : 1e9f;
    float x = randomFloat(random, -60.0f, 0.0f);
    while (x < Width + 60.0f) {
        // Now and then a tree at the foot of the cliff.
        const bool tree = t < 0.2f && random.chance(0.22);
        const float width = scale * (tree ? randomFloat(random, 50.0f, 90.0f) : randomFloat(random, 28.0f, 70.0f));
        const float height =
            std::min(tallest, width * (tree ? randomFloat(random, 1.0f, 1.6f) : randomFloat(random, 0.5f, 0.85f)));
        if (!random.chance(0.12)) {
            Foliage foliage;
            const Rgb green = Greens[random.between(0, 4)];
            foliage.green = green * randomFloat(random, 0.85f, 1.1f);
            foliage.leafSize = std::max(0.55f, 0.95f * scale * randomFloat(random, 0.8f, 1.25f));
            foliage.haze = haze;
            const float shrubFoot = foot + scale * randomFloat(random, -6.0f, 6.0f);
            paintShrub(canvas, random, x, shrubFoot, width, std::max(6.0f, height), foliage);
        }
        x += width * randomFloat(random, 0.45f, 0.8f);
    }
}

// Grass blades standing on and just in front of a near row's foot.
void paintGrassRow(Canvas& canvas, Random& random, float foot)
{
    const float scale = groundScale(foot);
    const int blades = static_cast<int>(Width / scale * 1.6f);
    for (int blade = 0; blade < blades; ++blade) {
        const float bladeX = randomFloat(random, -10.0f, Width + 10.0f);
        const float bladeFoot = foot + scale * randomFloat(random, 0.0f, 14.0f);
        const float bladeHeight = scale * randomFloat(random, 6.0f, 18.0f);
        const Rgb footColour = Rgb{0.10f, 0.17f, 0.05f} * randomFloat(random, 0.8f, 1.2f);
        const Rgb tipColour =
            mix(Rgb{0.36f, 0.46f, 0.14f}, Rgb{0.46f, 0.50f, 0.20f}, randomFloat(random, 0.0f, 1.0f));
        const float tipTone = randomFloat(random, 0.75f, 1.15f);
        const float lean = randomFloat(random, -0.45f, 0.45f);
        const float bladeWidth = scale * randomFloat(random, 0.9f, 1.6f);
        paintBlade(canvas, bladeX, bladeFoot, bladeHeight, lean, bladeWidth, footColour, tipColour * tipTone);
    }
}

// Rows of shrubs from the cliff's foot to the bottom edge, far to near, the
// near rows with grass in front.
void paintVegetation(Canvas& canvas)
{
    paintGround(canvas);
    Random random("quillow background vegetation");
    constexpr int Rows = 13;
    for (int row = 0; row < Rows; ++row) {
        const float t = static_cast<float>(row) / (Rows - 1);
        const float foot = 402.0f + 440.0f * t * std::sqrt(t);
        paintShrubRow(canvas, random, t, foot);
        if (groundScale(foot) > 2.0f) paintGrassRow(canvas, random, foot);
    }
}

// Tufts of grass and small plants on the cliff's ledges.
void paintLedgePlants(Canvas& canvas, const std::vector<float>& upFacing)
{
    Random random("quillow background ledge plants");
    for (int attempt = 0; attempt < 5000; ++attempt) {
        const int x = random.between(0, Width - 1);
        const int y = random.between(10, CliffRows - 1);
        if (upFacing[static_cast<std::size_t>(y) * Width + x] < 0.5f || !random.chance(0.12)) continue;
        const float size = randomFloat(random, 4.0f, 13.0f);
        const int blades = random.between(5, 14);
        for (int blade = 0; blade < blades; ++blade) {
            const Rgb footColour = Rgb{0.07f, 0.10f, 0.04f} * randomFloat(random, 0.8f, 1.2f);
            const Rgb tipColour =
                mix(Rgb{0.28f, 0.33f, 0.12f}, Rgb{0.44f, 0.43f, 0.22f}, randomFloat(random, 0.0f, 1.0f));
            const float footX = static_cast<float>(x) + size * randomFloat(random, -0.6f, 0.6f);
            const float bladeHeight = size * randomFloat(random, 0.5f, 1.2f);
            const float lean = randomFloat(random, -0.8f, 0.8f);
            const float bladeWidth = randomFloat(random, 0.9f, 1.5f);
            paintBlade(canvas, footX, static_cast<float>(y) + 1.5f, bladeHeight, lean, bladeWidth,
                       mix(footColour, Haze, 0.17f), mix(tipColour, Haze, 0.17f));
        }
    }
}

// Grain, a gentle tone curve and darker corners, as a camera gives them.
QImage develop(const Canvas& canvas)
{
    Random grain("quillow background grain");
    QImage image(Width, Height, QImage::Format_RGB888);
    const float centreX = 0.5f * Width, centreY = 0.5f * Height;
    for (int y = 0; y < Height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < Width; ++x) {
            const float dx = (static_cast<float>(x) - centreX) / centreX;
            const float dy = (static_cast<float>(y) - centreY) / centreY;
            const float vignette = 1.0f - 0.14f * (dx * dx + dy * dy);
            const float luminanceGrain = 0.022f * static_cast<float>(grain.unit() + grain.unit() - 1.0);
            const Rgb pixel = canvas.at(x, y);
            const float channels[3] = {pixel.r, pixel.g, pixel.b};
            for (int channel = 0; channel < 3; ++channel) {
                float level = clamp01(channels[channel] * vignette);
                level = level + 0.35f * level * (1.0f - level) * (level - 0.35f);  // a little more mid-tone contrast
                level = clamp01(level + luminanceGrain * (0.4f + level));
                line[3 * x + channel] = static_cast<uchar>(level * 255.0f + 0.5f);
            }
        }
    }
    return image;
}

}  // namespace

QImage paintWindowBackground()
{
    Canvas canvas;
    std::vector<float> upFacing;
    paintCliff(canvas, upFacing);
    paintLedgePlants(canvas, upFacing);
    paintVegetation(canvas);
    return develop(canvas);
}

}  // namespace quillow::photos
