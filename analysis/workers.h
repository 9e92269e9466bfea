#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace torvane::breaking {

// Runs one job on a fixed number of threads, the calling thread among them,
// and returns when every thread is done; the threads live as long as the
// pool so that the many short steps of a search cost no thread starts.
class Workers {
  public:
    explicit Workers(int count);
    ~Workers();
    Workers(const Workers &) = delete;
    Workers &operator=(const Workers &) = delete;

    int count() const { return count_; }

    void run(const std::function<void(int)> &job);

  private:
    void loop(int index);

    int count_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)> *job_ = nullptr;
    int busy_ = 0;
    std::uint64_t generation_ = 0;
    bool quitting_ = false;
};

} // namespace torvane::breaking
