/*
 * Builds the title band. It is a horizontal row that holds an optional picture label in front of a
 * bold title label, and its height and colours come from the class's twips and &H00BBGGRR
 * constants.
 */
#include "TitleBand.h"

#include "Runtime.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace vb {

TitleBand::TitleBand(QWidget* owner, const QString& text, const QString& bandName, const QString& titleName) : QWidget(owner) {
    if (!bandName.isEmpty()) setObjectName(bandName);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(8, 4, 8, 4);
    title_ = new QLabel(text, this);
    title_->setObjectName(titleName);
    title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11.25);
    font.setBold(true);
    title_->setFont(font);
    row_->addWidget(title_, 1);
    // twips(450) is (450 + 7) / 15 = 30 pixels.
    setMinimumHeight(twips(kHeightTwips));
    // The text colour is set on the title label as well as on the band.
    setColors(kFill, kText);
}

// The picture label is made on the first call and put at index 0, ahead of the title. Later calls
// only replace its pixmap.
QLabel* TitleBand::setPicture(const QPixmap& picture) {
    if (!picture_) {
        picture_ = new QLabel(this);
        row_->insertWidget(0, picture_);
    }
    picture_->setPixmap(picture);
    return picture_;
}

// A style icon is drawn as a 24 by 24 pixmap.
QLabel* TitleBand::setPicture(QStyle::StandardPixmap icon) { return setPicture(style()->standardIcon(icon).pixmap(24, 24)); }

// The title always stays centred vertically, whatever horizontal alignment is given.
void TitleBand::setTitleAlignment(Qt::Alignment alignment) { title_->setAlignment(alignment | Qt::AlignVCenter); }

void TitleBand::setTitlePoints(double points) {
    QFont font = title_->font();
    font.setPointSizeF(points);
    title_->setFont(font);
}

void TitleBand::setColors(quint32 fill, quint32 text) {
    setBackColor(this, color(fill));
    setForeColor(this, color(text));
    setForeColor(title_, color(text));
}

}  // namespace vb
