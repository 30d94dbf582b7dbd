/*
 * Runs agents and obstacles as members of one Detour crowd on a baked mesh and carries positions
 * between the crowd and the scene objects. Bake builds the mesh, queries and crowd, then places
 * waiting agents. Step spends the queued search budget; Move then sets down obstacles, takes in
 * object moves, sets speeds, updates the crowd and writes positions back. Components stay
 * registered by list index while their crowd index comes and goes, with -1 meaning off the mesh.
 * Epoch and revision counters tell when a failed placement or a measured length needs renewing.
 */
#include "platform/nav/NavWorld.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Rigidbody.h"

namespace hc {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// How far from the mesh an agent may stand to be put on it, and a destination may lie to be reached.
constexpr float kPlacementExtents[3] = {2.0f, 3.0f, 2.0f};
// Half sizes, as findNearestPoly takes them: a destination may lie 2 units off to a side and 4
// above or below.
constexpr float kDestinationExtents[3] = {2.0f, 4.0f, 2.0f};
// An agent this close to its path end has arrived (and is put on the end), whatever the stopping
// distance; a larger stopping distance ends the walk as soon as the remaining distance reaches it.
constexpr float kArriveEpsilon = 0.05f;
// Object moves up to this far (horizontally) slide the agent along the mesh; longer ones re-place it.
constexpr float kFollowDistance = 1.0f;
// Distance to the path end from which an agent heading straight for it stops avoiding walls.
constexpr float kFinalApproach = 4.0f;

Vector3 ToVec(const float* p) {
    return {p[0], p[1], p[2]};
}

void FromVec(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

}  // namespace

NavWorld::NavWorld() {
    // A polygon passes when it carries at least one included flag, so one without flags is shut
    // out even here.
    allAreas_.setIncludeFlags(0xffff);
    allAreas_.setExcludeFlags(0);
}

// Components may outlive the world, so their back pointers and indices are cleared; an obstacle's
// later OnDisable then sees a null world and leaves it alone.
NavWorld::~NavWorld() {
    for (NavMeshAgent* agent : agents_) {
        agent->world_ = nullptr;
        agent->listIndex_ = agent->crowdIndex_ = -1;
    }
    for (NavMeshObstacle* obstacle : obstacles_) {
        obstacle->world_ = nullptr;
        obstacle->listIndex_ = obstacle->crowdIndex_ = -1;
    }
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

dtQueryFilter NavWorld::MaskFilter(int areaMask) {
    dtQueryFilter filter;
    // The mask is matched against polygon flags bit by bit: 5 lets through polygons with flag 1 or
    // 4, 0 lets through none, and -1 is cut to its low 16 bits, which admits every flag.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

dtCrowdAgentParams NavWorld::AgentParams(float speed, float acceleration, float radius, float height) {
    dtCrowdAgentParams p{};
    p.radius = std::max(radius, 0.01f);
    p.height = std::max(height, 0.01f);
    p.maxAcceleration = std::max(acceleration, 0.0f);
    p.maxSpeed = std::max(speed, 0.0f);
    // Both ranges grow with the agent: a radius of 0.5 looks for neighbours and walls within 6
    // units and shortens the corridor over up to 15.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.separationWeight = 2.0f;
    p.userData = nullptr;
    return p;
}

// Searches in one go from the agent's current polygon and position, then has InstallCorridor put
// the result in place. A path longer than kMaxPath is cut off there and so counts as partial; a
// failed search leaves count at 0, which InstallCorridor refuses.
bool NavWorld::InstallPath(dtCrowd& crowd, int index, dtNavMeshQuery& query, const dtQueryFilter& filter,
                           dtPolyRef targetRef, const float* targetPos) {
    dtCrowdAgent* ag = crowd.getEditableAgent(index);
    if (!ag || !ag->active) return false;
    const dtPolyRef startRef = ag->corridor.getFirstPoly();
    if (!startRef) return false;
    dtPolyRef path[kMaxPath];
    int count = 0;
    query.findPath(startRef, targetRef, ag->npos, targetPos, &filter, path, &count, kMaxPath);
    return InstallCorridor(crowd, index, query, targetRef, targetPos, path, count);
}

// Puts a finished polygon path into a crowd member so that the crowd need not search for it. The
// path has to begin at the polygon the corridor stands on, which QueuedPathFound arranges by
// resetting the corridor first. The failing returns come before the corridor is replaced.
bool NavWorld::InstallCorridor(dtCrowd& crowd, int index, dtNavMeshQuery& query, dtPolyRef targetRef,
                               const float* targetPos, const dtPolyRef* path, int count) {
    dtCrowdAgent* ag = crowd.getEditableAgent(index);
    if (!ag || !ag->active || count <= 0) return false;
    float end[3];
    dtVcopy(end, targetPos);
    // When the last polygon is not the target's, the walk ends at that polygon's point nearest to
    // the target instead.
    const bool partial = path[count - 1] != targetRef;
    if (partial && dtStatusFailed(query.closestPointOnPoly(path[count - 1], targetPos, end, nullptr)))
        return false;
    // Records the target as the crowd keeps it, then hands over the finished path.
    if (!crowd.requestMoveTarget(index, targetRef, targetPos)) return false;
    ag->corridor.setCorridor(end, path, count);
    // Drops the wall segments gathered earlier, so the next crowd update collects them afresh.
    ag->boundary.reset();
    ag->partial = partial;
    // requestMoveTarget left the target in the requesting state, which would make the crowd search
    // by itself; marking it valid says the corridor is already final.
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    return true;
}

// ---- mesh -----------------------------------------------------------------------------------

bool NavWorld::Bake(const NavBakeGeometry& geometry, const NavMeshBakeSettings& settings,
                    const NavCrowdSettings& crowd) {
    dtNavMesh* mesh = NavMeshBuilder::Build(geometry, settings, lastBake_);
    // The former navigation data goes even when the build failed, so a false return leaves the
    // world without a mesh.
    Clear();
    if (!mesh) return false;
    mesh_ = mesh;
    settings_ = crowd;
    settings_.capacity = std::max(settings_.capacity, 1);
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_, 4096)) || !queue_.Init(mesh_, kMaxPath) ||
        !CreateCrowd()) {
        Clear();
        return false;
    }
    // Agents remember the epoch of their last placement try; raising it lets Move try them again
    // even if they have not moved.
    ++placeEpoch_;
    warnedFull_ = false;
    immediateLeft_ = settings_.immediatePathsPerFrame;
    BuildMeshLines();
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& agent = *agents_[i];
        if (agent.crowdIndex_ >= 0) continue;
        const Vector3 at = agent.transform().Position() - Vector3{0, agent.baseOffset, 0};
        // Destinations given earlier are still held in wantsPath_ and get planned now. The first
        // immediatePathsPerFrame of them are searched at once, and Plan lines up the rest.
        if (Place(agent, at) && agent.wantsPath_) Plan(agent);
    }
    return true;
}

