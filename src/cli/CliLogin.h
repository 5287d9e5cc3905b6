// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Weibo login's commands of pictrove-cli: login (scan a code drawn in the terminal),
// whoami (whose login is saved) and logout (forget it). Each prints to stdout and
// stderr and returns the exit status. The process cookie store is open already; the
// commands save it.

#include <atomic>

namespace pictrove {

int loginCommand(const std::atomic<bool> &interrupted);
int whoamiCommand();
int logoutCommand();

}  // namespace pictrove
