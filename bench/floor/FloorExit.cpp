/*
 * Lets a floor program end the way the application does: either at once, or parked in sigwait
 * until the benchmark signals it.
 */
#include "FloorExit.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

bool floorShouldStay(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--stay") == 0)
            return true;
    return false;
}

void floorExit(bool stay) {
    if (stay) {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGTERM);
        sigaddset(&signals, SIGINT);
        // Blocking first makes sigwait collect the signal instead of letting its default action
        // end the process.
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        int received = 0;
        sigwait(&signals, &received);
    }
    std::fflush(nullptr);
    // Like the application, end without unwinding the engine's own threads.
    _exit(0);
}
