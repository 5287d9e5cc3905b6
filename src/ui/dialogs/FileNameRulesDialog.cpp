// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/FileNameRulesDialog.h"

#include "download/AlbumQueue.h"
#include "download/FileNaming.h"
#include "download/PictureFacts.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsValidation.h"
#include "ui/mainwindow/LinkLabel.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pictrove {

namespace {

// Each edit starts with the stored text and is named "ctl" plus its control id, so field(id) and
// tests find the same edit by that id.
QLineEdit *nameField(int id, const QString &text)
{
    auto *field = new QLineEdit(text);
    field->setObjectName(QStringLiteral("ctl%1").arg(id));
    return field;
}

// Radio buttons of one group, ids and captions in order; the button with `value`'s
// position is checked (none when the stored value is out of range).
QButtonGroup *radioGroup(QWidget *owner, QHBoxLayout *row, std::initializer_list<std::pair<int, QString>> buttons,
                         int value)
{
    // The group is owned by the dialog, because a QButtonGroup is no widget and a layout cannot
    // hold it; it is deleted with the dialog.
    auto *group = new QButtonGroup(owner);
    int position = 0;
    for (const auto &[id, caption] : buttons) {
        auto *radio = new QRadioButton(caption);
        radio->setObjectName(QStringLiteral("ctl%1").arg(id));
        // Group ids are the positions 0, 1, 2, not the control ids, so checkedId() returns the
        // stored value itself: fileBase 1 checks the second button and checkedId() gives 1 back.
        group->addButton(radio, position);
        // A stored value of -1, or 3 for three buttons, matches no position, so no button is
        // checked and checkedId() returns -1 until the user picks one.
        radio->setChecked(position == value);
        row->addWidget(radio);
        ++position;
    }
    return group;
}

// The picture the live example is named after: the second picture of a dated Weibo post
// in the third album of a list.
PictureNaming samplePictureNaming()
{
    PictureNaming sample;
    sample.picture.address = QStringLiteral("https://wx1.sinaimg.cn/large/006abc.jpg");
    // The sample's words follow the language: the example reads as the user's own names would.
    sample.picture.title = QCoreApplication::translate("pictrove::FileNameRulesDialog", "海边");
    sample.picture.postId = QStringLiteral("4999999999999999");
    sample.picture.pictureId = QStringLiteral("006abc");
    sample.picture.postTime = 1706716799;  // 2024-01-31 23:59:59 in Beijing
    // Fixed values, so the example changes only with what the user types or picks, never between
    // two openings of the dialog.
    sample.sequence = 5;
    sample.numberInPost = 2;
    sample.album.name = QCoreApplication::translate("pictrove::FileNameRulesDialog", "旅行");
    sample.album.position = 2;
    sample.selectedAlbumCount = 3;
    sample.albumCount = 12;
    sample.ownerName = QCoreApplication::translate("pictrove::FileNameRulesDialog", "用户");
    sample.ownerId = QStringLiteral("1234567890");
    return sample;
}

}  // namespace

