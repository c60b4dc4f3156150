#pragma once
// One saved free-typed result, found again through the result inquiry: shown for correcting,
// saving, printing again and verifying. A verified result opens read-only. The opener sets
// RequestNum and shows the window modally.
#include "db/ShownRecord.h"
#include "results/free/FreeResultWindow.h"

class frmRetrieve : public FreeResultWindow {
    Q_OBJECT
public:
    explicit frmRetrieve(QWidget* parent = nullptr);

    void setRequestNum(const QString& v) { requestNum_ = v; }
    // True when this showing wrote the result (a save, or a verification).
    bool Saved() const { return saved_; }

    QLabel* lblRemarks;
    QPushButton *cmdVerifyPrint, *cmdPrint, *cmdPriny1, *cmdSave, *cmdCancel;

    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdPriny1_Click();
    void cmdVerifyPrint_Click();
    void cmdDoctor_Click();
    void cmdRadio_Click();
    void cmdRadio2_Click();

    // The opening steps: the request, the stored result and the patient. False when the request
    // cannot be had (the window then shows nothing).
    bool LoadResult();
    QString handedPatient(const QString& handed, const db::Recordset& stored) const;
    // Writes the corrections, merged with another workstation's changes since this window showed
    // the result (a value left as shown is written as it stands; one both changed is asked about);
    // false (with a word, and the window read again) when the result was verified meanwhile, or
    // when nothing of this entry was saved after the question.
    bool UpdateResult();
    // False when the result changed after it was saved here, and so was not verified.
    bool VerifyResult();
    void PrintResult(const QString& patientName);
    results::FreeResultPrintData PrintData() const;

protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void closeSoon();

    QString requestNum_, openedFileNum_, transcribedById_, verifyById_, sectionId_;
    QString storedCoRadCode_;  // the stored co-radiologist, kept unless the user picks another
    bool coRadPicked_ = false;
    bool saved_ = false;
    db::ShownRecord shown_;  // the stored result as this window showed it
};
