#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: icon, title, version, an author line and a contact line. It is shown
// without an owner and without waiting; OK, Enter, Esc and the close box destroy it.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

private:
    void Form_Load();
    void cmdOK_Click();

    QLabel *picIcon = nullptr;
    QPushButton *cmdOK = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
};
