#include "game/validation/ForkedRuns.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <new>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace spanfall {

namespace {
/// The memory the workers share with this process: the next job to take, then a flag per
/// job set once its record is written, then the records.
struct Shared {
    std::atomic<size_t> next{0};
};

void Work(Shared& shared, unsigned char* done, unsigned char* records, size_t count, size_t recordBytes,
          const std::function<void(size_t, void*)>& play) {
    Log::SetEchoToStderr(false);
    for (size_t i = shared.next.fetch_add(1); i < count; i = shared.next.fetch_add(1)) {
        play(i, records + i * recordBytes);
        done[i] = 1;
    }
}
} // namespace

void RunForkedBytes(size_t count, int jobs, size_t recordBytes,
                    const std::function<void(size_t, void*)>& play,
                    const std::function<void(size_t, const void*)>& collect) {
    static_assert(std::atomic<size_t>::is_always_lock_free, "workers share the job counter without a lock");
    if (count == 0)
        return;
    // Records start on a boundary any plain record can be read from.
    const size_t head = (sizeof(Shared) + count + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                        alignof(std::max_align_t);
    const size_t bytes = head + count * recordBytes;
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        Log::Error("no memory could be shared with worker processes");
        return;
    }
    Shared* shared = new (memory) Shared;
    auto* done = static_cast<unsigned char*>(memory) + sizeof(Shared);
    auto* records = static_cast<unsigned char*>(memory) + head;
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<pid_t> workers;
    for (int w = 0; w < std::max(1, jobs) && static_cast<size_t>(w) < count; ++w) {
        pid_t pid = fork();
        if (pid == 0) {
            Work(*shared, done, records, count, recordBytes, play);
            // No destructors or exit handlers: they belong to the parent's process.
            _exit(0);
        }
        if (pid < 0) {
            Log::Error("only " + std::to_string(workers.size()) + " worker processes could be started");
            break;
        }
        workers.push_back(pid);
    }
    for (pid_t pid : workers) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Log::Error("a worker process ended abnormally (status " + std::to_string(status) + ")");
    }
    for (size_t i = 0; i < count; ++i)
        if (done[i])
            collect(i, records + i * recordBytes);
    munmap(memory, bytes);
}

} // namespace spanfall
