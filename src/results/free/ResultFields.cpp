/*
 * Builds the patient's civil-status and sex options and the read-only name, hospital and birth
 * boxes, and formats dates and names for the free-typed result windows. PatientOptions starts with
 * default options chosen and its frames disabled, so the setters only change which option is shown
 * and the user cannot change it. PatientBoxes puts each box with its caption into the grid of its
 * own group box.
 */
#include "results/free/ResultFields.h"

#include "common/CivilStatusAndSex.h"
#include "vb/Runtime.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace results {

// Disabling the frames leaves the choice to code: a loaded record sets it through setCivilStatus
// and setSex.
void PatientOptions::build(QWidget* owner) {
    civilFrame = CivilStatusAndSex::CivilStatusFrame(owner, optCivil, 3);
    optCivil[CivilStatusAndSex::kSingle]->setChecked(true);
    civilFrame->setEnabled(false);
    sexFrame = CivilStatusAndSex::SexFrame(owner, optSex, Qt::Horizontal);
    optSex[0]->setChecked(true);
    sexFrame->setEnabled(false);
}

void PatientOptions::setCivilStatus(const QString& code) {
    const int option = CivilStatusAndSex::CivilStatusOption(code);
    // A code CivilStatusOption does not know gives a negative option, so the option chosen before
    // stays chosen.
    if (option >= 0) optCivil[size_t(option)]->setChecked(true);
}

void PatientOptions::setSex(const QString& code) {
    // The comparison is exact, so lowercase or padded codes choose nothing and the previous option
    // stays.
    if (code == QLatin1String("M")) optSex[0]->setChecked(true);
    else if (code == QLatin1String("F")) optSex[1]->setChecked(true);
}

int PatientOptions::civilStatus() const {
    // The first checked option of the six is returned; -1 comes back only when none of them is
    // checked.
    for (int i = 0; i < 6; ++i)
        if (optCivil[size_t(i)]->isChecked()) return i;
    return -1;
}

bool PatientOptions::male() const { return optSex[0]->isChecked(); }

// Each box takes two grid columns with its caption, so the second box of a row starts at column 2
// and the third at column 4.
void PatientBoxes::build(QWidget* owner) {
    namesFrame = new QGroupBox(QStringLiteral("Patient's Name"), owner);
    auto* namesGrid = new QGridLayout(namesFrame);
    txtSname = LabelledBox(owner, namesGrid, 0, 0, "txtSname", QStringLiteral("Last Name "));
    txtFname = LabelledBox(owner, namesGrid, 0, 2, "txtFname", QStringLiteral("First Name  "));
    txtMname = LabelledBox(owner, namesGrid, 0, 4, "txtMname", QStringLiteral("Middle Name "));
    hospitalFrame = new QGroupBox(QStringLiteral("Hospital Information"), owner);
    hospitalGrid = new QGridLayout(hospitalFrame);
    txtHospNo = LabelledBox(owner, hospitalGrid, 0, 0, "txtHospNo", QStringLiteral("Hospital No."));
    txtAdmNo = LabelledBox(owner, hospitalGrid, 1, 0, "txtAdmNo", QStringLiteral("Admission No."));
    txtAdmDate = LabelledBox(owner, hospitalGrid, 2, 0, "txtAdmDate", QStringLiteral("Admission Date"));
    txtRoomNo = LabelledBox(owner, hospitalGrid, 0, 2, "txtRoomNo", QStringLiteral("Room No."));
    txtTransNo = LabelledBox(owner, hospitalGrid, 1, 2, "txtTransNo", QStringLiteral("Transaction No."));
    txtTransDate = LabelledBox(owner, hospitalGrid, 2, 2, "txtTransDate", QStringLiteral("Transaction Date"));
    birthFrame = new QGroupBox(owner);
    auto* birthGrid = new QGridLayout(birthFrame);
    txtBirth = LabelledBox(owner, birthGrid, 0, 0, "txtBirth", QStringLiteral("Birth Date"));
    txtAge = LabelledBox(owner, birthGrid, 0, 2, "txtAge", QStringLiteral("Age"));
    // The dates show whole ("mm/dd/yyyy"), however narrow the window's row leaves them.
    for (QLineEdit* date : {txtBirth, txtAdmDate, txtTransDate})
        date->setMinimumWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 12);
}

QString DateText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QString();
    // Only the text before the first space is parsed, so a date followed by a time of day formats
    // as the date alone.
    const QDate d = vb::CDate(t.section(QLatin1Char(' '), 0, 0));
    return d.isValid() ? vb::Format(d, QStringLiteral("mm/dd/yyyy")) : t;
}

QString PatientName(const QString& last, const QString& first, const QString& middle) {
    // Empty parts keep their separators: with no first or middle name the result still ends in ",
    // " and a space.
    return last.trimmed() + QStringLiteral(", ") + first.trimmed() + QLatin1Char(' ') + middle.trimmed();
}

}  // namespace results
