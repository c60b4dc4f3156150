#include "charges/frmPF.h"

#include "charges/ChargeLine.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmPF::frmPF(vb::FlexGrid* lines, QWidget* parent) : vb::Form(parent), lines_(lines) {
    setObjectName(QStringLiteral("frmPF"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);

    lblCaption = new QLabel(QStringLiteral("Enter PF Fee"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont big(QStringLiteral("Courier New"));
    big.setPointSizeF(15.75);
    big.setBold(true);
    lblCaption->setFont(big);
    vb::setForeColor(lblCaption, vb::color(0x00000080));  // dark red

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    QFont entry(QStringLiteral("Courier New"));
    entry.setPointSizeF(11.25);
    Text1->setFont(entry);
    Text1->installEventFilter(this);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmPF::cmdOK_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(Text1);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    setStyleSheet(QStringLiteral("frmPF { border: 2px solid gray; }"));
}

void frmPF::cmdOK_Click() {
    // Read as every money box of the program is: "1,500" is fifteen hundred, and a fee is an
    // amount from 0.00 up ("inf", "1e3" and "-100" are none).
    const BoxAmount fee = ReadMoneyBox(QStringLiteral("PF Fee"), Text1->text());
    if (!fee) {
        vb::MsgBox(Money::parse(Text1->text()) ? fee.problem : QStringLiteral("EnterNumeric Value"), vb::vbOKOnly);
        // Back to the box, what was refused all selected: the fee typed next replaces it.
        Text1->setFocus(Qt::OtherFocusReason);
        Text1->selectAll();
        return;
    }
    if (lines_) lines_->setTextMatrix(lines_->Row(), charges::colAmount, fee.amount->toText());
    done_ = true;
    accept();
}

void frmPF::reject() {}

void frmPF::closeEvent(QCloseEvent* e) {
    if (done_) e->accept();
    else e->ignore();
}

bool frmPF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();  // the Tab keystroke the box sends itself
            cmdOK_Click();
            return true;
        }
    }
    return vb::Form::eventFilter(watched, event);
}
