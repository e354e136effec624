#include "support/SampleWindow.h"

#include "timetable/frmzorvel.h"

#include <QTest>

SampleWindow::SampleWindow()
    : m_dir(std::make_unique<ScratchFolder>())
    , m_boxes(std::make_unique<BoxScript>())
{
    m_dir->seedFromSample();
}

SampleWindow::~SampleWindow()
{
    // The window first: it may still answer a box on its way out.
    m_window.reset();
    m_boxes.reset();
    m_dir.reset();
}

bool SampleWindow::start()
{
    m_window.reset();
    m_window = std::make_unique<frmzorvel>();
    m_window->show();
    return QTest::qWaitForWindowActive(m_window.get());
}
