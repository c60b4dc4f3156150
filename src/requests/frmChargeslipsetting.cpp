#include "requests/frmChargeslipsetting.h"

#include "common/AsShown.h"
#include "common/Globals.h"
#include "charges/CaptionButton.h"
#include "db/Connection.h"
#include "charges/ChargeSlipCounter.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

using charges::ChargeSlipCounter;

namespace {

QWidget* band(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setFixedHeight(vb::twips(360));
    w->setAutoFillBackground(true);
    vb::setBackColor(w, vb::color(0x800000));
    return w;
}

}  // namespace

frmChargeslipsetting::frmChargeslipsetting(QWidget* parent, bool chargeSlipSettingsFromMenu)
    : vb::Form(parent), ChargeSlipSettingsFromMenu(chargeSlipSettingsFromMenu) {
    setObjectName(QStringLiteral("frmChargeslipsetting"));
    setWindowTitle(QStringLiteral("Charge Slip Settings"));
    // No control box: the window is left by Proceed (or Escape, which changes nothing).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setAutoFillBackground(true);
    vb::setBackColor(this, Qt::white);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    Label3 = new QLabel(QStringLiteral("Please Check Charge Slip Number Sequence before you click PROCEED button."), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label1 = new QLabel(QStringLiteral("Charge Slip"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtChargeslip = new QLineEdit(this);
    txtChargeslip->setObjectName(QStringLiteral("txtChargeslip"));
    Label1->setBuddy(txtChargeslip);

    Label2 = new QLabel(QStringLiteral("Proceed"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFrameShape(QFrame::Panel);
    Label2->setFrameShadow(QFrame::Raised);
    Label2->setMinimumSize(vb::twips(1455), vb::twips(435));
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setMouseTracking(true);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    new charges::CaptionButton(Label2, [this] { Proceed(); });

    chkActive = new QCheckBox(QStringLiteral("Activate upon Login"), this);
    chkActive->setObjectName(QStringLiteral("chkActive"));
    chkActive->setVisible(false);  // stored invisible; the menu item's road shows it

    auto* fields = new QGridLayout;
    fields->addWidget(Label3, 0, 0, 1, 3);
    fields->addWidget(Label1, 1, 0);
    fields->addWidget(txtChargeslip, 1, 1);
    fields->addWidget(Label2, 1, 2);
    fields->addWidget(chkActive, 2, 1);
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(9, 9, 9, 9);
    middle->addWidget(picture);
    middle->addLayout(fields, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(band(this));
    layout->addLayout(middle);
    layout->addWidget(band(this));
    resize(vb::twips(6600), vb::twips(2700));

    connect(txtChargeslip, &QLineEdit::returnPressed, this, &frmChargeslipsetting::Proceed);
    // A click, by the user or by the loading's tick.
    connectGuarded(chkActive, &QCheckBox::toggled, &frmChargeslipsetting::chkActive_Click);
}

frmChargeslipsetting::~frmChargeslipsetting() = default;

void frmChargeslipsetting::Form_Load() {
    chkActive->setVisible(ChargeSlipSettingsFromMenu);
    const ChargeSlipCounter::Settings stored = ChargeSlipCounter(SQLConnection()).settings();
    shown_ = ChargeSlipCounter::Shown(stored);
    if (!stored.found) return;
    txtChargeslip->setText(stored.counter);
    // Ticking the box is a click on it: the switch is written again and the labels shown.
    if (stored.labelsOn) chkActive->setChecked(true);
}

bool frmChargeslipsetting::Get_Refnum(const QString& counter) { return ChargeSlipCounter(SQLConnection()).isIssued(counter); }

void frmChargeslipsetting::Proceed() {
    // Only a whole number can be a counter: anything else would leave the next draw without a
    // counter to add to, or number slips from a text.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QString typed = txtChargeslip->text().trimmed();
    const qlonglong value = digits.match(typed).hasMatch() ? typed.toLongLong() : 0;
    if (value < 1 || value > HighestCounter) {
        vb::MsgBox(QStringLiteral("The charge slip number must be a whole number from 1 to %1.").arg(HighestCounter),
                   vb::vbExclamation, QStringLiteral("Message"));
        txtChargeslip->setFocus();
        txtChargeslip->selectAll();
        return;
    }
    bool issued = false;
    qlonglong highest = 0;
    db::WriteBack set;
    const bool done = guarded([&] {
        issued = Get_Refnum(QString::number(value));  // "0042" is the counter 42, slip "C42W"
        if (!issued) highest = ChargeSlipCounter(SQLConnection()).highestIssued();
        // A next number shown on the main window follows the new counter at once. A counter set
        // at another workstation after this window showed it is not set back unasked.
        if (!issued && value > highest)
            set = asShown::save(
                QStringLiteral("The charge-slip counter"), shown_,
                [&](const db::ShownRecord& expected) { return ChargeSlipCounter(SQLConnection()).set(value, expected); },
                [&](const db::ShownRecord& now) { txtChargeslip->setText(ChargeSlipCounter::CounterOf(now)); });
    });
    if (!done || set.elsewhere()) return;
    if (issued) {
        vb::MsgBox(QStringLiteral("Charge Slip Number Already Exist, Try Another One."), vb::vbInformation, QStringLiteral("Message"));
        return;
    }
    if (value <= highest) {
        // Below the highest number issued, the next draws would reach numbers already issued.
        vb::MsgBox(QStringLiteral("Charge slips up to %1 were already issued. The next number must be above %2.")
                       .arg(ChargeSlipCounter::numberFor(highest))
                       .arg(highest),
                   vb::vbInformation, QStringLiteral("Message"));
        txtChargeslip->setFocus();
        txtChargeslip->selectAll();
        return;
    }
    accept();
}

void frmChargeslipsetting::chkActive_Click() { ChargeSlipCounter(SQLConnection()).setLabelsOn(chkActive->isChecked()); }

