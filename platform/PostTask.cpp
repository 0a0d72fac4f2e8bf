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
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex);
        batch.swap(queue);
    }
    for (auto& task : batch) task();
    return !batch.empty();
}

void SetPostTaskWaker(void (*w)()) { waker.store(w); }

}  // namespace platform
