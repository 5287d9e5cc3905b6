// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/ReadablePlaceholders.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <cstdlib>

namespace pictrove {

namespace {

// Lightness apart (0..255) below which a hint is hard to tell from its field.
constexpr int kLeastContrast = 64;

QColor halfway(const QColor &from, const QColor &to)
{
    return QColor((from.red() + to.red()) / 2, (from.green() + to.green()) / 2, (from.blue() + to.blue()) / 2);
}

}  // namespace

QPalette withReadablePlaceholders(const QPalette &palette)
{
    QPalette readable = palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor base = palette.color(group, QPalette::Base);
        const QColor hint = palette.color(group, QPalette::PlaceholderText);
        // A hint drawn half transparent shows as the blend of it and the field.
        const int hintLightness = (hint.lightness() * hint.alpha() + base.lightness() * (255 - hint.alpha())) / 255;
        if (std::abs(hintLightness - base.lightness()) < kLeastContrast)
            readable.setColor(group, QPalette::PlaceholderText, halfway(palette.color(group, QPalette::Text), base));
    }
    return readable;
}

ReadablePlaceholders::ReadablePlaceholders(QWidget &window)
    : QObject(&window)
    , m_window(window)
{
    window.installEventFilter(this);
    follow();
}

bool ReadablePlaceholders::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::PaletteChange)
        follow();
    return QObject::eventFilter(watched, event);
}

void ReadablePlaceholders::follow()
{
    // Setting the palette sends another change; by then the hint reads well and
    // nothing is set again.
    const QPalette readable = withReadablePlaceholders(m_window.palette());
    if (readable != m_window.palette())
        m_window.setPalette(readable);
}

}  // namespace pictrove
