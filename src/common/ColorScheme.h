#pragma once
// The colour scheme of the windows (background, title band, title text), kept per user in the
// settings store (application "TalvorColor", section "FormColor"). What every window reads when it
// is activated; the editor is frmColorScheme.
#include <QColor>
#include <QString>

class QWidget;
namespace vb { class Form; }

namespace ColorScheme {

// The stored form of a colour: &H00BBGGRR, or a system colour with the high bit set.
// Kept as the decimal text of a signed 32-bit number.
quint32 StoredValue(const QString& key);  // "BackColor", "BandColor", "OtherColor"
// What a key reads as when the store has none: the editor's first swatch colours (button face,
// grey 128, light grey 224).
quint32 DefaultValue(const QString& key);
void Store(const QString& key, quint32 value);

QColor BackColor();   // background of every window
QColor BandColor();   // fill of a window's title band
QColor OtherColor();  // text of a window's title
// Applies the scheme to a window: its background, the fill of its band and its title's text;
// band and title may be null.
void Apply(QWidget* window, QWidget* band = nullptr, QWidget* title = nullptr);

// Makes a window follow the scheme: the window base applies it each time the window is shown or
// activated. Installs the base's hook on first use.
void Follow(vb::Form& window, QWidget* band, QWidget* title);

}  // namespace ColorScheme
