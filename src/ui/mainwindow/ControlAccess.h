// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and changing a main-window control by what it shows (text, checked,
// current entry...), whatever kind of widget it is. GUI thread only.

#include <QString>
#include <QStringList>

class QWidget;

namespace pictrove {

// The words a control shows: a button's access key marker goes, whether it stands in
// the text ("&Open") or after it as Chinese captions carry it ("获取相册(&G)").
QString controlText(const QWidget *control);
// `text` as the user reads it on a button: without "(&X)" after it and without a lone
// "&" before a letter; "&&" reads as "&".
QString withoutAccessKey(const QString &text);
void setControlText(QWidget *control, const QString &text);
bool controlChecked(const QWidget *control);
void setControlChecked(QWidget *control, bool checked);
int controlIndex(const QWidget *control);
void setControlIndex(QWidget *control, int index);
void setControlItems(QWidget *control, const QStringList &items);

}  // namespace pictrove
