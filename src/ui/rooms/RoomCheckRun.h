#pragma once

#include "rooms/RoomGroup.h"
#include "rooms/RoomSurvey.h"

#include <QObject>
#include <QStringList>

#include <optional>

class QThread;

// One room check on a thread of its own, so that the window stays responsive while 200
// folders are read. What it needs is copied before it starts; the result comes back on the
// thread that started it, by finished().
class RoomCheckRun : public QObject {
    Q_OBJECT

public:
    explicit RoomCheckRun(QObject *parent = nullptr);
    // Waits for a check still running: its thread holds nothing of the window's.
    ~RoomCheckRun() override;

    // Starts a check; false while one runs.
    bool start(const QStringList &folders, const std::optional<RoomGroup> &open);
    bool isRunning() const { return m_thread != nullptr; }

signals:
    void finished(const RoomSurvey::Result &result);

private:
    QThread *m_thread = nullptr;
};
