// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 发布日期: the date range of the download settings, as a group of its own. Each end is
// a check box and a date: unchecked, that end is open (its date greyed out). A start
// after the end is said inside the group, under the dates, while it lasts.

#include "settings/DateRange.h"

#include <QGroupBox>

class QCheckBox;
class QDateEdit;
class QLabel;

namespace pictrove {

class DateRangeFields : public QGroupBox {
    Q_OBJECT
public:
    explicit DateRangeFields(const DateRange &range, QWidget *parent = nullptr);

    // The range as the fields show it now; DateRange::isOrdered says whether it may be kept.
    DateRange range() const;

    // The red line under the dates ("dateRangeProblem"); hidden while the range is good.
    QLabel *problemLabel() const { return m_problem; }

    // Control ids 1008, 1009 (from) and 1010, 1011 (to), for tests and screenshots.
    QCheckBox *sinceBox() const { return m_sinceBox; }
    QDateEdit *sinceEdit() const { return m_sinceEdit; }
    QCheckBox *untilBox() const { return m_untilBox; }
    QDateEdit *untilEdit() const { return m_untilEdit; }

Q_SIGNALS:
    // An end was ticked, unticked or given another date; the problem line is current.
    void rangeEdited();

private:
    void showProblem();

    QCheckBox *m_sinceBox = nullptr;
    QDateEdit *m_sinceEdit = nullptr;
    QCheckBox *m_untilBox = nullptr;
    QDateEdit *m_untilEdit = nullptr;
    QLabel *m_problem = nullptr;
};

}  // namespace pictrove
