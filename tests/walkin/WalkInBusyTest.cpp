// A walk-in registered while another workstation holds the store: the clerk hears it is busy after
// about one busy time-out (the registration is not tried again once its wait is used up), and the
// registration goes through when the other workstation lets go in time.
#include "cash/WalkInPatients.h"
#include "db/Connection.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using cash::WalkInPatients;
using cash::WalkInRecord;

namespace {

WalkInRecord busyClerksPatient() {
    WalkInRecord r;
    r.LastName = QStringLiteral("SANTOS");
    r.FirstName = QStringLiteral("AMELIA");
    r.BirthDate = QStringLiteral("02/29/1992");
    r.Sex = QStringLiteral("F");
    r.CivilStatusId = QStringLiteral("1");
    return r;
}

// Another workstation reading the walk-ins' file in a long transaction: no save can write the file
// (its COMMIT waits) until the reader ends.
class ReaderHoldingTheFile {
public:
    explicit ReaderHoldingTheFile(const QString& file) {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h_, "begin; select count(*) from sqlite_master;", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~ReaderHoldingTheFile() {
        sqlite3_exec(h_, "commit", nullptr, nullptr, nullptr);
        sqlite3_close_v2(h_);
    }
    ReaderHoldingTheFile(const ReaderHoldingTheFile&) = delete;
    ReaderHoldingTheFile& operator=(const ReaderHoldingTheFile&) = delete;

private:
    sqlite3* h_ = nullptr;
};

// The failed attempts of the saves meanwhile, as the rule of saves tells them.
class FailedAttempts {
public:
    FailedAttempts() {
        db::setSaveAttemptObserver([this](int, const db::Error& e, bool again) {
            ++failed;
            if (again) ++triedAgain;
            lastKind = e.kind();
        });
    }
    ~FailedAttempts() { db::setSaveAttemptObserver({}); }
    FailedAttempts(const FailedAttempts&) = delete;
    FailedAttempts& operator=(const FailedAttempts&) = delete;
    int failed = 0;
    int triedAgain = 0;
    db::ErrorKind lastKind = db::ErrorKind::Other;
};

}  // namespace

// Held for writing (the registration cannot begin) or for reading (its COMMIT cannot write): either
// way one attempt, told busy, and nothing of it stands.
TEST(WalkInBusy, ARegistrationMeetingAHeldStoreIsToldBusyAfterOneAttempt) {
    for (const bool holdForWriting : {true, false}) {
        support::TestDatabase db;
        auto clerk = db.openAnother(300);
        auto other = db.openAnother();
        std::unique_ptr<db::Transaction> writing;
        std::unique_ptr<ReaderHoldingTheFile> reading;
        if (holdForWriting) {
            writing = std::make_unique<db::Transaction>(*other);
            other->execute(db::sql(QStringLiteral("update PATIENT_DATA..tbLastWalkInNum set transnum = transnum")));
        } else {
            reading = std::make_unique<ReaderHoldingTheFile>(QDir(db.dataDir()).filePath(QStringLiteral("PATIENT_DATA.db")));
        }
        FailedAttempts attempts;
        try {
            WalkInPatients(*clerk).Register(busyClerksPatient());
            ADD_FAILURE() << holdForWriting << ": registered through a held store";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Busy) << holdForWriting << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("another workstation is saving"))) << e.message().toStdString();
        }
        EXPECT_EQ(attempts.failed, 1) << holdForWriting;
        EXPECT_EQ(attempts.triedAgain, 0) << holdForWriting;
        EXPECT_EQ(attempts.lastKind, db::ErrorKind::Busy) << holdForWriting;
        EXPECT_EQ(clerk->transactionDepth(), 0) << holdForWriting;
        writing.reset();
        reading.reset();
        EXPECT_EQ(db.scalar(QStringLiteral("select lastopd from PATIENT_DATA..tbLastWalkInNum")), "W0") << holdForWriting;
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from PATIENT_DATA..tbCashPatient")), "0") << holdForWriting;
        // The clerk's next registration goes through on the same connection.
        EXPECT_EQ(WalkInPatients(*clerk).Register(busyClerksPatient()), "W1") << holdForWriting;
    }
}

// The other workstation lets go within the clerk's busy time-out: the registration waits for it and
// goes through, the first time.
TEST(WalkInBusy, ARegistrationGoesThroughWhenTheOtherWorkstationLetsGoInTime) {
    for (const bool holdForWriting : {true, false}) {
        support::TestDatabase db;
        auto clerk = db.openAnother(5000);
        auto other = db.openAnother();
        auto writing = holdForWriting ? std::make_unique<db::Transaction>(*other) : nullptr;
        if (writing) other->execute(db::sql(QStringLiteral("update PATIENT_DATA..tbLastWalkInNum set transnum = transnum")));
        auto reading = holdForWriting ? nullptr : std::make_unique<ReaderHoldingTheFile>(QDir(db.dataDir()).filePath(QStringLiteral("PATIENT_DATA.db")));
        FailedAttempts attempts;
        std::thread letGo([&] {
            QThread::msleep(150);
            if (writing) writing->commit();
            reading.reset();
        });
        QString number;
        EXPECT_NO_THROW(number = WalkInPatients(*clerk).Register(busyClerksPatient())) << holdForWriting;
        letGo.join();
        EXPECT_EQ(number, "W1") << holdForWriting;
        EXPECT_EQ(attempts.failed, 0) << holdForWriting;
        EXPECT_EQ(db.scalar(QStringLiteral("select LastName from PATIENT_DATA..tbCashPatient where HospNum = 'W1'")), "SANTOS")
            << holdForWriting;
    }
}
