// Start-up to the first painted frame. The probe shows one window, notes the wall-clock time
// (CLOCK_REALTIME, microseconds) at each step up to the end of that window's first paint,
// prints the times on one line and ends. The caller notes the time right before it starts the
// process, so the line gives the whole start-up and where it went.
//
// Built three times from this file:
//   startup_probe            the timetable window, made exactly as the program's main() makes
//                            it, from the files in the current folder
//   empty_window WxH [stay] [text]
//                            a bare QWidget of that size, linked against Qt Widgets only: the
//                            floor. "stay" keeps it open after the line, for idle figures;
//                            "text" puts one label in it, so the floor pays for the fonts too.
//   same_widgets [stay]      the widgets the timetable window shows at its first paint, made
//                            plainly with Qt Widgets alone: a menu bar with the same menus, the
//                            four buttons, a 7 x 16 table holding the texts of file.txt in the
//                            current folder, and the status line. The floor of the program's
//                            own start-up, with none of its work behind the widgets.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

#if defined(PROBE_TIMETABLE)
#include "shared/AppStyle.h"
#include "shared/QtRussian.h"
#include "timetable/frmzorvel.h"
#elif defined(PROBE_SAME_WIDGETS)
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableWidget>
#include <cstring>
#else
#include <QLabel>
#include <cstring>
#endif

namespace {

long long now()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

struct Stamps {
    long long main = 0;    // main() entered: the loader and static set-up are behind
    long long app = 0;     // QApplication made: platform plugin, X connection
    long long built = 0;   // the window object made
    long long shown = 0;   // show() returned: native window created and mapped
    long long exposed = 0; // the first expose event reached the window
    long long painted = 0; // the first frame painted and flushed
};

// Watches the window for its first expose and its first paint. The time is taken once the
// paint's event has been handled in full, i.e. when the whole frame (children included) has
// been painted and flushed to the X server.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget &window, Stamps &stamps, bool stay)
        : m_window(window)
        , m_stamps(stamps)
        , m_stay(stay)
    {
        m_window.installEventFilter(this);
    }

    void watchNativeWindow()
    {
        if (QWindow *handle = m_window.windowHandle())
            handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_stamps.exposed == 0 &&
            watched == m_window.windowHandle()) {
            m_stamps.exposed = now();
        } else if (event->type() == QEvent::Paint && watched == &m_window && !m_painting) {
            m_painting = true;
            QTimer::singleShot(0, this, [this] { finish(); });
        }
        return false;
    }

private:
    void finish()
    {
        m_stamps.painted = now();
        if (m_stamps.exposed == 0)
            m_stamps.exposed = m_stamps.painted;
        std::printf("main=%lld app=%lld built=%lld shown=%lld exposed=%lld painted=%lld "
                    "size=%dx%d\n",
                    m_stamps.main, m_stamps.app, m_stamps.built, m_stamps.shown, m_stamps.exposed,
                    m_stamps.painted, m_window.width(), m_window.height());
        std::fflush(stdout);
        if (!m_stay)
            QCoreApplication::exit(0);
    }

    QWidget &m_window;
    Stamps &m_stamps;
    bool m_stay;
    bool m_painting = false;
};

#ifdef PROBE_SAME_WIDGETS
// The timetable window's shape, in pixels at 96 dots per inch.
constexpr int rows = 7;
constexpr int cols = 16;
constexpr int rowHeight = 22;
constexpr int clientWidth = 1125;
constexpr int clientHeight = 375;
constexpr int buttonLefts[] = {64, 112, 168, 224};
constexpr int buttonTop = 16;
constexpr int buttonSize = 49;
constexpr QRect gridPlace(0, 80, 1129, 161);
constexpr QRect statusPlace(8, 352, 1109, 17);

QStringList cellTexts()
{
    QFile file(QStringLiteral("file.txt"));
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    QStringDecoder decode("windows-1251");
    const QString text = decode.isValid() ? QString(decode(bytes)) : QString::fromLatin1(bytes);
    return text.split(QStringLiteral("\r\n"));
}

void addMenu(QMenuBar *bar, const QString &title, const QStringList &items)
{
    QMenu *menu = bar->addMenu(title);
    for (const QString &item : items) {
        if (item.isEmpty())
            menu->addSeparator();
        else
            menu->addAction(item);
    }
}

