/*
 * Checks the network for broken structure and reduces it to one number for comparison. Nodes,
 * paths and junctions refer to each other by index into three vectors, so removing or reordering
 * elements breaks links unless the indices are updated too. Check() goes through nodes, then
 * paths, then junctions, and collects faults rather than stopping at the first, which is why it
 * tests each index again before using it. Neither function changes the network.
 */
#include "content/city/TrafficNetwork.h"

#include <algorithm>
#include <cstring>

#include "content/city/FingerprintMix.h"

namespace hc {

namespace {
using fingerprint::Mix;
}  // namespace

std::string TrafficNetwork::NodeState(int node) const {
    // at() throws on an index outside the nodes. An unset next link is not marked as a junction,
    // so it gives "PreviousPoint".
    return nodes.at(static_cast<size_t>(node)).next.junction ? "NextPoint" : "PreviousPoint";
}

std::vector<std::string> TrafficNetwork::Check() const {
    std::vector<std::string> faults;
    const int nodeCount = static_cast<int>(nodes.size());
    const int junctionCount = static_cast<int>(junctions.size());
    // The flag decides which vector the index is measured against, so the same number can be good
    // for a node and out of range for a junction.
    auto linkOk = [&](const Link& l) {
        return l.Valid() && (l.junction ? l.index < junctionCount : l.index < nodeCount);
    };
    // Reads the junction directly, so callers pass an index that linkOk has already accepted.
    auto wayOf = [&](int junction, int node) {
        const auto& ways = junctions[static_cast<size_t>(junction)].ways;
        return std::find(ways.begin(), ways.end(), node) != ways.end();
    };
    for (int i = 0; i < nodeCount; ++i) {
        const Node& n = nodes[static_cast<size_t>(i)];
        const std::string where = "node " + std::to_string(i) + " (" + n.name + ")";
        if (!linkOk(n.previous)) faults.push_back(where + ": previous missing");
        if (!linkOk(n.next)) faults.push_back(where + ": next missing");
        if (n.path < 0 || n.path >= static_cast<int>(paths.size())) faults.push_back(where + ": no path");
        if (n.halfWidth <= 0) faults.push_back(where + ": no width");
        if (linkOk(n.next)) {
            if (n.next.junction) {
                // Links must agree from both ends. If node 3 has node 4 as its next, node 4's
                // previous must be node 3; if its next is junction 2, that junction must list node
                // 3 among its ways.
                if (!wayOf(n.next.index, i)) faults.push_back(where + ": its next junction does not list it");
            } else if (!(nodes[static_cast<size_t>(n.next.index)].previous == Link{false, i})) {
                faults.push_back(where + ": its next node does not link back");
            }
        }
        if (linkOk(n.previous)) {
            if (n.previous.junction) {
                if (!wayOf(n.previous.index, i))
                    faults.push_back(where + ": its previous junction does not list it");
            } else if (!(nodes[static_cast<size_t>(n.previous.index)].next == Link{false, i})) {
                faults.push_back(where + ": its previous node does not link forward");
            }
        }
    }
    for (size_t p = 0; p < paths.size(); ++p) {
        const Path& path = paths[p];
        if (path.nodes.size() < 2) faults.push_back("path " + path.name + ": fewer than two nodes");
        if (path.mode != "OneWay" && path.mode != "TwoWay")
            faults.push_back("path " + path.name + ": bad mode");
        for (size_t k = 0; k < path.nodes.size(); ++k) {
            const int n = path.nodes[k];
            if (n < 0 || n >= nodeCount) {
                faults.push_back("path " + path.name + ": bad node index");
                continue;
            }
            // A node stores a single path index, so one that is listed by two paths is reported
            // for at least one of them.
            if (nodes[static_cast<size_t>(n)].path != static_cast<int>(p)) {
                faults.push_back("path " + path.name + ": node of another path");
            }
            // Names count from 1 while k counts from 0: the node at k = 0 must be named "1".
            if (nodes[static_cast<size_t>(n)].name != std::to_string(k + 1)) {
                faults.push_back("path " + path.name + ": node names out of order");
            }
        }
    }
    for (int j = 0; j < junctionCount; ++j) {
        const Junction& junction = junctions[static_cast<size_t>(j)];
        const std::string where = "junction " + junction.name;
        if (junction.ways.empty() || junction.ways.size() > 4)
            faults.push_back(where + ": needs 1 to 4 ways");
        if (junction.wayModes.size() != junction.ways.size())
            faults.push_back(where + ": way modes do not match");
        for (int w : junction.ways) {
            if (w < 0 || w >= nodeCount) {
                faults.push_back(where + ": bad way node");
                continue;
            }
            const Node& n = nodes[static_cast<size_t>(w)];
            // One end is enough, since a way is the end node of a path and may either lead into
            // the junction or come out of it.
            if (!(n.previous == Link{true, j}) && !(n.next == Link{true, j})) {
                faults.push_back(where + ": way node " + std::to_string(w) + " does not link to it");
            }
        }
        // A driver arriving by any way must find another way to leave by: one-way streets are left
        // along their paths only, two-way streets either way.
        auto twoWay = [&](int w) {
            // The path index is tested again because a bad one was merely reported above. The node
            // index w is not, so callers test it first.
            const int path = nodes[static_cast<size_t>(w)].path;
            return path >= 0 && path < static_cast<int>(paths.size()) &&
                   paths[static_cast<size_t>(path)].mode == "TwoWay";
        };
        // A node whose previous link is this junction is the start of a path leading away from it.
        auto leaves = [&](int w) { return nodes[static_cast<size_t>(w)].previous == Link{true, j}; };
        for (int in : junction.ways) {
            // Nobody arrives by a one-way path that leads away, so such a way needs no exit.
            if (in < 0 || in >= nodeCount || (!twoWay(in) && leaves(in))) continue;
            bool wayOn = false;
            for (int out : junction.ways) {
                // Two one-way streets that both end here give a fault for each, while adding one
                // two-way street clears both. Turning back into the same way does not count as an
                // exit.
                wayOn = wayOn || (out != in && out >= 0 && out < nodeCount && (twoWay(out) || leaves(out)));
            }
            if (!wayOn)
                faults.push_back(where + ": a dead end for drivers arriving by node " + std::to_string(in));
        }
        if (junction.lights) {
            if (junction.phases.empty()) faults.push_back(where + ": lights without phases");
            int all = 0;
            for (int mask : junction.phases) all |= mask;
            // With 3 ways the valid bits are 1, 2 and 4, so the masks together reach at most 7; a
            // bit for a fourth way makes the total 8 or more.
            if (all >= (1 << junction.ways.size())) faults.push_back(where + ": a phase names a missing way");
        }
    }
    return faults;
}

std::uint64_t TrafficNetwork::Digest() const {
    // Each Mix depends on the value so far, so the order of elements counts as well as their
    // contents. Floats go in by their bits, so even the smallest difference in a position is meant
    // to show.
    std::uint64_t h = 1469598103934665603ull;
    for (const Node& n : nodes) {
        Mix(h, n.position);
        // Packs the index and the flag into one number: node 3 gives 6 and junction 3 gives 7. An
        // unset link gives -2, which wraps to a large unsigned value.
        Mix(h, static_cast<std::uint64_t>(n.previous.index * 2 + n.previous.junction));
        Mix(h, static_cast<std::uint64_t>(n.next.index * 2 + n.next.junction));
        Mix(h, n.halfWidth);
        Mix(h, static_cast<std::uint64_t>(n.lamp));
    }
    for (const Junction& j : junctions) {
        Mix(h, j.position);
        for (int w : j.ways) Mix(h, static_cast<std::uint64_t>(w));
        for (int p : j.phases) Mix(h, static_cast<std::uint64_t>(p));
    }
    for (const Path& p : paths) Mix(h, static_cast<std::uint64_t>(p.mode.size() * 131 + p.nodes.size()));
    return h;
}

}  // namespace hc
