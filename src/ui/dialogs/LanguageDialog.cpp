// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/LanguageDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pictrove {

// All three buttons end up under the same parent through the layout, so Qt's auto-exclusive radio
// buttons make them one choice without a group.
LanguageDialog::LanguageDialog(std::optional<UiLanguage> chosen, QWidget *parent)
    : QDialog(parent)
    , m_system(new QRadioButton(QStringLiteral("跟随系统 / System language")))
    , m_chinese(new QRadioButton(QStringLiteral("中文")))
    , m_english(new QRadioButton(QStringLiteral("English")))
{
    setWindowTitle(QStringLiteral("语言 / Language"));
    // An empty optional compares unequal to both languages, so exactly one button is checked: 跟随系统
    // with no choice, otherwise the stored language's own.
    m_system->setChecked(!chosen);
    m_chinese->setChecked(chosen == UiLanguage::Chinese);
    m_english->setChecked(chosen == UiLanguage::English);

    auto *note = new QLabel(QStringLiteral("重新启动 Pictrove 后生效。\nTakes effect when Pictrove starts again."));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_system);
    layout->addWidget(m_chinese);
    layout->addWidget(m_english);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

// With 跟随系统 checked neither test holds and the result is empty, which the caller takes as
// following the system.
std::optional<UiLanguage> LanguageDialog::choice() const
{
    if (m_chinese->isChecked())
        return UiLanguage::Chinese;
    if (m_english->isChecked())
        return UiLanguage::English;
    return std::nullopt;
}

}  // namespace pictrove
