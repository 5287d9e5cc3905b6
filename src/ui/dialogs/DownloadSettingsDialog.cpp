// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/DownloadSettingsDialog.h"

#include "settings/DateRange.h"
#include "settings/MediaOptions.h"
#include "settings/PostRecordOptions.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsValidation.h"
#include "ui/dialogs/DateRangeFields.h"
#include "ui/dialogs/TransferLimitFields.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace pictrove {

namespace {

// 65535, the top of uint16_t, which is the type paramsOnScreen casts each value to, so no value a
// field can hold wraps in that cast.
constexpr int kMaxField = std::numeric_limits<uint16_t>::max();

// A spin box named "ctl<id>", running from `minimum` to kMaxField. Acceleration speeds up the
// stepping while an arrow is held.
QSpinBox *numberField(int id, int minimum, int value)
{
    auto *field = new QSpinBox;
    field->setObjectName(QStringLiteral("ctl%1").arg(id));
    field->setRange(minimum, kMaxField);
    // A record saved out of range (an older file) shows as it is; the range then
    // brings it back in.
    field->setValue(value);
    field->setAccelerated(true);
    return field;
}

}  // namespace

// Each optional pointer adds its group only when it is non-null, and only onOk writes through
// them. `record` and the pointers must stay valid until the dialog closes.
DownloadSettingsDialog::DownloadSettingsDialog(DownloadParams &record, QWidget *parent, MediaOptions *media,
                                               PostRecordOptions *post, DateRange *range, TransferLimits *limits,
                                               bool *refetchOnce)
    : QDialog(parent)
    , m_record(record)
    , m_media(media)
    , m_post(post)
    , m_range(range)
    , m_limits(limits)
    , m_refetchOnce(refetchOnce)
{
    setWindowTitle(tr("下载参数"));
    setModal(true);

    m_threads = numberField(1002, 1, record.threads);
    // This narrows the range to 1..kMaxThreads, so a larger saved value is pulled down to
    // kMaxThreads.
    m_threads->setMaximum(kMaxThreads);
    m_timeout = numberField(1003, kMinTimeoutSeconds, record.timeoutSeconds);
    m_timeout->setSuffix(tr(" 秒"));
    m_minKB = numberField(1000, 0, record.minKB);
    m_minKB->setSuffix(tr(" K"));
    m_maxKB = numberField(1001, 0, record.maxKB);
    m_maxKB->setSuffix(tr(" K"));
    // The special text replaces the minimum value, so a maxKB of 0 reads 不限; minKB at 0 still
    // shows 0 K.
    m_maxKB->setSpecialValueText(tr("不限"));

    m_problem = new QLabel;
    m_problem->setObjectName(QStringLiteral("ctl1008"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020;"));

    auto *group = new QGroupBox(tr("下载参数设置"));
    auto *form = new QFormLayout(group);
    form->addRow(tr("线程数(1~15)(&T)："), m_threads);
    form->addRow(tr("超时(S, >=10)(&O)："), m_timeout);
    form->addRow(tr("图片最小值(K)(&N)："), m_minKB);
    form->addRow(tr("图片最大值(K)(&X)："), m_maxKB);
    form->addRow(m_problem);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Kept in m_ok so that updateProblem can disable it while the values are wrong.
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(tr("确定"));
    m_ok->setObjectName(QStringLiteral("ctl1023"));
    m_ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ctl2"));
    // Accepted goes to onOk rather than to accept, so the records are written only after the
    // values are checked.
    connect(buttons, &QDialogButtonBox::accepted, this, &DownloadSettingsDialog::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    // The groups stack in a fixed order: parameters, media, post information, date range, limits,
    // refetch, buttons. The media boxes exist exactly when `media` was given, which onOk relies
    // on.
    if (media) {
        m_liveMotion = new QCheckBox(tr("保存实况照片的动态部分(.mov)(&L)"));
        m_liveMotion->setObjectName(QStringLiteral("ctl1004"));
        m_liveMotion->setChecked(media->liveMotion);
        m_videos = new QCheckBox(tr("保存微博视频(.mp4)(&V)"));
        m_videos->setObjectName(QStringLiteral("ctl1005"));
        m_videos->setChecked(media->videos);
        // Off at first: a retweet's media are another owner's.
        m_retweets = new QCheckBox(tr("保存转发微博中的图片和视频(&R)"));
        m_retweets->setObjectName(QStringLiteral("retweetsBox"));
        m_retweets->setChecked(media->retweets);
        auto *mediaGroup = new QGroupBox(tr("图片以外"));
        auto *mediaLayout = new QVBoxLayout(mediaGroup);
        mediaLayout->addWidget(m_liveMotion);
        mediaLayout->addWidget(m_videos);
        mediaLayout->addWidget(m_retweets);
        layout->addWidget(mediaGroup);
    }
    if (post) {
        m_postTime = new QCheckBox(tr("文件时间设为发布时间(&P)"));
        m_postTime->setObjectName(QStringLiteral("ctl1006"));
        m_postTime->setChecked(post->postTimeAsFileTime);
        m_postTime->setToolTip(QCoreApplication::translate(kPostRecordOptionsContext, kPostTimeOptionHelp));
        m_sidecar = new QCheckBox(tr("每个相册写发布信息文件(pictrove.jsonl)(&J)"));
        m_sidecar->setObjectName(QStringLiteral("ctl1007"));
        m_sidecar->setChecked(post->sidecar);
        m_sidecar->setToolTip(QCoreApplication::translate(kPostRecordOptionsContext, kSidecarOptionHelp));
        auto *postGroup = new QGroupBox(tr("发布信息"));
        auto *postLayout = new QVBoxLayout(postGroup);
        postLayout->addWidget(m_postTime);
        postLayout->addWidget(m_sidecar);
        layout->addWidget(postGroup);
    }
    // addDateRange checks m_range itself and also connects the range's edits to updateProblem.
    addDateRange(layout);
    if (limits) {
        m_limitFields = new TransferLimitFields(*limits);
        layout->addWidget(m_limitFields);
    }
    if (refetchOnce) {
        // A download continues where the last one stopped; this is the way out for one
        // run, when the files on disk are not to be trusted.
        m_refetch = new QCheckBox(tr("下次下载重新下载全部图片（只对下一次下载有效）(&A)"));
        m_refetch->setObjectName(QStringLiteral("refetchBox"));
        m_refetch->setChecked(*refetchOnce);
        layout->addWidget(m_refetch);
    }
    layout->addWidget(buttons);

    // Every change to a number re-checks the values. The call after the loop sets the first state,
    // so OK starts disabled when a saved pair is already wrong.
    for (QSpinBox *field : {m_threads, m_timeout, m_minKB, m_maxKB})
        connect(field, &QSpinBox::valueChanged, this, &DownloadSettingsDialog::updateProblem);
    updateProblem();
    // 320 wide, with the height taken from sizeHint so every optional group that was added fits.
    resize(320, sizeHint().height());
}

// Maps a control id to its spin box; any other id gives nullptr.
QSpinBox *DownloadSettingsDialog::field(int id) const
{
    switch (id) {
    case 1000: return m_minKB;
    case 1001: return m_maxKB;
    case 1002: return m_threads;
    case 1003: return m_timeout;
    default: return nullptr;
    }
}

void DownloadSettingsDialog::addDateRange(QVBoxLayout *layout)
{
    if (!m_range)
        return;
    m_rangeFields = new DateRangeFields(*m_range);
    layout->addWidget(m_rangeFields);
    connect(m_rangeFields, &DateRangeFields::rangeEdited, this, &DownloadSettingsDialog::updateProblem);
}

// True when there are no range fields. False leaves *m_range untouched, and the dialog stays open.
bool DownloadSettingsDialog::takeDateRange()
{
    if (!m_rangeFields)
        return true;
    // The fields say what is wrong with the range themselves, under the dates.
    const DateRange range = m_rangeFields->range();
    if (!range.isOrdered())
        return false;
    *m_range = range;
    return true;
}

// Reads the four spin boxes into a fresh DownloadParams.
DownloadParams DownloadSettingsDialog::paramsOnScreen() const
{
    DownloadParams params;
    params.threads = uint16_t(m_threads->value());
    params.timeoutSeconds = uint16_t(m_timeout->value());
    params.minKB = uint16_t(m_minKB->value());
    params.maxKB = uint16_t(m_maxKB->value());
    return params;
}

// Said while it lasts, not after a press: the user sees the pair is wrong as it
// becomes wrong, beside the fields, and 确定 cannot store it.
void DownloadSettingsDialog::updateProblem()
{
    // downloadParamsProblem decides what is wrong; its text is shown, and the line is hidden when
    // the answer is None.
    const DownloadParamsProblem problem = downloadParamsProblem(paramsOnScreen());
    m_problem->setText(downloadParamsProblemText(problem));
    m_problem->setVisible(problem != DownloadParamsProblem::None);
    // Without range fields the range counts as ordered. OK is enabled only when both checks pass.
    const bool rangeOrdered = !m_rangeFields || m_rangeFields->range().isOrdered();
    m_ok->setEnabled(problem == DownloadParamsProblem::None && rangeOrdered);
}

// Checks the numbers again before writing anything. When there is a problem it refreshes the line
// and returns without accepting.
void DownloadSettingsDialog::onOk()
{
    const DownloadParams params = paramsOnScreen();
    if (downloadParamsProblem(params) != DownloadParamsProblem::None) {
        updateProblem();
        return;
    }
    m_record = params;
    // m_liveMotion, m_videos and m_retweets were created exactly when m_media was given, so none
    // of them is null here.
    if (m_media) {
        m_media->liveMotion = m_liveMotion->isChecked();
        m_media->videos = m_videos->isChecked();
        m_media->retweets = m_retweets->isChecked();
    }
    if (m_post) {
        m_post->postTimeAsFileTime = m_postTime->isChecked();
        m_post->sidecar = m_sidecar->isChecked();
    }
    // A range whose start is after its end returns here, and the dialog does not accept.
    if (!takeDateRange())
        return;
    // m_limitFields and m_refetch are created together with their pointers, so each is non-null
    // whenever its pointer is.
    if (m_limits)
        *m_limits = m_limitFields->limits();
    if (m_refetchOnce)
        *m_refetchOnce = m_refetch->isChecked();
    accept();
}

}  // namespace pictrove
