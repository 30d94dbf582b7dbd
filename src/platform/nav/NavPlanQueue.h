#pragma once
// Path searches waiting their turn: agents whose destination came after the frame's immediate plans
// ran out. One search runs at a time, oldest request first, for at most a given number of search
// iterations per frame, on a query object of its own so that other queries between frames leave a
// search in progress alone. Included only by the navigation sources.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <deque>
#include <functional>
#include <vector>

namespace hc {

class NavMeshAgent;

class NavPlanQueue {
  public:
    struct Request {
        NavMeshAgent* agent = nullptr;
        dtPolyRef targetRef = 0;
        float target[3] = {0, 0, 0};
    };
    // Where the agent's search starts (its polygon and position now); false when it stands on none.
    using StartFn = std::function<bool(const NavMeshAgent& agent, dtPolyRef& ref, float* pos)>;
    // A finished search: the polygons from the start (`from`, in path[0]) toward the target; count 0
    // when no path starts. False sends the request back to the head of the line, to search again from
    // where the agent stands now (it went too far from the start while the search ran).
    using FoundFn =
        std::function<bool(const Request& request, const float* from, const dtPolyRef* path, int count)>;

    NavPlanQueue();
    ~NavPlanQueue();
    NavPlanQueue(const NavPlanQueue&) = delete;
    NavPlanQueue& operator=(const NavPlanQueue&) = delete;

    // Searches `mesh` through every area, keeping paths of up to `maxPath` polygons.
    bool Init(const dtNavMesh* mesh, int maxPath);
    // Drops every request and the mesh.
    void Reset();

    // Lines the agent up, or gives its waiting request the new target while it keeps its place.
    void Push(NavMeshAgent& agent, dtPolyRef targetRef, const float* target);
    void Remove(const NavMeshAgent& agent);
    int Size() const { return static_cast<int>(requests_.size()); }

    // Spends up to `iterations` search iterations. Callbacks must not push or remove requests.
    void Run(int iterations, const StartFn& start, const FoundFn& found);

  private:
    Request* Find(const NavMeshAgent& agent);

    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;  // outlives every search, which keeps a pointer to it
    std::deque<Request> requests_;
    bool searching_ = false;     // the head request's search is under way
    float from_[3] = {0, 0, 0};  // where it started
    std::vector<dtPolyRef> path_;
};

}  // namespace hc
