/*
 * Builds the "Search Patient" group box and its grid of captioned boxes, and watches key presses
 * on the kind box and the admission box through this object's event filter. Every widget is
 * created with `owner` as its parent, so the widgets live as long as the owner window, and this
 * object, also a child of `owner`, keeps pointers to them. The search callback is stored at
 * construction, and only Enter in the admission box reaches it.
 */
#include "cash/PatientSearchFrame.h"

#include "vb/Capitals.h"
#include "vb/Form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace cash {

namespace {

// Puts a caption in column 0 and a read-only line edit in column 1 of the given row, and returns
// the edit so the caller can keep it or change it.
QLineEdit* box(QWidget* owner, QGridLayout* grid, int row, const char* name, const QString& caption) {
    auto* b = new QLineEdit(owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    grid->addWidget(new QLabel(caption, owner), row, 0);
    grid->addWidget(b, row, 1);
    return b;
}

}  // namespace

PatientSearchFrame::PatientSearchFrame(QWidget* owner, const char* admissionName, std::function<void()> search)
    : QObject(owner), search_(std::move(search)) {
    frame = new QGroupBox(QStringLiteral("Search Patient"), owner);
    QFont caption = frame->font();
    caption.setItalic(true);
    frame->setFont(caption);
    frame->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    auto* grid = new QGridLayout(frame);
    cmbPatientCode = new QComboBox(owner);
    cmbPatientCode->setObjectName(QStringLiteral("cmbPatientCode"));
    cmbPatientCode->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    cmbPatientCode->setEditable(false);
    grid->addWidget(new QLabel(QStringLiteral("Patient Code:"), owner), 0, 0);
    grid->addWidget(cmbPatientCode, 0, 1);
    admission = box(owner, grid, 1, admissionName, QStringLiteral("Admission No.:"));
    // box() makes every box read-only, so the admission box has to be opened for typing again
    // here.
    admission->setReadOnly(false);
    txtHospNum = box(owner, grid, 2, "txtHospNum", QStringLiteral("Hospital No.:"));
    txtLastName = box(owner, grid, 3, "txtLastName", QStringLiteral("Last Name:"));
    txtFirstName = box(owner, grid, 4, "txtFirstName", QStringLiteral("First Name:"));
    txtMiddleName = box(owner, grid, 5, "txtMiddleName", QStringLiteral("Middle Name:"));
    vb::typeInCapitals(admission);
    // eventFilter tells the two boxes apart by comparing `watched` against these same pointers.
    cmbPatientCode->installEventFilter(this);
    admission->installEventFilter(this);
}

bool PatientSearchFrame::inpatient() const { return cmbPatientCode->currentIndex() == 0; }

// With the two items above this gives "I" or "O".
QString PatientSearchFrame::kindLetter() const { return cmbPatientCode->currentText().left(1); }

void PatientSearchFrame::showNames(const QString& last, const QString& first, const QString& middle) {
    txtLastName->setText(last);
    txtFirstName->setText(first);
    txtMiddleName->setText(middle);
}

bool PatientSearchFrame::eventFilter(QObject* watched, QEvent* e) {
    // Events other than key presses go on untouched.
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == cmbPatientCode) {
        // Upper-casing the key text means "i" and "I" choose the same kind.
        const QString typed = key->text().toUpper();
        if (typed == QLatin1String("I")) cmbPatientCode->setCurrentIndex(0);
        else if (typed == QLatin1String("O")) cmbPatientCode->setCurrentIndex(1);
        else if (!enter) return QObject::eventFilter(watched, e);
        // After I, O or Enter, focus moves on and the key is consumed, so the combo box never sees
        // it.
        admission->setFocus();
        return true;
    }
    // Enter here runs the search through vb::guarded and is consumed. Other keys go on to the box.
    if (watched == admission && enter) {
        vb::guarded(search_);
        return true;
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace cash
