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
    // When the window's controls are made. The program itself shows its login first and builds
    // the window once the login is on the screen (the user types meanwhile), at the latest when
    // the login is accepted; everything else gets a window whose controls are there at once.
    enum class Building { AtOnce, AfterFirstWindowDrawn };
    explicit frmMain(QWidget* parent = nullptr, Building building = Building::AtOnce);
    ~frmMain() override;

    // The controls, the menus and the alarm are there (made once; nothing shows the window).
    bool isBuilt() const { return alarm_ != nullptr; }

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

    void build();  // the controls, menus and alarm, once
    void Form_Activate();

    // --- layout (frmMain_Layout.cpp) ---
    void buildLayout();
    void buildRoutes();
    QToolButton* pictureButton(QWidget* panel, const Route& route);
    QPushButton* commandButton(QWidget* panel, const Route& route);
    QWidget* commandPanel(const char* name, const QString& title, int left, int top, int width, int height);
    void popupMenu(const char* name);

    // --- start-up, exit, lock, status row (frmMain_Session.cpp) ---
    void showSession();  // the window as the start-up leaves it: panels, status row, caption, alarm
    void Form_Unload();
    void command6_Click();
    void mnuLock_Click();
    void buildStatusRow();
    void setNote(const QString& text);

    // --- category panels and command panels (frmMain_Panels.cpp) ---
    void buildCategories(QWidget* central);
    void orderCategoryStops();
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
    void showDaily(const QString& dailyReportCode);  // frmDaily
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
    void showChargeslipSetting(bool fromMenu);  // frmChargeslipsetting, its switch offered from the menu
    void showAssessStatus();           // frmAssessStatus
    void showBorrowReport();           // frmBorrowReport
    void showReturnReport();           // frmReturnReport
    void showNursingRequest();         // frmNursingRequest

    // Controls the window itself works with, by their names; the buttons and menu items of the
    // routes are found by their objectName.
    QLabel* lblTitle = nullptr;
    QWidget* pctPending = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Image6 = nullptr;
    QWidget* pctMainMenu = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* command6 = nullptr;
    QWidget* pctRequest = nullptr;
    QWidget* pctResults = nullptr;
    QWidget* pctReports = nullptr;
    QWidget* pctBuildFile = nullptr;
    QWidget* pctMaintenance = nullptr;
    QWidget* Picture2 = nullptr;
    QLabel* picLogo = nullptr;
    QWidget* pctOutType = nullptr;
    QWidget* pctDailyCensus = nullptr;
    QWidget* pctOtherOptions = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblChargeslip = nullptr;
    QLabel* lblUser = nullptr;
    QLabel* lblCaption = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblNote = nullptr;
    QAction* mnuLock = nullptr;
    QTimer* tmrMerlin = nullptr;  // the assistant's timers: no handlers
    QTimer* tmrNotice = nullptr;

    PendingAlarm* alarm_ = nullptr;
    QHash<QObject*, QLabel*> captionOf_;  // the caption label beneath each picture button
    bool agentCharacterLoaded_ = false;  // merlin.acs beside the program; nothing shows it
    int filmAdjustOrWaste_ = 0;
    bool unloaded_ = false;
};
