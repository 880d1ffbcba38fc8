#include "StopSignals.h"

#include <csignal>
#include <ctime>
#include <thread>

#include <pthread.h>
#include <unistd.h>

#include "Leftovers.h"

namespace vantrel::files {
namespace {

constexpr int Stops[] = {SIGTERM, SIGINT, SIGHUP};

// Should the last words hang (a reader that has stopped reading), the
// signal sent again a moment later still ends the process.
void sendAgainAfter(int number, std::chrono::milliseconds wait) {
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = number;
    timer_t timer;
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) return;
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(wait.count() / 1000);
    when.it_value.tv_nsec = static_cast<long>(wait.count() % 1000 * 1'000'000);
    timer_settime(timer, 0, &when, nullptr);
}

}  // namespace

sigset_t StopSignals::HoldBack() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : Stops) {
        struct sigaction now {};
        if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler != SIG_IGN) sigaddset(&held, signal);
    }
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
    return held;
}

void StopSignals::EndBy(int number, void (*lastWords)()) {
    Leftovers::Held held = Leftovers::Hold();
    Leftovers::RemoveAll(held);
    held.release();  // kept for good: nothing new is made in what is left of the run
    // From here on the signal ends the process at once, on this thread.
    std::signal(number, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, number);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    sendAgainAfter(number, Patience);
    if (lastWords) lastWords();
    raise(number);
    _exit(128 + number);  // only should the signal not end the process
}

void StopSignals::Watch() {
    const sigset_t held = HoldBack();
    // Never joined: it ends the process, or the process ends around it.
    std::thread([held] {
        for (;;) {
            const int number = sigwaitinfo(&held, nullptr);
            if (number > 0) EndBy(number);
        }
    }).detach();
}

}  // namespace vantrel::files
