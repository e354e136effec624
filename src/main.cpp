#include "shared/QtRussian.h"
#include "timetable/frmzorvel.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvel"));
    QApplication::setDesktopFileName(QStringLiteral("zorvel"));
    QtRussian::install();

    frmzorvel window;
    window.show();
    return QApplication::exec();
}