void NavWorld::Clear() {
    for (NavMeshAgent* agent : agents_) {
        agent->crowdIndex_ = -1;
        agent->queued_ = false;  // held destinations are planned again by the next bake
        // Lengths measured on the old corridor must not be read again, and a new revision makes
        // PathLength measure anew.
        ++agent->pathRevision_;
    }
    for (NavMeshObstacle* obstacle : obstacles_) obstacle->crowdIndex_ = -1;
    // The queue, the crowd and the query all refer to the mesh, so it is freed after them.
    queue_.Reset();
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    crowd_ = nullptr;
    query_ = nullptr;
    mesh_ = nullptr;
    rulers_.clear();
    meshEdges_.clear();
    meshBoundaries_.clear();
}

bool NavWorld::CreateCrowd() {
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(settings_.capacity, kCrowdMaxAgentRadius, mesh_)) return false;
    crowd_->getEditableFilter(0)->setIncludeFlags(0xffff);
    crowd_->getEditableFilter(0)->setExcludeFlags(0);
    // One ruler per crowd slot, indexed by crowdIndex_. An agent taking over a slot may find
    // another's portals there, but Refresh reuses them only where target and polygons match.
    rulers_.assign(static_cast<size_t>(settings_.capacity), NavPathRuler{});
    return true;
}

int NavWorld::AddToCrowd(const float* pos, const dtCrowdAgentParams& params, const GameObject& owner) {
    if (!crowd_) return -1;
    // The crowd keeps its size: growing it would mean rebuilding it and replanning every member at once.
    const int index = crowd_->addAgent(pos, &params);
    // Warned once per bake, because Move tries obstacles without a slot again in every step and
    // each try would log.
    if (index < 0 && !warnedFull_) {
        Log::Warning("navigation crowd is full (", settings_.capacity, " members): '", owner.name,
                     "' stays off the navigation mesh");
        warnedFull_ = true;
    }
    return index;
}

void NavWorld::RemoveFromCrowd(int& crowdIndex) {
    if (crowd_ && crowdIndex >= 0) {
        crowd_->removeAgent(crowdIndex);
        // A slot came free, so agents turned away by a full crowd get another try in the next
        // Move.
        ++placeEpoch_;
    }
    crowdIndex = -1;
}

// ---- queries --------------------------------------------------------------------------------

bool NavWorld::Sample(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    // Written as a negated comparison so that NaN is turned away too; a test for less than zero
    // would let it through.
    if (!query_ || !(maxDistance >= 0)) return false;
    maxDistance = std::min(maxDistance, 1e5f);
    const dtQueryFilter filter = MaskFilter(areaMask);
    float center[3];
    FromVec(source, center);
    // Small boxes first: a point found no farther than the box reaches is the nearest one overall.
    float reach = std::min(std::max(maxDistance, 1e-3f), 2.0f);
    // For a maxDistance of 20 the boxes reach 2, 8 and 20. A point 3 units away, found in a corner
    // of the first box, is not taken yet, since a nearer one may lie just outside that box.
    for (;;) {
        const float extents[3] = {reach, reach, reach};
        dtPolyRef ref = 0;
        float nearest[3];
        query_->findNearestPoly(center, extents, &filter, &ref, nearest);
        if (ref) {
            const float d = dtVdist(center, nearest);
            if (d <= reach || reach >= maxDistance) {
                // The last box has corners beyond maxDistance: with a limit of 2 a point 3 units
                // away can turn up and is refused.
                if (d > maxDistance) return false;
                unsigned char area = 0;
                mesh_->getPolyArea(ref, &area);
                hit.position = ToVec(nearest);
                hit.distance = d;
                // Area 3 gives mask 4; an area outside 1 to 16 has no bit and gives 0.
                hit.mask = area >= 1 && area <= 16 ? 1 << (area - 1) : 0;
                hit.hit = true;
                return true;
            }
        }
        if (reach >= maxDistance) return false;
        reach = std::min(reach * 4.0f, maxDistance);
    }
}

