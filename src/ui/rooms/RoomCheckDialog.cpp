#include "rooms/RoomCheckDialog.h"

#include "folders/WorkFolder.h"
#include "rooms/GroupFolder.h"
#include "rooms/RoomCheckRun.h"
#include "rooms/RoomClashText.h"
#include "shared/Boxes.h"
#include "shared/FileReason.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int folderRole = Qt::UserRole;
constexpr int clashRole = Qt::UserRole + 1; // the row's index in the last result
constexpr int nameRole = Qt::UserRole + 2;  // a group's text before any reason

QString slotText(const RoomClash::Side &side)
{
    QString text = QStringLiteral("%1 пара").arg(side.slot);
    if (!side.time.trimmed().isEmpty())
        text += QStringLiteral(" (") + side.time.trimmed() + u')';
    return text;
}

QString groupText(const RoomClash::Side &side)
{
    const QString cycle = RoomClashText::weeks(side);
    return cycle.isEmpty() ? side.title : QStringLiteral("%1 (%2)").arg(side.title, cycle);
}

} // namespace

RoomCheckDialog::RoomCheckDialog(Window window, const RoomCheckChoice &choice, QWidget *parent)
    : QDialog(parent)
    , m_window(std::move(window))
    , m_choice(choice)
    , m_run(new RoomCheckRun(this))
{
    setObjectName(QStringLiteral("frmrooms"));
    setWindowTitle(title());

    auto *groupsLabel = new QLabel(QStringLiteral("&Группы:"), this);
    lstgroups = new QListWidget(this);
    lstgroups->setObjectName(QStringLiteral("lstgroups"));
    groupsLabel->setBuddy(lstgroups);
    cmdaddfolder = new QPushButton(QStringLiteral("&Добавить папку…"), this);
    cmdaddfolder->setObjectName(QStringLiteral("cmdaddfolder"));
    cmdcheck = new QPushButton(QStringLiteral("&Проверить"), this);
    cmdcheck->setObjectName(QStringLiteral("cmdcheck"));
    lblresult = new QLabel(this);
    lblresult->setObjectName(QStringLiteral("lblresult"));
    lblresult->setWordWrap(true);
    lstclashes = new QTreeWidget(this);
    lstclashes->setObjectName(QStringLiteral("lstclashes"));
    lstclashes->setRootIsDecorated(false);
    lstclashes->setUniformRowHeights(true);
    lstclashes->setHeaderLabels({QStringLiteral("Группа"), QStringLiteral("День"),
                                 QStringLiteral("Пара"), QStringLiteral("Аудитория"),
                                 QStringLiteral("Занятие"), QStringLiteral("Другая группа"),
                                 QStringLiteral("Её пара"), QStringLiteral("Её занятие")});
    lstclashes->header()->setStretchLastSection(true);
    cmdclose = new QPushButton(QStringLiteral("Закрыть"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdaddfolder);
    buttons->addWidget(cmdcheck);
    buttons->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdclose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(groupsLabel);
    layout->addWidget(lstgroups, 2);
    layout->addLayout(buttons);
    layout->addWidget(lblresult);
    layout->addWidget(lstclashes, 3);
    layout->addLayout(bottom);
    resize(960, 540);

    connect(cmdaddfolder, &QPushButton::clicked, this, [this] { addFolder(); });
    connect(cmdcheck, &QPushButton::clicked, this, [this] { check(); });
    connect(cmdclose, &QPushButton::clicked, this, &QDialog::close);
    connect(lstgroups, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        m_choice.setChecked(item->data(folderRole).toString(), item->checkState() == Qt::Checked);
    });
    connect(lstclashes, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item, int column) { openRow(item, column); });
    connect(m_run, &RoomCheckRun::finished, this,
            [this](const RoomSurvey::Result &result) { showResult(result); });
}

RoomCheckDialog::~RoomCheckDialog() = default;

bool RoomCheckDialog::isChecking() const
{
    return m_run->isRunning();
}

QListWidgetItem *RoomCheckDialog::addGroup(const QString &folder, bool open)
{
    const QString name = QDir(folder).dirName();
    auto *item = new QListWidgetItem(open ? QStringLiteral("%1 (открыта)").arg(name) : name);
    item->setData(folderRole, folder);
    item->setData(nameRole, item->text());
    item->setToolTip(QDir::toNativeSeparators(folder));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(m_choice.isChecked(folder) ? Qt::Checked : Qt::Unchecked);
    lstgroups->addItem(item);
    return item;
}

