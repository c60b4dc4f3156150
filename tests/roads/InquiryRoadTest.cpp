// The result inquiry road: a patient, then one of that patient's results, and the window of the
// result's stored format code opened on it.
#include "RoadsFixture.h"

#include "results/roads/ResultRoads.h"

#include <QComboBox>
#include <QLineEdit>

using roads_test::RoadsTest;

namespace {

// In the patient list, searches by last name and picks the patient of that hospital number.
std::function<void(QWidget*)> pickPatient(const QString& lastName, const QString& hospNum) {
    return [lastName, hospNum](QWidget* list) {
        ASSERT_EQ(list->objectName(), "frmResultMaster");
        support::typeInto(support::find<QLineEdit>(list, QStringLiteral("txtSearch")), lastName);
        support::pressKey(support::find<QLineEdit>(list, QStringLiteral("txtSearch")), Qt::Key_Return);
        roads_test::pickIn("frmResultMaster", 1, hospNum)(list);
    };
}

// In the results list, picks the result of that request number.
std::function<void(QWidget*)> pickResult(const QString& requestNum) { return roads_test::pickIn("frmResultsFile", 1, requestNum); }

std::function<void(QWidget*)> closeWindow() {
    return [](QWidget* w) { support::find<QPushButton>(w, QStringLiteral("cmdClose"))->click(); };
}

}  // namespace

TEST_F(RoadsTest, InquiryOpensTheSheetOfTheStoredCodeOnThePickedResult) {
    support::ScriptedDialogs dlg;
    dlg.onModal(pickPatient(QStringLiteral("DELA"), QStringLiteral("H001")));
    dlg.onModal(pickResult(QStringLiteral("2002")));
    dlg.onModal(sheetThat(true, dlg));
    results::ResultInquiryRoad();
    EXPECT_TRUE(dlg.allAnswersUsed());
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].window, "frmObstetrics");
    EXPECT_EQ(sheets[0].requestNum, "2002");
    EXPECT_EQ(sheets[0].resultFormType, "2");
    EXPECT_EQ(formTypeOf(2002), "2");
    EXPECT_EQ(sentStarting(QStringLiteral("Select * from Radiology..tbKRAVRequest")),
              std::vector<QString>{QStringLiteral("Select * from Radiology..tbKRAVRequest where requestNum = '2002' ")});
    EXPECT_TRUE(wroteFormType());
}

TEST_F(RoadsTest, InquiryClosedWithoutSavingWritesNothingAndAClosedResultsListOpensNothing) {
    support::ScriptedDialogs dlg;
    dlg.onModal(pickPatient(QStringLiteral("DELA"), QStringLiteral("H001")));
    dlg.onModal(pickResult(QStringLiteral("2002")));
    dlg.onModal(sheetThat(false, dlg));
    results::ResultInquiryRoad();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].window, "frmObstetrics");
    EXPECT_FALSE(wroteFormType());
    EXPECT_EQ(formTypeOf(2002), "2");

    // The results list closed without a pick ends the road, though the last showing had one.
    dlg.onModal(pickPatient(QStringLiteral("DELA"), QStringLiteral("H001")));
    dlg.onModal(closeWindow());
    db.clearSent();
    results::ResultInquiryRoad();
    EXPECT_TRUE(dlg.allAnswersUsed());
    EXPECT_EQ(sheets.size(), 1u);
    EXPECT_FALSE(wroteFormType());
}

// Codes without a formatted sheet: the free-typed result (empty code) and a code of no format.
TEST_F(RoadsTest, InquiryOfACodeWithoutASheetOpensNoSheetAndWritesNothing) {
    struct Case { const char* hospNum; const char* lastName; int request; const char* code; };
    for (const Case& c : {Case{"H001", "DELA", 2003, ""}, Case{"H002", "BAUTISTA", 2005, "Z"}}) {
        SCOPED_TRACE(c.request);
        support::ScriptedDialogs dlg;
        dlg.onModal(pickPatient(QString::fromLatin1(c.lastName), QString::fromLatin1(c.hospNum)));
        dlg.onModal(pickResult(QString::number(c.request)));
        // The free-typed result window for the empty code, closed at once.
        if (!*c.code) dlg.onModal(QStringLiteral("frmRetrieve"), [](QWidget*) {});
        db.clearSent();
        results::ResultInquiryRoad();
        // The free-typed result window for the empty code, nothing after the lists for the other.
        ASSERT_FALSE(dlg.shown().empty());
        EXPECT_EQ(dlg.shown().back().prompt == "frmRetrieve", *c.code == '\0') << dlg.shown().back().prompt.toStdString();
        EXPECT_TRUE(sheets.empty());
        EXPECT_FALSE(wroteFormType());
        EXPECT_EQ(formTypeOf(c.request), QString::fromLatin1(c.code));
    }
}

TEST_F(RoadsTest, ClosingThePatientListEndsTheRoad) {
    support::ScriptedDialogs dlg;
    dlg.onModal(closeWindow());
    results::ResultInquiryRoad();
    ASSERT_EQ(dlg.shown().size(), 1u);
    EXPECT_TRUE(sheets.empty());
}

namespace {

class DemoInquiry : public RoadsTest {
protected:
    DemoInquiry() : RoadsTest(hospital::Data::Demo) {}
};

}  // namespace

// The demo's free-typed result is reached as the section reaches any result: its patient in the
// inquiry, then its request, and the free-typed result window on it, showing it as stored.
TEST_F(DemoInquiry, TheDemosFreeTypedResultOpensFromTheInquiry) {
    support::ScriptedDialogs dlg;
    dlg.onModal(pickPatient(QStringLiteral("MALABANAN"), QStringLiteral("000104513")));
    dlg.onModal(pickResult(QStringLiteral("1002")));
    QString request, interpretation;
    dlg.onModal(QStringLiteral("frmRetrieve"), [&](QWidget* w) {
        request = support::find<QLineEdit>(w, QStringLiteral("txtTransNo"))->text();
        interpretation = support::find<QTextEdit>(w, QStringLiteral("txtInterpret"))->toPlainText();
    });
    results::ResultInquiryRoad();
    EXPECT_EQ(request, "1002");
    EXPECT_TRUE(interpretation.startsWith("The uterus is anteverted and normal in size.")) << interpretation.toStdString();
    EXPECT_TRUE(sheets.empty());
}

// As a save leaves them: every demo result's request line is answered, and every answered line
// has its result (free-typed or formatted).
TEST_F(DemoInquiry, EveryDemoResultAnswersItsRequestLineAndEveryAnsweredLineHasItsResult) {
    const QString hasResult = QStringLiteral(
        "(exists (select 1 from RADIOLOGY..tbKRAVResult r where cast(r.RequestNum as integer) = q.RequestNum) or "
        "exists (select 1 from RADIOLOGY..tbOBResult o where cast(o.RequestNum as integer) = q.RequestNum))");
    EXPECT_NE(scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVResult")), "0");
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(q.RequestNum) from RADIOLOGY..tbKRAVRequest q where q.Status <> 'R' and ") +
                     hasResult),
              "");
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(q.RequestNum) from RADIOLOGY..tbKRAVRequest q where q.Status = 'R' and not ") +
                     hasResult),
              "");
}