int columnWidth(int col)
{
    if (col == 0)
        return 20;
    if (col == 1)
        return 73;
    return col % 2 == 0 ? 120 : 27;
}

void buildSameWidgets(QMainWindow &window)
{
    window.setWindowTitle(QStringLiteral("Зорвел"));
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);

    QMenuBar *bar = window.menuBar();
    addMenu(bar, QStringLiteral("&Меню"),
            {QStringLiteral("&Сохранить"), QStringLiteral("&Очистить"), QString(),
             QStringLiteral("О &программе"), QString(), QStringLiteral("&Выход")});
    addMenu(bar, QStringLiteral("&Файл"),
            {QStringLiteral("Открыть папку…"), QStringLiteral("Недавние папки"), QString(),
             QStringLiteral("Печать…"), QStringLiteral("Предварительный просмотр…"),
             QStringLiteral("Сохранить как PDF…"), QStringLiteral("Сохранить как изображение…"),
             QString(), QStringLiteral("Экспорт в календарь (.ics)…"),
             QStringLiteral("Экспорт веб-страницы (.html)…"),
             QStringLiteral("Экспорт таблицы (.csv)…")});
    addMenu(bar, QStringLiteral("&Правка"),
            {QStringLiteral("Отменить"), QStringLiteral("Повторить"), QString(),
             QStringLiteral("Вырезать занятие"), QStringLiteral("Копировать занятие"),
             QStringLiteral("Вставить занятие"), QStringLiteral("Удалить занятие")});

    for (const int left : buttonLefts) {
        auto *button = new QPushButton(client);
        button->setGeometry(left, buttonTop, buttonSize, buttonSize);
        button->setIconSize(QSize(32, 32));
    }

    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSizeF(8.25);
    auto *table = new QTableWidget(rows, cols, client);
    table->setFont(font);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setGeometry(gridPlace);
    const QStringList texts = cellTexts();
    for (int c = 0; c < cols; ++c) {
        table->setColumnWidth(c, columnWidth(c));
        for (int r = 0; r < rows; ++r) {
            auto *item = new QTableWidgetItem(texts.value(c * rows + r));
            item->setTextAlignment(Qt::AlignCenter);
            table->setItem(r, c, item);
        }
    }
    for (int r = 0; r < rows; ++r)
        table->setRowHeight(r, rowHeight);

    auto *status = new QLabel(QStringLiteral("startup"), client);
    status->setGeometry(statusPlace);
    QFont small = status->font();
    small.setPointSize(8);
    status->setFont(small);
    window.resize(clientWidth, clientHeight + bar->sizeHint().height());
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    Stamps stamps;
    stamps.main = now();

#ifdef PROBE_TIMETABLE
    const bool stay = false;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvel"));
    QApplication::setDesktopFileName(QStringLiteral("zorvel"));
    QApplication::setStyle(new AppStyle);
    QtRussian::install();
    stamps.app = now();

    frmzorvel window;
#elif defined(PROBE_SAME_WIDGETS)
    const bool stay = argc > 1 && std::strcmp(argv[1], "stay") == 0;
    QApplication app(argc, argv);
    stamps.app = now();

    QMainWindow window;
    buildSameWidgets(window);
#else
    int width = 0;
    int height = 0;
    if (argc < 2 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 ||
        height <= 0) {
        std::fprintf(stderr, "usage: %s WIDTHxHEIGHT [stay] [text]\n", argv[0]);
        return 2;
    }
    bool stay = false;
    bool text = false;
    for (int i = 2; i < argc; ++i) {
        stay = stay || std::strcmp(argv[i], "stay") == 0;
        text = text || std::strcmp(argv[i], "text") == 0;
    }
    QApplication app(argc, argv);
    stamps.app = now();

    QWidget window;
    window.resize(width, height);
    if (text)
        new QLabel(QStringLiteral("Понедельник"), &window);
#endif
    stamps.built = now();

    FirstFrame watcher(window, stamps, stay);
    window.show();
    watcher.watchNativeWindow();
    stamps.shown = now();
    return QApplication::exec();
}