// m_record is a reference: it fills the fields here and is written only in onOk, so the caller's
// NameRules must outlive the dialog and stays as it was after Cancel.
FileNameRulesDialog::FileNameRulesDialog(NameRules &record, QWidget *parent)
    : QDialog(parent)
    , m_record(record)
{
    setWindowTitle(tr("文件名规则"));
    setModal(true);

    // All six edits exist before any connect or updateExample call, since both slots read every
    // edit and both radio groups.
    m_filePrefix = nameField(1000, record.filePrefix);
    m_fileSuffix = nameField(1001, record.fileSuffix);
    m_find = nameField(1021, record.findText);
    m_replace = nameField(1022, record.replaceText);
    m_folderPrefix = nameField(1002, record.folderPrefix);
    m_folderSuffix = nameField(1003, record.folderSuffix);

    auto *fileGroup = new QGroupBox(tr("文件名"));
    auto *fileGrid = new QGridLayout(fileGroup);
    auto *fileRadios = new QHBoxLayout;
    // record.fileBase is the position of the checked button: 0 描述, 1 序号, 2 网址.
    m_fileBase = radioGroup(this, fileRadios, {{1016, tr("描述")}, {1017, tr("序号")}, {1018, tr("网址")}}, record.fileBase);
    fileGrid->addWidget(new QLabel(tr("前缀")), 0, 0);
    fileGrid->addWidget(m_filePrefix, 0, 1);
    fileGrid->addLayout(fileRadios, 0, 2);
    fileGrid->addWidget(new QLabel(tr("后缀")), 0, 3);
    fileGrid->addWidget(m_fileSuffix, 0, 4);
    auto *replaceRow = new QHBoxLayout;
    replaceRow->addWidget(m_find, 1);
    replaceRow->addWidget(new QLabel(tr("替换为")));
    replaceRow->addWidget(m_replace, 1);
    // The find/replace row takes the grid's second row across all five columns.
    fileGrid->addLayout(replaceRow, 1, 0, 1, 5);

    auto *folderGroup = new QGroupBox(tr("相册路径(相册名)"));
    auto *folderGrid = new QGridLayout(folderGroup);
    auto *folderRadios = new QHBoxLayout;
    // record.folderBase: 0 相册名, 1 无.
    m_folderBase = radioGroup(this, folderRadios, {{1019, tr("相册名")}, {1020, tr("无")}}, record.folderBase);
    folderGrid->addWidget(new QLabel(tr("前缀")), 0, 0);
    folderGrid->addWidget(m_folderPrefix, 0, 1);
    folderGrid->addLayout(folderRadios, 0, 2);
    folderGrid->addWidget(new QLabel(tr("后缀")), 0, 3);
    folderGrid->addWidget(m_folderSuffix, 0, 4);

    m_example = new QLabel;
    m_example->setObjectName(QStringLiteral("ctl1025"));
    m_example->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_example->setWordWrap(true);
    m_problem = new QLabel;
    m_problem->setObjectName(QStringLiteral("ctl1026"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020;"));
    // No check runs while the dialog is built, so a stored record that would be refused shows
    // nothing until an edit changes or 确定 is pressed.
    m_problem->hide();
    // The find edit is watched too: its text is part of the input both slots read, though
    // updateProblem never marks it.
    for (QLineEdit *edit : {m_filePrefix, m_fileSuffix, m_find, m_replace, m_folderPrefix, m_folderSuffix}) {
        connect(edit, &QLineEdit::textChanged, this, &FileNameRulesDialog::updateExample);
        connect(edit, &QLineEdit::textChanged, this, &FileNameRulesDialog::updateProblem);
    }
    // Radio toggles refresh only the example; idToggled fires for the button going off and the one
    // going on, so one click redraws it twice.
    for (QButtonGroup *group : {m_fileBase, m_folderBase})
        connect(group, &QButtonGroup::idToggled, this, &FileNameRulesDialog::updateExample);
    // Needed once by hand: the radio buttons were checked and the texts set before anything was
    // connected, so no signal has drawn the example yet.
    updateExample();

    auto *help = new LinkLabel(tr("前后缀说明"));
    help->setObjectName(QStringLiteral("ctl1010"));
    connect(help, &LinkLabel::clicked, this, &FileNameRulesDialog::showHelp);
    auto *postHelp = new LinkLabel(tr("发布信息转义"));
    postHelp->setObjectName(QStringLiteral("ctl1024"));
    connect(postHelp, &LinkLabel::clicked, this, &FileNameRulesDialog::showPostEscapeHelp);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(tr("确定"));
    ok->setObjectName(QStringLiteral("ctl1023"));
    ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ctl2"));
    // 确定 goes through onOk, which may refuse and keep the dialog open; Cancel and Esc reject
    // without touching m_record.
    connect(buttons, &QDialogButtonBox::accepted, this, &FileNameRulesDialog::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addWidget(postHelp);
    bottom->addStretch();
    bottom->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileGroup);
    layout->addWidget(folderGroup);
    layout->addWidget(m_example);
    layout->addWidget(m_problem);
    layout->addStretch();
    layout->addLayout(bottom);
    resize(460, 300);
}

// Only the six text edits are known here; the radio buttons, labels and any other id give nullptr.
QLineEdit *FileNameRulesDialog::field(int id) const
{
    switch (id) {
    case 1000: return m_filePrefix;
    case 1001: return m_fileSuffix;
    case 1002: return m_folderPrefix;
    case 1003: return m_folderSuffix;
    case 1021: return m_find;
    case 1022: return m_replace;
    default: return nullptr;
    }
}

void FileNameRulesDialog::showHelp()
{
    // Both help links take the same route: the showMessage hook when the owner set one, an
    // information box on this dialog otherwise.
    const QString text = prefixSuffixHelpText();
    if (showMessage)
        showMessage(text);
    else
        QMessageBox::information(this, QStringLiteral("Pictrove"), text);
}

void FileNameRulesDialog::showPostEscapeHelp()
{
    const QString text = postEscapeHelpText();
    if (showMessage)
        showMessage(text);
    else
        QMessageBox::information(this, QStringLiteral("Pictrove"), text);
}

NameRuleInput FileNameRulesDialog::inputOnScreen() const
{
    NameRuleInput input;
    input.filePrefix = m_filePrefix->text();
    input.fileSuffix = m_fileSuffix->text();
    input.find = m_find->text();
    input.replace = m_replace->text();
    input.folderPrefix = m_folderPrefix->text();
    input.folderSuffix = m_folderSuffix->text();
    // checkedId() is the checked button's position, or -1 while none is checked.
    input.fileBase = m_fileBase->checkedId();
    input.folderBase = m_folderBase->checkedId();
    return input;
}

NameRules FileNameRulesDialog::rulesOnScreen() const
{
    // Starting from the record keeps every field this dialog does not show; only what the input
    // carries is overwritten.
    NameRules rules = m_record;
    storeNameRuleInput(rules, inputOnScreen());
    return rules;
}

QString FileNameRulesDialog::exampleName() const
{
    // A fresh sample on every call, named by the rules on screen, so the example never depends on
    // m_record before 确定.
    PictureNaming sample = samplePictureNaming();
    sample.rules = rulesOnScreen();
    // The queue is local and empty; the example uses no state of a real download.
    AlbumQueue empty;
    const QString file = finalFileName(pictureNameBase(sample), QStringLiteral("/"), empty);
    const QString folder = albumFolderName(sample.album, sample.rules);
    // When albumFolderName returns an empty name, the example is the file name alone, with no
    // leading "/".
    return folder.isEmpty() ? file : folder + QLatin1Char('/') + file;
}

void FileNameRulesDialog::updateExample()
{
    // Runs on every keystroke and radio toggle; the label is selectable so the example can be
    // copied.
    m_example->setText(tr("示例：") + exampleName());
}

// No case returns m_find, so the find edit is never marked or focused; a value not listed gives
// nullptr.
QLineEdit *FileNameRulesDialog::fieldOf(NameRuleField which) const
{
    switch (which) {
    case NameRuleField::FilePrefix: return m_filePrefix;
    case NameRuleField::FileSuffix: return m_fileSuffix;
    case NameRuleField::Replace: return m_replace;
    case NameRuleField::FolderPrefix: return m_folderPrefix;
    case NameRuleField::FolderSuffix: return m_folderSuffix;
    }
    return nullptr;
}

bool FileNameRulesDialog::updateProblem()
{
    // Every listed edit's style is reset on each call, so the mark moves to the newly refused
    // field or clears as soon as the text is fixed.
    const std::optional<NameRuleProblem> problem = nameRuleProblem(inputOnScreen());
    for (QLineEdit *edit : {m_filePrefix, m_fileSuffix, m_replace, m_folderPrefix, m_folderSuffix})
        edit->setStyleSheet(problem && fieldOf(problem->field) == edit
                                ? QStringLiteral("QLineEdit { border: 1px solid #b00020; }")
                                : QString());
    m_problem->setText(problem ? problem->message : QString());
    m_problem->setVisible(problem.has_value());
    // True means 确定 may store the input.
    return !problem;
}

void FileNameRulesDialog::onOk()
{
    // Checked again on 确定: a record refused as stored, with no edit since, has never run
    // updateProblem.
    if (!updateProblem()) {
        // The field to correct gets the cursor; the line under the fields says why.
        if (const auto problem = nameRuleProblem(inputOnScreen()))
            fieldOf(problem->field)->setFocus();
        return;
    }
    // The texts cut and the choices stored as storeNameRuleInput does; the options stay.
    m_record = rulesOnScreen();
    accept();
}

}  // namespace pictrove
