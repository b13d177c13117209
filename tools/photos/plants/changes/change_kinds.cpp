// SPDX-License-Identifier: MIT
#include "change_kind.h"

#include <stdexcept>
#include <string>

namespace quillow::photos::plants {

// Every proposer shares one signature, taking the workspace, a strength and the random source, so
// each can sit in the table below as a plain function.
std::vector<Candidate> addInsect(const Workspace&, double, Random&);
std::vector<Candidate> addPart(const Workspace&, double, Random&);
std::vector<Candidate> removePart(const Workspace&, double, Random&);
std::vector<Candidate> recolourPart(const Workspace&, double, Random&);
std::vector<Candidate> biteLeaf(const Workspace&, double, Random&);
std::vector<Candidate> resizePart(const Workspace&, double, Random&);
std::vector<Candidate> countParts(const Workspace&, double, Random&);
std::vector<Candidate> dropDetail(const Workspace&, double, Random&);
std::vector<Candidate> mirrorPart(const Workspace&, double, Random&);
std::vector<Candidate> turnPart(const Workspace&, double, Random&);
std::vector<Candidate> shadePart(const Workspace&, double, Random&);
std::vector<Candidate> tintPart(const Workspace&, double, Random&);
std::vector<Candidate> shiftPart(const Workspace&, double, Random&);
std::vector<Candidate> repattern(const Workspace&, double, Random&);

const std::vector<ChangeKind>& changeKinds()
{
    // name, proposer, score at its plainest, at its subtlest, last level, use.
    using enum ChangeKind::Use;
    // Built once on first call and returned by reference. The order is significant: the level
    // planner uses each kind's index here to choose the one level in four it rests, when level % 4
    // == (index + 1) % 4. For example, "count" at index 6 rests on levels 3, 7, 11 and so on, so
    // reordering entries reshuffles which levels each kind skips. Entries with four values leave
    // last level and use at their defaults.
    static const std::vector<ChangeKind> kinds{
        {"insect", addInsect, 10, 30, 16},
        {"add part", addPart, 15, 45, 132, OddLevels},
        {"remove part", removePart, 18, 45},
        {"recolour", recolourPart, 20, 42},
        {"bite", biteLeaf, 28, 52},
        {"resize", resizePart, 35, 62},
        {"count", countParts, 40, 66},
        {"drop detail", dropDetail, 40, 66},
        {"mirror", mirrorPart, 35, 62},
        {"turn", turnPart, 32, 62},
        {"tint", tintPart, 38, 66, 132, LastResort},
        {"shade", shadePart, 38, 66, 132, LastResort},
        {"shift", shiftPart, 42, 66},
        {"pattern", repattern, 45, 75},
    };
    return kinds;
}

const ChangeKind& changeKind(std::string_view name)
{
    // A linear search that returns the first kind whose name matches exactly.
    for (const ChangeKind& kind : changeKinds()) {
        if (kind.name == name) return kind;
    }
    // An unknown name, including an empty one, throws instead of returning a fallback kind.
    throw std::out_of_range("no kind of change is called " + std::string(name));
}

}  // namespace quillow::photos::plants
