#include "masters/frmInterpretBuild.h"

#include "common/AsShown.h"
#include "common/Globals.h"
#include "components/Ferrago.h"
#include "masters/InterpretationMaster.h"
#include "masters/MasterWidgets.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGridLayout>

namespace {

// The twelve frames of the typing picture: a pen moving along a line.
QPixmap typingFrame(int frame) {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter paint(&p);
    paint.setPen(Qt::darkGray);
    paint.drawLine(2, 26, 30, 26);
    paint.setBrush(Qt::darkBlue);
    paint.drawEllipse(QPoint(2 + (frame - 1) * 28 / 11, 20), 3, 3);
    return p;
}

}  // namespace

frmInterpretBuild::frmInterpretBuild(QWidget* parent)
    : BuildForm(QStringLiteral("frmInterpretBuild"), QStringLiteral("Interpretation"), QStringLiteral("Interpretation Maintenance"),
                QStringLiteral("Listing"), parent) {
    QWidget* tab = entryTab();
    txtCode = makeCodeBox("txtCode");
    auto box = [tab](const char* name, bool readOnly) { return masters::NamedBox(tab, name, readOnly); };
    txtDescription = box("txtDescription", false);

    auto* frame = new QGroupBox(QStringLiteral("Interpretation"), tab);
    txtInterpretation = new QPlainTextEdit(frame);
    txtInterpretation->setObjectName(QStringLiteral("txtInterpretation"));
    txtInterpretation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(9.75);
    txtInterpretation->setFont(courier);
    txtInterpretation->installEventFilter(this);
    img = new QLabel(frame);
    img->setObjectName(QStringLiteral("img"));
    img->setPixmap(typingFrame(1));
    auto* inFrame = new QHBoxLayout(frame);
    inFrame->addWidget(img, 0, Qt::AlignTop);
    inFrame->addWidget(txtInterpretation, 1);
    connect(txtInterpretation, &QPlainTextEdit::textChanged, this,
            [this] { cmdSave->setEnabled(!txtInterpretation->toPlainText().isEmpty()); });

    QGridLayout* g = entryGrid();
    g->addWidget(new QLabel(QStringLiteral(" Code:"), tab), 0, 0);
    g->addWidget(txtCode, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Description:"), tab), 1, 0);
    g->addWidget(txtDescription, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Section:"), tab), 2, 0);
    g->addWidget(txtSectionID, 2, 1);
    g->addWidget(cmdSection, 2, 2);
    g->addWidget(txtSection, 2, 3);
    g->addWidget(frame, 3, 0, 1, 4);
    setFirstEntryBox(txtDescription);
    // Tab leaves the text for the buttons below it, as it leaves every other box.
    txtInterpretation->setTabChangesFocus(true);
    setEntryOrder({txtCode, txtDescription, txtSectionID, txtSection, txtInterpretation});
}

db::Recordset frmInterpretBuild::listRows(const QString& text) {
    return masters::InterpretationMaster(SQLConnection()).list(text);
}

void frmInterpretBuild::clearEntry() {
    for (QLineEdit* b : {txtCode, txtDescription, txtSectionID, txtSection}) b->clear();
    txtInterpretation->clear();
    shown_ = {};
    sectionUnknown_ = false;
}

bool frmInterpretBuild::editCurrentRow() {
    grdTable->setCol(1);
    const int row = grdTable->Row();
    const QString code = grdTable->TextMatrix(row, 1).trimmed();
    const masters::StoredInterpretation stored = masters::InterpretationMaster(SQLConnection()).read(code);
    if (!stored.Found) {
        vb::MsgBox(QStringLiteral("Sorry, the interpretation you selected cannot be found."), vb::vbExclamation);
        return false;
    }
    txtCode->setText(grdTable->TextMatrix(row, 1));
    // The description as stored now, not as the list read it earlier: the save compares and
    // writes it.
    txtDescription->setText(stored.hasDescription ? stored.Description : grdTable->TextMatrix(row, 2));
    txtInterpretation->setPlainText(stored.Interpretation);
    // Where the database gives the stored section, the record keeps it: an edit shows the stored
    // one with the name the sections listing gives for it (empty when it gives none), and saving
    // sends it back. Where it does not, the boxes are emptied (never another record's section) and
    // Save asks for it.
    if (!stored.hasSection) {
        txtSectionID->clear();
        txtSection->clear();
    } else {
        txtSectionID->setText(stored.SectionID);
        Ferrago::clsFerrago& sections = *session().PatientSearch;
        const bool named = !stored.SectionID.trimmed().isEmpty() && sections.SearchListing(stored.SectionID, Ferrago::ListSections, false);
        txtSection->setText(named ? sections.Section().SectionName : QString());
    }
    sectionUnknown_ = !stored.hasSection;
    shown_ = masters::InterpretationMaster::Shown(stored);
    return true;
}

bool frmInterpretBuild::saveEntry() {
    const masters::InterpretationEntry entry{txtCode->text(), txtDescription->text(), txtSectionID->text(),
                                             txtInterpretation->toPlainText(), sectionUnknown_};
    const QString problem = masters::InterpretationMaster::Problem(entry);
    if (!problem.isEmpty()) {
        vb::MsgBox(problem, vb::vbInformation);
        return false;
    }
    // An interpretation changed at another workstation after the edit showed it merges with the
    // edit; a value both changed is asked about.
    return asShown::save(QStringLiteral("The interpretation %1").arg(entry.Code.trimmed()), shown_,
                         masters::InterpretationMaster::Shown(entry), [&](const db::ShownRecord& expected) { return masters::InterpretationMaster(SQLConnection()).save(entry, expected); },
                         [&](const db::ShownRecord&) { showStored(entry.Code); })
        .written();
}

void frmInterpretBuild::stepTypingPicture(bool back) {
    if (back) frame_ = frame_ <= 1 ? 12 : frame_ - 1;
    else frame_ = frame_ >= 12 ? 1 : frame_ + 1;
    img->setPixmap(typingFrame(frame_));
}

bool frmInterpretBuild::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtInterpretation)
            stepTypingPicture(key->key() == Qt::Key_Backspace || key->text() == QLatin1String("."));
    }
    return BuildForm::eventFilter(watched, event);
}
