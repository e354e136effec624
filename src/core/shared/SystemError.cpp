#include "shared/SystemError.h"

#include <QtGlobal>

#include <cerrno>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

void SystemError::clear()
{
#ifdef Q_OS_WIN
    ::SetLastError(0);
#endif
    errno = 0;
}

int SystemError::last()
{
#ifdef Q_OS_WIN
    if (const DWORD code = ::GetLastError())
        return int(code);
#endif
    return errno;
}
