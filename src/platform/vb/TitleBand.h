#pragma once
// The band across the top of a window that carries its title, made one way for every window: a
// filled band (grey, unless the window's design gives it another colour or the user's colour
// scheme recolours it) with the title in white, bold Arial 11.25 (or the size the window's design
// names), after the window's picture when it has one; the band is at least 450 twips high. Fill and text are the band's palette, so the colour
// scheme and the window's own colours reach it the same way; no style sheet is involved.
//
//     auto* band = new vb::TitleBand(this, QStringLiteral("Walk-In Patient Entry"), QStringLiteral("picBand"));
//     band->setPicture(picture);
//     root->addWidget(band);
#include <QStyle>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPixmap;

namespace vb {

class TitleBand : public QWidget {
    Q_OBJECT
public:
    static constexpr quint32 kFill = 0x808080;  // &H00BBGGRR, as vb::color reads it
    static constexpr quint32 kText = 0xFFFFFF;
    static constexpr int kHeightTwips = 450;    // the least height of a band

    // A band named `bandName` (none when empty) holding `text` in a label named `titleName`.
    TitleBand(QWidget* owner, const QString& text, const QString& bandName = {},
              const QString& titleName = QStringLiteral("lblTitle"));

    QLabel* title() const { return title_; }
    // The band's row: the picture, the title, then what a window adds (buttons at its right end).
    QHBoxLayout* row() const { return row_; }
    // The window's picture, before the title: a picture of its own or one of the style's icons.
    QLabel* setPicture(const QPixmap& picture);
    QLabel* setPicture(QStyle::StandardPixmap icon);
    // Where the title stands in the band: at the left unless told.
    void setTitleAlignment(Qt::Alignment alignment);
    // The title's size in points, where the window's design names one other than 11.25.
    void setTitlePoints(double points);
    // The fill and text colours the window's design gives (&H00BBGGRR).
    void setColors(quint32 fill, quint32 text);

private:
    QHBoxLayout* row_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* title_ = nullptr;
};

}  // namespace vb
