// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/StartupAddress.h"

#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/mainwindow/MainWindow.h"

namespace pictrove {

void listOwnerAtStart(MainWindow &window, const QString &address)
{
    // The address goes into the box before classifyOwnerAddress and onGetList run, so both act on
    // it rather than on what was there before.
    setControlText(window.control(kControlOwnerAddress), address);
    window.classifyOwnerAddress();
    window.onGetList();
}

}  // namespace pictrove
