#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// Looks at a real modal box while the code under test waits in it. However the look ends,
// with a failed compare returning early or with no answer given, a box still open afterwards
// is closed, so the test fails at once instead of waiting for a person.
class ShownBox {
public:
    using Look = std::function<void(QWidget *box)>;

    // Runs `look` on the next modal box, once it is up.
    static void whenShown(Look look);

    explicit ShownBox(QWidget *box);
    ~ShownBox();
    ShownBox(const ShownBox &) = delete;
    ShownBox &operator=(const ShownBox &) = delete;

private:
    QPointer<QWidget> m_box;
};
