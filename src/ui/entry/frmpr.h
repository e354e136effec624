#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class ChoiceListModel;
class GroupTimetable;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct EntryResult;

// The lesson entry dialog, "Ввод данных". A fresh window is built for every lesson; the
// answer goes to an EntryResult that outlives it. Building the window runs its load step,
// which reads the group's three choice lists afresh from pr.txt, tip.txt and aud.txt in its
// folder, each shown through one model filled once.
//
// The dialog never calls the timetable window: it reads `py` (the slot the lesson starts at)
// through the reference it is given, re-enables the window it was opened from, and leaves its
// answer in the EntryResult with otv = -1 for the timetable window's poll.
class frmpr : public QDialog {
    Q_OBJECT

public:
    // `group` gives the lists and outlives the dialog.
    frmpr(EntryResult &result, const qint16 &py, GroupTimetable &group, QWidget *timetableWindow);
    ~frmpr() override;

    // The heading that names the slot being edited; the timetable window writes it.
    QLabel *lbl() const { return m_lbl; }

    // The fields start with the lesson the slot holds instead of the rows of hyphens.
    void startWith(const QString &subject, const QString &type, const QString &room);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void showEvent(QShowEvent *event) override;

    void buildWindow();
    void nameControls();
    void Form_Load();
    void loadList(QComboBox *box, ChoiceListModel *list);
    void addToList(QComboBox *box, ChoiceListModel *list, void (*added)());
    void finishCancel();
    void cmd1_Click();
    void cmd2_Click();
    void cmd3_Click();
    void cmdOK_Click();
    void cmdotm_Click();

    EntryResult &m_result;
    const qint16 &m_py;
    QPointer<QWidget> m_timetableWindow; // re-enabled at OK and Cancel
    bool m_finished = false;             // OK or Cancel has run; a later close event is no Cancel

    // The three lists and their files; each combo box shows its list's entries.
    ChoiceListModel *m_prList = nullptr;
    ChoiceListModel *m_tipList = nullptr;
    ChoiceListModel *m_audList = nullptr;

    QLabel *m_lbl = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *cmbpr = nullptr;
    QPushButton *cmd1 = nullptr;
    QLineEdit *txtkol = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *cmbtip = nullptr;
    QPushButton *cmd2 = nullptr;
    QComboBox *cmbaud = nullptr;
    QPushButton *cmd3 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdotm = nullptr;
};
