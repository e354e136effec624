#pragma once

#include "timetable/CellChanges.h"
#include "timetable/CellEdit.h"
#include "timetable/ChangeKind.h"
#include "timetable/SlotSpeech.h"
#include "timetable/Week.h"

#include <QAbstractTableModel>
#include <QList>

class QRect;

// One week of a group's timetable as a table of 7 rows by 16 columns: the one store of its 112
// cell texts while the program runs, which the grid shows and everyone else reads. Nobody edits
// a cell through a view: every change of texts goes through apply(), which reports it with one
// cellsChanged (kind and the cells it replaced) after the views have been told.
//
// Each cell also holds what a screen reader says for it (SlotSpeech's words, as
// Qt::AccessibleTextRole and Qt::AccessibleDescriptionRole) and each header its day or slot,
// so that a view's accessibility reads them from the model as it reads the texts. Of two weeks,
// each slot's words also name its week, and the other week's lesson where it differs.
class WeekModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit WeekModel(QObject *parent = nullptr);

    const Week &week() const { return m_week; }
    const QString &text(int col, int row) const { return m_week.text(col, row); }

    // Writes the texts of one change in order and returns what it replaced; cells given the
    // text they hold are left out, and a change that replaces nothing is not reported.
    CellChanges apply(const QList<CellEdit> &edits, ChangeKind kind);
    // Every cell at once, in file order.
    CellChanges setWeek(const Week &week, ChangeKind kind);
    // Every cell at once, in file order, as apply() would write them.
    static QList<CellEdit> editsOf(const Week &week);

    // The week beside this one, of a group of two, with both weeks' names ("числитель",
    // "знаменатель"); none (nullptr) with one week. `other` outlives the pairing. The slots'
    // words follow it, and change with every change of its lessons.
    void setOtherWeek(const WeekModel *other, const QString &name = QString(),
                      const QString &otherName = QString());

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // The text of a cell (display and edit roles) and its words; how it looks is the view's.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A header's words (Qt::AccessibleTextRole): a column by its heading, a row by its slot.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Every cell can be selected; the lesson cells can be dragged.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void cellsChanged(const CellChanges &changes);

private:
    SlotSpeech::Words wordsOf(const QModelIndex &index) const;
    // The slots' words changed: the cells in the rectangle (col, row) are told.
    void tellWords(const QRect &cells);

    Week m_week;
    const WeekModel *m_other = nullptr;
    QString m_name;
    QString m_otherName;
    QMetaObject::Connection m_following;
};