bool NavWorld::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const {
    // Reset first, so a false return leaves an invalid path without corners.
    path = NavMeshPath{};
    if (!query_) return false;
    const dtQueryFilter filter = MaskFilter(areaMask);
    float src[3], dst[3], start[3], end[3];
    FromVec(source, src);
    FromVec(target, dst);
    dtPolyRef startRef = 0, endRef = 0;
    query_->findNearestPoly(src, kPlacementExtents, &filter, &startRef, start);
    query_->findNearestPoly(dst, kDestinationExtents, &filter, &endRef, end);
    if (!startRef || !endRef) return false;
    std::vector<dtPolyRef> polys(1024);
    int count = 0;
    query_->findPath(startRef, endRef, start, end, &filter, polys.data(), &count,
                     static_cast<int>(polys.size()));
    if (count <= 0) return false;
    // A target that cannot be reached, or a path cut off at 1024 polygons, ends in another polygon
    // than endRef and is reported as partial.
    const bool partial = polys[static_cast<size_t>(count - 1)] != endRef;
    if (partial) query_->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], end, end, nullptr);
    std::vector<float> points(polys.size() * 3);
    int pointCount = 0;
    query_->findStraightPath(start, end, polys.data(), count, points.data(), nullptr, nullptr, &pointCount,
                             static_cast<int>(polys.size()));
    for (int i = 0; i < pointCount; ++i) path.corners.push_back(ToVec(&points[static_cast<size_t>(i) * 3]));
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

// ---- agents ---------------------------------------------------------------------------------

dtCrowdAgent* NavWorld::CrowdAgent(const NavMeshAgent& agent) const {
    // Null means the agent is off the mesh. The pointer leads to a crowd slot, and Unplace
    // followed by Place may pick another one, so callers fetch it again after those.
    if (!crowd_ || agent.crowdIndex_ < 0) return nullptr;
    return crowd_->getEditableAgent(agent.crowdIndex_);
}

void NavWorld::AddAgent(NavMeshAgent& agent) {
    agent.world_ = this;
    agent.listIndex_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
    agent.crowdIndex_ = -1;
    agent.wantsPath_ = agent.pending_ = agent.arrived_ = false;
    // The object sits baseOffset above its mesh point: at height 1.5 with an offset of 1, the
    // search is centred on 0.5. Without a crowd the agent just waits in the list for Bake.
    if (crowd_) Place(agent, agent.transform().Position() - Vector3{0, agent.baseOffset, 0});
}

void NavWorld::RemoveAgent(NavMeshAgent& agent) {
    if (agent.listIndex_ < 0) return;
    // Comes first because the queue may hold a pointer to the agent and the crowd a slot for it.
    Unplace(agent);
    const size_t at = static_cast<size_t>(agent.listIndex_);
    // The last agent fills the gap, so removal takes constant time but changes the order, and the
    // moved agent needs its new index. When the agent is itself the last, it gets its own index
    // back here, which the -1 below then replaces.
    agents_[at] = agents_.back();
    agents_[at]->listIndex_ = static_cast<int>(at);
    agents_.pop_back();
    agent.listIndex_ = -1;
    agent.wantsPath_ = agent.pending_ = agent.arrived_ = false;
    agent.world_ = nullptr;
}

bool NavWorld::Place(NavMeshAgent& agent, Vector3 position) {
    // Noted even when placing fails, so that Move leaves a stranded agent alone until it moves or
    // the epoch changes.
    agent.lastPlaceTry_ = position;
    agent.placeTryEpoch_ = placeEpoch_;
    if (!crowd_) return false;
    float pos[3], nearest[3];
    FromVec(position, pos);
    dtPolyRef ref = 0;
    query_->findNearestPoly(pos, kPlacementExtents, &allAreas_, &ref, nearest);
    if (!ref) return false;
    const dtCrowdAgentParams params =
        AgentParams(agent.speed, agent.acceleration, agent.radius, agent.height);
    const int index = AddToCrowd(nearest, params, agent.gameObject());
    if (index < 0) return false;
    agent.crowdIndex_ = index;
    agent.arrived_ = false;
    ++agent.pathRevision_;
    if (agent.updatePosition) {
        const Vector3 at = ToVec(nearest) + Vector3{0, agent.baseOffset, 0};
        agent.transform().SetPosition(at);
        // FollowObject compares the object's position with this one to tell moves made by others
        // from the agent's own.
        agent.lastWritten_ = at;
    }
    return true;
}

// Takes the agent off the mesh and out of the queue but leaves wantsPath_ standing, so a caller
// can plan for the same destination after a new Place, as FollowObject does.
void NavWorld::Unplace(NavMeshAgent& agent) {
    Dequeue(agent);
    RemoveFromCrowd(agent.crowdIndex_);
    agent.arrived_ = false;
    ++agent.pathRevision_;
}

