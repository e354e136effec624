#include "recovery/RecoveryWriter.h"

RecoveryWriter::~RecoveryWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void RecoveryWriter::post(Job job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting = std::move(job);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void RecoveryWriter::finish()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return !m_waiting && !m_running; });
}

void RecoveryWriter::drop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_waiting = nullptr;
    m_done.wait(lock, [this] { return !m_running; });
}

void RecoveryWriter::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_waiting || m_ending; });
        if (!m_waiting)
            return; // ending, with nothing left to write
        Job job = std::move(m_waiting);
        m_waiting = nullptr;
        m_running = true;
        lock.unlock();
        job();
        job = nullptr; // what it holds goes before anyone is told the writer is idle
        lock.lock();
        m_running = false;
        if (!m_waiting)
            m_done.notify_all();
    }
}
