#pragma once

#include <QString>

// The result of an operation that can fail: success, or failure with a reason the user can read.
// Nobody may drop one unread: the build refuses a call whose Outcome is ignored.
class [[nodiscard]] Outcome {
public:
    static Outcome success() { return Outcome(true, QString()); }
    static Outcome failure(const QString &reason) { return Outcome(false, reason); }

    bool ok() const { return m_ok; }
    const QString &reason() const { return m_reason; }

private:
    Outcome(bool ok, const QString &reason)
        : m_ok(ok)
        , m_reason(reason)
    {
    }

    bool m_ok;
    QString m_reason;
};
