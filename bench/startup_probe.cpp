// Start-up to the first painted frame. The probe shows one window, notes the wall-clock time
// (CLOCK_REALTIME, microseconds) at each step up to the end of that window's first paint,
// prints the times on one line and ends. The caller notes the time right before it starts the
// process, so the line gives the whole start-up and where it went.
//
// Built twice from this file:
//   startup_probe            the timetable window, made exactly as the program's main() makes
//                            it, from the files in the current folder
//   empty_window WxH [stay] [text]
//                            a bare QWidget of that size, linked against Qt Widgets only: the
//                            floor. "stay" keeps it open after the line, for idle figures;
//                            "text" puts one label in it, so the floor pays for the fonts too.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

#ifdef PROBE_TIMETABLE
#include "timetable/frmzorvel.h"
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
    stamps.app = now();

    frmzorvel window;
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
