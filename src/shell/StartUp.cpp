/*
 * Starts and ends a session on the global session(). It makes the components, prepares the
 * connection, reads the section's records into the globals, and hands the connection to the
 * components; releaseSession undoes this. startSession reads the hospital record before the
 * patient and code searches are given its name. The second half times the start-up:
 * markProgramStart and markLoginAccepted restart one shared clock. FirstDraw watches, each an
 * application-wide event filter, log a line and run callbacks once a window is first painted. At
 * most one any-window watch waits at a time, and later callers join it.
 */
#include "StartUp.h"

#include "SectionRecords.h"
#include "assessment/frmPatientList.h"
#include "cash/WalkInRoads.h"
#include "cash/frmCashPatient.h"
#include "common/Globals.h"
#include "common/StoredProcs.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "components/Wellumar.h"
#include "db/Connection.h"
#include "log/Log.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace shell {

void createComponents() {
    // The code search is dropped here and only remade in startSession, once the hospital name it
    // is given is known.
    session().CodeSearch.reset();
    session().PatientSearch = std::make_unique<Ferrago::clsFerrago>();
    session().SupplyList = std::make_unique<Wellumar::clsListDrugs>();
    session().DrugInfo = std::make_unique<Ostravin::clsDrug>();
}

void prepareConnection(db::Connection& conn) {
    conn.setCommandTimeout(120);
    conn.setCursorLocation(3);
}

QString startSession(db::Connection& conn) {
    // If any one component is missing, all three are remade, so a start-up after releaseSession
    // gets fresh ones.
    if (!session().PatientSearch || !session().SupplyList || !session().DrugInfo) createComponents();
    prepareConnection(conn);
    {
        applog::Phase phase("hospital record");
        // A store without the hospital row leaves the four globals as empty texts instead of
        // failing.
        const HospitalRecord info = SectionRecords(conn).hospital();
        session().HospitalName = info.company;
        session().HospitalAddress = info.address;
        session().HospitalTitle = info.title;
        session().ClientName = info.clientName;
    }

    session().PatientSearch->Initialize_Classes();
    session().PatientSearch->setInitConnection(&conn);
    session().PatientSearch->setHospital(session().HospitalName);
    // The revenue id is fixed here, replacing any department set earlier, and the options below
    // are read for it.
    session().DeptRevenueID = kSectionRevenueID;
    session().PatientSearch->setRevenueID(kSectionRevenueID);

    {
        applog::Phase phase("section options");
        session().IncludeDoctorFee = SectionRecords(conn).options(session().DeptRevenueID).includeDoctorFee;
    }

    // A new code search replaces any from an earlier start-up. It gets its settings and company
    // name before Initialize_Classes, and the connection only after.
    session().CodeSearch = std::make_unique<Morvane::clsCodeSearch>();
    session().CodeSearch->setMTS_Server(QString());
    session().CodeSearch->setSearchMode(true);
    session().CodeSearch->setCompanyName(session().HospitalName);
    session().CodeSearch->Initialize_Classes();
    session().CodeSearch->setConnection(&conn);

    session().NursingRequestFlag = false;
    // "Add Walkin" of the assessment patient list registers a walk-in.
    frmPatientList::setWalkInRegistration([](QWidget* parent) { cash::ShowWalkInRegistration(parent); });
    // So does "&Add Walk-In Patient" of the cash patient selection.
    frmCashPatient::setWalkInRegistration(cash::ShowWalkInRegistration);

    {
        applog::Phase phase("supply components");
        // Either failure returns its message at once, so the default radiologist is not loaded.
        if (!session().SupplyList->InitConnection(&conn)) return QStringLiteral("Cannot load supplies list.");
        if (!session().DrugInfo->InitConnect(&conn)) return QStringLiteral("Cannot load supplies information.");
    }
    {
        applog::Phase phase("default radiologist");
        StoredProcs(conn).LoadDefaultRadiologist();
    }
    // An empty text means the start-up went through.
    return {};
}

void releaseSession() {
    // The user goes before the components. The whole Session is then replaced by a default one, so
    // every other field resets too.
    session().CurrentUser.reset();
    // The outside components were handed the login's connection: they go with it.
    session().CodeSearch.reset();
    session().DrugInfo.reset();
    session().SupplyList.reset();
    session().PatientSearch.reset();
    // The section's values go with them: a next start-up reads them afresh.
    session() = Session();
}