// Aims at the mesh point nearest to destination_ and searches at once or, when this frame's
// immediate plans are used up, through the queue. True means a path is installed or lined up.
// False means the destination was dropped, except for an agent off the mesh, which is left as it
// was.
bool NavWorld::Plan(NavMeshAgent& agent) {
    dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag) return false;
    float target[3], nearest[3];
    FromVec(agent.destination_, target);
    dtPolyRef targetRef = 0;
    query_->findNearestPoly(target, kDestinationExtents, &allAreas_, &targetRef, nearest);
    if (!targetRef) {
        DropPath(agent);
        return false;
    }
    agent.pending_ = false;
    agent.arrived_ = false;
    ++agent.pathRevision_;
    if (immediateLeft_ <= 0) {
        // Past this frame's immediate plans: the old path goes, the new one comes from the queue.
        if (!agent.queued_) {
            // Needed only on joining the queue: an agent already waiting has no path left, and
            // Push just gives its request the new target.
            crowd_->resetMoveTarget(agent.crowdIndex_);
            dtVset(ag->dvel, 0, 0, 0);
            agent.queued_ = true;
        }
        queue_.Push(agent, targetRef, nearest);
        return true;
    }
    --immediateLeft_;
    // A search still waiting for an older target would otherwise install its path over this one
    // later.
    Dequeue(agent);
    if (!InstallPath(*crowd_, agent.crowdIndex_, *query_, allAreas_, targetRef, nearest)) {
        DropPath(agent);
        return false;
    }
    SetDesiredVelocity(agent, *ag);
    return true;
}

// Receives a finished search from the queue. False asks for a new search from where the agent
// stands now, which happens after a drift of more than kFollowDistance. True closes the request,
// whether its path was installed or dropped.
bool NavWorld::QueuedPathFound(const NavPlanQueue::Request& request, const float* from, const dtPolyRef* path,
                               int count) {
    NavMeshAgent& agent = *request.agent;
    dtCrowdAgent* ag = CrowdAgent(agent);
    // Slowing down or pushed by others, the agent may have drifted while its search ran over frames.
    if (ag && count > 0 && dtVdist2DSqr(from, ag->npos) > kFollowDistance * kFollowDistance) return false;
    // Cleared before DropPath can run: Run has already popped the request, and Dequeue then leaves
    // the queue alone, as callbacks must.
    agent.queued_ = false;
    if (!ag || count <= 0) {
        DropPath(agent);
        return true;
    }
    // The path leaves from where the search started; moving the corridor's start from there to the
    // agent picks up the polygons crossed on the way.
    const float at[3] = {ag->npos[0], ag->npos[1], ag->npos[2]};
    const dtPolyRef here = ag->corridor.getFirstPoly();
    ag->corridor.reset(path[0], from);
    if (!InstallCorridor(*crowd_, agent.crowdIndex_, *query_, request.targetRef, request.target, path,
                         count)) {
        // Undoes the reset to the search's start, so the corridor is back at the agent's own
        // polygon and position.
        ag->corridor.reset(here, at);
        DropPath(agent);
        return true;
    }
    ag->corridor.movePosition(at, query_, &allAreas_);
    // The corridor may have held the move back at a mesh edge, so its position is read back to
    // keep both the same.
    dtVcopy(ag->npos, ag->corridor.getPos());
    ++agent.pathRevision_;
    SetDesiredVelocity(agent, *ag);
    return true;
}

void NavWorld::RunQueue() {
    const auto start = [this](const NavMeshAgent& agent, dtPolyRef& ref, float* pos) {
        const dtCrowdAgent* ag = CrowdAgent(agent);
        // An agent off the mesh has no start polygon; the search is then skipped, and
        // QueuedPathFound gets a count of 0 and drops the path.
        ref = ag ? ag->corridor.getFirstPoly() : 0;
        if (ref) dtVcopy(pos, ag->npos);
        return ref != 0;
    };
    const auto found = [this](const NavPlanQueue::Request& request, const float* from, const dtPolyRef* path,
                              int count) { return QueuedPathFound(request, from, path, count); };
    // A budget of zero or less leaves the queue standing.
    queue_.Run(settings_.queuedSearchIterationsPerFrame, start, found);
}

void NavWorld::Dequeue(NavMeshAgent& agent) {
    if (!agent.queued_) return;
    queue_.Remove(agent);
    agent.queued_ = false;
}

void NavWorld::SetDesiredVelocity(NavMeshAgent& agent, dtCrowdAgent& ag) {
    // What the crowd's next step would steer with, so callers see the new path's heading at once.
    dtVset(ag.dvel, 0, 0, 0);
    ag.ncorners = ag.corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys,
                                          DT_CROWDAGENT_MAX_CORNERS, query_, &allAreas_);
    if (ag.ncorners == 0) return;
    const float arriveAt = ArrivalDistance(agent);
    // The straight distance is never longer than the path, so the costlier path length is measured
    // only when the straight one is already within arrival distance.
    if (dtVdist(ag.npos, ag.corridor.getTarget()) <= arriveAt && PathLength(agent) <= arriveAt) return;
    float dir[3];
    dtVsub(dir, ag.cornerVerts, ag.npos);
    dir[1] = 0;
    const float len = dtVlen(dir);
    // A first corner right at the agent gives no direction to divide by; the desired velocity
    // stays zero.
    if (len < 1e-4f) return;
    float speed = agent.speed;
    const float* last = &ag.cornerVerts[(ag.ncorners - 1) * 3];
    const float slowDown = ag.params.radius * 2.0f;
    if ((ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) && slowDown > 0) {
        // With a radius of 0.5 the slowing starts 1 unit before the end, so at 0.4 units the speed
        // is 40 percent. It applies only when the last known corner is the path end.
        speed *= std::min(1.0f, dtVdist2D(ag.npos, last) / slowDown);
    }
    dtVscale(ag.dvel, dir, speed / len);
}

