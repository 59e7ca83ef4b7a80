#include "hunt/MappedReadGuard.h"

#include <csetjmp>
#include <csignal>
#include <mutex>

namespace vorsetta {

namespace {

// Where the thread's guarded read jumps to on a fault; null outside run().
thread_local sigjmp_buf* tRecovery = nullptr;

struct sigaction gPrevious {};

void onSigbus(int signal, siginfo_t* info, void* context) {
    if (tRecovery != nullptr)
        siglongjmp(*tRecovery, 1);
    // Not ours: hand the fault to whoever handled it before us.
    if ((gPrevious.sa_flags & SA_SIGINFO) != 0 && gPrevious.sa_sigaction != nullptr) {
        gPrevious.sa_sigaction(signal, info, context);
        return;
    }
    if (gPrevious.sa_handler != SIG_DFL && gPrevious.sa_handler != SIG_IGN &&
        gPrevious.sa_handler != nullptr) {
        gPrevious.sa_handler(signal);
        return;
    }
    // Default action: put it back; the faulting instruction runs again and ends the process.
    ::sigaction(SIGBUS, &gPrevious, nullptr);
}

void installHandler() {
    struct sigaction action {};
    action.sa_sigaction = onSigbus;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &gPrevious);
}

std::once_flag gInstalled;

} // namespace

bool MappedReadGuard::run(void (*read)(void*), void* context) {
    std::call_once(gInstalled, installHandler);
    sigjmp_buf recovery;
    sigjmp_buf* const outer = tRecovery;
    if (sigsetjmp(recovery, 1) != 0) {
        tRecovery = outer;
        return false;
    }
    tRecovery = &recovery;
    read(context);
    tRecovery = outer;
    return true;
}

} // namespace vorsetta
