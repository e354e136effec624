#pragma once

// Qt's own texts (context menus, standard buttons, calendars) in Russian, whatever the
// system's locale, so they match the rest of the program.
class QtRussian {
public:
    // Needs a QCoreApplication. Loads Qt's Russian translation once and makes Russian (Russia)
    // the default locale. Returns false when the translation is not installed; Qt's own
    // texts then stay English, which is no error.
    static bool install();
};
