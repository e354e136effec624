#pragma once

// The error number the system leaves for a call that failed (errno; on Windows, the last
// error), taken right where the call failed. It is cleared before the call, so that a number
// left by an earlier call is never taken for this one's.
class SystemError {
public:
    static void clear();
    // 0 when the failing call set none.
    static int last();
};
