#pragma once
// The formatted result sheet: the window every result format shares. It is built from a sheet
// description (SheetDescription): the header block, the buttons, the loading of a request, the
// file and control numbers, the lookups, the keys, the reload of a saved result, the save with
// its audit entry, the printing, the clearing and the closing question are the same for every
// sheet; the pages, result boxes, store, reports and switches come from the description.
#include "FileNumChoice.h"
#include "ResultStore.h"
#include "SheetDescription.h"
#include "SheetFields.h"
#include "vb/DateBox.h"
#include "vb/Form.h"

#include <QDateTime>
#include <array>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
namespace vb { class LeavingCheck; }

namespace results {

class ResultSheet : public vb::Form {
    Q_OBJECT
public:
    explicit ResultSheet(SheetDescription description, QWidget* parent = nullptr);
    ~ResultSheet() override;

    const SheetDescription& description() const { return d_; }

    // The request to open (the sheet's CurrentResultRequestNum), handed by the road that opens the
    // sheet. Setting it does not load the window; the loading reads it. Only the sheets that keep
    // the number as their ResultRequestNum give it back.
    void setResultRequestNum(const QString& requestNum);
    QString ResultRequestNum() const;
    // The same number, through the property the result inquiry hands it to.
    void setRequestNum(const QString& requestNum);

    // The patient's mammogram number, or "".
    QString GetMammogramNum(const QString& hospNum);

    // True when a result was saved since the window was last shown.
    bool savedResult() const { return saved_; }
    // What the last save stored ("Request No. ... saved: File No. ..., Control No. ..."); empty
    // before any save.
    const QString& savedNote() const { return savedNote_; }

    // Header block.
    QLineEdit* txtSname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    std::array<QRadioButton*, 6> optCivil{};
    std::array<QRadioButton*, 2> optSex{};
    QLineEdit* txtBirth = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtHospNo = nullptr;
    QLineEdit* txtAdmNo = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoomNo = nullptr;
    QLineEdit* txtTransNo = nullptr;
    QLineEdit* txtTransDate = nullptr;
    QLineEdit* txtControlNum = nullptr;
    QLineEdit* txtXrayNo = nullptr;
    QPushButton* cmdFileNum = nullptr;
    QLineEdit* txtTest = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QLineEdit* txtRadioID = nullptr;
    QPushButton* cmdRadio = nullptr;
    QLineEdit* txtRadio = nullptr;
    QLineEdit* txtRadioID2 = nullptr;
    QPushButton* cmdRadio2 = nullptr;
    QLineEdit* txtRadio2 = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLineEdit* txtTelNum = nullptr;
    // Result area.
    QTabWidget* tabResult = nullptr;
    vb::DateTimeBox* dtpResultDate = nullptr;
    vb::DateTimeBox* dtpExamDate = nullptr;
    std::vector<QWidget*> txtResult;     // by index: a QLineEdit, or a QPlainTextEdit for a box of several lines
    SheetEditor* rtfDiagnosis = nullptr;
    SheetEditor* remarks = nullptr;      // the remarks editor, or none
    // Buttons.
    QPushButton* cmdPreviousResult = nullptr;
    QPushButton* cmdCoded = nullptr;
    QPushButton* cmdSaveVerify = nullptr;
    QPushButton* cmdPrintVerify = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildHeader();
    void buildResultArea();
    void buildButtons();
    void resetToDesign();
    void fitToScreen();
    void revealInPage(QWidget* w);

    // Loading.
    void OpenRequest(const QString& requestNum);
    bool LoadRequest(const QString& requestNum);
    void LoadSavedResult(const QString& requestNum);
    // The captions the sheet shows its stored values under.
    SheetCaptions captions() const;
    // What the reload of a saved result did not give back (the sheet cannot know it): shown in
    // the boxes; the dates asked for at a save, and the save asks before it stores the others
    // empty.
    struct UnknownSaved {
        bool coSonologist = false, examDate = false, resultDate = false;
        std::vector<int> boxes;  // result boxes past the box columns the row gave
    };
    void showStoredKeepingTyped(const QString& requestNum);
    void showUnknownSaved();
    bool unknownDatesEntered();
    bool unknownLeftEmptyAccepted();
    void keepOwnFileNumber();
    bool showFiling(const SavedResult& saved);
    bool readRequestNumbers(const QString& requestNum);
    void showFiledAfterSave(const SaveOutcome& outcome, const QString& requestNum);
    bool notGivenBackAccepted(const QStringList& unread, const ResultEntry& entry, bool opened);
    void ClearResultEntry();
    void showRequest(const RequestRecord& r);
    QString newControlNumber(const QString& hospNum, const QString& fileNum, const QString& recordLast, bool notANumber);

    // Lookups.
    void cmdDoctor_Click();
    bool lookUpSonologist(QLineEdit* code, QLineEdit* name);
    // A doctor's code typed and left (Tab, a click, an access key) is looked up as Enter and F1
    // look it up; the save asks for a name that is still missing.
    struct DoctorBox {
        QLineEdit* code;
        QLineEdit* name;
        vb::LeavingCheck* check;
        const char* caption;
    };
    std::array<DoctorBox, 3> doctorBoxes() const;
    void watchDoctorCodes();
    bool lookUpTypedDoctor();
    bool lookUpTypedSonologist(QLineEdit* code, QLineEdit* name);
    bool doctorNamesFound();
    void cmdRadio_Click();
    void cmdRadio2_Click();
    void cmdCoded_Click();
    void cmdFileNum_Click();
    void searchRequest();
    void fileNumberEnter();
    void cmdPreviousResult_Click();

    // Saving and printing.
    bool radiologistQuestion();
    bool acceptFileNum();
    ResultEntry entry() const;
    bool SaveResult();
    void tellWhatTheSheetCannotShow();
    void showTakenIn(const QString& record, const SaveOutcome& outcome);
    void saveAndClear(AuditAction action);
    void saveAndPrint(AuditAction action);
    void enableSaveButtons(unsigned buttons, bool on);

    // Keys.
    bool resultBoxKey(int index, QKeyEvent* e);
    void focusBox(int index);
    void nextAfterBox(int index);

    QString firstValue(FirstValue v) const;
    void hint(const QString& text);

    SheetDescription d_;
    db::Connection& connection_;  // the login's, when the sheet was made: its store and lookups run on it
    ResultStore store_;
    QString requestNum_;     // the request handed when the sheet was opened
    QString resultSectionID_;  // ResultSectionID: the section of the loaded request
    QString examCode_;
    QString requestFileNum_;     // the request's own file number, as its row gives it
    QString requestControlNum_;  // and the control number the row gives with it (ten digits)
    bool requestNumbersUnknown_ = false;  // the row's control number is not a number: none is known
    bool activated_ = false;
    bool closing_ = false;
    bool saved_ = false;
    bool requestLoaded_ = false;  // the header holds a request that was found
    QString savedNote_;           // what the last save stored: request, file and control number
    db::ShownRecord loaded_;      // the stored result as the sheet loaded it (none: none stored)
    UnknownSaved unknownSaved_;
    // The file number the user accepted (Enter in its box, or the question at a save) and whose it
    // was then ("" a new number); a number typed since is checked again when saving.
    FileNumChoice fileNumChoice_;
    AuditAction pendingAudit_ = AuditAction::Save;
    vb::LeavingCheck* doctorCheck_ = nullptr;
    vb::LeavingCheck* radioCheck_ = nullptr;
    vb::LeavingCheck* radio2Check_ = nullptr;
};

}  // namespace results
