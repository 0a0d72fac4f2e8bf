#include "platform/PostTask.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

namespace platform {
namespace {
std::mutex mutex;
std::deque<std::function<void()>> queue;
std::atomic<void (*)()> waker{nullptr};
}  // namespace

void PostTask(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(std::move(task));
    }
    if (auto w = waker.load()) w();
}

bool RunPostedTasks() {
    // The tasks posted so far; those they post run at the next call. A task that throws
    // leaves the others queued.
    size_t count;
    {
        std::lock_guard<std::mutex> lock(mutex);
        count = queue.size();
    }
    for (size_t i = 0; i < count; ++i) {
        std::function<void()> task;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (queue.empty()) break;  // a task's own loop ran the rest
            task = std::move(queue.front());
            queue.pop_front();
        }
        task();
    }
    return count > 0;
}

void SetPostTaskWaker(void (*w)()) { waker.store(w); }

}  // namespace platform
