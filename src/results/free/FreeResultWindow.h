#pragma once
// What the free-typed result entry and retrieval windows share: the patient, request and doctor
// boxes, the interpretation and remarks tabs, the doctor lookups, the apostrophe rule, the
// radiologist question and the parts of the print data that are the same in both.
#include "results/free/FreeResultStore.h"
#include "results/free/ResultFields.h"
#include "vb/DateBox.h"
#include "vb/Form.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;

class FreeResultWindow : public vb::Form, public results::PatientBoxes {
    Q_OBJECT
public:
    QLabel* lblTitle;
    // The patient's boxes come with PatientBoxes.
    QLineEdit *txtControlNum, *txtXrayNo;
    QLineEdit *txtTest, *txtDoctorID, *txtDoctor, *txtRadioID, *txtRadio, *txtRadioID2, *txtRadio2;
    QToolButton *cmdDoctor, *cmdRadio, *cmdRadio2;
    vb::DateBox* dtpResultDate;
    QTabWidget* tabResult;
    QTextEdit* txtInterpret;
    QTextEdit* rtfRemarks;
    QLineEdit *txtAddress, *txtTelNum;  // never shown: for the print
    results::PatientOptions options;

protected:
    FreeResultWindow(const QString& objectName, const QString& title, QWidget* parent);

    // The boxes' frames, for the windows to lay out with their own controls.
    QWidget* band() const { return band_; }
    QGroupBox* examFrame() const { return exam_; }
    QGridLayout* examGrid() const { return examGrid_; }
    QWidget* interpretationPage() const { return interpretationPage_; }

    // A button of the window's bottom row (not a default button).
    QPushButton* makeButton(const char* name, const QString& caption);
    // Lays the window out, top to bottom: the band, the patient's boxes, the hospital and exam
    // frames, the tabs, then the buttons (after `lead`, or a stretch) and `bottom` when given.
    void layOut(const QList<QPushButton*>& buttons, QWidget* lead, QWidget* bottom, int heightTwips);

    // Doctor lookups through the code search's doctor list (empty criteria). True on a pick; the
    // referring physician is named "first last", the radiologists "first middle last".
    bool pickReferringDoctor();
    bool pickRadiologist(QLineEdit* code, QLineEdit* name);
    // A stored doctor's code confirmed through the doctors' list: the code and the name as the
    // list gives them; a code the list does not find leaves both boxes as they are.
    static void confirmDoctor(const QString& code, QLineEdit* codeBox, QLineEdit* nameBox);
    static QString fullName(const QString& first, const QString& middle, const QString& last);

    // When no radiologist code is given, asks whether to go on without one; false on No.
    bool radiologistConfirmed();

    // The store of free-typed results on the login's connection.
    static results::FreeResultStore resultStore();

    // The print values both windows take alike; the window fills the others.
    results::FreeResultPrintData commonPrintData() const;
    QString patientName() const;

    // The address of the print: each part followed by ", " when it is not empty, then the last.
    static QString joinAddress(const QStringList& leading, const QString& last);

    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* band_;
    QGroupBox* exam_;
    QGridLayout* examGrid_;
    QWidget* interpretationPage_;
};
