#include "frmStandBy.h"

#include "common/Globals.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "components/Wellumar.h"
#include "StartUp.h"
#include "frmMain.h"
#include "log/Log.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmStandBy::frmStandBy(frmMain* mainWindow) : QDialog(mainWindow), main_(mainWindow) {
    setObjectName(QStringLiteral("frmStandBy"));
    setWindowTitle(QStringLiteral("NESTOVIA"));
    // A fixed dialog without control box: only "&UNLOCK" leaves it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64, 64));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    auto* label = new QLabel(QStringLiteral("STAND BY"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    QFont f = label->font();
    f.setPointSize(24);
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(label);
    cmdOK = new QPushButton(QStringLiteral("&UNLOCK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(frame, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    setFixedSize(sizeHint().expandedTo(QSize(360, 160)));

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

frmStandBy::~frmStandBy() = default;

void frmStandBy::cmdOK_Click() {
    // Log the locked user out: nothing may run on that login any more.
    if (!locked_) {
        if (CurrentUser) qCInfo(logLogin).noquote() << "locked by" << CurrentUser->UserID();
        locked_ = std::move(CurrentUser);
        if (locked_ && locked_->SQLConnection()) locked_->SQLConnection()->close();
    }
    CurrentUser = std::make_unique<TALVOR_User::clsCurrentUser>();
    CurrentUser->setPasswordDeptcode(DeptPasswordCode);
    CurrentUser->showmain();
    if (!CurrentUser->Connected()) {
        qCInfo(logLogin) << "unlock given up";
        if (main_) main_->showMaximized();
        return;
    }
    qCInfo(logLogin).noquote() << "unlocked by" << CurrentUser->UserID();
    shell::HandConnectionToComponents(*CurrentUser->SQLConnection());
    if (main_) main_->lblUser->setText(QStringLiteral(" User : ") + CurrentUser->Initial());
    locked_.reset();
    unlocked_ = true;
    accept();
}

void frmStandBy::reject() {
    if (unlocked_) QDialog::reject();
}

void frmStandBy::closeEvent(QCloseEvent* e) {
    if (unlocked_) e->accept();
    else e->ignore();
}
