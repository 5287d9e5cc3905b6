// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/EngineLog.h"

namespace pictrove {

Q_LOGGING_CATEGORY(lcEngine, "pictrove.engine", QtWarningMsg)

}  // namespace pictrove
