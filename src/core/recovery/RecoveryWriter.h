#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The one thread of the program besides the user interface's: it writes the recovery copy, so
// that an edit never waits for the disk. It holds one job at a time: a job posted while
// another waits replaces it, as only the latest week matters. The thread starts with the
// first job.
class RecoveryWriter {
public:
    using Job = std::function<void()>;

    RecoveryWriter() = default;
    // Runs the job waiting, if any, and ends the thread.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter &) = delete;
    RecoveryWriter &operator=(const RecoveryWriter &) = delete;

    // Runs `job` on the writer's thread, in place of one that has not started yet.
    void post(Job job);
    // Returns once the job waiting and the one running are done.
    void finish();
    // Forgets the job waiting and returns once the one running is done.
    void drop();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake; // a job came, or the thread is to end
    std::condition_variable m_done; // the thread has nothing left to do
    Job m_waiting;
    bool m_running = false;
    bool m_ending = false;
    std::thread m_thread;
};
