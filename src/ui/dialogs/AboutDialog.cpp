// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/AboutDialog.h"

#include "ui/startup/ProgramIcon.h"
#include "ui/startup/StoredTexts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pictrove {

// Builds the box from the top down: a framed panel with the icon beside a column of texts, then a
// row holding the OK button. Each widget is handed to a layout, and the layouts parent it to the
// dialog.
AboutDialog::AboutDialog(const QString &sourceConfigNotice, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("关于"));
    setModal(true);

    auto *icon = new QLabel;
    icon->setPixmap(programIcon().pixmap(32, 32));
    // Top alignment keeps the icon beside the version line when the texts below it wrap to more
    // lines.
    icon->setAlignment(Qt::AlignTop);
    auto *version = new QLabel(tr("版本号：") + QStringLiteral(PICTROVE_VERSION));
    version->setObjectName(QStringLiteral("aboutVersion"));
    auto *line = new QLabel(aboutText());
    line->setObjectName(QStringLiteral("aboutText"));
    line->setWordWrap(true);
    // The licence is the one the program is published under; the link leads to its full text.
    auto *licence = new QLabel(tr("本程序是自由软件，依照 <a href=\"https://www.gnu.org/licenses/gpl-3.0.html\">GNU 通用公共许可证</a>第 3 版或（由你选择）任何更新的版本发布，不提供任何担保。"));
    licence->setObjectName(QStringLiteral("aboutLicence"));
    licence->setWordWrap(true);
    // Only this link is opened directly by Qt in the system browser; the home link below is not.
    licence->setOpenExternalLinks(true);

    // "home" is only a tag for the link: the click is forwarded as homePageRequested, so the
    // window decides how to open the page. The caption is HTML-escaped, so an & or < in it shows
    // as written and is not read as markup.
    auto *home = new QLabel(QStringLiteral("<a href=\"home\">%1</a>").arg(homePageCaption().toHtmlEscaped()));
    home->setObjectName(QStringLiteral("aboutHomePage"));
    connect(home, &QLabel::linkActivated, this, &AboutDialog::homePageRequested);
    // A tab between label and value shows as a space. The text is plain, so the service's answer
    // is never read as rich text.
    auto *notice = new QLabel(QString(sourceConfigNotice).replace(u'\t', u' '));
    notice->setObjectName(QStringLiteral("aboutSourceConfig"));
    notice->setTextFormat(Qt::PlainText);
    notice->setVisible(!sourceConfigNotice.isEmpty());

    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto *texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addWidget(line);
    texts->addWidget(licence);
    texts->addWidget(home);
    texts->addWidget(notice);
    auto *framed = new QHBoxLayout(frame);
    framed->addWidget(icon);
    framed->addLayout(texts, 1);

    auto *ok = new QPushButton(tr("确定"));
    ok->setDefault(true);
    // OK only accepts; nothing here reads the result.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    resize(380, 180);
}

}  // namespace pictrove
