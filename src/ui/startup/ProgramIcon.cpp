// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/ProgramIcon.h"

#include "ui/startup/ProgramIconArt.h"

#include <QPixmap>

namespace pictrove {

QIcon programIcon()
{
    QIcon icon;
    // Four sizes are drawn from the same description, so QIcon can pick the nearest one for each
    // use instead of scaling a single image.
    for (int size : {16, 32, 48, 128})
        icon.addPixmap(QPixmap::fromImage(programIconImage(size)));
    return icon;
}

}  // namespace pictrove
