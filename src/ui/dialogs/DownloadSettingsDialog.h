// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 下载参数: the modal dialog that edits one source type's download parameters
// (threads, time-out, smallest and largest picture) and, when given them, the media
// options of every download (live photos' moving parts, videos). The numbers are spin
// boxes held to their ranges, so only the pair of size limits can be wrong: that is
// said under them while it lasts, and 确定 waits. It changes the records only when
// 确定 accepts; Cancel, Esc or the close box keep them. Saving "soft.dat" and "media.ini" is
// the caller's job after accept. Given the post record options too, it shows them
// (the post time as the files' time, the album's "pictrove.jsonl"); "post.ini" is
// likewise the caller's to save. Given a date range, it shows its two ends
// (DateRangeFields) and keeps only one whose start is not after its end; "range.ini"
// is the caller's to save. Given transfer limits, it shows them (TransferLimitFields);
// "limits.ini" is the caller's to save. Given the one-run choice to fetch everything
// again, it shows it last; that choice is never saved.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QVBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace pictrove {

struct DownloadParams;
struct MediaOptions;
struct PostRecordOptions;
struct DateRange;
class DateRangeFields;
struct TransferLimits;
class TransferLimitFields;

class DownloadSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Without `media` the dialog shows no media options.
    DownloadSettingsDialog(DownloadParams &record, QWidget *parent = nullptr, MediaOptions *media = nullptr,
                           PostRecordOptions *post = nullptr, DateRange *range = nullptr,
                           TransferLimits *limits = nullptr, bool *refetchOnce = nullptr);

    // The field of a control id (1000..1003), for tests and screenshots.
    QSpinBox *field(int id) const;
    // The line under the size limits that says what is wrong (control id 1008); hidden
    // while nothing is.
    QLabel *problemLabel() const { return m_problem; }
    QPushButton *okButton() const { return m_ok; }
    // The media options' check boxes (control ids 1004, 1005); null without them.
    QCheckBox *liveMotionBox() const { return m_liveMotion; }
    QCheckBox *videosBox() const { return m_videos; }
    QCheckBox *retweetsBox() const { return m_retweets; }
    // The post record options' check boxes (control ids 1006, 1007); null without them.
    QCheckBox *postTimeBox() const { return m_postTime; }
    QCheckBox *sidecarBox() const { return m_sidecar; }
    // The next download fetches everything again (object name "refetchBox"); null without it.
    QCheckBox *refetchBox() const { return m_refetch; }
    // The date range's fields; null without a range.
    DateRangeFields *dateRangeFields() const { return m_rangeFields; }
    // The transfer limits' fields; null without limits.
    TransferLimitFields *transferLimitFields() const { return m_limitFields; }

private:
    DownloadParams paramsOnScreen() const;
    void updateProblem();
    void onOk();
    // The date range's group, below the others.
    void addDateRange(QVBoxLayout *layout);
    // False, after saying why, when the range starts after it ends; else takes it.
    bool takeDateRange();

    DownloadParams &m_record;
    QSpinBox *m_threads = nullptr;
    QSpinBox *m_timeout = nullptr;
    QSpinBox *m_minKB = nullptr;
    QSpinBox *m_maxKB = nullptr;
    QLabel *m_problem = nullptr;
    QPushButton *m_ok = nullptr;
    MediaOptions *m_media = nullptr;
    QCheckBox *m_liveMotion = nullptr;
    QCheckBox *m_videos = nullptr;
    QCheckBox *m_retweets = nullptr;
    PostRecordOptions *m_post = nullptr;
    QCheckBox *m_postTime = nullptr;
    QCheckBox *m_sidecar = nullptr;
    DateRange *m_range = nullptr;
    DateRangeFields *m_rangeFields = nullptr;
    TransferLimits *m_limits = nullptr;
    TransferLimitFields *m_limitFields = nullptr;
    bool *m_refetchOnce = nullptr;
    QCheckBox *m_refetch = nullptr;
};

}  // namespace pictrove
