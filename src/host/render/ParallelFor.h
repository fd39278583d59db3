#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace host {

// Calls work(i) once for every i in [0, count), shared out over `threads` threads (the caller's
// among them); returns when all are done. `work` must be safe to run on several threads.
template <typename Work>
void ParallelFor(std::size_t count, unsigned threads, const Work& work) {
    std::atomic<std::size_t> next{0};
    auto drain = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < std::max(1u, threads); ++t)
        workers.emplace_back(drain);
    drain();
    for (auto& w : workers)
        w.join();
}

}  // namespace host
