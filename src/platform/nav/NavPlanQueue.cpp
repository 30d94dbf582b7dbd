/*
 * Works off path searches one at a time within a budget of iterations per call, so a long search
 * spreads over several calls. Run asks the start callback where the head request begins, advances
 * the sliced search and hands the polygons to the found callback. searching_ ties the query's
 * running search to the head request, so Push and Remove clear it when they change that head.
 */
#include "platform/nav/NavPlanQueue.h"

#include <DetourCommon.h>

#include <algorithm>

namespace hc {
namespace {
constexpr int kSearchNodes = 4096;
}  // namespace

NavPlanQueue::NavPlanQueue() {
    filter_.setIncludeFlags(0xffff);
    filter_.setExcludeFlags(0);
}

NavPlanQueue::~NavPlanQueue() {
    dtFreeNavMeshQuery(query_);
}

bool NavPlanQueue::Init(const dtNavMesh* mesh, int maxPath) {
    Reset();
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh, kSearchNodes))) {
        Reset();
        return false;
    }
    path_.assign(static_cast<size_t>(std::max(maxPath, 1)), 0);
    return true;
}

void NavPlanQueue::Reset() {
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
    requests_.clear();
    searching_ = false;
}

NavPlanQueue::Request* NavPlanQueue::Find(const NavMeshAgent& agent) {
    auto it =
        std::find_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.agent == &agent; });
    return it == requests_.end() ? nullptr : &*it;
}

void NavPlanQueue::Push(NavMeshAgent& agent, dtPolyRef targetRef, const float* target) {
    Request* request = Find(agent);
    if (!request) {
        requests_.push_back(Request{&agent, 0, {0, 0, 0}});
        request = &requests_.back();
    } else if (request == &requests_.front()) {
        searching_ = false;  // that search was heading for the old target
    }
    request->targetRef = targetRef;
    dtVcopy(request->target, target);
}

void NavPlanQueue::Remove(const NavMeshAgent& agent) {
    auto it =
        std::find_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.agent == &agent; });
    if (it == requests_.end()) return;
    if (it == requests_.begin()) searching_ = false;
    requests_.erase(it);
}

void NavPlanQueue::Run(int iterations, const StartFn& start, const FoundFn& found) {
    if (!query_) return;
    while (iterations > 0 && !requests_.empty()) {
        // Copied, because pop_front below destroys the queued request before the callback reads
        // it.
        const Request head = requests_.front();
        int count = 0;
        if (!searching_) {
            dtPolyRef startRef = 0;
            searching_ = start(*head.agent, startRef, from_) &&
                         !dtStatusFailed(query_->initSlicedFindPath(startRef, head.targetRef, from_,
                                                                    head.target, &filter_));
        }
        int done = 0;
        if (searching_) {
            const dtStatus status = query_->updateSlicedFindPath(iterations, &done);
            // searching_ and from_ keep their values, so the next call continues this search
            // without asking for a start.
            if (dtStatusInProgress(status)) return;  // the budget ran out: goes on next frame
            if (dtStatusSucceed(status))
                query_->finalizeSlicedFindPath(path_.data(), &count, static_cast<int>(path_.size()));
        }
        // A request that used no iteration still costs one, so a callback that keeps sending its
        // request back cannot hold the loop forever.
        iterations -= std::max(done, 1);
        searching_ = false;
        requests_.pop_front();
        if (!found(head, from_, path_.data(), count)) requests_.push_front(head);
    }
}

}  // namespace hc
