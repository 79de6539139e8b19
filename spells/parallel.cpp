#include "spells/parallel.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

unsigned WorkerThreads() {
    if (const char* wanted = std::getenv("QUILLORY_THREADS")) {
        const long threads = std::strtol(wanted, nullptr, 10);
        if (threads >= 1) return static_cast<unsigned>(std::min(threads, 256L));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

void RunInParallel(std::size_t count, unsigned threads,
                   const std::function<void(std::size_t)>& task) {
    // Tasks are taken in turn, so that an uneven one does not hold the rest.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t at; (at = next.fetch_add(1)) < count;) task(at);
    };
    const std::size_t helpers =
        count == 0 ? 0 : std::min<std::size_t>(std::max(threads, 1u), count) - 1;
    std::vector<std::thread> running;
    running.reserve(helpers);
    for (std::size_t each = 0; each < helpers; ++each) {
        try {
            running.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no thread to be had (memory is short): fewer do the work
        }
    }
    work();
    for (std::thread& thread : running) thread.join();
}
