// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/login/WebEngineSetup.h"

#include <QCoreApplication>

#include <unistd.h>

namespace pictrove {

void prepareWebEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A value the user already set for the variable is kept; only an effective user id of 0
    // switches the sandbox off here.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

}  // namespace pictrove