// Stops the agent where it stands in the crowd and forgets its destination, so that neither Move
// nor Bake plans it again.
void NavWorld::DropPath(NavMeshAgent& agent) {
    Dequeue(agent);
    if (dtCrowdAgent* ag = CrowdAgent(agent)) {
        crowd_->resetMoveTarget(agent.crowdIndex_);
        dtVset(ag->dvel, 0, 0, 0);
    }
    agent.wantsPath_ = agent.pending_ = agent.arrived_ = false;
    ++agent.pathRevision_;
}

bool NavWorld::SetDestination(NavMeshAgent& agent, Vector3 target) {
    if (agent.listIndex_ < 0 || !agent.IsActiveAndEnabled()) return false;
    agent.destination_ = target;
    if (!mesh_) {
        // Without a mesh the destination is accepted and shown as pending; Bake plans it once the
        // agent has been placed.
        agent.wantsPath_ = agent.pending_ = true;
        return true;
    }
    if (agent.crowdIndex_ < 0 &&
        !Place(agent, agent.transform().Position() - Vector3{0, agent.baseOffset, 0})) {
        if (!agent.warned_) {
            Log::Warning("navigation agent on '", agent.gameObject().name, "' is not on the navigation mesh");
            agent.warned_ = true;
        }
        agent.wantsPath_ = agent.pending_ = false;
        return false;
    }
    // Set before Plan, which clears it again through DropPath when no path comes about.
    agent.wantsPath_ = true;
    return Plan(agent);
}

void NavWorld::ResetPath(NavMeshAgent& agent) {
    DropPath(agent);
}

bool NavWorld::Warp(NavMeshAgent& agent, Vector3 position) {
    if (agent.listIndex_ < 0 || !agent.IsActiveAndEnabled() || !crowd_) return false;
    float pos[3], nearest[3];
    FromVec(position, pos);
    dtPolyRef ref = 0;
    // Looked up before Unplace, so a position too far from the mesh leaves the agent and its path
    // as they were.
    query_->findNearestPoly(pos, kPlacementExtents, &allAreas_, &ref, nearest);
    if (!ref) return false;
    Unplace(agent);
    agent.wantsPath_ = agent.pending_ = false;
    return Place(agent, ToVec(nearest));
}

bool NavWorld::HasPath(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag) return false;
    switch (ag->targetState) {
        case DT_CROWDAGENT_TARGET_VALID:
            return true;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            return ag->targetReplan;  // the crowd refreshing a path it already has
        default:
            return false;
    }
}

// While the crowd searches, targetReplan decides between this method and HasPath: with it the
// agent still has a path, without it the path is pending.
bool NavWorld::PathPending(const NavMeshAgent& agent) const {
    if (agent.pending_ || agent.queued_) return true;
    const dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag) return false;
    const bool searching = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    return searching && !ag->targetReplan;
}

bool NavWorld::IsPathPartial(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = CrowdAgent(agent);
    return ag && HasPath(agent) && ag->partial;
}

// Uses the ruler of the agent's crowd slot, so the agent must be in the crowd; PathLength makes
// sure of that through HasPath.
float NavWorld::StraightLength(const NavMeshAgent& agent, const dtCrowdAgent& ag) const {
    ++lengthMeasurements_;
    const dtPathCorridor& corridor = ag.corridor;
    float length = 0;
    if (rulers_[static_cast<size_t>(agent.crowdIndex_)].Measure(
            *query_, ag.npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), length))
        return length;
    // Polygons that no longer join up: the query's own measurement stops where they part.
    float points[kMaxPath * 3];
    int count = 0;
    query_->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                             ag.corridor.getPathCount(), points, nullptr, nullptr, &count, kMaxPath);
    if (count <= 0) return dtVdist(ag.npos, ag.corridor.getTarget());
    // The first returned point may differ from the agent's position, so the gap to it counts as
    // well.
    length = dtVdist(ag.npos, points);
    for (int i = 1; i < count; ++i) length += dtVdist(&points[(i - 1) * 3], &points[i * 3]);
    return length;
}

float NavWorld::ArrivalDistance(const NavMeshAgent& agent) {
    // A stopping distance of 0 gives 0.05, one of 2 stays 2.
    return std::max(agent.stoppingDistance, kArriveEpsilon);
}

