#pragma once

#include <QObject>
#include <functional>

class ExportCommands;
class FileMenu;
class PrintCommands;
class QAction;
class QWidget;
class Week;

// The "&Файл" items that take the week out of the program: printing, PDF and picture, and the
// calendar, web page and table exports, each run by its command class, each after `before`
// (the recovery copy put on disk: a printer driver or a file dialog may bring a crash).
class OutputActions : public QObject {
    Q_OBJECT

public:
    using WeekSource = std::function<Week()>;
    using FolderSource = std::function<QString()>;

    OutputActions(FileMenu *menu, WeekSource week, FolderSource folder,
                  std::function<void()> before, QWidget *window);
    ~OutputActions() override;

private:
    QAction *action(const char *name, const QString &text, std::function<void()> run);

    std::function<void()> m_before;
    std::unique_ptr<PrintCommands> m_print;
    std::unique_ptr<ExportCommands> m_export;
};
