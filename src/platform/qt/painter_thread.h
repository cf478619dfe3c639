#pragma once
// The one thread every frame of the window is drawn on, and the text is laid out on.
//
// Qt's painter splits every large fill into pieces for its thread pool and waits for them; from
// one of the pool's own threads it fills at once, which spares two thread switches a fill (more
// than half of the time a frame took). The pool keeps one thread, for good. Fonts in Qt belong to
// the thread that uses them: laying text out on the same thread that draws it keeps one set of
// font faces and glyph caches instead of one on each side.
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace plat {

// Runs `work` on the painter thread while the calling thread waits (at once when called there).
// Nothing else runs meanwhile: the display tree stays as it is.
template <class F>
void onPainterThread(F&& work) {
    QThreadPool* pool = QThreadPool::globalInstance();
    static const bool oneThread = [pool] {
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        return true;
    }();
    (void)oneThread;
    if (pool->contains(QThread::currentThread())) {
        work();
        return;
    }
    QSemaphore done;
    pool->start([&] {
        work();
        done.release();
    });
    done.acquire();
}

}  // namespace plat
