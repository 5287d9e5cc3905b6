// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the grey hint in empty fields ("相册主人的网址", "搜索相册名称") readable on
// whatever palette the window gets. A dark palette made by a theme or by hand often
// sets the field's background and text but leaves the hint's role at the light
// palette's grey, which all but vanishes on a dark field.
//
// Install one on the top-level window; it watches the window's palette changes.

#include <QObject>

class QPalette;
class QWidget;

namespace pictrove {

// `palette` with its placeholder colour moved halfway between the field's text and
// background wherever it stood too close to the background to be read; else as it was.
QPalette withReadablePlaceholders(const QPalette &palette);

class ReadablePlaceholders : public QObject {
    Q_OBJECT
public:
    // Parented to `window`.
    explicit ReadablePlaceholders(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QWidget &m_window;
};

}  // namespace pictrove
