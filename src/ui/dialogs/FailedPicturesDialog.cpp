// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/FailedPicturesDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pictrove {

// One read-only row per failure, with album, address and reason columns, selected as whole rows.
// An empty list gives an empty table, and the heading counts 0.
FailedPicturesDialog::FailedPicturesDialog(const QList<FailedPicture> &failures, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("失败列表"));
    auto *table = new QTableWidget(int(failures.size()), 3, this);
    table->setObjectName(QStringLiteral("failures"));
    table->setHorizontalHeaderLabels({tr("相册"), tr("地址"), tr("原因")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    // The address column takes the spare width. The other two columns are sized after the loop, so
    // they fit the texts just filled in.
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int row = 0; row < failures.size(); ++row) {
        const FailedPicture &failure = failures.at(row);
        table->setItem(row, 0, new QTableWidgetItem(failure.albumName));
        table->setItem(row, 1, new QTableWidgetItem(failure.address));
        table->setItem(row, 2, new QTableWidgetItem(failure.reason));
    }
    table->resizeColumnToContents(0);
    table->resizeColumnToContents(2);

    auto *buttons = new QDialogButtonBox(this);
    // The retry lists the albums again and fetches only the pictures not yet there.
    QPushButton *retry = buttons->addButton(tr("重试这些图片"), QDialogButtonBox::AcceptRole);
    retry->setObjectName(QStringLiteral("retry"));
    // AcceptRole makes the retry button accept, while 关闭 and Esc reject. The caller reads Accepted
    // as the request to retry.
    buttons->addButton(tr("关闭"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    // %n picks the plural form, so 3 failures read "上次下载中有 3 张图片没有下载成功：".
    layout->addWidget(new QLabel(tr("上次下载中有 %n 张图片没有下载成功：", nullptr, int(failures.size()))));
    // Stretch 1 gives the table all the extra height when the dialog grows.
    layout->addWidget(table, 1);
    layout->addWidget(buttons);
    resize(760, 360);
}

}  // namespace pictrove
