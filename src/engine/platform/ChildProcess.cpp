/*
 * Runs a program with its output sent to /dev/null, blocking until it ends, and looks up
 * executables on PATH.
 */
#include "engine/platform/ChildProcess.h"

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace spanfall {

int ChildProcess::Run(const std::vector<std::string>& argv) {
#if defined(__EMSCRIPTEN__)
    // A page starts no programs.
    (void)argv;
    return -1;
#else
    if (argv.empty())
        return -1;
    // These pointers borrow the strings of `argv`, which must stay unchanged until the spawn
    // returns; the list has to end in a null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The error number comes back as the return value, and `pid` names a child only when that is
    // 0.
    int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait; trying again on EINTR keeps the child from being left
    // unreaped.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // An exit code of 3 returns 3; a child killed by a signal has no exit code and returns -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

std::string ChildProcess::Find(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty())
            continue;
        std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

} // namespace spanfall
