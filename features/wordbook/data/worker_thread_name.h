#pragma once

#include <pthread.h>

namespace movra::features::wordbook {

// Labels the worker thread with its job while the job runs
// ("book-catalog.response", "ocr-image.encode"): as the thread's own label,
// and as its system name (cut to the system's 15 characters), which
// debuggers and process lists show. Not the QThread object's name: that
// object belongs to the thread that made it, and writing its properties
// from the worker races with that thread's bindings.
class WorkerThreadName
{
public:
    explicit WorkerThreadName(const char *label) : previous_(current_)
    {
        current_ = label;
        if (pthread_getname_np(pthread_self(), systemName_, sizeof systemName_) != 0)
            systemName_[0] = '\0';
        setSystemName(label);
    }
    ~WorkerThreadName()
    {
        current_ = previous_;
        if (systemName_[0] != '\0')
            setSystemName(systemName_);
    }
    WorkerThreadName(const WorkerThreadName &) = delete;
    WorkerThreadName &operator=(const WorkerThreadName &) = delete;

    // The label of the job running on this thread; null outside one.
    static const char *current() { return current_; }

private:
    static void setSystemName(const char *name)
    {
        char cut[16] = {};
        for (int i = 0; i < 15 && name[i] != '\0'; ++i)
            cut[i] = name[i];
        pthread_setname_np(pthread_self(), cut);
    }

    const char *previous_;
    char systemName_[16] = {};
    static inline thread_local const char *current_ = nullptr;
};

} // namespace movra::features::wordbook
