#pragma once

#include "shared/Outcome.h"

#include <QString>
#include <optional>
#include <utility>

// The result of an operation that gives a value or fails: the value, or, as an Outcome says it,
// the reason the user can read. Like an Outcome it cannot be dropped unread.
template <typename T> class [[nodiscard]] Result {
public:
    // Success with `value`.
    Result(T value)
        : m_value(std::move(value))
    {
    }
    // The failure an Outcome tells; a successful Outcome has no value to give, so it is taken
    // for a failure without a reason, which no caller passes.
    Result(const Outcome &failure)
        : m_reason(failure.reason())
    {
    }
    static Result failure(const QString &reason) { return Result(Outcome::failure(reason)); }

    bool ok() const { return m_value.has_value(); }
    // Empty on success.
    const QString &reason() const { return m_reason; }
    Outcome outcome() const { return ok() ? Outcome::success() : Outcome::failure(m_reason); }

    // Only on success.
    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    const T *operator->() const { return &*m_value; }
    T *operator->() { return &*m_value; }
    const T &operator*() const & { return *m_value; }

private:
    std::optional<T> m_value;
    QString m_reason;
};
