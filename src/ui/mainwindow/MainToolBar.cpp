// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MainToolBar.h"

#include "ui/mainwindow/CommandIds.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/RunButtonCaptions.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStyle>

namespace pictrove {

namespace {

// A button's caption without its access key: the toolbar's Alt keys would clash
// with the button's own.
QString withoutAccessKey(QString caption)
{
    static const QRegularExpression bracketed(QStringLiteral("\\(&.\\)"));
    caption.remove(bracketed);
    caption.remove(QLatin1Char('&'));
    return caption;
}

// Compared with the captions the window itself sets, so it holds in either language.
bool isStopCaption(const QString &caption)
{
    return caption == withoutAccessKey(stopListCaption()) || caption == withoutAccessKey(stopDownloadCaption());
}

}  // namespace

MainToolBar::MainToolBar(MainWindow &window)
    : QToolBar(tr("工具栏"), &window)
    , m_window(window)
{
    setObjectName(QStringLiteral("mainToolBar"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setMovable(false);
    setFloatable(false);
    addButtonAction(kControlGetList, QStringLiteral("view-refresh"), QStyle::SP_BrowserReload);
    addButtonAction(kControlDownload, QStringLiteral("go-down"), QStyle::SP_ArrowDown);
    addButtonAction(kControlUpdate, QStringLiteral("system-software-update"), QStyle::SP_FileDialogToParent);
    addSeparator();
    addButtonAction(kControlOpenPath, QStringLiteral("folder-open"), QStyle::SP_DirOpenIcon);
    m_actions.value(kControlOpenPath)->setText(tr("打开文件夹"));

    // 设置 is the menu's 下载参数设置: found by its name, triggered as if chosen there.
    const QString settingsName = QStringLiteral("cmd%1").arg(kCommandDownloadSettings);
    if (QAction *entry = window.findChild<QMenuBar *>()->findChild<QAction *>(settingsName)) {
        QAction *settings = addAction(
            QIcon::fromTheme(QStringLiteral("preferences-system"), style()->standardIcon(QStyle::SP_FileDialogDetailedView)),
            tr("设置"));
        settings->setObjectName(QStringLiteral("toolSettings"));
        settings->setToolTip(entry->text());
        connect(settings, &QAction::triggered, entry, &QAction::trigger);
        m_actions.insert(kCommandDownloadSettings, settings);
    }

    // 图片预览, as the 辅助功能 menu's entry: shown checked while the pane is.
    addSeparator();
    QAction *preview = addAction(
        QIcon::fromTheme(QStringLiteral("view-preview"), style()->standardIcon(QStyle::SP_FileDialogContentsView)),
        tr("图片预览"));
    preview->setObjectName(QStringLiteral("toolPreview"));
    preview->setCheckable(true);
    connect(preview, &QAction::triggered, &window, [&window](bool on) { window.setPreviewShown(on); });
    connect(&window, &MainWindow::previewShownChanged, preview, &QAction::setChecked);
    m_actions.insert(kCommandPreviewPane, preview);
}

void MainToolBar::addButtonAction(int controlId, const QString &iconName, QStyle::StandardPixmap fallback)
{
    auto *button = qobject_cast<QAbstractButton *>(m_window.control(controlId));
    QAction *action = addAction(QIcon::fromTheme(iconName, style()->standardIcon(fallback)), QString());
    action->setObjectName(QStringLiteral("tool%1").arg(controlId));
    action->setData(QIcon::fromTheme(iconName, style()->standardIcon(fallback)));
    m_actions.insert(controlId, action);
    // click() does nothing on a greyed button, so the action cannot get round it.
    connect(action, &QAction::triggered, button, [button] { button->click(); });
    button->installEventFilter(this);
    follow(controlId);
}

void MainToolBar::follow(int controlId)
{
    QAction *action = m_actions.value(controlId);
    const auto *button = qobject_cast<const QAbstractButton *>(m_window.control(controlId));
    if (!action || !button)
        return;
    const QString caption = withoutAccessKey(button->text());
    if (controlId != kControlOpenPath)
        action->setText(caption);
    action->setToolTip(button->toolTip().isEmpty() ? action->text() : button->toolTip());
    action->setEnabled(button->isEnabled());
    // A running list or download is stopped with the same action: it looks like it.
    action->setIcon(isStopCaption(caption) ? style()->standardIcon(QStyle::SP_BrowserStop)
                                           : action->data().value<QIcon>());
}

bool MainToolBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
            if (m_window.control(it.key()) == watched)
                follow(it.key());
        }
    }
    return QToolBar::eventFilter(watched, event);
}

}  // namespace pictrove
