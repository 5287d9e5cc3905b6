// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 语言 / Language: the system's language, Chinese or English for the program's
// texts. Its own texts stay in both languages, so a user who cannot read the one the
// program speaks still finds the way back.

#include "text/Translations.h"

#include <QDialog>

#include <optional>

class QRadioButton;

namespace pictrove {

class LanguageDialog : public QDialog {
    Q_OBJECT
public:
    explicit LanguageDialog(std::optional<UiLanguage> chosen, QWidget *parent = nullptr);

    // Nothing: follow the system.
    std::optional<UiLanguage> choice() const;

    QRadioButton *systemButton() const { return m_system; }
    QRadioButton *chineseButton() const { return m_chinese; }
    QRadioButton *englishButton() const { return m_english; }

private:
    QRadioButton *m_system;
    QRadioButton *m_chinese;
    QRadioButton *m_english;
};

}  // namespace pictrove
