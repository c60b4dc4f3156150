#pragma once
// The main window: the program's start object and its only menu. Loading it is the start-up
// (login, the session's records and components, first pending-request check); unloading it ends
// the program. Its left column opens the category panels; their picture buttons, the command
// panels and the menu bar open the working windows, as its table of routes says; its pending
// alarm watches the nursing stations' requests.
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <functional>
#include <vector>

class PendingAlarm;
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
    void setSoundCommand(SoundCommand send);

    // The note in the status row (sound that cannot play, a pending check that failed, a task
    // not installed in this build).
    QString StatusNote() const;

    // One control that opens something, as the table of routes (frmMain_Table.cpp) lists it.
    using Go = std::function<void(frmMain&)>;
    struct Route {
        enum Kind { PictureButton, CommandButton, Menu, MenuItem, Separator };
        Kind kind;
        const char* name;      // the control's objectName ("" for an item nobody names)
        QString caption;
        const char* place;     // objectName of its panel or menu; nullptr: the menu bar
        int slot;              // buttons: its place from the top of the panel
        Go go;                 // what choosing it does (nothing when empty)
        bool available;        // false: the button is hidden, the menu or item greyed
        QKeySequence shortcut; // acts from anywhere in the main window
    };
    static const std::vector<Route>& routes();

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
    void buildCategories(QWidget* central);
    void buildStatusRow();
    void buildRoutes();
    QToolButton* pictureButton(QWidget* panel, const Route& route);
    QPushButton* commandButton(QWidget* panel, const Route& route);
    QWidget* commandPanel(const char* name, const QString& title, int left, int top, int width, int height);
    void popupMenu(const char* name);

    // --- start-up, exit, lock ---
    void showSession();  // the window as the start-up leaves it: panels, status row, caption, alarm
    void Form_Unload();
    void Form_Activate();
    void command6_Click();
    void mnuLock_Click();
    void setNote(const QString& text);

    // --- category panels and command panels ---
    void chooseCategory(int k);
    void openCommandPanel(QWidget* panel);
    void closeCommandPanel(QWidget* panel);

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

    // Controls the window itself works with, by their names; the buttons and menu items of the
    // routes are found by their objectName.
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
    QWidget* Picture2;
    QLabel* picLogo;
    QWidget* pctOutType;
    QWidget* pctDailyCensus;
    QWidget* pctOtherOptions;
    QLabel* Label4;
    QLabel* lblChargeslip;
    QLabel* lblUser;
    QLabel* lblCaption;
    QLabel* lblDate;
    QLabel* lblNote;
    QAction* mnuLock = nullptr;
    QTimer* tmrMerlin;  // the assistant's timers: no handlers
    QTimer* tmrNotice;

    PendingAlarm* alarm_;
    QHash<QObject*, QLabel*> captionOf_;  // the caption label beneath each picture button
    bool agentCharacterLoaded_ = false;  // merlin.acs beside the program; nothing shows it
    int filmAdjustOrWaste_ = 0;
    bool unloaded_ = false;
};
