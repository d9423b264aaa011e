/*
 * Runs delayed calls and coroutines on behalf of components, timed by the game clock. Invoke
 * queues a call for RunDueInvokes; Start runs a routine to its first wait, after which
 * ResumeRoutines or ResumeEndOfFrame continues it. Callbacks may add or cancel work in the middle
 * of a pass, so the loops look entries up afresh instead of holding on to them. Stopping only
 * marks a routine, and Prune frees marked, finished and ownerless ones when none is executing.
 */
#include "engine/time/Scheduler.h"

#include "engine/scene/Component.h"

#include <algorithm>

namespace spanfall {

namespace {
// Frame times summed in binary fall a hair short of round figures (six frames of 1/60 s
// add up to 0.09999...); a call due at 0.1 s must still run on the sixth frame.
constexpr double TIME_TOLERANCE = 1e-7;
} // namespace

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Invoke(Component& owner, const std::string& name, double delaySeconds,
                       std::function<void()> action) {
    // The handle tells whether the owner still lives, while the plain pointer is only compared as
    // a key. A negative delay counts as 0, and the sequence number keeps calls with equal due
    // times in the order they were queued.
    invokes.push_back({Handle<Component>(&owner), &owner, name, clock.time + std::max(0.0, delaySeconds),
                       nextSequence++, std::move(action)});
}

bool Scheduler::IsInvoking(const Component& owner, const std::string* name) const {
    // A null name matches any call of this owner.
    for (auto& i : invokes)
        if (i.ownerKey == &owner && i.owner && (!name || i.name == *name))
            return true;
    return false;
}

void Scheduler::CancelInvoke(const Component& owner, const std::string* name) {
    std::erase_if(invokes, [&](const PendingInvoke& i) { return i.ownerKey == &owner && (!name || i.name == *name); });
}

void Scheduler::RunDueInvokes() {
    for (;;) {
        // Repeated on each round, because the action just run may have destroyed the owner of
        // another pending call.
        std::erase_if(invokes, [](const PendingInvoke& i) { return !i.owner; });
        auto next = invokes.end();
        for (auto it = invokes.begin(); it != invokes.end(); ++it)
            if (it->due <= clock.time + TIME_TOLERANCE &&
                (next == invokes.end() || it->due < next->due || (it->due == next->due && it->sequence < next->sequence)))
                next = it;
        if (next == invokes.end())
            return;
        // Moved out and erased before it runs, since the action may itself call Invoke or
        // CancelInvoke and change the vector. The search then starts over, so a call it queued
        // that is already due runs in this same pass.
        std::function<void()> action = std::move(next->action);
        invokes.erase(next);
        action();
    }
}

RoutineId Scheduler::Start(Component& owner, Routine routine) {
    // From here the scheduler must destroy the coroutine frame. An empty routine returns 0 and
    // uses up no id.
    Routine::Handle h = routine.Release();
    if (!h)
        return 0;
    RoutineId id = nextRoutineId++;
    routines.push_back({id, Handle<Component>(&owner), &owner, h});
    // Run at once up to the first wait, as the caller expects.
    Resume(routines.back());
    // Frees a routine that finished without waiting; its id is still returned, and IsRunning then
    // says false. Inside another routine this does nothing, and a later Prune does the work.
    Prune();
    return id;
}

void Scheduler::Resume(RunningRoutine& r) {
    // The vector may grow while the routine runs; work on a copy of the handle.
    Routine::Handle h = r.handle;
    RoutineId id = r.id;
    ++resumeDepth;
    h.resume();
    --resumeDepth;
    // Searched again by id because `r` may dangle once the vector has grown.
    for (auto& entry : routines)
        if (entry.id == id && h.done())
            entry.stopped = true;
}

void Scheduler::Stop(RoutineId id) {
    for (auto& r : routines)
        if (r.id == id)
            r.stopped = true;
    Prune();
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& r : routines)
        if (r.ownerKey == &owner)
            r.stopped = true;
    Prune();
}

bool Scheduler::IsRunning(RoutineId id) const {
    for (auto& r : routines)
        if (r.id == id)
            return !r.stopped && r.owner;
    return false;
}

bool Scheduler::Satisfied(const Routine::promise_type& p) const {
    // A wait begun in frame 10 is first considered in frame 11, even a wait of zero seconds.
    if (p.waitFrame >= clock.frameCount)
        return false;
    switch (p.kind) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::ScaledSeconds:
        return clock.time + TIME_TOLERANCE >= p.until;
    case WaitKind::RealSeconds:
        return clock.unscaledTime + TIME_TOLERANCE >= p.until;
    case WaitKind::Condition:
        return !p.condition || p.condition();
    // Left to ResumeEndOfFrame, which ignores the frame number and so can finish the wait in the
    // frame it began.
    case WaitKind::EndOfFrame:
        return false;
    }
    return false;
}

void Scheduler::ResumeRoutines() {
    // The ids are copied first because resuming can grow the vector. Routines started during the
    // pass are not in the copy, and each listed one is resumed at most once.
    std::vector<RoutineId> ids;
    for (auto& r : routines)
        ids.push_back(r.id);
    for (RoutineId id : ids) {
        auto it = std::find_if(routines.begin(), routines.end(), [&](auto& r) { return r.id == id; });
        if (it == routines.end() || it->stopped || !it->owner)
            continue;
        if (Satisfied(it->handle.promise()))
            Resume(*it);
    }
    Prune();
}

void Scheduler::ResumeEndOfFrame() {
    std::vector<RoutineId> ids;
    // A routine that waits for the end of the frame again after being resumed is not listed twice,
    // so it continues at the next call.
    for (auto& r : routines)
        if (r.handle.promise().kind == WaitKind::EndOfFrame)
            ids.push_back(r.id);
    for (RoutineId id : ids) {
        auto it = std::find_if(routines.begin(), routines.end(), [&](auto& r) { return r.id == id; });
        if (it == routines.end() || it->stopped || !it->owner)
            continue;
        if (it->handle.promise().kind == WaitKind::EndOfFrame)
            Resume(*it);
    }
    Prune();
}

void Scheduler::Prune() {
    // A routine that is running right now stops itself only after it suspends.
    if (resumeDepth > 0)
        return;
    for (auto it = routines.begin(); it != routines.end();) {
        if (it->stopped || !it->owner || it->handle.done()) {
            // A coroutine handle does not own its frame, so erasing the entry alone would leak it.
            it->handle.destroy();
            it = routines.erase(it);
        } else {
            ++it;
        }
    }
}

void Scheduler::Clear() {
    invokes.clear();
    for (auto& r : routines)
        r.handle.destroy();
    routines.clear();
}

} // namespace spanfall
