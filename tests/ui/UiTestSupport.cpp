// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPixmap>
#include <QThread>
#include <QWidget>

namespace pictrove {

// Messages, questions and opened targets are appended under the same mutex their getters take, so
// a reader on another thread gets a whole copy of the list.
void RecordingShell::showMessage(QWidget *, const QString &text, const QString &caption)
{
    std::lock_guard lock(m_mutex);
    m_messages.append(caption + QStringLiteral(": ") + text);
}

bool RecordingShell::askYesNo(QWidget *, const QString &text)
{
    std::lock_guard lock(m_mutex);
    m_questions.append(text);
    return answer;
}

// Records the dialog's arguments without the lock and answers with the preset file and type. An
// empty saveFile stands for a cancelled dialog.
SaveFileChoice RecordingShell::chooseSaveFile(QWidget *, const QString &suggestedPath, const QStringList &fileTypes,
                                              const QString &)
{
    suggestedSavePath = suggestedPath;
    saveFileTypes = fileTypes;
    return {saveFile, saveFileType};
}

QString RecordingShell::chooseFolder(QWidget *, const QString &)
{
    return folder;
}

QString RecordingShell::chooseOpenFile(QWidget *, const QString &, const QStringList &)
{
    return openFile;
}

bool RecordingShell::open(const QString &target)
{
    std::lock_guard lock(m_mutex);
    m_opened.append(target);
    return opens;
}

// Only counts the call. The exit code is dropped and the process keeps running.
void RecordingShell::endProcess(int)
{
    ++m_ends;
}

QStringList RecordingShell::messages() const
{
    std::lock_guard lock(m_mutex);
    return m_messages;
}

QStringList RecordingShell::questions() const
{
    std::lock_guard lock(m_mutex);
    return m_questions;
}

QStringList RecordingShell::opened() const
{
    std::lock_guard lock(m_mutex);
    return m_opened;
}

// done is checked before any waiting, so a condition that already holds returns true at once. Each
// round handles events for up to 20 ms and then sleeps 2 ms. The deadline is checked only after
// done fails, so a condition met in the last round still counts.
bool waitUntil(const std::function<bool()> &done, int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

QString saveScreenshot(QWidget *widget, const QString &name)
{
    const QString folder = QStringLiteral(PICTROVE_TEST_OUTPUT_DIR);
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // A text set just now has asked for a new layout that has not run yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    widget->grab().save(path);
    return path;
}

}  // namespace pictrove
