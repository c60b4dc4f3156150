#pragma once
// A logged-in run on a fresh embedded database holding only the small set of patients, supplies,
// laboratory exams and doctors that the scheduling and departmental request tests need.
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include "vb/FlexGrid.h"

#include <QDateTime>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace dept_test {

// The server's clock of every test: Wednesday 16 October 2024, 10:15:30.
QDateTime serverTime();

class DeptTest : public ::testing::Test {
protected:
    // SchemaOnly: the small set of rows above; Demo: the demo data the program ships with.
    explicit DeptTest(hospital::Data data = hospital::Data::SchemaOnly);
    ~DeptTest() override;

    // Reads on a second connection (another workstation), in the hospital's dialect.
    db::Recordset query(const QString& text, const QVariantList& values = {});
    QString scalar(const QString& text, const QVariantList& values = {});
    // Runs one statement on the second connection.
    void exec(const QString& text);
    // Statements sent by the program whose rendered text begins with `prefix`.
    std::vector<QString> sent(const QString& prefix) const;
    // The log book's rows, oldest first.
    db::Recordset logBook();

    support::TestDatabase db;
    std::unique_ptr<db::Connection> checker;
    support::ScriptedDialogs dialogs;
};

// Chooses the patient type of a request window and finds the patient by the typed text.
void choosePatient(QWidget* window, bool outpatient, const QString& text);
// Types into the order grid's entry box of a window and presses Enter.
void enterInGrid(QWidget* window, const QString& text);

// A request window shown on the test's database, driven as the user drives it.
template <class Window>
class WindowTest : public DeptTest {
protected:
    WindowTest() { w.show(); }
    void findPatient(bool outpatient, const QString& text) { choosePatient(&w, outpatient, text); }
    QLineEdit* box() { return support::find<QLineEdit>(&w, "txtEntry"); }
    vb::FlexGrid* grid() { return support::find<vb::FlexGrid>(&w, "mshflexEntry"); }
    void enter(const QString& text) { enterInGrid(&w, text); }
    void key(Qt::Key k) { support::pressKey(box(), k); }
    Window w;
};

}  // namespace dept_test

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
