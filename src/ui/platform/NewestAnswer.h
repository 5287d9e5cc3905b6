// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A look-up the window runs off its thread (one stat per file, a database read) when
// only the newest answer matters: each start() is one generation, runs on a worker of
// its own after those before it, drops those still waiting, and its answer is handed
// to the GUI thread only if no newer start() or discard() came meanwhile. GUI thread
// only; the destructor waits for a look-up under way.

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <utility>

namespace pictrove {

template <typename Answer>
class NewestAnswer : public QObject {
public:
    using Deliver = std::function<void(const Answer &)>;

    explicit NewestAnswer(Deliver deliver)
        : m_deliver(std::move(deliver))
    {
        m_pool.setMaxThreadCount(1);
    }
    ~NewestAnswer() override
    {
        // The worker posts to this object: it must have finished before the object goes.
        m_pool.clear();
        m_pool.waitForDone();
    }

    // `work` runs on the worker: it must use only what it carries (copies).
    void start(std::function<Answer()> work)
    {
        const quint64 generation = ++m_generation;
        m_pending = true;
        // A look-up still waiting for the worker would only be thrown away.
        m_pool.clear();
        m_pool.start([this, generation, work = std::move(work)] {
            Answer answer = work();
            QMetaObject::invokeMethod(
                this, [this, generation, answer = std::move(answer)] { deliver(generation, answer); },
                Qt::QueuedConnection);
        });
    }
    // Whatever a look-up under way finds is no longer wanted.
    void discard()
    {
        ++m_generation;
        m_pending = false;
        m_pool.clear();
    }
    // A look-up was started whose answer has not been handed over (nor discarded).
    bool pending() const { return m_pending; }

private:
    void deliver(quint64 generation, const Answer &answer)
    {
        if (generation != m_generation)
            return;
        m_pending = false;
        m_deliver(answer);
    }

    Deliver m_deliver;
    quint64 m_generation = 0;
    bool m_pending = false;
    QThreadPool m_pool;
};

}  // namespace pictrove
