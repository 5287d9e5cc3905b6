// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/WindowDrop.h"

#include "settings/SavePathDrop.h"
#include "settings/SettingsStore.h"
#include "sources/Session.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/mainwindow/HistoryComboBox.h"
#include "ui/mainwindow/MainWindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace pictrove {

namespace {

QString firstLocalPath(const QMimeData *data)
{
    // Null data or no URLs gives empty; toLocalFile also gives empty for a URL that is not a local
    // file.
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return QString();
    return data->urls().constFirst().toLocalFile();
}

}  // namespace

WindowDropHandler::WindowDropHandler(MainWindow &window)
    : QObject(&window)
    , m_window(window)
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool WindowDropHandler::eventFilter(QObject *watched, QEvent *event)
{
    // Only the window's own events are handled; anything else passes on.
    if (watched != &m_window)
        return false;
    if (event->type() == QEvent::DragEnter) {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        if (!firstLocalPath(enter->mimeData()).isEmpty())
            enter->acceptProposedAction();
        // Consumed either way, so the window's own handlers never see the drag; one without a
        // local path is left unaccepted and shows as refused.
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        if (takeDrop(*drop))
            drop->acceptProposedAction();
        return true;
    }
    return false;
}

bool WindowDropHandler::takeDrop(const QDropEvent &event)
{
    // Empty when the drop had no local path or droppedSavePath yields no folder; the drop is then
    // refused.
    const QString folder = droppedSavePath(firstLocalPath(event.mimeData()));
    if (folder.isEmpty())
        return false;
    // Without the save-path box as a HistoryComboBox the drop is refused and nothing is stored.
    auto *savePath = qobject_cast<HistoryComboBox *>(m_window.control(kControlSavePath));
    if (!savePath)
        return false;
    // The box shows the folder even when it is already in the history.
    savePath->setEditText(folder);
    Session &session = m_window.session();
    bool added = false;
    // addHistory reports whether the folder was new; the flag is captured by reference to learn
    // that outside the update.
    session.updateSettings([&](SettingsBlock &block) { added = addHistory(block, kHistorySavePath, folder); });
    // Only a new folder reaches the box's list and is written to the settings file at once; a
    // repeat costs no write.
    if (added) {
        savePath->addHistory(folder);
        saveSettings(session.dataFolder(), session.settings());
    }
    return true;
}

}  // namespace pictrove
