#pragma once
// One process-wide instance of a class, made on first use by its
// parameterless constructor and then set up by its Initialize hook, both under
// a re-entrant lock per class. The instance lives to the end of the process.
//
//   class Updater : public common::singleton::Singleton<Updater> {
//       friend class common::singleton::Singleton<Updater>;  // for a private constructor
//       Updater() = default;
//       void Initialize() override { ... }
//   };
//   Updater::Instance().Start();

#include <atomic>
#include <mutex>

namespace common::singleton {

template <class T>
class Singleton {
public:
    // The instance, made and initialised on the first call. A second thread
    // asking meanwhile waits until Initialize has returned; Initialize itself
    // may ask for the instance on its own thread. An exception of Initialize
    // reaches the first caller; the instance stays stored and is not
    // initialised again.
    static T& Instance() {
        if (T* p = ready_.load(std::memory_order_acquire)) return *p;
        std::lock_guard lock(Lock());
        if (instance_) return *instance_;
        instance_ = new T();  // lives to the end of the process
        struct Publish {
            ~Publish() { ready_.store(instance_, std::memory_order_release); }
        } publish;
        static_cast<Singleton&>(*instance_).Initialize();
        return *instance_;
    }

    // Gives the instance without making one; false (and null) when there is none yet.
    static bool TryGetInstance(T*& instance) {
        std::lock_guard lock(Lock());
        instance = instance_;
        return instance != nullptr;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    virtual ~Singleton() = default;

    // Runs once, right after construction, under the class's lock.
    virtual void Initialize() {}

private:
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex* const lock = new std::recursive_mutex();
        return *lock;
    }

    static inline T* instance_ = nullptr;          // guarded by Lock()
    static inline std::atomic<T*> ready_{nullptr};  // set once Initialize has returned
};

}  // namespace common::singleton
