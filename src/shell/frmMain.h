#pragma once
// The main window: the program's start object and its only menu. Loading it is the start-up
// (login, hospital record, outside components, first pending-request check); unloading it ends
// the program. Its left column opens the category panels, their picture buttons and the menu
// bar open the working windows, and its timers run the pending-request alarm.
#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The start-up. False when the program is to end (login given up, supplies that cannot be
    // loaded, a database that cannot be read); the window has then been unloaded.
    bool Load();

    // The alarm sound: opens sFileName under the alias MP3Play and plays it; MP3Stop stops and
    // closes it. wndHandle is the main window; it is not used for notification.
    void MP3Play(QWidget* wndHandle, const QString& sFileName);
    void MP3Stop();

    // Set by the hidden film buttons before the film road runs: 1 films used, 2 films wasted.
    int FilmAdjustOrWaste() const { return filmAdjustOrWaste_; }
    void setFilmAdjustOrWaste(int v) { filmAdjustOrWaste_ = v; }

    // The multimedia command strings go through this (the platform's by default); tests record them.
    using SoundCommand = std::function<int(const QString&)>;
    void setSoundCommand(SoundCommand send) { soundCommand_ = std::move(send); }

    // The note in the status row (sound that cannot play, a pending check that failed, a task
    // not installed in this build).
    QString StatusNote() const;

public slots:
    // The timers' events: the 30-second pending check and the 50 ms marquee.
    void tmrTimer_Timer();
    void tmrLight_Timer();

