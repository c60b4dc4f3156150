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
    CodeSearch.reset();
    PatientSearch = std::make_unique<Ferrago::clsFerrago>();
    SupplyList = std::make_unique<Wellumar::clsListDrugs>();
    DrugInfo = std::make_unique<Ostravin::clsDrug>();
}

void prepareConnection(db::Connection& conn) {
    conn.setCommandTimeout(120);
    conn.setCursorLocation(3);
}

QString startSession(db::Connection& conn) {
    if (!PatientSearch || !SupplyList || !DrugInfo) createComponents();
    prepareConnection(conn);
    {
        applog::Phase phase("hospital record");
        const HospitalRecord info = SectionRecords(conn).hospital();
        HospitalName = info.company;
        HospitalAddress = info.address;
        HospitalTitle = info.title;
        ClientName = info.clientName;
    }

    PatientSearch->Initialize_Classes();
    PatientSearch->setInitConnection(&conn);
    PatientSearch->setHospital(HospitalName);
    DeptRevenueID = kSectionRevenueID;
    PatientSearch->setRevenueID(kSectionRevenueID);

    {
        applog::Phase phase("section options");
        IncludeDoctorFee = SectionRecords(conn).options(DeptRevenueID).includeDoctorFee;
    }

    CodeSearch = std::make_unique<Morvane::clsCodeSearch>();
    CodeSearch->setMTS_Server(QString());
    CodeSearch->setSearchMode(true);
    CodeSearch->setCompanyName(HospitalName);
    CodeSearch->Initialize_Classes();
    CodeSearch->setConnection(&conn);

    NursingRequestFlag = QStringLiteral("0");
    // "Add Walkin" of the assessment patient list registers a walk-in.
    frmPatientList::setWalkInRegistration([](QWidget* parent) { cash::ShowWalkInRegistration(parent); });
    // So does "&Add Walk-In Patient" of the cash patient selection.
    frmCashPatient::setWalkInRegistration(cash::ShowWalkInRegistration);

    {
        applog::Phase phase("supply components");
        if (!SupplyList->InitConnection(&conn)) return QStringLiteral("Cannot load supplies list.");
        if (!DrugInfo->InitConnect(&conn)) return QStringLiteral("Cannot load supplies information.");
    }
    {
        applog::Phase phase("default radiologist");
        StoredProcs(conn).LoadDefaultRadiologist();
    }
    return {};
}

void releaseSession() {
    CurrentUser.reset();
    // The outside components were handed the login's connection: they go with it.
    CodeSearch.reset();
    DrugInfo.reset();
    SupplyList.reset();
    PatientSearch.reset();
    // The section's values go with them: a next start-up reads them afresh.
    session() = Session();
}

void HandConnectionToComponents(db::Connection& connection) {
    // The same settings the start-up gives its connection.
    prepareConnection(connection);
    if (PatientSearch) PatientSearch->setInitConnection(&connection);
    if (CodeSearch) CodeSearch->setConnection(&connection);
    if (SupplyList) SupplyList->InitConnection(&connection);
    if (DrugInfo) DrugInfo->InitConnect(&connection);
}

namespace {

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
    static FirstDraw* w = nullptr;
    return w;
}

FirstDraw::~FirstDraw() {
    if (anyWindowWatch() == this) anyWindowWatch() = nullptr;
}

bool FirstDraw::eventFilter(QObject* watched, QEvent* event) {
    if (seen_ || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    QWidget* drawn = static_cast<QWidget*>(watched)->window();
    if (watched_ && drawn != window_) return false;
    seen_ = true;
    qApp->removeEventFilter(this);
    if (anyWindowWatch() == this) anyWindowWatch() = nullptr;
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
    return false;
}

}  // namespace

void markProgramStart() {
    clock().timer.start();
    clock().since = "the start";
    if (FirstDraw* watch = anyWindowWatch())
        watch->logToo();
    else
        anyWindowWatch() = new FirstDraw(nullptr, true, {});
}

void markLoginAccepted() {
    clock().timer.start();
    clock().since = "the login";
}

void whenFirstDrawn(QWidget* window, std::function<void()> then) { new FirstDraw(window, true, std::move(then)); }

void whenAnyWindowFirstDrawn(std::function<void()> then) {
    if (FirstDraw* watch = anyWindowWatch()) {
        watch->alsoCall(std::move(then));
        return;
    }
    anyWindowWatch() = new FirstDraw(nullptr, false, std::move(then));
}

}  // namespace shell
