// Work spread over the cores of the machine, for the large steps of a load.
#pragma once

#include <cstddef>
#include <functional>

// The threads a large load uses: one per core, or QUILLORY_THREADS when it
// is set to a number from 1 up (1: everything on the calling thread).
unsigned WorkerThreads();

// Runs Task(0) ... Task(Count - 1), on up to Threads threads at once (the
// calling thread one of them), and returns when all have run. A task must
// not throw.
void RunInParallel(std::size_t count, unsigned threads,
                   const std::function<void(std::size_t)>& task);
