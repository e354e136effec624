#include "export/OutputActions.h"

#include "export/ExportCommands.h"
#include "folders/FileMenu.h"
#include "print/PrintCommands.h"
#include "timetable/NamedWeek.h"
#include "timetable/Week.h"

#include <QAction>
#include <QWidget>

OutputActions::OutputActions(FileMenu *menu, WeekSource week, WeeksSource weeks,
                             ColourSource colours, FolderSource folder, GroupSettings *settings,
                             QWidget *window)
    : QObject(window)
    , m_print(std::make_unique<PrintCommands>(week, colours, folder, window))
    , m_export(std::make_unique<ExportCommands>(week, colours, folder, settings))
{
    m_print->setWeeks(weeks);
    m_export->setWeeks(weeks);
    QAction *print = action("mnuprint", QStringLiteral("Печать…"), [this] { m_print->print(); });
    print->setShortcut(QKeySequence::Print);
    menu->addPrintActions({
        print,
        action("mnupreview", QStringLiteral("Предварительный просмотр…"),
               [this] { m_print->preview(); }),
    });
    menu->addExportActions({
        action("mnupdf", QStringLiteral("Сохранить как PDF…"), [this] { m_print->savePdf(); }),
        action("mnuimage", QStringLiteral("Сохранить как изображение…"),
               [this] { m_print->saveImage(); }),
        action("mnuics", QStringLiteral("Экспорт в календарь (.ics)…"),
               [this] { m_export->exportCalendar(); }),
        action("mnuhtml", QStringLiteral("Экспорт веб-страницы (.html)…"),
               [this] { m_export->exportWebPage(); }),
        action("mnucsv", QStringLiteral("Экспорт таблицы (.csv)…"),
               [this] { m_export->exportTable(); }),
        action("mnuxlsx", QStringLiteral("Экспорт таблицы Excel (.xlsx)…"),
               [this] { m_export->exportWorkbook(); }),
    });
}

OutputActions::~OutputActions() = default;

QAction *OutputActions::action(const char *name, const QString &text, std::function<void()> run)
{
    auto *item = new QAction(text, this);
    item->setObjectName(QLatin1String(name));
    connect(item, &QAction::triggered, this, [this, run = std::move(run)] {
        if (m_before)
            m_before();
        run();
    });
    return item;
}

void OutputActions::setCalendarWeeks(std::function<QList<IcsWriter::TermWeek>()> weeks)
{
    m_export->setCalendarWeeks(std::move(weeks));
}

void OutputActions::setTermKeeper(std::function<Outcome(const TermChoice &)> keep)
{
    m_export->setTermKeeper(std::move(keep));
}
