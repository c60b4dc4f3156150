/*
 * Lists the discharge notices, each marked with a cleared or open picture, and gives back the
 * admission number the user picks. Form_Load stops the main window's timers, clears the last
 * choice and refills the list. Select or a double-click stores the chosen row's admission number
 * and sets Valid, while Close clears both. done restarts only the notice timer.
 */
#include "cash/frmDischargeNotice.h"

#include "cash/DischargeClearance.h"
#include "cash/SlipWidgets.h"
#include "common/Globals.h"
#include "vb/Runtime.h"
#include "vb/WaitCursor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// An open yellow folder, with a red tick ("clear") or a pale blue sheet rising from it ("open").
QPixmap folderPicture(bool cleared) {
    // A 16 by 16 pixmap is filled transparent before drawing, so the corners outside the folder
    // stay see-through.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The open sheet is drawn first, so the folder's panes cover its lower part.
    if (!cleared) {
        p.setPen(QColor(0x40, 0x60, 0xA0));
        p.setBrush(QColor(0xC8, 0xE0, 0xFF));
        p.drawRect(QRectF(5, 1, 7, 9));
    }
    p.setPen(QColor(0x90, 0x70, 0x00));
    p.setBrush(QColor(0xFF, 0xD8, 0x40));
    p.drawPolygon(QPolygonF({QPointF(1, 6), QPointF(6, 6), QPointF(7, 7), QPointF(14, 7), QPointF(14, 15), QPointF(1, 15)}));
    // A lighter front flap, a slanted four-sided shape, is drawn over the back of the folder.
    p.setBrush(QColor(0xFF, 0xE8, 0x80));
    p.drawPolygon(QPolygonF({QPointF(3, 9), QPointF(15.5, 9), QPointF(13.5, 15), QPointF(1, 15)}));
    if (cleared) {
        // The tick is drawn last, over the folder, with a round-capped pen 2.2 pixels wide.
        p.setPen(QPen(QColor(0xD0, 0x00, 0x00), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 4), QPointF(8, 8));
        p.drawLine(QPointF(8, 8), QPointF(14, 0.5));
    }
    return pm;
}

QString text(const db::Recordset& rs, const char* field) { return rs.text(QString::fromLatin1(field)); }

}  // namespace

// Any key other than "clear", "open" included, gives the open picture.
QPixmap frmDischargeNotice::StatusPicture(const QString& key) { return folderPicture(key == QLatin1String("clear")); }

frmDischargeNotice::frmDischargeNotice(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmDischargeNotice"));
    setWindowTitle(QStringLiteral("Discharge Notice"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QWidget* band = cash::ClearanceBand(this, QStringLiteral("Discharge Notice"));

    auto* frame = new QGroupBox(this);
    lvwRequest = new QTreeWidget(frame);
    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwRequest->setIconSize(QSize(16, 16));
    (new QVBoxLayout(frame))->addWidget(lvwRequest);

    cmdSelect = cash::NamedButton(this, "cmdSelect", QStringLiteral("&Select"));
    cmdClose = cash::NamedButton(this, "cmdClose", QStringLiteral("&Close"));
    imgClear = new QLabel(this);
    imgClear->setObjectName(QStringLiteral("imgClear"));
    imgOpen = new QLabel(this);
    imgOpen->setObjectName(QStringLiteral("imgOpen"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Legend:"), this));
    bottom->addWidget(imgClear);
    bottom->addWidget(new QLabel(QStringLiteral("Cleared"), this));
    bottom->addWidget(imgOpen);
    bottom->addWidget(new QLabel(QStringLiteral("Not Cleared"), this));
    bottom->addStretch();
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    resize(vb::twips(9600), vb::twips(5400));

    connectGuarded(cmdSelect, &QPushButton::clicked, &frmDischargeNotice::cmdSelect_Click);
    // A double-click on a row chooses it just as the Select button does.
    connectGuarded(lvwRequest, &QTreeWidget::itemDoubleClicked, &frmDischargeNotice::cmdSelect_Click);
    connectGuarded(cmdClose, &QPushButton::clicked, &frmDischargeNotice::cmdClose_Click);
}

void frmDischargeNotice::Form_Load() {
    const cash::MainWindowAssistant& main = cash::mainWindowAssistant();
    if (main.hideCharacter) main.hideCharacter(true);
    if (main.enableTimer) {
        main.enableTimer(QStringLiteral("tmrMerlin"), false);
        main.enableTimer(QStringLiteral("tmrNotice"), false);
    }
    // The previous choice is cleared on every load, so a window reused after a selection starts
    // with no admission number and Valid false.
    idNum_.clear();
    valid_ = false;
    const vb::WaitCursor wait;
    db::Recordset rs = cash::DischargeClearance(SQLConnection()).Notices();
    lvwRequest->clear();
    lvwRequest->setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"), QStringLiteral("Adm. #"),
                                 QStringLiteral("Discharge Nurse"), QStringLiteral("Notice Time")});
    // Only the patient and notice-time columns get set widths, and the others keep the widget's
    // default.
    lvwRequest->setColumnWidth(0, vb::twips(3000));
    lvwRequest->setColumnWidth(4, vb::twips(2100));
    const QPixmap clear = StatusPicture(QStringLiteral("clear")), open = StatusPicture(QStringLiteral("open"));
    for (; !rs.eof(); rs.moveNext()) {
        auto* item = new QTreeWidgetItem(lvwRequest);
        item->setText(0, text(rs, "PatientName"));
        item->setText(1, text(rs, "RoomID"));
        item->setText(2, text(rs, "IDNum"));
        item->setText(3, text(rs, "DischargeNurse"));
        item->setText(4, rs.isNull(QStringLiteral("NoticeDate")) ? QString()
                                                                 : cash::GeneralDate(rs.dateTime(QStringLiteral("NoticeDate"))));
        // A notice counts as cleared when its ClearDate is not null. The same key is also stored
        // in the row's user data.
        const bool cleared = !rs.isNull(QStringLiteral("ClearDate"));
        item->setIcon(0, cleared ? clear : open);
        item->setData(0, Qt::UserRole, cleared ? QStringLiteral("clear") : QStringLiteral("open"));
    }
    // The legend reuses the same two pixmaps as the rows.
    imgClear->setPixmap(clear);
    imgOpen->setPixmap(open);
}

void frmDischargeNotice::cmdSelect_Click() {
    QTreeWidgetItem* item = lvwRequest->currentItem();
    // Without a selected current row nothing happens and the window stays open.
    if (!item || !item->isSelected()) return;
    // Column 2 holds the admission number.
    idNum_ = item->text(2);
    valid_ = true;
    accept();
}

void frmDischargeNotice::cmdClose_Click() {
    idNum_.clear();
    valid_ = false;
    reject();
}

void frmDischargeNotice::done(int result) {
    const cash::MainWindowAssistant& main = cash::mainWindowAssistant();
    // Only the notice timer is restarted, so tmrMerlin, stopped at load, stays off.
    if (main.enableTimer) main.enableTimer(QStringLiteral("tmrNotice"), true);
    vb::Form::done(result);
}
