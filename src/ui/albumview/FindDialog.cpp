// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/albumview/FindDialog.h"

#include "grid/AlbumGrid.h"
#include "ui/albumview/GridFind.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pictrove {

namespace {

// These numbers only build object names through idName(). For example, kKeywordId gives "ctl1639".
constexpr int kKeywordId = 1639;
constexpr int kCaseId = 1033;
constexpr int kWholeId = 1034;
constexpr int kPreviousId = 1701;
constexpr int kNextId = 1006;
constexpr int kCloseId = 1699;

QString idName(int id)
{
    return QStringLiteral("ctl%1").arg(id);
}

}  // namespace

// Find mode is a tool window and filter mode a dialog. Both are frameless, so paintEvent draws the
// border and the mouse handlers move the window.
FindDialog::FindDialog(Mode mode, QWidget *owner)
    : QDialog(owner, (mode == FindMode ? Qt::Tool : Qt::Dialog) | Qt::FramelessWindowHint)
    , m_mode(mode)
{
    setObjectName(mode == FindMode ? QStringLiteral("findDialog") : QStringLiteral("filterDialog"));
    const QString caption = mode == FindMode ? tr("相册搜索") : tr("相册筛选");
    setWindowTitle(caption);

    auto *title = new QLabel(caption);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *close = new QToolButton;
    close->setObjectName(idName(kCloseId));
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    // × is reached by Esc; were it in the tab chain it would take the focus the
    // keyword field needs when the dialog opens.
    close->setFocusPolicy(Qt::NoFocus);
    auto *top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();
    top->addWidget(close);

    m_keyword = new QLineEdit;
    m_keyword->setObjectName(idName(kKeywordId));
    m_caseSensitive = new QCheckBox(tr("区分大小写"));
    m_caseSensitive->setObjectName(idName(kCaseId));
    m_wholeCell = new QCheckBox(tr("全字匹配"));
    m_wholeCell->setObjectName(idName(kWholeId));
    m_previous = new QPushButton(tr("上一个"));
    m_previous->setObjectName(idName(kPreviousId));
    // Only 下一个 (or 筛选) is the default button, so Enter in the keyword field never goes backwards.
    m_previous->setAutoDefault(false);
    m_next = new QPushButton(mode == FindMode ? tr("下一个") : tr("筛选"));
    m_next->setObjectName(idName(kNextId));
    m_next->setDefault(true);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(tr("关键字:")), 0, 0);
    fields->addWidget(m_keyword, 0, 1, 1, 2);
    fields->addWidget(m_caseSensitive, 1, 1);
    fields->addWidget(m_wholeCell, 1, 2);
    // Find says it found nothing in the dialog itself: a message box on every press of
    // 下一个 would be in the way of the next keyword.
    m_result = new QLabel;
    m_result->setObjectName(QStringLiteral("findResult"));
    m_result->setTextFormat(Qt::PlainText);
    QPalette warning = m_result->palette();
    warning.setColor(QPalette::WindowText, QColor(0xb0, 0x20, 0x20));
    m_result->setPalette(warning);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_result, 1);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 6, 10);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // In filter mode the dialog is a plain accept or reject on the keyword, with no search
    // options. In find mode, × and Esc only hide the dialog so it can be shown again. Editing the
    // keyword clears the last "not found" note.
    if (mode == FilterMode) {
        m_caseSensitive->hide();
        m_wholeCell->hide();
        m_previous->hide();
        connect(m_next, &QPushButton::clicked, this, &QDialog::accept);
        connect(close, &QToolButton::clicked, this, &QDialog::reject);
    } else {
        connect(m_next, &QPushButton::clicked, this, [this] { findStep(true); });
        connect(m_previous, &QPushButton::clicked, this, [this] { findStep(false); });
        connect(close, &QToolButton::clicked, this, &FindDialog::dismiss);
        connect(m_keyword, &QLineEdit::textEdited, m_result, &QLabel::clear);
    }
    // Typing goes to the keyword as soon as the dialog shows, in both modes.
    m_keyword->setFocus();
    // Room for "没有找到" and a keyword of some length beside the buttons.
    setFixedSize(sizeHint().expandedTo(QSize(mode == FindMode ? 340 : 240, 0)));
}

// Surrounding spaces are dropped, so a keyword of only spaces counts as empty in findStep().
QString FindDialog::keyword() const
{
    return m_keyword->text().trimmed();
}

QString FindDialog::resultText() const
{
    return m_result->text();
}

// The dialog is shown before it is centred, then raised and activated. Focus goes back to the
// keyword, because a dialog shown again may not regain it by itself.
void FindDialog::attach(AlbumGrid *grid)
{
    m_grid = grid;
    show();
    centreOverOwner();
    raise();
    activateWindow();
    m_keyword->setFocus();
}

void FindDialog::dismiss()
{
    hide();
}

// An empty keyword searches nothing: it reports through showMessage when set, and returns -1.
// Without a grid, the result is -1 too. Otherwise the checkboxes give the options, and
// findAndFocus() returns the row found or a negative number. That decides whether the result label
// says "没有找到" or is cleared.
int FindDialog::findStep(bool forward)
{
    const QString wanted = keyword();
    if (wanted.isEmpty()) {
        if (showMessage)
            showMessage(tr("关键字不能为空"));
        return -1;
    }
    if (!m_grid)
        return -1;
    FindOptions options;
    options.forward = forward;
    options.caseSensitive = m_caseSensitive->isChecked();
    options.wholeCell = m_wholeCell->isChecked();
    const int row = findAndFocus(*m_grid, wanted, options);
    m_result->setText(row < 0 ? tr("没有找到“%1”").arg(wanted) : QString());
    return row;
}

// Without an owner, the dialog stays where it is.
void FindDialog::centreOverOwner()
{
    const QWidget *owner = parentWidget();
    if (!owner)
        return;
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(owner->frameGeometry().center());
    move(placed.topLeft());
}

// The rectangle is narrowed by one pixel on the right and bottom, so all four edges of the border
// fall inside the widget.
void FindDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The offset from the window corner is kept at the press, so dragging moves the window without a
// jump to the cursor.
void FindDialog::mousePressEvent(QMouseEvent *event)
{
    // Without a caption bar the whole body is the handle.
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void FindDialog::mouseMoveEvent(QMouseEvent *event)
{
    // The window moves only while the left button is held.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void FindDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc in find mode hides like ×; QDialog's default would only reject.
    if (m_mode == FindMode && event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    // In filter mode Esc goes to QDialog, which rejects, just as × does.
    QDialog::keyPressEvent(event);
}

}  // namespace pictrove
