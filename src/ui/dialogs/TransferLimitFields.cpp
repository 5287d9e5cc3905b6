// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/TransferLimitFields.h"

#include <QFormLayout>
#include <QSpinBox>

#include <algorithm>

namespace pictrove {

namespace {

// The start value is clamped before the int cast, so a stored count beyond int or below the
// minimum cannot wrap; a cap of 0 MiB shows as 1.
QSpinBox *limitField(const char *name, int minimum, int maximum, qint64 value)
{
    auto *field = new QSpinBox;
    field->setObjectName(QLatin1String(name));
    field->setRange(minimum, maximum);
    field->setValue(int(std::clamp<qint64>(value, minimum, maximum)));
    field->setAccelerated(true);
    return field;
}

// A cap set in bytes for a run (the command line's) shows in whole MiB, rounded up.
qint64 shownMiB(qint64 bytes)
{
    // Rounds up by adding one MiB less a byte: bytesOf(1) bytes show as 1, bytesOf(1) + 1 bytes as
    // 2.
    return (bytes + bytesOf(1) - 1) / bytesOf(1);
}

}  // namespace

TransferLimitFields::TransferLimitFields(const TransferLimits &limits, QWidget *parent)
    : QGroupBox(tr("传输限制"), parent)
    , m_shown(limits)
{
    m_pictureCap = limitField("pictureCapField", 1, int(kMaxSizeCapMiB), shownMiB(limits.pictureCap));
    m_pictureCap->setSuffix(QStringLiteral(" MB"));
    m_videoCap = limitField("videoCapField", 1, int(kMaxSizeCapMiB), shownMiB(limits.videoCap));
    m_videoCap->setSuffix(QStringLiteral(" MB"));
    // The rate is stored in KB already and shows as it is; its minimum 0 shows as 不限.
    m_rateLimit = limitField("rateLimitField", 0, int(kMaxRateLimitKB), limits.rateLimitKB);
    m_rateLimit->setSuffix(QStringLiteral(" KB/s"));
    m_rateLimit->setSpecialValueText(tr("不限"));
    auto *form = new QFormLayout(this);
    form->addRow(tr("单张图片上限(&I)："), m_pictureCap);
    form->addRow(tr("视频上限(&E)："), m_videoCap);
    form->addRow(tr("限速(&S)："), m_rateLimit);
    setToolTip(tr("超过上限的文件下载失败，不会保存；限速是整个下载的速度，所有线程合计。"));
}

TransferLimits TransferLimitFields::limits() const
{
    TransferLimits limits = m_shown;
    // An unchanged field keeps a cap that is no whole MiB as it was.
    if (m_pictureCap->value() != shownMiB(m_shown.pictureCap))
        limits.pictureCap = bytesOf(uint32_t(m_pictureCap->value()));
    if (m_videoCap->value() != shownMiB(m_shown.videoCap))
        limits.videoCap = bytesOf(uint32_t(m_videoCap->value()));
    // Always taken from the field, since it shows the stored KB exactly unless clamped.
    limits.rateLimitKB = uint32_t(m_rateLimit->value());
    return limits;
}

}  // namespace pictrove
