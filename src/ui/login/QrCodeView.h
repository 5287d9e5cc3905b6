// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paints a QR code from its module matrix, each module a whole number of device pixels
// where it fits, so the code stays sharp at any size and on any screen scale; the quiet
// zone is painted white around it. Without a code it says why in the code's place
// (still fetching, or none came), rather than leaving an empty grey square.

#include "sources/QrMatrix.h"

#include <QWidget>

namespace pictrove {

class QrCodeView : public QWidget {
    Q_OBJECT
public:
    explicit QrCodeView(QWidget *parent = nullptr);

    void setMatrix(const QrMatrix &matrix);
    const QrMatrix &matrix() const { return m_matrix; }
    // Shown while there is no code.
    void setMessage(const QString &text);
    QString message() const { return m_message; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QrMatrix m_matrix;
    QString m_message;
};

}  // namespace pictrove
