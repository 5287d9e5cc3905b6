// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's toolbar: 获取相册, 下载, 更新, 打开文件夹 and 设置 with icons and text.
// It has no commands of its own: each action clicks the window's button for it, or
// triggers the menu entry (设置 is 下载参数设置), so a greyed button greys its action
// and a key, a button, a menu entry and the toolbar can never do different things.
// The actions follow their buttons: greyed with them, and 获取相册 / 下载 read
// 终止获取 / 终止下载 while their button does.

#include <QHash>
#include <QStyle>
#include <QToolBar>

namespace pictrove {

class MainWindow;

class MainToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit MainToolBar(MainWindow &window);

    // The action that stands for the control (or menu command) with this id.
    QAction *actionFor(int controlId) const { return m_actions.value(controlId); }
    // Takes the button's state over; the window calls it when it changes a text.
    void follow(int controlId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addButtonAction(int controlId, const QString &iconName, QStyle::StandardPixmap fallback);

    MainWindow &m_window;
    QHash<int, QAction *> m_actions;
};

}  // namespace pictrove
