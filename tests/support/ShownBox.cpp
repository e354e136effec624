#include "support/ShownBox.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace {

void closeBox(QWidget *box)
{
    if (auto *dialog = qobject_cast<QDialog *>(box))
        dialog->done(QDialog::Rejected); // ends the box's own event loop whatever its buttons
    else
        box->close();
}

// A box that comes up only after the look gave up on it would wait for ever: close it when
// it comes.
void closeWhenItComes()
{
    auto *watch = new QTimer(qApp);
    watch->setInterval(10);
    QObject::connect(watch, &QTimer::timeout, watch, [watch] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            qWarning("a box that came late was closed: %s", qPrintable(box->windowTitle()));
            closeBox(box);
            watch->deleteLater();
        }
    });
    watch->start();
}

} // namespace

void ShownBox::whenShown(Look look)
{
    QTimer::singleShot(0, [look = std::move(look)] {
        if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; })) {
            closeWhenItComes();
            QFAIL("no box came up");
        }
        const ShownBox guard(QApplication::activeModalWidget());
        look(QApplication::activeModalWidget());
    });
}

ShownBox::ShownBox(QWidget *box)
    : m_box(box)
{
}

ShownBox::~ShownBox()
{
    if (!m_box || !m_box->isVisible())
        return;
    if (!QTest::currentTestFailed())
        QTest::qFail("the box was left open", __FILE__, __LINE__);
    closeBox(m_box);
}