void HandConnectionToComponents(db::Connection& connection) {
    // The same settings the start-up gives its connection.
    prepareConnection(connection);
    // Each component is checked first, because releaseSession leaves all four null.
    if (session().PatientSearch) session().PatientSearch->setInitConnection(&connection);
    if (session().CodeSearch) session().CodeSearch->setConnection(&connection);
    if (session().SupplyList) session().SupplyList->InitConnection(&connection);
    if (session().DrugInfo) session().DrugInfo->InitConnect(&connection);
}

namespace {

// The timer stays invalid until a mark starts it, and an invalid timer suppresses the log line;
// since names that mark.
struct Clock {
    QElapsedTimer timer;
    const char* since = "";
};

Clock& clock() {
    static Clock c;
    return c;
}

// Waits, as an application-wide event filter, for the first paint of a window (of any window when
// none is named); then, from the event loop so that the paint is finished, logs it (when asked)
// and calls those waiting, in the order they came.
class FirstDraw : public QObject {
public:
    FirstDraw(QWidget* window, bool log, std::function<void()> then)
        : QObject(qApp), window_(window), watched_(window != nullptr), log_(log) {
        // An empty callback is not stored, so the watch made by markProgramStart starts with none.
        if (then) then_.push_back(std::move(then));
        qApp->installEventFilter(this);
    }
    ~FirstDraw() override;

    void alsoCall(std::function<void()> then) { then_.push_back(std::move(then)); }
    void logToo() { log_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    bool watched_;
    bool log_;
    bool seen_ = false;
    std::vector<std::function<void()>> then_;
};

// The watch for the first window of all, while it waits.
FirstDraw*& anyWindowWatch() {
    // Points at the waiting any-window watch, or is null. It is cleared both when the watch fires
    // and when it is destroyed, so a later call makes a new one.
    static FirstDraw* w = nullptr;
    return w;
}

FirstDraw::~FirstDraw() {
    if (anyWindowWatch() == this) anyWindowWatch() = nullptr;
}

bool FirstDraw::eventFilter(QObject* watched, QEvent* event) {
    // After the first match every event passes through untouched; only paint events of widgets
    // count.
    if (seen_ || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    // A paint of any child counts for its top-level window.
    QWidget* drawn = static_cast<QWidget*>(watched)->window();
    if (watched_ && drawn != window_) return false;
    seen_ = true;
    // The filter and the any-window slot are released at once, so a whenAnyWindowFirstDrawn call
    // from here on starts a new watch instead of joining this spent one.
    qApp->removeEventFilter(this);
    if (anyWindowWatch() == this) anyWindowWatch() = nullptr;
    // The zero-time single shot runs the log line and the callbacks after the current paint has
    // finished. If the window is gone by then, they are skipped, but the watch still deletes
    // itself.
    QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(drawn)] {
        if (shown) {
            const Clock& c = clock();
            if (log_ && c.timer.isValid())
                qCInfo(logStartUp).noquote() << QStringLiteral("%1 on the screen: %2 ms after %3")
                                                    .arg(shown->objectName(), QString::number(c.timer.elapsed()), QLatin1String(c.since));
            for (const auto& then : then_) then();
        }
        deleteLater();
    });
    // Returning false lets the paint itself go on.
    return false;
}

}  // namespace

void markProgramStart() {
    clock().timer.start();
    // since holds a string literal, so it stays valid for the clock's whole life.
    clock().since = "the start";
    // A watch that is already waiting is only told to log and keeps its callbacks; otherwise a
    // logging watch with no callbacks is made.
    if (FirstDraw* watch = anyWindowWatch())
        watch->logToo();
    else
        anyWindowWatch() = new FirstDraw(nullptr, true, {});
}

void markLoginAccepted() {
    // Only restarts the clock; the next watch that logs reports its time after the login.
    clock().timer.start();
    clock().since = "the login";
}

// Each call makes its own logging watch, owned by qApp, which deletes itself after its window's
// first paint.
void whenFirstDrawn(QWidget* window, std::function<void()> then) { new FirstDraw(window, true, std::move(then)); }

void whenAnyWindowFirstDrawn(std::function<void()> then) {
    if (FirstDraw* watch = anyWindowWatch()) {
        watch->alsoCall(std::move(then));
        return;
    }
    // Made without logging; markProgramStart can turn logging on while it waits.
    anyWindowWatch() = new FirstDraw(nullptr, false, std::move(then));
}

}  // namespace shell
