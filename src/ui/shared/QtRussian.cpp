#include "shared/QtRussian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

bool QtRussian::install()
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);

    static QPointer<QTranslator> installed; // gone with the application that owned it
    if (installed)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    // Named by the locale rather than the system's: LANG=C must not make them English.
    if (!translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
