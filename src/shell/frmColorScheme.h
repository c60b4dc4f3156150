#pragma once
// The colour scheme of the windows (background, title band, title text), kept per user in the
// settings store (application "TalvorColor", section "FormColor"), and its editor.
#include <QColor>
#include <QDialog>

class QColorDialog;
class QLabel;
class QPushButton;

// What every window reads when it is activated.
namespace ColorScheme {

// The stored form of a colour: &H00BBGGRR, or a system colour with the high bit set.
// Kept as the decimal text of a signed 32-bit number.
quint32 StoredValue(const QString& key);  // "BackColor", "BandColor", "OtherColor"
// What a key reads as when the store has none: the editor's swatch colours as delivered
// (button face, grey 128, light grey 224).
quint32 DefaultValue(const QString& key);
void Store(const QString& key, quint32 value);

QColor BackColor();   // background of every window
QColor BandColor();   // fill of a window's title band
QColor OtherColor();  // text of a window's title
// Applies the scheme to a window: its background, the fill of its band and its title's text;
// band and title may be null.
void Apply(QWidget* window, QWidget* band = nullptr, QWidget* title = nullptr);

}  // namespace ColorScheme

// The scheme editor: three swatches, each opening the colour dialog; "&Apply " stores them.
class frmColorScheme : public QDialog {
    Q_OBJECT
public:
    explicit frmColorScheme(QWidget* parent = nullptr);

    // The swatch colours as they stand (stored values, see ColorScheme::StoredValue).
    quint32 SwatchValue(const QString& key) const;

private:
    struct Swatch {
        QString key;
        QLabel* label;
        quint32 value;
    };
    bool eventFilter(QObject* watched, QEvent* event) override;
    void lblSwatch_Click(Swatch& swatch);
    void setSwatch(Swatch& swatch, quint32 value);
    void cmdApply_Click();

    QLabel* lblTitle;
    QLabel* lblBackColor;
    QLabel* lblBandColor;
    QLabel* lblOther;
    QPushButton* cmdApply;
    QPushButton* cmdClose;
    QColorDialog* CommonDialog1;
    Swatch swatches_[3];
};
