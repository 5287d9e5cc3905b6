// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/WindowPlacement.h"

#include "settings/DataFolder.h"

#include <QSettings>
#include <QWidget>

namespace pictrove {

namespace {

// Smaller than any usable window: a file edited by hand cannot make it vanish.
constexpr int kMinimumSide = 200;

}  // namespace

// The place kept is the inside's, never the frame's. Before a window is shown the
// window manager has not told its frame yet, so a frame position given then is taken
// for the inside's: the window came back one title bar higher at every start. The
// inside's rectangle is the same thing whether the frame is known or not.
void saveWindowPlacement(const QWidget &window, const QString &dataFolder)
{
    QSettings file(windowSettingsPath(dataFolder), QSettings::IniFormat);
    const QRect normal = window.isMaximized() ? window.normalGeometry() : window.geometry();
    file.beginGroup(QStringLiteral("window"));
    file.setValue(QStringLiteral("x"), normal.x());
    file.setValue(QStringLiteral("y"), normal.y());
    file.setValue(QStringLiteral("width"), normal.width());
    file.setValue(QStringLiteral("height"), normal.height());
    file.setValue(QStringLiteral("maximized"), window.isMaximized());
    file.endGroup();
    file.sync();
}

bool restoreWindowPlacement(QWidget &window, const QString &dataFolder)
{
    QSettings file(windowSettingsPath(dataFolder), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("window"));
    bool known = true;
    int values[4] = {};
    const char *keys[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = file.value(QLatin1String(keys[i])).toInt(&ok);
        known = known && ok;
    }
    if (!known || values[2] < kMinimumSide || values[3] < kMinimumSide)
        return false;
    window.setGeometry(values[0], values[1], values[2], values[3]);
    if (file.value(QStringLiteral("maximized")).toBool())
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return true;
}

}  // namespace pictrove
