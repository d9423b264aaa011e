#pragma once

#include "engine/scene/Object.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace spanfall {

class Component;

/// Delayed calls by name and routines, both owned by a component and dying with it.
/// Due delayed calls run in order of due time, then of scheduling.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Invoke(Component& owner, const std::string& name, double delaySeconds, std::function<void()> action);
    bool IsInvoking(const Component& owner, const std::string* name) const;
    void CancelInvoke(const Component& owner, const std::string* name);

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;

    /// The frame's delayed-call phase: runs every call due by now, including calls that
    /// become due because earlier ones scheduled them with no delay.
    void RunDueInvokes();
    /// The frame's routine phase: resumes routines whose wait is satisfied.
    void ResumeRoutines();
    /// After render: resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    /// Forgets everything (engine shutdown).
    void Clear();

private:
    struct PendingInvoke {
        Handle<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        uint64_t sequence;
        std::function<void()> action;
    };
    struct RunningRoutine {
        RoutineId id;
        Handle<Component> owner;
        const Component* ownerKey;
        Routine::Handle handle;
        bool stopped = false;
    };

    bool Satisfied(const Routine::promise_type& p) const;
    void Resume(RunningRoutine& r);
    void Prune();

    const Clock& clock;
    std::vector<PendingInvoke> invokes;
    std::vector<RunningRoutine> routines;
    uint64_t nextSequence = 1;
    RoutineId nextRoutineId = 1;
    int resumeDepth = 0;
};

} // namespace spanfall
