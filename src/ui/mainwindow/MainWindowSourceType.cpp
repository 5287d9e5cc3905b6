// SPDX-License-Identifier: GPL-3.0-or-later
// The source-type selector and the QQ sub-type selector, moved by the owner address.
//
// The selector offers only the services a list can read, and nothing else: services
// long gone, greyed out, only lengthened a list nobody could use. So it always names
// the service that the next list runs as, and never one whose list would quietly be a
// Sina list. An address of another service is said on the status line instead.
#include "ui/mainwindow/MainWindow.h"

#include "sources/AddressClassifier.h"
#include "sources/Session.h"
#include "sources/SourceConfigService.h"
#include "sources/Sources.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/mainwindow/HistoryComboBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>

#include <algorithm>

namespace pictrove {

namespace {

// The services' names as the built-in list and the configuration service give them.
// The entries keep the type as their data, so only what is shown is translated; a
// name the service renames to one not here is shown as it comes.
const char *const kSourceNames[] = {
    QT_TRANSLATE_NOOP("pictrove::SourceNames", "QQ空间"),
    QT_TRANSLATE_NOOP("pictrove::SourceNames", "百度"),
    QT_TRANSLATE_NOOP("pictrove::SourceNames", "网易"),
    QT_TRANSLATE_NOOP("pictrove::SourceNames", "人人"),
    QT_TRANSLATE_NOOP("pictrove::SourceNames", "新浪"),
    QT_TRANSLATE_NOOP("pictrove::SourceNames", "又拍"),
    QT_TRANSLATE_NOOP("pictrove::SourceNames", "淘宝/天猫/1688"),
    QT_TRANSLATE_NOOP("pictrove::SourceNames", "美空"),
    QT_TRANSLATE_NOOP("pictrove::SourceNames", "宝宝树"),
    QT_TRANSLATE_NOOP("pictrove::SourceNames", "太平洋电脑"),
    QT_TRANSLATE_NOOP("pictrove::SourceNames", "虎扑"),
    QT_TRANSLATE_NOOP("pictrove::SourceNames", "京东"),
    QT_TRANSLATE_NOOP("pictrove::SourceNames", "花瓣"),
};

QString shownSourceName(const QString &name)
{
    const QByteArray source = name.toUtf8();
    for (const char *known : kSourceNames) {
        if (source == known)
            return QCoreApplication::translate("pictrove::SourceNames", known);
    }
    return name;
}

QString unsupportedText()
{
    return QCoreApplication::translate("pictrove::MainWindow", "该来源暂不支持：只能获取新浪博客和新浪微博的相册");
}

}  // namespace

void MainWindow::fillSourceTypeEntries(const QStringList &names)
{
    const QSignalBlocker quiet(m_sourceType);
    m_sourceType->clear();
    // An answer shorter than the built-in list still leaves the entries a list reads.
    const QStringList builtIn = builtInSourceTypeNames();
    for (int type = 0; type < std::max(names.size(), builtIn.size()); ++type) {
        if (canListSourceType(SourceType(type)))
            m_sourceType->addItem(shownSourceName(names.value(type, builtIn.value(type))), type);
    }
}

SourceType MainWindow::selectedSourceType() const
{
    const int type = m_sourceType->currentData().toInt();
    return type >= 0 && m_sourceType->currentData().isValid() ? SourceType(type) : SourceType::Sina;
}

void MainWindow::selectSourceType(SourceType type)
{
    const int entry = m_sourceType->findData(int(type));
    if (entry >= 0 && canListSourceType(type))
        m_sourceType->setCurrentIndex(entry);
}

void MainWindow::classifyOwnerAddress()
{
    const QString address = controlText(m_ownerBox);
    if (!address.contains(u"http://") && !address.contains(u"https://"))
        return;
    const std::optional<SourceType> type = sourceTypeForAddress(address);
    // A source that claims the address decides, not the host fragments: a Weibo
    // address that mentions qq.com in its query is still listed.
    const bool listed = sourceFor(m_session->sources, address) != nullptr;
    if (!listed && type && !canListSourceType(*type))
        setControlText(control(kControlStatus), unsupportedText());
    onSourceTypeChanged();

    // The QQ sub-type is not shown (QQ cannot be listed), but its login page follows it.
    if (type != SourceType::QqZone)
        return;
    if (m_subType->count() == 0)
        setControlItems(m_subType, qqSubTypeNames());
    const std::optional<QqSubType> subType = qqSubTypeForAddress(address);
    setControlIndex(m_subType, int(subType.value_or(QqSubType::ZoneAlbums)));
}

void MainWindow::onSourceTypeChanged()
{
    m_session->sourceType = SourceType::Sina;
    selectSourceType(m_session->sourceType.load());
}

}  // namespace pictrove
