#include "game/validation/ForkedRuns.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <new>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace spanfall {

namespace {
/// The memory the workers share with this process: the next job to take, then a record
/// per job.
struct Shared {
    std::atomic<size_t> next{0};
};

void Work(Shared& shared, RunRecord* records, size_t count, const std::function<RunRecord(size_t)>& play) {
    Log::SetEchoToStderr(false);
    for (size_t i = shared.next.fetch_add(1); i < count; i = shared.next.fetch_add(1)) {
        RunRecord record = play(i);
        record.played = true;
        records[i] = record;
    }
}
} // namespace

std::vector<RunRecord> RunForked(size_t count, int jobs, const std::function<RunRecord(size_t)>& play) {
    static_assert(std::atomic<size_t>::is_always_lock_free, "workers share the job counter without a lock");
    std::vector<RunRecord> out(count);
    if (count == 0)
        return out;
    const size_t bytes = sizeof(Shared) + count * sizeof(RunRecord);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        Log::Error("the design search could not share memory with its workers");
        return out;
    }
    Shared* shared = new (memory) Shared;
    auto* records = new (static_cast<char*>(memory) + sizeof(Shared)) RunRecord[count];
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<pid_t> workers;
    for (int w = 0; w < std::max(1, jobs); ++w) {
        pid_t pid = fork();
        if (pid == 0) {
            Work(*shared, records, count, play);
            // No destructors or exit handlers: they belong to the parent's process.
            _exit(0);
        }
        if (pid < 0) {
            Log::Error("the design search could start only " + std::to_string(workers.size()) + " workers");
            break;
        }
        workers.push_back(pid);
    }
    for (pid_t pid : workers) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Log::Error("a design search worker ended abnormally (status " + std::to_string(status) + ")");
    }
    for (size_t i = 0; i < count; ++i)
        out[i] = records[i];
    munmap(memory, bytes);
    return out;
}

} // namespace spanfall
