// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's shell for the window benchmarks: no dialog ever opens, every open
// "works", nothing ends the process.

#include "ui/platform/ShellServices.h"

namespace pictrove {

class SilentShell : public ShellServices {
public:
    void showMessage(QWidget *, const QString &, const QString &) override {}
    bool askYesNo(QWidget *, const QString &) override { return false; }
    SaveFileChoice chooseSaveFile(QWidget *, const QString &, const QStringList &, const QString &) override
    {
        return {};
    }
    QString chooseFolder(QWidget *, const QString &) override { return {}; }
    QString chooseOpenFile(QWidget *, const QString &, const QStringList &) override { return {}; }
    bool open(const QString &) override { return true; }
    void endProcess(int) override {}
};

}  // namespace pictrove
