// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/ShellServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace pictrove {

void DesktopShell::showMessage(QWidget *parent, const QString &text, const QString &caption)
{
    QMessageBox::information(parent, caption.isEmpty() ? QStringLiteral("Pictrove") : caption, text,
                             QMessageBox::Ok);
}

bool DesktopShell::askYesNo(QWidget *parent, const QString &text)
{
    // No is the default button, so only an explicit Yes returns true.
    return QMessageBox::question(parent, QCoreApplication::translate("pictrove::DesktopShell", "提示"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
           == QMessageBox::Yes;
}

SaveFileChoice DesktopShell::chooseSaveFile(QWidget *parent, const QString &suggestedPath,
                                            const QStringList &fileTypes, const QString &defaultSuffix)
{
    // Built as a dialog object so that, after exec, the chosen name filter can be read back and
    // turned into its position in fileTypes.
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(fileTypes);
    // A name typed without a suffix gets this one, e.g. "report" with "csv" becomes "report.csv".
    dialog.setDefaultSuffix(defaultSuffix);
    const QFileInfo suggested(suggestedPath);
    // The suggested path is split: its folder is where the dialog starts and its name is
    // preselected, e.g. "/home/u/out.csv" starts in "/home/u" with "out.csv". A relative path is
    // resolved against the working directory.
    dialog.setDirectory(suggested.absolutePath());
    dialog.selectFile(suggested.fileName());
    // A cancelled dialog gives the default choice, an empty path with fileType 0.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // indexOf gives -1 when the chosen filter text matches no entry of fileTypes; the max turns
    // that into 0, the first type.
    return {dialog.selectedFiles().constFirst(), int(std::max<qsizetype>(0, fileTypes.indexOf(dialog.selectedNameFilter())))};
}

QString DesktopShell::chooseFolder(QWidget *parent, const QString &title)
{
    return QFileDialog::getExistingDirectory(parent, title);
}

QString DesktopShell::chooseOpenFile(QWidget *parent, const QString &title, const QStringList &fileTypes)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), fileTypes.join(QStringLiteral(";;")));
}

bool DesktopShell::open(const QString &target)
{
    // A local folder opens in the file browser, anything with a scheme in its handler.
    const bool local = target.startsWith(QLatin1Char('/')) || QDir(target).exists();
    return QDesktopServices::openUrl(local ? QUrl::fromLocalFile(QDir(target).absolutePath()) : QUrl(target));
}

void DesktopShell::endProcess(int code)
{
    // Threads still running are not waited for and must not see the window's state
    // torn down under them: leave without running destructors.
    std::fflush(nullptr);
    // quick_exit runs only at_quick_exit handlers, with no static destructors, and it is not
    // guaranteed to flush stdio buffers; that is why fflush(nullptr) comes first.
    std::quick_exit(code);
}

}  // namespace pictrove
