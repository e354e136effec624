// A check that fails while a real box waits for its answer. The suite expects this program
// to fail, and within seconds: if it ever hangs instead, the box was left open.
#include "shared/Boxes.h"
#include "support/ShownBox.h"

#include <QTest>

class FailInsideBoxTest : public QObject {
    Q_OBJECT

private slots:
    void failedCheckClosesTheBox();
};

void FailInsideBoxTest::failedCheckClosesTheBox()
{
    ShownBox::whenShown([](QWidget *box) {
        QCOMPARE(box->windowTitle(), QStringLiteral("not the box's title")); // fails, returns
    });
    Boxes::message(QStringLiteral("Сохранено"), Boxes::OkOnly, Boxes::mainTitle());
}

QTEST_MAIN(FailInsideBoxTest)
#include "tst_failinsidebox.moc"