signals:
    // The window was unloaded: the program ends.
    void programEnded();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class frmStandBy;

    // --- layout ---
    void buildLayout();
    void buildMenus();
    QToolButton* pictureButton(QWidget* panel, const char* name, const QString& caption, int top, void (frmMain::*route)());
    QPushButton* commandButton(QWidget* panel, const char* name, const QString& caption, int top, void (frmMain::*route)());
    QWidget* commandPanel(const char* name, const QString& title, int left, int top, int width, int height);
    QAction* menuItem(QMenu* menu, const char* name, const QString& caption, void (frmMain::*route)(), bool available = true);

    // --- start-up, exit, lock ---
    void Form_Unload();
    void releaseComponents();
    void Form_Activate();
    void command6_Click();
    void mnuLock_Click();
    void setNote(const QString& text);

    // --- category panels and command panels ---
    void chooseCategory(int k);
    void Command1_Click() { chooseCategory(0); }
    void Command2_Click() { chooseCategory(1); }
    void Command3_Click() { chooseCategory(2); }
    void Command4_Click() { chooseCategory(3); }
    void Command5_Click() { chooseCategory(4); }
    void openCommandPanel(QWidget* panel);
    void closeCommandPanel(QWidget* panel);

    // --- routes of the picture buttons ---
    void btnAssessment_Press();
    void btnOutRequest_Press();
    void btnInRequest_Press();
    void btnCSRRequest_Press();
    void btnLBRequest_Press();
    void btnResultEntry_Press();
    void btnInquiry_Press();
    void btnVerify_Press();
    void btnBorrow_Press();
    void btnTransReport_Press();
    void btnDailyCensus_Press();
    void btnOtherReports_Press();
    void btnInterpretation_Press();
    void btnDefault_Press();
    void btnExam_Press();
    void btnFilms_Press();
    void btnCancellation_Press();
    void btnOtherOptions_Press();
    void btnAdjust_Press();
    void btnWaste_Press();
    void ToolbarButton1_Press();

    // --- routes of the command buttons ---
    void cmdCash_Click();
    void cmdCharge_Click();
    void cmdBack_Click();
    void cmdBackDaily_Click();
    void cmdOtherOptionsBack_Click();
    void cmdInDaily_Click();
    void cmdOutDaily_Click();
    void cmdWalkInUpdate_Click();
    void cmdDuplicate_Click();
    void cmdSlip_Click();
    void cmdLedger_Click();
    void cmdCensus_Click();
    void cmdFileNumbers_Click();
    void cmdSchedule_Click();
    void Command7_Click();

    // --- routes of the menu items ---
    void mnuResultFree_Click();
    void mnuResultFormatted_Click();
    void mnuReportAssess_Click();
    void mnuReportAudit_Click();
    void mnuIPD_Click();
    void mnuOPD_Click();
    void mnuReportBorrow_Click();
    void mnuReportReturn_Click();
    void mnuXrayConsumption_Click();
    void mnuWasteFilm_Click();
    void mnu24HrsFilm_Click();
    void mnuDipsReport_Click();
    void mnuReportStat_Click();
    void mnuReportStatGrouped_Click();
    void mnuReportStatGroupedExams_Click();
    void mnuReportStatDoctor_Click();
    void mnuReportStatPirenna_Click();
    void mnuReportDoctorsContribution_Click();
    void mnuAssessment_Click();
    void mnuEntry_Click();
    void mnuInquiry_Click();
    void mnuChargeslipSettings_Click();
    void Image6_DblClick();

    // --- the windows and roads of the other parts of the program (frmMain_Routes.cpp) ---
    void showAssess();                 // frmAssess
    void showInPatient();              // frmInPatient
    void showCSEntry();                // frmCSEntry
    void showRequestLab();             // frmRequestLab
    void runResultInquiry();           // the result inquiry road
    void runFormattedResultEntry();    // the formatted result entry road
    void showVerificationList();       // frmVerificationList
    void showEntry();                  // frmEntry
    void runBorrowedFilmRoad();        // the borrowed-film road
    void runFilmRoad();                // the film road (reads FilmAdjustOrWaste)
    void showDateRange(const QString& reportCode);  // frmDateRange with its ReportCode
    void showDaily();                  // frmDaily (reads DailyReportCode)
    void showInterpretBuild();         // frmInterpretBuild
    void showDefaultRadio();           // frmDefaultRadio
    void showExamBuild();              // frmExamBuild
    void showBuildFilms();             // frmBuildFilms
    void runChargeSlipCancellation();  // the charge-slip cancellation road
    void showTransaction();            // frmTransaction
    void showCashList();               // frmCashList
    void runOutPatientChargeCheck();   // the out-patient charge check
    void showWalkInUpdate();           // frmWalkInUpdate
    void showReprint();                // frmReprint
    void showVerifySlip();             // frmVerifySlip
    void showLedger();                 // frmLedger
    void showCensus();                 // frmCensus
    void showFileNumbers();            // frmFileNumbers
    void showScheduling();             // frmScheduling
    void showChargeslipSetting();      // frmChargeslipsetting
    void showAssessStatus();           // frmAssessStatus
    void showBorrowReport();           // frmBorrowReport
    void showReturnReport();           // frmReturnReport
    void showNursingRequest();         // frmNursingRequest
    // A task whose window this build does not have yet: said quietly in the status row.
    void notInstalled(const QString& task);

    // --- the alarm ---
    void PlayPendingAlarm();

    // Controls, by their names.
    QLabel* lblTitle;
    QWidget* pctPending;
    QLineEdit* Text1;
    QLabel* Image6;
    QWidget* pctMainMenu;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* command6;
    QWidget* pctRequest;
    QWidget* pctResults;
    QWidget* pctReports;
    QWidget* pctBuildFile;
    QWidget* pctMaintenance;
    QToolButton* btnAssessment;
    QToolButton* btnOutRequest;
    QToolButton* btnInRequest;
    QToolButton* btnCSRRequest;
    QToolButton* btnLBRequest;
    QToolButton* btnResultEntry;
    QToolButton* btnInquiry;
    QToolButton* btnVerify;
    QToolButton* btnBorrow;
    QToolButton* btnTransReport;
    QToolButton* btnDailyCensus;
    QToolButton* btnOtherReports;
    QToolButton* btnInterpretation;
    QToolButton* btnDefault;
    QToolButton* btnExam;
    QToolButton* btnFilms;
    QToolButton* btnCancellation;
    QToolButton* btnOtherOptions;
    QToolButton* btnAdjust;
    QToolButton* btnWaste;
    QWidget* Picture2;
    QLabel* picLogo;
    QToolButton* ToolbarButton1;
    QWidget* pctOutType;
    QPushButton* cmdCash;
    QPushButton* cmdCharge;
    QPushButton* cmdBack;
    QWidget* pctDailyCensus;
    QPushButton* cmdInDaily;
    QPushButton* cmdOutDaily;
    QPushButton* cmdBackDaily;
    QWidget* pctOtherOptions;
    QPushButton* cmdWalkInUpdate;
    QPushButton* cmdDuplicate;
    QPushButton* cmdSlip;
    QPushButton* cmdLedger;
    QPushButton* cmdCensus;
    QPushButton* cmdFileNumbers;
    QPushButton* cmdSchedule;
    QPushButton* Command7;
    QPushButton* cmdOtherOptionsBack;
    QLabel* Label4;
    QLabel* lblChargeslip;
    QLabel* lblUser;
    QLabel* lblCaption;
    QLabel* lblDate;
    QLabel* lblNote;
    QTimer* tmrTimer;
    QTimer* tmrLight;

    QMenu* mnuResultEntry;
    QMenu* mnuReports;
    QMenu* mnuReportIncome;
    QMenu* mnuRequest;
    QMenu* mnuResult;
    QMenu* mnuFile;
    QMenu* mnuResultFormat;
    QAction* mnuLock;

    QHash<QObject*, QLabel*> captionOf_;  // the caption label beneath each picture button
    bool agentCharacterLoaded_ = false;  // merlin.acs beside the program; nothing shows it
    int marqueePosition_ = 0;
    int filmAdjustOrWaste_ = 0;
    bool unloaded_ = false;
    bool soundFailureSaid_ = false;
    SoundCommand soundCommand_;
};
