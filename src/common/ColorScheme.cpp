/*
 * Reads, stores and applies the window colour scheme held in the settings store. StoredValue reads
 * a key's decimal text, falling back to DefaultValue written as signed decimal, and turns its
 * rounded leading number into 32 bits. The three colour getters feed Apply, which Follow installs
 * once as the form base's hook before attaching a window's band and title.
 */
#include "common/ColorScheme.h"

#include "vb/Form.h"
#include "vb/Runtime.h"

#include <cmath>
#include <mutex>

namespace ColorScheme {
namespace {
const QString kApp = QStringLiteral("TalvorColor");
const QString kSection = QStringLiteral("FormColor");
}  // namespace

quint32 DefaultValue(const QString& key) {
    if (key == QLatin1String("BandColor")) return 0x808080u;   // 8421504
    if (key == QLatin1String("OtherColor")) return 0xE0E0E0u;  // 14737632
    // Any other key, BackColor included, defaults to the system button face; the high bit marks a
    // system colour.
    return 0x8000000Fu;                                        // button face, -2147483633
}

quint32 StoredValue(const QString& key) {
    const QString text = vb::GetSetting(kApp, kSection, key, QString::number(qint32(DefaultValue(key))));
    // The leading number of the text, rounded; a text that is no number reads as 0 (black).
    const double v = std::round(vb::Val(text));
    if (v < -2147483648.0 || v > 4294967295.0) return 0;
    // A negative text such as "-2147483633" keeps its bits through qint32, giving 0x8000000F.
    return v < 0 ? quint32(qint32(qint64(v))) : quint32(qint64(v));
}

void Store(const QString& key, quint32 value) {
    // Written signed, so 0x8000000F is stored as -2147483633, which StoredValue reads back to the
    // same bits.
    vb::SaveSetting(kApp, kSection, key, QString::number(qint32(value)));
}

QColor BackColor() { return vb::color(StoredValue(QStringLiteral("BackColor"))); }
QColor BandColor() { return vb::color(StoredValue(QStringLiteral("BandColor"))); }
QColor OtherColor() { return vb::color(StoredValue(QStringLiteral("OtherColor"))); }

void Apply(QWidget* window, QWidget* band, QWidget* title) {
    if (window) vb::setBackColor(window, BackColor());
    if (band) vb::setBackColor(band, BandColor());
    if (title) vb::setForeColor(title, OtherColor());
}

void Follow(vb::Form& window, QWidget* band, QWidget* title) {
    static std::once_flag installed;
    std::call_once(installed, [] { vb::Form::setColorSchemeHook(&Apply); });
    window.followColorScheme(band, title);
}

}  // namespace ColorScheme
