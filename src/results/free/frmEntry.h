#pragma once
// Free-typed result entry: a pending request is found through the request lookup, the result is
// typed as free text and saved, saved and printed, or saved, verified and printed. The window
// stays open for the next request after "&Save" and "Save/&Print".
#include "results/formatted/FileNumChoice.h"
#include "db/ShownRecord.h"
#include "results/free/FreeResultWindow.h"

#include <array>

class QStatusBar;

class frmEntry : public FreeResultWindow {
    Q_OBJECT
public:
    explicit frmEntry(QWidget* parent = nullptr);

    void setRequestNum(const QString& v) { requestNum_ = v; }  // kept; the window loads the request the user picks
    QString ExamCode() const { return examCode_; }

    QTextEdit* rtfDiagnosis;
    QToolButton* cmdFileNum;
    QPushButton *cmdCoded, *cmdVerifyPrint, *cmdSave, *cmdPrint, *cmdCancel, *cmdFilms;
    QStatusBar* StatusBar1;

    void LoadRequest(const QString& requestNum);
    bool SaveResult();  // false when the result is verified (nothing written)
    void ClearResultEntry();
    // False when the result changed after it was saved here, and so was not verified.
    bool VerifyResult();
    void PrintResult(const QString& patientName, const QString& requestNum);
    results::FreeResultPrintData PrintData() const;

    void FindRequest();
    void txtXrayNo_Enter();
    void cmdFileNum_Click();
    void cmdDoctor_Click();
    void cmdRadio_Click();
    void cmdRadio2_Click();
    void cmdCoded_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdVerifyPrint_Click();
    // The films the request used, through the films-used editor; kept while the result is open.
    void cmdFilms_Click();
    const std::array<int, 7>& FilmsUsed() const { return films_; }

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // A result is written only for a loaded request.
    bool requestLoaded();
    void interpretationChanged();
    void savePrintButtons(bool enabled);
    void statusText(QObject* focused);
    void focusIfVisible(QWidget* w);

    QString requestNum_, examCode_;
    QString resultSectionID_;  // ResultSectionID: the section of the loaded request, for its print
    results::FileNumChoice fileNumChoice_;  // the file number as the user took it
    void showStored(const db::ShownRecord& stored);
    void showTakenIn(const QString& record, const db::WriteBack& write);
    db::ShownRecord shown_;  // the stored result of the request as it stood when the request was loaded
    std::array<int, 7> films_{};
    bool firstActivation_ = true;
};
