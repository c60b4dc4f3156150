// The nursing log book's two checks and the save of one request.
#include "DeptFixture.h"

#include "assessment/DeptRequest.h"
#include "assessment/NursingLogBook.h"
#include "common/Globals.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Procedures.h"

using namespace dept_test;

namespace {

// Tests two parts of the nursing log book: the check that can leave an item out of a new request,
// and the save of one request. Each CheckCase adds to STATION..tbNurseLogBook an optional pending
// ('P') row and an optional processed ('D') row for id 5001, item L02, revenue LB. It then queues
// dialog answers and expects both LeaveItemOut's result and the exact questions asked, in order.
// The save tests check that a request is written whole or not at all, and that the rows of one
// save share one server time. They also check that an item saved elsewhere after the request was
// built turns the save into a refusal that names the item.
struct CheckCase {
    const char* name;
    const char* pendingAt;    // an earlier pending request, "" for none
    const char* processedAt;  // a processed one, "" for none
    std::vector<int> answers;
    bool leftOut;
    std::vector<std::string> questions;
};

class LogBookCheck : public DeptTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(LogBookCheck, AskThenLeaveOutOrAccept) {
    const CheckCase& c = GetParam();
    // The first character is tested, so a case whose text is empty skips this insert.
    if (*c.pendingAt)
        exec(QStringLiteral("insert into STATION..tbNurseLogBook (IdNum, ItemID, RevenueID, RequestDate, Status) "
                            "values ('5001', 'L02', 'LB', '%1', 'P')").arg(c.pendingAt));
    // The same time fills RequestDate and ProcessDate, so ProcessedYesterday's row was requested
    // and processed on 10/15.
    if (*c.processedAt)
        exec(QStringLiteral("insert into STATION..tbNurseLogBook (IdNum, ItemID, RevenueID, RequestDate, Status, ProcessDate) "
                            "values ('5001', 'L02', 'LB', '%1', 'D', '%1')").arg(c.processedAt));
    // Answers and expected questions pair up by index; unequal lists are a fault in the case
    // table, not in the code under test.
    ASSERT_EQ(c.answers.size(), c.questions.size());
    for (size_t i = 0; i < c.answers.size(); ++i) dialogs.answer(c.answers[i], QString::fromStdString(c.questions[i]));
    // The id is passed padded with spaces, yet it must still match the rows stored as '5001'; true
    // means the item is left out.
    EXPECT_EQ(assessment::LeaveItemOut(" 5001 ", "L02", "LB"), c.leftOut);
    std::vector<std::string> asked;
    for (const QString& m : dialogs.messages()) asked.push_back(m.toStdString());
    EXPECT_EQ(asked, c.questions);
    // Fails when a queued answer was never taken, that is, when an expected question was not
    // asked.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

const std::string kRequested = " The Item is already requested at 10/16/2024 08:00:00. Do you want to proceed? ";
const std::string kProcessed = "This Request has been PROCCESSED TODAY AT 10/16/2024 09:00:00! Do you wish to REPEAT it ?";

// RequestedCancel adds both rows but expects only the first question, because cancelling it leaves
// the item out before the processed check. ProcessedYesterday expects no question, since the
// processed message speaks of today, 10/16.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogBookCheck,
    ::testing::Values(CheckCase{"Nothing", "", "", {}, false, {}},
                      CheckCase{"RequestedOk", "2024-10-16 08:00:00", "", {vb::vbOK}, false, {kRequested}},
                      CheckCase{"RequestedCancel", "2024-10-16 08:00:00", "2024-10-16 09:00:00", {vb::vbCancel}, true, {kRequested}},
                      CheckCase{"ProcessedYes", "", "2024-10-16 09:00:00", {vb::vbYes}, false, {kProcessed}},
                      CheckCase{"ProcessedNo", "", "2024-10-16 09:00:00", {vb::vbNo}, true, {kProcessed}},
                      CheckCase{"ProcessedYesterday", "", "2024-10-15 09:00:00", {}, false, {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Every field is fixed except the item code, so the rows of a request differ only by item; an
// empty code gives a row the station refuses.
assessment::LogBookLine row(const QString& item) {
    return {.hospitalNumber = "H1", .idNumber = "5001", .patientType = "I", .itemCode = item, .amount = "10", .quantity = "1",
            .section = "CS", .department = "CS", .encoder = "E1001", .description = "ITEM", .requestingSection = "WC",
            .flag = "N", .itemMark = "0", .specimen = "0", .transplant = "0", .dialysis = "0", .zeroOrEmpty = 0};
}

TEST_F(DeptTest, ARequestIsSavedWholeOrNotAtAll) {
    assessment::LogBookRequest request;
    request.addRow(row("10231"));
    request.addRow(row(""));  // the station refuses a row without an item
    EXPECT_THROW(assessment::NursingLogBook(SQLConnection()).save(request), db::Error);
    // The first row, valid on its own, must not remain after the second is refused.
    EXPECT_EQ(logBook().recordCount(), 0);
}

TEST_F(DeptTest, RowsOfOneSaveShareTheServersTimeAndTheNextSaveHasItsOwn) {
    assessment::LogBookRequest request;
    request.addRow(row("10231"));
    request.addRow(row("10232"));
    EXPECT_EQ(assessment::NursingLogBook(SQLConnection()).save(request).sent, 2);
    // Moves the server clock a minute on, so the later save's time, serverTime() plus 60 s, can be
    // told apart from the first.
    db::setServerClock([] { return serverTime().addSecs(60); });
    // Requested again by a user who was shown the first request.
    assessment::LogBookRequest later;
    // The findings read here already show the first save of 10231, so unlike the second request in
    // the next test, this repeat is sent.
    later.addRow(row("10231"), assessment::NursingLogBook(SQLConnection()).Findings("5001", "10231", "CS"));
    EXPECT_EQ(assessment::NursingLogBook(SQLConnection()).save(later).sent, 1);
    db::Recordset rows = logBook();
    // The rows are checked in save order: two at the first server time, the third a minute later.
    ASSERT_EQ(rows.recordCount(), 3);
    EXPECT_EQ(rows.dateTime("RequestDate"), serverTime());
    rows.moveNext();
    EXPECT_EQ(rows.dateTime("RequestDate"), serverTime());
    rows.moveNext();
    EXPECT_EQ(rows.dateTime("RequestDate"), serverTime().addSecs(60));
}

// An item taken meanwhile ends the save as every save that must end for good does: refused once,
// never tried again, nothing sent; the caller is given the item.
TEST_F(DeptTest, AnItemTakenMeanwhileEndsTheSaveAsARefusal) {
    assessment::LogBookRequest first;
    first.addRow(row("10231"));
    ASSERT_EQ(assessment::NursingLogBook(SQLConnection()).save(first).sent, 1);
    // Records each failed save attempt as its error kind and whether another attempt follows.
    std::vector<std::pair<db::ErrorKind, bool>> attempts;
    db::setSaveAttemptObserver([&](int, const db::Error& failure, bool again) { attempts.emplace_back(failure.kind(), again); });
    assessment::LogBookRequest second;  // put on before the first was sent
    second.addRow(row("10232"));
    second.addRow(row("10231"));
    const assessment::LogBookSaveResult result = assessment::NursingLogBook(SQLConnection()).save(second);
    // Removed before the checks, so the observer, which holds attempts by reference, does not
    // outlive this scope.
    db::setSaveAttemptObserver({});
    EXPECT_EQ(result.sent, 0);
    ASSERT_EQ(result.takenMeanwhile.size(), 1u);
    // A zero-based index: 10231 is the second row of this request, added after 10232.
    EXPECT_EQ(result.takenMeanwhile[0].row, 1);
    EXPECT_EQ(result.takenMeanwhile[0].code, "10231");
    // Exactly one attempt is made, refused and not retried.
    EXPECT_EQ(attempts, (std::vector<std::pair<db::ErrorKind, bool>>{{db::ErrorKind::Refused, false}}));
    // Only the first save's row is in the book; 10232, though free, was not sent.
    EXPECT_EQ(logBook().recordCount(), 1);
}

}  // namespace
