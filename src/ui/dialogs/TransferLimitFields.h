// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 传输限制: the bounds of every transfer in the download settings, as a group of its
// own: the largest picture and the largest video (a larger file fails instead of filling
// the disk) and the speed limit of a whole run.

#include "settings/TransferLimits.h"

#include <QGroupBox>

class QSpinBox;

namespace pictrove {

class TransferLimitFields : public QGroupBox {
    Q_OBJECT
public:
    explicit TransferLimitFields(const TransferLimits &limits, QWidget *parent = nullptr);

    // The limits as the fields show them now, with what they do not show from `limits`.
    TransferLimits limits() const;

    // Named pictureCapField, videoCapField and rateLimitField, for tests and screenshots.
    QSpinBox *pictureCapField() const { return m_pictureCap; }
    QSpinBox *videoCapField() const { return m_videoCap; }
    QSpinBox *rateLimitField() const { return m_rateLimit; }

private:
    TransferLimits m_shown;
    QSpinBox *m_pictureCap = nullptr;
    QSpinBox *m_videoCap = nullptr;
    QSpinBox *m_rateLimit = nullptr;
};

}  // namespace pictrove
