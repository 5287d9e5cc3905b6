// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The album search box: a small captionless dialog, moved by dragging its body. Find
// mode (相册搜索) is one modeless instance that steps the focus through the album names
// with 下一个 and 上一个, leaving the selection alone (however many rows it holds),
// and says so in itself when nothing matches; filter mode (相册筛选) is a modal instance whose 筛选 button hands the
// keyword back.

#include <QDialog>
#include <QPoint>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pictrove {

class AlbumGrid;

class FindDialog : public QDialog {
    Q_OBJECT
public:
    enum Mode { FindMode, FilterMode };

    FindDialog(Mode mode, QWidget *owner);

    Mode mode() const { return m_mode; }
    // The keyword trimmed at both ends.
    QString keyword() const;

    // Find mode: searches `grid`; centred over the owner.
    void attach(AlbumGrid *grid);
    // × in find mode: hidden.
    void dismiss();

    // 下一个 / 上一个. Returns the row found, -1 for none ("没有找到“关键字”" shown).
    int findStep(bool forward);
    // What the last step said: empty after a match.
    QString resultText() const;

    // Tells the user about an empty keyword; the window routes it to its shell.
    std::function<void(const QString &)> showMessage;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void centreOverOwner();

    const Mode m_mode;
    AlbumGrid *m_grid = nullptr;
    QLineEdit *m_keyword = nullptr;
    QCheckBox *m_caseSensitive = nullptr;
    QCheckBox *m_wholeCell = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QLabel *m_result = nullptr;
    QPoint m_dragOffset;
};

}  // namespace pictrove