void RoomCheckDialog::listGroups()
{
    const QSignalBlocker quiet(lstgroups);
    lstgroups->clear();
    const QString open = WorkFolder::canonical(m_window.folder());
    const QStringList folders = GroupFolder::candidates(open, m_window.recent() + m_choice.added());
    // The open group first: it is a group whatever its folder holds, as the window shows it.
    addGroup(open, true);
    for (const QString &folder : folders) {
        if (folder != open && GroupFolder::looksLikeGroup(folder))
            addGroup(folder, false);
    }
}

bool RoomCheckDialog::check()
{
    if (isChecking())
        return false;
    const QString open = WorkFolder::canonical(m_window.folder());
    bool openChecked = false;
    QStringList folders;
    for (int i = 0; i < lstgroups->count(); ++i) {
        const QListWidgetItem *item = lstgroups->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString folder = item->data(folderRole).toString();
        if (folder == open)
            openChecked = true;
        else
            folders.append(folder);
    }
    // What the window shows is copied here, before the thread starts.
    std::optional<RoomGroup> shown;
    if (openChecked)
        shown = m_window.shown();
    cmdcheck->setEnabled(false);
    lblresult->setText(QStringLiteral("Проверка…"));
    return m_run->start(folders, shown);
}

void RoomCheckDialog::showResult(const RoomSurvey::Result &result)
{
    m_result = result;
    cmdcheck->setEnabled(true);
    lstclashes->clear();
    for (int i = 0; i < result.clashes.size(); ++i) {
        const RoomClash &clash = result.clashes.at(i);
        QStringList texts(Columns);
        texts[Group] = groupText(clash.first);
        texts[Day] = RoomClashText::dayName(clash.day);
        texts[Slot] = slotText(clash.first);
        texts[Room] = clash.first.lesson.room().trimmed();
        texts[Lesson] = clash.first.lesson.title();
        texts[OtherGroup] = groupText(clash.second);
        texts[OtherSlot] = slotText(clash.second);
        texts[OtherLesson] = clash.second.lesson.title();
        auto *item = new QTreeWidgetItem(texts);
        item->setData(0, clashRole, i);
        const QString line = RoomClashText::line(clash);
        for (int column = 0; column < Columns; ++column)
            item->setToolTip(column, line);
        lstclashes->addTopLevelItem(item);
    }
    for (int column = 0; column < Columns - 1; ++column)
        lstclashes->resizeColumnToContents(column);

    // The groups that could not be read stay in the list, with their reason.
    QHash<QString, QString> reasons;
    for (const RoomSurvey::Skipped &skipped : result.skipped)
        reasons.insert(skipped.folder, skipped.reason);
    for (const QString &folder : result.passedOver)
        reasons.insert(folder, QStringLiteral("В папке нет расписания группы."));
    const QSignalBlocker quiet(lstgroups);
    for (int i = 0; i < lstgroups->count(); ++i) {
        QListWidgetItem *item = lstgroups->item(i);
        const QString folder = item->data(folderRole).toString();
        const QString name = item->data(nameRole).toString();
        const auto reason = reasons.constFind(folder);
        const bool read = reason == reasons.cend();
        item->setText(read ? name
                           : QStringLiteral("%1 — не проверена: %2").arg(name, reason.value()));
        item->setToolTip(read ? QDir::toNativeSeparators(folder) : reason.value());
    }

    QString text = result.clashes.isEmpty()
                       ? freeText()
                       : QStringLiteral("Совпадений: %1. Двойной щелчок по строке открывает "
                                        "группу на этой паре.")
                             .arg(result.clashes.size());
    if (!result.skipped.isEmpty())
        text += QStringLiteral("\nНе проверено групп: %1 (причина — в списке групп).")
                    .arg(result.skipped.size());
    lblresult->setText(text);
    emit checked(result);
}

void RoomCheckDialog::openRow(QTreeWidgetItem *item, int column)
{
    const int index = item->data(0, clashRole).toInt();
    if (index < 0 || index >= m_result.clashes.size())
        return;
    const RoomClash &clash = m_result.clashes.at(index);
    const RoomClash::Side &side = column >= OtherGroup ? clash.second : clash.first;
    m_window.open(side.folder, clash.day, side.slot, side.weeks);
}

void RoomCheckDialog::addFolder()
{
    const QString start = QFileInfo(WorkFolder::canonical(m_window.folder())).path();
    const QString folder = Boxes::chooseFolder(QStringLiteral("Добавить папку"), start);
    if (folder.isEmpty())
        return;
    if (!GroupFolder::looksLikeGroup(folder)) {
        Boxes::error(QStringLiteral("В папке %1 нет расписания группы: нужны file.txt и хотя бы "
                                    "один из файлов pr.txt, tip.txt, aud.txt, zorvel.ini.")
                         .arg(FileReason::path(folder)));
        return;
    }
    m_choice.add(folder);
    m_choice.setChecked(folder, true);
    listGroups();
}
