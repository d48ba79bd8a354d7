#pragma once

namespace movra::features::wordbook {

// Labels the worker thread with its job while the job runs
// ("book-catalog.response", "ocr-image.encode"). The label is the thread's
// own: the QThread object belongs to the thread that made it, and writing
// its properties (objectName) from the worker races with that thread's
// bindings.
class WorkerThreadName
{
public:
    explicit WorkerThreadName(const char *label) : previous_(current_) { current_ = label; }
    ~WorkerThreadName() { current_ = previous_; }
    WorkerThreadName(const WorkerThreadName &) = delete;
    WorkerThreadName &operator=(const WorkerThreadName &) = delete;

    // The label of the job running on this thread; null outside one.
    static const char *current() { return current_; }

private:
    const char *previous_;
    static inline thread_local const char *current_ = nullptr;
};

} // namespace movra::features::wordbook
