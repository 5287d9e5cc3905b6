// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MainStatusBar.h"

#include "ui/run/RunModel.h"

#include <QLabel>
#include <QProgressBar>

namespace pictrove {

namespace {

// The label is made without a parent; addPermanentWidget in the constructor puts it into the bar.
// Plain text keeps run lines from being read as markup.
QLabel *sectionLabel(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

MainStatusBar::MainStatusBar(QProgressBar *bar, QWidget *login, QWidget *parent)
    : QStatusBar(parent)
    , m_runLine(sectionLabel(QStringLiteral("runLine")))
    , m_bar(bar)
    , m_percent(sectionLabel(QStringLiteral("runPercent")))
    , m_endText(sectionLabel(QStringLiteral("runEnd")))
{
    // The percentage is shown by `m_percent` beside the bar, not on it.
    m_bar->setTextVisible(false);
    m_bar->setMinimumWidth(160);
    m_bar->setMaximumWidth(240);
    // Capped at one text line so the bar does not make the status bar taller.
    m_bar->setMaximumHeight(fontMetrics().height());
    // Wide enough for "100%", so the sections right of it do not shift as it counts.
    m_percent->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
    m_percent->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_endText->setMinimumWidth(0);
    addPermanentWidget(m_runLine);
    addPermanentWidget(m_bar);
    addPermanentWidget(m_percent);
    // Stretch 1 gives the end text all spare width, pushing the login section to the right edge.
    addPermanentWidget(m_endText, 1);
    addPermanentWidget(login);
    // The run sections stay hidden until startRun.
    m_runLine->hide();
    m_bar->hide();
    m_percent->hide();
}

void MainStatusBar::startRun()
{
    m_endText->clear();
    m_bar->setValue(0);
    m_runLine->clear();
    m_percent->setText(QStringLiteral("0%"));
    m_runLine->show();
    m_bar->show();
    m_percent->show();
}

void MainStatusBar::showRun(const RunModel &run)
{
    // Progress is kept in thousandths and truncated; for example, a fraction of 0.4567 gives a bar
    // value of 456 and "45%", and 0.9999 gives "99%", so "100%" appears only at a full fraction.
    const int permille = int(run.fraction() * 1000);
    m_bar->setValue(permille);
    m_percent->setText(QStringLiteral("%1%").arg(permille / 10));
    m_runLine->setText(run.runLine());
}

void MainStatusBar::endRun(const QString &endText)
{
    // The end text section stays visible; only the run's sections are hidden.
    m_runLine->hide();
    m_bar->hide();
    m_percent->hide();
    m_endText->setText(endText);
}

}  // namespace pictrove