float NavWorld::PathLength(const NavMeshAgent& agent) const {
    if (!HasPath(agent)) return kInfinity;
    // Measured again only when the agent, its path or the crowd's corridor for it changed.
    const dtCrowdAgent& ag = *CrowdAgent(agent);
    const dtPathCorridor& corridor = ag.corridor;
    const Vector3 from = ToVec(ag.npos), to = ToVec(corridor.getTarget());
    NavMeshAgent::MeasuredLength& m = agent.measured_;
    // A new path could match the old one in both ends and in polygon count. The revision, raised
    // when a path is planned, installed or dropped, tells them apart.
    if (!m.valid || m.revision != agent.pathRevision_ || m.from != from || m.to != to ||
        m.polys != corridor.getPathCount() || m.firstPoly != corridor.getFirstPoly() ||
        m.lastPoly != corridor.getLastPoly()) {
        m.value = StraightLength(agent, ag);
        m.valid = true;
        m.revision = agent.pathRevision_;
        m.from = from;
        m.to = to;
        m.polys = corridor.getPathCount();
        m.firstPoly = corridor.getFirstPoly();
        m.lastPoly = corridor.getLastPoly();
    }
    return m.value;
}

float NavWorld::RemainingDistance(const NavMeshAgent& agent) const {
    const float length = PathLength(agent);
    // An agent that came to rest on its path end has arrived, whatever rounding is left.
    if (length != kInfinity && agent.arrived_ && agent.stoppingDistance <= kArriveEpsilon) return 0.0f;
    return length;
}

Vector3 NavWorld::PathEnd(const NavMeshAgent& agent) const {
    if (!HasPath(agent)) return NextPosition(agent);
    // On a partial path this is the reachable end rather than the destination asked for, because
    // InstallCorridor gave the corridor that end.
    return ToVec(CrowdAgent(agent)->corridor.getTarget());
}

std::vector<Vector3> NavWorld::PathCorners(const NavMeshAgent& agent) const {
    std::vector<Vector3> corners;
    if (!HasPath(agent)) return corners;
    const dtCrowdAgent& ag = *CrowdAgent(agent);
    std::vector<float> points(kMaxPath * 3);
    int count = 0;
    query_->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                             ag.corridor.getPathCount(), points.data(), nullptr, nullptr, &count, kMaxPath);
    for (int i = 0; i < count; ++i) corners.push_back(ToVec(&points[static_cast<size_t>(i) * 3]));
    return corners;
}

Vector3 NavWorld::DesiredVelocity(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = CrowdAgent(agent);
    return ag ? ToVec(ag->dvel) : Vector3{0, 0, 0};
}

Vector3 NavWorld::Velocity(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = CrowdAgent(agent);
    return ag ? ToVec(ag->vel) : Vector3{0, 0, 0};
}

Vector3 NavWorld::NextPosition(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = CrowdAgent(agent);
    // The crowd keeps positions on the mesh; the offset turns them into object positions.
    return ag ? ToVec(ag->npos) + Vector3{0, agent.baseOffset, 0} : agent.transform().Position();
}

// ---- obstacles ------------------------------------------------------------------------------

void NavWorld::AddObstacle(NavMeshObstacle& obstacle) {
    obstacle.world_ = this;
    obstacle.listIndex_ = static_cast<int>(obstacles_.size());
    obstacles_.push_back(&obstacle);
    // Placing is left to the next Move, which calls PlaceObstacle for every obstacle in the list.
    obstacle.crowdIndex_ = -1;
    // Makes the first step measure no velocity, so an obstacle enabled again far from its last
    // place does not seem to have raced there.
    obstacle.hasLast_ = false;
    obstacle.velocity_ = Vector3{0, 0, 0};
}

void NavWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.listIndex_ < 0) return;
    RemoveFromCrowd(obstacle.crowdIndex_);
    const size_t at = static_cast<size_t>(obstacle.listIndex_);
    obstacles_[at] = obstacles_.back();
    obstacles_[at]->listIndex_ = static_cast<int>(at);
    obstacles_.pop_back();
    obstacle.listIndex_ = -1;
    obstacle.world_ = nullptr;
}

