// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 关于: the About box (program icon, version line, the program's own line, the link to
// the home page and what the configuration service answered) shown by 版本信息 in the
// help menu and by the window's 关于 entry. Both of the last two used to take a line of
// the main window; they are looked up rarely, and only here.

#include <QDialog>

namespace pictrove {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // `sourceConfigNotice`: the configuration service's line ("来源配置\tSrv Info:2_2");
    // empty while no answer came, and then not shown.
    explicit AboutDialog(const QString &sourceConfigNotice = QString(), QWidget *parent = nullptr);

Q_SIGNALS:
    // The home page link was clicked; the window opens it (or offers to copy it).
    void homePageRequested();
};

}  // namespace pictrove
