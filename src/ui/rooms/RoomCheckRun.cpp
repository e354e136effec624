#include "rooms/RoomCheckRun.h"

#include <QThread>

#include <memory>

RoomCheckRun::RoomCheckRun(QObject *parent)
    : QObject(parent)
{
}

RoomCheckRun::~RoomCheckRun()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

bool RoomCheckRun::start(const QStringList &folders, const std::optional<RoomGroup> &open)
{
    if (m_thread)
        return false;
    auto result = std::make_shared<RoomSurvey::Result>();
    m_thread =
        QThread::create([result, folders, open] { *result = RoomSurvey::run(folders, open); });
    connect(m_thread, &QThread::finished, this, [this, result] {
        m_thread->deleteLater();
        m_thread = nullptr;
        emit finished(*result);
    });
    m_thread->start();
    return true;
}
