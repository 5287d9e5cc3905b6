// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/DesktopApp.h"
#include "ui/login/WebEngineSetup.h"

using namespace pictrove;

int main(int argc, char *argv[])
{
    // Comes before DesktopApp is built, since the browser's setup must precede the QApplication.
    prepareWebEngine();
    DesktopApp app;
    return app.run(argc, argv);
}
