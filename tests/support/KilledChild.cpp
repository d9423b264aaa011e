/*
 * Forks a worker, counts the progress bytes it writes into a pipe, kills it with SIGKILL and reaps
 * it to learn how it ended.
 */
#include "support/KilledChild.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace spanfall::test {

KilledChild RunAndKill(const std::function<void(int reportFd)>& work, int steps) {
    KilledChild out;
    int fds[2];
    if (pipe(fds) != 0)
        return out;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return out;
    }
    if (pid == 0) {
        close(fds[0]);
        work(fds[1]);
        _exit(99);
    }
    // With the parent's write end closed, read returns 0 once the child has died, instead of
    // blocking forever.
    close(fds[1]);
    char byte;
    while (out.reported < steps && read(fds[0], &byte, 1) == 1)
        ++out.reported;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    out.killed = WIFSIGNALED(status);
    out.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    return out;
}

} // namespace spanfall::test
