// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/ControlAccess.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace pictrove {

// Walks the text once, copying every character but access-key markers: "获取相册(&G)" gives "获取相册",
// "&Open" gives "Open", "A&&B" gives "A&B".
QString withoutAccessKey(const QString &text)
{
    QString words;
    words.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // "(&X)": the key in brackets, as a caption in Chinese carries it.
        if (c == u'(' && i + 3 < text.size() && text.at(i + 1) == u'&' && text.at(i + 2) != u'&'
            && text.at(i + 3) == u')') {
            // Skips "(&X)" whole: i lands on the ")" and the loop's increment moves past it.
            i += 3;
            continue;
        }
        // A lone "&" is dropped, a trailing one too; "&&" keeps one "&" and skips its twin.
        if (c == u'&') {
            if (i + 1 < text.size() && text.at(i + 1) == u'&') {
                words += c;
                ++i;
            }
            continue;
        }
        words += c;
    }
    return words;
}

QString controlText(const QWidget *control)
{
    // Tries the kinds in this order; a widget of none of them gives an empty string. Button texts
    // and group titles lose their access keys, labels and line edits keep their text as it is.
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return withoutAccessKey(button->text());
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(control))
        return withoutAccessKey(group->title());
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    return QString();
}

void setControlText(QWidget *control, const QString &text)
{
    // An editable combo takes any text; a fixed one selects the matching entry, and findText's -1
    // for no match leaves it with no selection.
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->setText(text);
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(text);
    } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
        group->setTitle(text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(text);
    }
}

bool controlChecked(const QWidget *control)
{
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    // Anything that is not a button reads as unchecked.
    return button && button->isChecked();
}

void setControlChecked(QWidget *control, bool checked)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setChecked(checked);
}

int controlIndex(const QWidget *control)
{
    const auto *combo = qobject_cast<const QComboBox *>(control);
    // -1 for a widget that is no combo, the same as a combo with nothing selected.
    return combo ? combo->currentIndex() : -1;
}

// Programmatic changes do not count as the user's choice: the handlers that react to
// a selection listen to `activated`, which only the user triggers.
void setControlIndex(QWidget *control, int index)
{
    // An index past the last entry clears the selection instead of selecting something.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setCurrentIndex(index < combo->count() ? index : -1);
}

void setControlItems(QWidget *control, const QStringList &items)
{
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // Signals stay blocked while the list is rebuilt, so clearing and refilling fire no
        // index-change handlers.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(items);
    }
}

}  // namespace pictrove
