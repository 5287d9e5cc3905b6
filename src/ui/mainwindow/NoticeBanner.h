// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The strip across the main window that keeps an outcome in sight until the next list:
// pictures a download could not fetch ("2 张失败 — 查看 / 重试") or an owner the service
// shows only to a logged-in viewer ("需要登录 — 登录微博"). A message box is gone after
// one click and the status line is overwritten by the next step; this stays, with the
// button that deals with it. Hidden while there is nothing to say.

#include <QFrame>

class QLabel;
class QPushButton;

namespace pictrove {

class NoticeBanner : public QFrame {
    Q_OBJECT
public:
    explicit NoticeBanner(QWidget *parent = nullptr);

    void showFailures(int count);
    // `expired`: a saved login was sent and has run out, rather than none being saved.
    void showLoginNeeded(bool expired);
    void clear();

    // What the strip says, buttons included: "2 张失败 — 查看 / 重试"; empty when hidden.
    QString text() const;
    QPushButton *viewButton() const { return m_view; }
    QPushButton *retryButton() const { return m_retry; }
    QPushButton *loginButton() const { return m_login; }

Q_SIGNALS:
    void viewFailuresRequested();
    void retryFailuresRequested();
    void loginRequested();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showOnly(std::initializer_list<QPushButton *> buttons);
    // The message's colour for the palette the window has now.
    void followPalette();

    QLabel *m_message = nullptr;
    QPushButton *m_view = nullptr;
    QPushButton *m_retry = nullptr;
    QPushButton *m_login = nullptr;
};

}  // namespace pictrove
