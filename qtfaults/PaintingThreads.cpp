#include "PaintingThreads.h"

#include "QtFaults.h"

#include <QByteArray>
#include <QThreadPool>
#include <QtGlobal>

void paintWithoutThreadPool()
{
#if ZW_QT_PAINT_WITHOUT_THREAD_POOL
    // Qt 6.4 fills on the global pool; later versions on a pool of their own, which Qt leaves out
    // where this variable is set as it first paints.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    qputenv("QT_NO_GUI_THREADPOOL", QByteArrayLiteral("1"));
#endif
}
