#pragma once
// The "Search Patient" frame of the reprint and ledger windows: the patient kind ("Inpatient" or
// "Outpatient"), the admission box (the only one typed into; letters become capitals as typed)
// and the read-only hospital number and names. In the kind box Enter, or I or O (either case)
// after choosing that kind, moves to the admission box; Enter in the admission box searches.
#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace cash {

class PatientSearchFrame : public QObject {
public:
    // `admissionName` is the admission box's objectName; `search` runs when Enter is pressed in it.
    PatientSearchFrame(QWidget* owner, const char* admissionName, std::function<void()> search);

    QGroupBox* frame = nullptr;
    QComboBox* cmbPatientCode = nullptr;
    QLineEdit* admission = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;

    bool inpatient() const;
    // "I" or "O": the first letter of the kind now chosen.
    QString kindLetter() const;
    void showNames(const QString& last, const QString& first, const QString& middle);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<void()> search_;
};

}  // namespace cash
