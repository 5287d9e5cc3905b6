// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/DateRangeFields.h"

#include "settings/SettingsValidation.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>

namespace pictrove {

namespace {

// One end of the range: its check box and its date edit, the date greyed while the
// end is open. An open end starts from today, the day most ranges end near.
void setUpEnd(QCheckBox *box, QDateEdit *edit, const QDate &date, int id)
{
    box->setObjectName(QStringLiteral("ctl%1").arg(id));
    edit->setObjectName(QStringLiteral("ctl%1").arg(id + 1));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    edit->setDate(date.isValid() ? date : QDate::currentDate());
    box->setChecked(date.isValid());
    edit->setEnabled(date.isValid());
    QObject::connect(box, &QCheckBox::toggled, edit, &QWidget::setEnabled);
}

}  // namespace

DateRangeFields::DateRangeFields(const DateRange &range, QWidget *parent)
    : QGroupBox(tr("发布日期（不勾选则不限）"), parent)
    , m_sinceBox(new QCheckBox(tr("从")))
    , m_sinceEdit(new QDateEdit)
    , m_untilBox(new QCheckBox(tr("到")))
    , m_untilEdit(new QDateEdit)
    , m_problem(new QLabel)
{
    setUpEnd(m_sinceBox, m_sinceEdit, range.since, 1008);
    setUpEnd(m_untilBox, m_untilEdit, range.until, 1010);
    auto *form = new QFormLayout(this);
    form->addRow(m_sinceBox, m_sinceEdit);
    form->addRow(m_untilBox, m_untilEdit);
    m_problem->setObjectName(QStringLiteral("dateRangeProblem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020;"));
    form->addRow(m_problem);
    for (QCheckBox *box : {m_sinceBox, m_untilBox})
        connect(box, &QCheckBox::toggled, this, &DateRangeFields::showProblem);
    for (QDateEdit *edit : {m_sinceEdit, m_untilEdit})
        connect(edit, &QDateEdit::dateChanged, this, &DateRangeFields::showProblem);
    showProblem();
    setToolTip(tr("只下载这几天发布的图片（含首尾两天）；没有发布时间的图片照常下载，并在结束时计数。"));
}

// Said as the range becomes wrong and gone as soon as it is right again, an end
// unticked included: a line left over from a range no longer on screen misleads.
void DateRangeFields::showProblem()
{
    const bool ordered = range().isOrdered();
    m_problem->setText(ordered ? QString()
                               : QCoreApplication::translate("pictrove::SettingsValidation", kDateRangeOrderMessage));
    m_problem->setVisible(!ordered);
    Q_EMIT rangeEdited();
}

DateRange DateRangeFields::range() const
{
    DateRange range;
    if (m_sinceBox->isChecked())
        range.since = m_sinceEdit->date();
    if (m_untilBox->isChecked())
        range.until = m_untilEdit->date();
    return range;
}

}  // namespace pictrove
