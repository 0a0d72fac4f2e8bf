// Work handed to the one window thread from any thread (the audio callbacks post here).
#pragma once

#include <functional>

namespace platform {

// Thread-safe: queues `task` to run on the window thread and wakes a waiting loop.
void PostTask(std::function<void()> task);

// Window thread: runs the tasks posted so far, in order; answers whether any ran.
bool RunPostedTasks();

// The event loop installs how a waiting loop is woken (called from any thread).
void SetPostTaskWaker(void (*waker)());

}  // namespace platform
