#include "export/CalendarTerm.h"

bool CalendarTerm::isValid() const
{
    return m_first.isValid() && m_last.isValid() && m_first <= m_last;
}