// Measures the obstacle's motion, then sets it down on the mesh or takes it out of the crowd when
// no mesh is near. The measuring runs off the mesh too, so the velocity is current when the
// obstacle comes back.
void NavWorld::PlaceObstacle(NavMeshObstacle& obstacle, float dt) {
    const Vector3 center = obstacle.transform().TransformPoint(obstacle.center);
    Vector3 velocity{0, 0, 0};
    if (obstacle.hasLast_ && dt > 0) velocity = (center - obstacle.last_) / dt;
    velocity.y = 0;
    // A jump of 2 units in 0.02 seconds would read as 100 units per second; the cap holds it to
    // 30.
    obstacle.velocity_ = Vec::ClampMagnitude(velocity, 30.0f);
    obstacle.last_ = center;
    obstacle.hasLast_ = true;

    const float radius = obstacle.AvoidanceRadius();
    const float height = obstacle.AvoidanceHeight();
    float pos[3], nearest[3];
    FromVec(center, pos);
    // The box reaches half a unit past the obstacle's circle and at least 2 units up and down, so
    // an obstacle standing just beside the mesh still counts.
    const float extents[3] = {radius + 0.5f, std::max(height, 2.0f), radius + 0.5f};
    dtPolyRef ref = 0;
    query_->findNearestPoly(pos, extents, &allAreas_, &ref, nearest);
    if (!ref) {
        RemoveFromCrowd(obstacle.crowdIndex_);
        return;
    }
    // A member that never steers and, seeing no neighbours, is never pushed; others steer around it.
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = 1000.0f;
    params.maxSpeed = 100.0f;
    params.collisionQueryRange = 0.001f;
    params.pathOptimizationRange = radius;
    params.updateFlags = 0;
    params.separationWeight = 0;
    if (obstacle.crowdIndex_ < 0) {
        obstacle.crowdIndex_ = AddToCrowd(nearest, params, obstacle.gameObject());
        if (obstacle.crowdIndex_ < 0) return;
    } else if (const dtCrowdAgent* ag = crowd_->getAgent(obstacle.crowdIndex_);
               ag->params.radius != radius || ag->params.height != height) {
        // Reached only when the radius or height differs from what the crowd holds, for instance
        // after the object was scaled.
        crowd_->updateAgentParameters(obstacle.crowdIndex_, &params);
    }
    dtCrowdAgent* ag = crowd_->getEditableAgent(obstacle.crowdIndex_);
    // Set down directly in each step instead of being slid along the mesh, because the object, not
    // the crowd, decides where the obstacle is.
    ag->corridor.reset(ref, nearest);
    dtVcopy(ag->npos, nearest);
    const float vel[3] = {obstacle.velocity_.x, 0, obstacle.velocity_.z};
    // Other members foresee a neighbour's motion from its vel and dvel. Giving nvel the same value
    // leaves the obstacle nothing to accelerate toward.
    dtVcopy(ag->vel, vel);
    dtVcopy(ag->dvel, vel);
    dtVcopy(ag->nvel, vel);
}

// ---- stepping -------------------------------------------------------------------------------

void NavWorld::FollowObject(NavMeshAgent& agent, dtCrowdAgent& ag) {
    const Vector3 at = agent.transform().Position();
    // Within 0.0001 units of where the agent last put it, the object counts as not moved by
    // others.
    if (Vec::SqrMagnitude(at - agent.lastWritten_) <= 1e-8f) return;
    const Vector3 target = at - Vector3{0, agent.baseOffset, 0};
    const float dx = target.x - ag.npos[0], dz = target.z - ag.npos[2], dy = target.y - ag.npos[1];
    // A shove of 0.5 in x and z (squared sum 0.5) slides along and keeps the path, while 0.8 in
    // both (1.28) or a height change above 2 starts over below.
    if (dx * dx + dz * dz <= kFollowDistance * kFollowDistance && std::abs(dy) <= 2.0f) {
        float pos[3];
        FromVec(target, pos);
        ag.corridor.movePosition(pos, query_, &allAreas_);
        dtVcopy(ag.npos, ag.corridor.getPos());
        return;
    }
    // Carried off (a script or a teleport): start over from there, heading for the same destination.
    const bool replan = agent.wantsPath_;
    // After this `ag` refers to a slot the agent has given up, so it is not used again here.
    Unplace(agent);
    // When no mesh is near, wantsPath_ still holds the destination, and Move plans it after a
    // later placement succeeds.
    if (Place(agent, target) && replan) Plan(agent);
}

// Chooses the top speed for this step and keeps arrived_ current: full speed far from the end,
// zero on arrival, and in between a braking speed when autoBraking is on.
float NavWorld::SteerSpeed(NavMeshAgent& agent, dtCrowdAgent& ag) {
    if (!HasPath(agent)) {
        agent.arrived_ = false;
        return agent.speed;
    }
    const float stop = std::max(agent.stoppingDistance, 0.0f);
    const float arriveAt = ArrivalDistance(agent);
    const float accel = std::max(agent.acceleration, 0.01f);
    const float v = dtVlen(ag.vel);
    const float straight = dtVdist(ag.npos, ag.corridor.getTarget());
    // Adds the length needed to stop and a margin: at speed 4 with acceleration 8 braking takes 16
    // / 16 = 1 unit, so with an arrival distance of 0.05 the path is measured from 1.55 units on.
    const float reach = arriveAt + (agent.autoBraking ? v * v / (2.0f * accel) : 0.0f) + 0.5f;
    // The path is never shorter than the straight line, so far away there is nothing to measure.
    if (straight > reach) {
        agent.arrived_ = false;
        return agent.speed;
    }
    const float remaining = PathLength(agent);
    if (remaining <= arriveAt) {
        // The velocities are zeroed on the step of arrival so that the agent does not coast past
        // the end; later steps only return the zero speed.
        if (!agent.arrived_) {
            agent.arrived_ = true;
            dtVset(ag.vel, 0, 0, 0);
            dtVset(ag.nvel, 0, 0, 0);
            dtVset(ag.dvel, 0, 0, 0);
            if (stop <= kArriveEpsilon && remaining > 0) {
                // Close enough: stand on the end.
                ag.corridor.movePosition(ag.corridor.getTarget(), query_, &allAreas_);
                dtVcopy(ag.npos, ag.corridor.getPos());
            }
        }
        return 0.0f;
    }
    agent.arrived_ = false;
    if (!agent.autoBraking) return agent.speed;
    // Brake toward a point just inside the stopping distance, so it is crossed while still moving.
    const float aim = stop <= kArriveEpsilon ? 0.0f : stop - kArriveEpsilon;
    // The speed from which the way left just suffices to stop: 1 unit at acceleration 8 allows
    // sqrt(2 * 8 * 1) = 4. A stopping distance of 2 aims at 1.95, so the speed does not sink to
    // zero before the agent counts as arrived.
    return std::min(agent.speed, std::sqrt(2.0f * accel * std::max(remaining - aim, 0.0f)));
}

