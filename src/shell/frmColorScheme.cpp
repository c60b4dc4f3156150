/*
 * Builds a fixed-size editor with three colour swatches for the back, band and fore colours. Each
 * swatch is loaded from ColorScheme::StoredValue and shown as its label's background. A
 * left-button release on a swatch, caught by the form's own event filter, opens the shared colour
 * dialog. An accepted choice updates that swatch's value and previews it on the form or its title.
 * Nothing is stored until Apply, which writes all three values and closes; Close leaves the stored
 * scheme unchanged.
 */
#include "frmColorScheme.h"

#include "vb/Dialogs.h"
#include "vb/Runtime.h"

#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

frmColorScheme::frmColorScheme(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmColorScheme"));
    setWindowTitle(QStringLiteral("RADIOLOGY: Color Selection"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblTitle = new QLabel(QStringLiteral(" Color Scheme"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAutoFillBackground(true);
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblTitle->setFont(f);
    lblTitle->setMinimumHeight(vb::twips(495));

    // Each swatch label is watched by this form's eventFilter, which is what turns a click on it
    // into lblSwatch_Click.
    auto swatch = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::Box);
        l->setMinimumSize(vb::twips(1455), vb::twips(315));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        return l;
    };
    lblBackColor = swatch("lblBackColor");
    lblBandColor = swatch("lblBandColor");
    lblOther = swatch("lblOther");
    cmdApply = new QPushButton(QStringLiteral("&Apply "), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    CommonDialog1 = new QColorDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("BackColor : "), this), 0, 0);
    grid->addWidget(lblBackColor, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("BandColor :"), this), 1, 0);
    grid->addWidget(lblBandColor, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("ForeColor : "), this), 2, 0);
    grid->addWidget(lblOther, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The size is fixed to the layout's hint once every control is in place.
    setFixedSize(sizeHint());

    // Loading: each swatch shows its stored colour, the delivered swatch colour by default.
    swatches_[0] = {QStringLiteral("BackColor"), lblBackColor, 0};
    swatches_[1] = {QStringLiteral("BandColor"), lblBandColor, 0};
    swatches_[2] = {QStringLiteral("OtherColor"), lblOther, 0};
    for (Swatch& s : swatches_) {
        // These keys are the ones Apply stores under, so a reopened editor shows what was last
        // applied. Loading colours only the swatches, not the form or title preview.
        s.value = ColorScheme::StoredValue(s.key);
        vb::setBackColor(s.label, vb::color(s.value));
    }

    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

// Searches the three swatches by key; an unknown key gives 0.
quint32 frmColorScheme::SwatchValue(const QString& key) const {
    for (const Swatch& s : swatches_)
        if (s.key == key) return s.value;
    return 0;
}

bool frmColorScheme::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release counts, and it is consumed, so the label itself never sees it.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (Swatch& s : swatches_)
            if (s.label == watched) {
                lblSwatch_Click(s);
                return true;
            }
    }
    // Other events, and events of other widgets, go on to the base filter.
    return vb::Form::eventFilter(watched, event);
}

void frmColorScheme::lblSwatch_Click(Swatch& swatch) {
    // The dialog starts from the colour it last gave; cancelling it changes nothing.
    if (vb::showModal(CommonDialog1) != QDialog::Accepted) return;
    // The chosen QColor is turned back into the stored value form before the swatch takes it.
    setSwatch(swatch, vb::colorValue(CommonDialog1->selectedColor()));
}

void frmColorScheme::setSwatch(Swatch& swatch, quint32 value) {
    swatch.value = value;
    // A key other than BackColor or BandColor falls to the last branch, so OtherColor colours the
    // title's text.
    const QColor c = vb::color(value);
    vb::setBackColor(swatch.label, c);
    // The editor previews the scheme on itself.
    if (swatch.key == QLatin1String("BackColor")) vb::setBackColor(this, c);
    else if (swatch.key == QLatin1String("BandColor")) vb::setBackColor(lblTitle, c);
    else vb::setForeColor(lblTitle, c);
}

void frmColorScheme::cmdApply_Click() {
    // All three swatches are stored, whether changed or not.
    for (const Swatch& s : swatches_) ColorScheme::Store(s.key, s.value);
    close();
}