void NavWorld::SyncParams(const NavMeshAgent& agent, const dtCrowdAgent& ag, float maxSpeed) {
    // On the last straight run to the path end, steering around the mesh's own edges would only slow
    // the agent down (ends often lie on an edge: a wall, the end of a pier); it arrives on them instead.
    unsigned char flags = AgentParams(0, 0, 0, 0).updateFlags;
    // When the first corner is already the path end, no turn lies between the agent and it.
    if (ag.ncorners > 0 && (ag.cornerFlags[0] & DT_STRAIGHTPATH_END) && HasPath(agent) &&
        dtVdist2D(ag.npos, &ag.cornerVerts[0]) < kFinalApproach) {
        flags = static_cast<unsigned char>(flags & ~DT_CROWD_OBSTACLE_AVOIDANCE);
    }
    const dtCrowdAgentParams& p = ag.params;
    // Uses the same lower limits as AgentParams; otherwise a radius of 0 would differ from the
    // stored 0.01 in every step and be written each time.
    const float radius = std::max(agent.radius, 0.01f), height = std::max(agent.height, 0.01f);
    if (p.maxSpeed == maxSpeed && p.maxAcceleration == std::max(agent.acceleration, 0.0f) &&
        p.radius == radius && p.height == height && p.updateFlags == flags)
        return;
    dtCrowdAgentParams params = AgentParams(maxSpeed, agent.acceleration, agent.radius, agent.height);
    params.updateFlags = flags;
    crowd_->updateAgentParameters(agent.crowdIndex_, &params);
}

void NavWorld::Step(float dt) {
    if (!crowd_) return;
    // Comes before the dt check, so searches go on while time stands still.
    RunQueue();
    if (dt > 0) Move(dt);
    // Refilled after Move, so replans made during the step use up the old allowance and calls
    // between steps draw on the new one.
    immediateLeft_ = settings_.immediatePathsPerFrame;
}

void NavWorld::HoldBody(NavMeshAgent& agent) {
    // The object is where the agent puts it, but a dynamic body's velocity is its own: left alone it
    // gathers a fall (the mesh lies a little above the ground it was baked from, so the body never
    // lands) or a push that never ends, until the agent seems carried off every frame.
    // Components are only ever appended, so a found body stays the first one until it is destroyed.
    Rigidbody* body = agent.body_.Get();
    if (!body || body->IsDestroying()) {
        body = agent.gameObject().GetComponent<Rigidbody>();
        agent.body_ = body;
    }
    // A kinematic body is left as it is; other bodies lose their velocity after each position the
    // agent writes.
    if (body && !body->isKinematic) body->velocity = Vector3{0, 0, 0};
}

void NavWorld::Move(float dt) {
    for (size_t i = 0; i < obstacles_.size(); ++i) PlaceObstacle(*obstacles_[i], dt);
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& agent = *agents_[i];
        if (agent.crowdIndex_ < 0) {
            const Vector3 at = agent.transform().Position() - Vector3{0, agent.baseOffset, 0};
            // An agent off the mesh is tried again only after it moved, or after a bake or a freed
            // slot raised the epoch, so a stranded one does not cost a mesh search in every step.
            if ((at != agent.lastPlaceTry_ || agent.placeTryEpoch_ != placeEpoch_) && Place(agent, at) &&
                agent.wantsPath_)
                Plan(agent);
            continue;
        }
        dtCrowdAgent& ag = *CrowdAgent(agent);
        if (agent.updatePosition) FollowObject(agent, ag);
        // FollowObject may have taken the agent off the mesh without finding it a new place.
        if (agent.crowdIndex_ < 0) continue;
        // Fetched again, since FollowObject may have moved the agent to another slot.
        dtCrowdAgent& current = *CrowdAgent(agent);
        SyncParams(agent, current, SteerSpeed(agent, current));
    }
    crowd_->update(dt, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& agent = *agents_[i];
        const dtCrowdAgent* ag = CrowdAgent(agent);
        if (!ag) continue;
        Transform& t = agent.transform();
        if (agent.updatePosition) {
            const Vector3 at = ToVec(ag->npos) + Vector3{0, agent.baseOffset, 0};
            t.SetPosition(at);
            agent.lastWritten_ = at;
            HoldBody(agent);
        }
        if (agent.updateRotation) {
            const Vector3 heading{ag->vel[0], 0, ag->vel[2]};
            // Below 0.1 units per second the rotation is left alone, because the direction of such
            // a small velocity says little about where the agent is heading.
            if (Vec::SqrMagnitude(heading) > 0.01f) {
                t.SetRotation(
                    Rot::RotateTowards(t.Rotation(), Rot::LookRotation(heading), agent.angularSpeed * dt));
            }
        }
    }
}

}  // namespace hc
