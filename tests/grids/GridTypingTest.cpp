// Every grid of the program typed as a clerk types: key by key into whatever has the focus, nothing
// selected first. A quantity typed into a fresh cell is the quantity; the cursor is moved with
// Tab and the arrow keys (and Home in the order grids); the window's own save, and what it saved
// is read back.
#include "assessment/frmAssess.h"
#include "assessment/frmCSEntry.h"
#include "assessment/frmRequestforLab.h"
#include "cash/frmCashTrans.h"
#include "charges/ChargeEntryWindow.h"
#include "common/Globals.h"
#include "films/frmFilmsUsedEntry.h"
#include "requests/frmInPatient.h"
#include "requests/frmOutPatient.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"
#include "support/DemoPatients.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

using support::pressFocused;
using support::typeKeys;

namespace {

struct GridCase {
    const char* name;
    // Opens the window on the demo data and drives it to its grid; the window shown.
    std::function<std::unique_ptr<QWidget>(support::ScriptedDialogs&)> open;
    // Types the lines with their quantities and moves about the grid, as the clerk does.
    std::function<void(QWidget*)> type;
    // Saves as the window saves; what was saved, "code=quantity" line by line.
    std::function<QStringList(QWidget*, support::Session&, support::ScriptedDialogs&)> saveAndRead;
    QStringList expected;
};

std::ostream& operator<<(std::ostream& os, const GridCase& c) { return os << c.name; }

// The in-patient, out-patient, cash and assessment grids: an examination on line 1 with 3 typed
// and Tab, another on line 2 with 2 typed, Up to line 1's quantity, 4 typed over it, Tab on.
void typeChargeLines(QWidget* w) {
    typeKeys(w, QStringLiteral("\nWC004\n"));
    typeKeys(w, QStringLiteral("3\t"));
    typeKeys(w, QStringLiteral("\nWC001\n"));
    typeKeys(w, QStringLiteral("2"));
    pressFocused(w, Qt::Key_Up);
    typeKeys(w, QStringLiteral("4\t"));
}

charges::PatientDetails patient(bool inPatient) { return inPatient ? support::demo::dimaculangan() : support::demo::malabanan(); }

QStringList rowsOf(db::Recordset rows, const char* code, const char* quantity) {
    QStringList out;
    for (; !rows.eof(); rows.moveNext())
        out << rows.text(QString::fromLatin1(code)) + QLatin1Char('=') + QString::number(rows.number(QString::fromLatin1(quantity)));
    return out;
}

QStringList savedRequestLines(support::Session& s, const QString& ref) {
    return rowsOf(s.query(QStringLiteral("select ExamID, Quantity from RADIOLOGY..tbKRAVRequest where RefNum = ? order by RequestNum"),
                          {ref}),
                  "ExamID", "Quantity");
}

std::unique_ptr<QWidget> shown(std::unique_ptr<QWidget> w) {
    w->show();
    w->activateWindow();
    return w;
}

// A request window for the patient, shown, its editor opened on the first line.
template <class Window>
std::unique_ptr<QWidget> requestWindow(support::ScriptedDialogs& dlg, bool inPatient,
                                       const std::function<void(Window&)>& prepare = {}) {
    dlg.allow("Patient was already charged with");  // an earlier charge of an examination is a warning only
    auto w = std::make_unique<Window>();
    if (prepare) prepare(*w);
    w->setPatient(patient(inPatient));
    Window* raw = w.get();
    std::unique_ptr<QWidget> out = shown(std::move(w));
    raw->lines().EnterCell();
    return out;
}

// Save on a request window; the lines saved under the charge slip it drew.
QStringList saveRequest(QWidget* w, support::Session& s, support::ScriptedDialogs& dlg) {
    const QString ref = QStringLiteral("C%1W").arg(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")));
    dlg.answer(vb::vbOK);
    static_cast<charges::ChargeEntryWindow*>(w)->cmdSave->click();
    return savedRequestLines(s, ref);
}

const GridCase kCases[] = {
    {"InPatient",
     [](support::ScriptedDialogs& dlg) {
         return requestWindow<frmInPatient>(dlg, true, [](frmInPatient& w) {
             w.setRoomClassID(QStringLiteral("A"));
             w.Frame2->setEnabled(true);
         });
     },
     typeChargeLines, saveRequest, {"WC004=4", "WC001=2"}},
    {"OutPatient", [](support::ScriptedDialogs& dlg) { return requestWindow<frmOutPatient>(dlg, false); }, typeChargeLines,
     saveRequest, {"WC004=4", "WC001=2"}},
    {"Cash", [](support::ScriptedDialogs& dlg) { return requestWindow<frmCashTrans>(dlg, false); }, typeChargeLines,
     saveRequest, {"WC004=4", "WC001=2"}},
    {"Assessment",
     [](support::ScriptedDialogs&) {
         auto w = std::make_unique<frmAssess>();
         auto* raw = w.get();
         auto out = shown(std::move(w));
         raw->optReg->click();
         raw->txtSname->setText(QStringLiteral("OPD2410-0451"));
         raw->cmdFind->click();
         raw->txtDoctorID->setText(QStringLiteral("D0210"));
         raw->txtDoctor->setText(QStringLiteral("DR. RAFAEL BUENCAMINO"));
         raw->lines().EnterCell();
         return out;
     },
     typeChargeLines,
     [](QWidget* w, support::Session& s, support::ScriptedDialogs&) {
         static_cast<frmAssess*>(w)->cmdSave->click();
         return rowsOf(s.query(QStringLiteral("select ItemID, Quantity from BILLING..tbCashAssessment where refnum = 'WC1004' "
                                              "order by rowid")),
                       "ItemID", "Quantity");
     },
     {"WC004=4", "WC001=2"}},
    // The laboratory's exam entry: an exam of up to 3, 2 typed and Tab (on to STAT), Home back to
    // the quantity, 3 typed and Accept without Enter.
    {"Laboratory",
     [](support::ScriptedDialogs& dlg) {
         dlg.onModal([](QWidget* remarks) {
             auto* specimens = support::find<vb::FlexGrid>(remarks, QStringLiteral("mshflexSpecimen"));
             specimens->setRow(1);
             Q_EMIT specimens->Click();
             support::find<QPushButton>(remarks, QStringLiteral("Command1"))->click();
         });
         auto w = std::make_unique<assessment::frmRequestforLab>();
         w->setDepartment(QStringLiteral("LB"));
         w->setPatient(QStringLiteral("OPD2410-0451"), QString());
         return shown(std::move(w));
     },
     [](QWidget* w) {
         typeKeys(w, QStringLiteral("L310\n"));
         typeKeys(w, QStringLiteral("2\t"));
         pressFocused(w, Qt::Key_Home);
         typeKeys(w, QStringLiteral("3"));
     },
     [](QWidget* w, support::Session&, support::ScriptedDialogs&) {
         auto* entry = static_cast<assessment::frmRequestforLab*>(w);
         support::find<QPushButton>(entry, QStringLiteral("cmdOption(0)"))->click();
         QStringList out;
         for (const assessment::LabOrderLine& l : entry->Accepted()) out << l.code + QLatin1Char('=') + l.quantity;
         return out;
     },
     {"L310=3"}},
    // The central supply: a supply with 2 typed and Tab (on to the remarks), Home back to the
    // quantity, 3 typed and Tab.
    {"CentralSupply",
     [](support::ScriptedDialogs&) {
         auto w = std::make_unique<assessment::frmCSEntry>();
         auto* raw = w.get();
         auto out = shown(std::move(w));
         support::find<QRadioButton>(raw, QStringLiteral("optType(1)"))->click();
         auto* name = support::find<QLineEdit>(raw, QStringLiteral("txtPname"));
         name->setFocus();
         typeKeys(raw, QStringLiteral("OPD2410-0451\n"));
         return out;
     },
     [](QWidget* w) {
         typeKeys(w, QStringLiteral("30103\n"));
         typeKeys(w, QStringLiteral("2\t"));
         pressFocused(w, Qt::Key_Home);
         typeKeys(w, QStringLiteral("3\t"));
     },
     [](QWidget* w, support::Session& s, support::ScriptedDialogs& dlg) {
         dlg.answer(vb::vbOK);
         support::find<QPushButton>(w, QStringLiteral("cmdMedOption(0)"))->click();
         return rowsOf(s.query(QStringLiteral("select ItemID, Quantity from STATION..tbNurseLogBook where ItemID = '30103'")),
                       "ItemID", "Quantity");
     },
     {"30103=3"}},
    // The film counts: 2 typed into the first size and Tab (on to the next), Up back, 3 typed
    // over it, Down.
    {"FilmCounts",
     [](support::ScriptedDialogs&) {
         auto w = std::make_unique<frmFilmsUsedEntry>(SQLConnection());
         w->setRequestNum(QStringLiteral("1001"));
         auto* raw = w.get();
         auto out = shown(std::move(w));
         raw->grdTable->setRow(1);  // the clerk clicks the first size
         Q_EMIT raw->grdTable->Click();
         return out;
     },
     [](QWidget* w) {
         // Enter moves down a size (Tab leaves the count grid for the buttons).
         typeKeys(w, QStringLiteral("2\n"));
         pressFocused(w, Qt::Key_Up);
         typeKeys(w, QStringLiteral("3"));
         pressFocused(w, Qt::Key_Down);
     },
     [](QWidget* w, support::Session&, support::ScriptedDialogs&) {
         auto* films = static_cast<frmFilmsUsedEntry*>(w);
         films->cmdSave->click();
         return QStringList{QStringLiteral("Film1=%1").arg(films->Film1())};
     },
     {"Film1=3"}},
};

class GridTyping : public ::testing::TestWithParam<GridCase> {
protected:
    support::Session s{{}, hospital::Data::Demo};
    support::ScriptedDialogs dlg;
};

}  // namespace

TEST_P(GridTyping, AQuantityTypedWithoutSelectingIsTheQuantitySaved) {
    const GridCase& c = GetParam();
    std::unique_ptr<QWidget> w = c.open(dlg);
    c.type(w.get());
    EXPECT_EQ(c.saveAndRead(w.get(), s, dlg), c.expected) << (dlg.messages().empty() ? "" : dlg.messages().back().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Grids, GridTyping, ::testing::ValuesIn(kCases), [](const auto& tested) { return std::string(tested.param.name); });

// A quantity typed key by key that is no number ("1/2", "2..", "1,000", "1O") is never confirmed
// as another number in any grid: the key a cell does not take is named, the text that is no
// number is refused, the cursor stays; typed over with 3, the quantity saved is 3.
namespace {

struct Reach {
    // From the window as opened to its first quantity, the box there.
    std::function<void(QWidget*)> toQuantity;
    // What the window saves once 3 was typed over the refused text.
    QStringList savedAfter;
};

const std::map<std::string, Reach>& reaches() {
    static const std::map<std::string, Reach> r = {
        {"InPatient", {[](QWidget* w) { typeKeys(w, QStringLiteral("\nWC004\n")); }, {"WC004=3"}}},
        {"OutPatient", {[](QWidget* w) { typeKeys(w, QStringLiteral("\nWC004\n")); }, {"WC004=3"}}},
        {"Cash", {[](QWidget* w) { typeKeys(w, QStringLiteral("\nWC004\n")); }, {"WC004=3"}}},
        {"Assessment", {[](QWidget* w) { typeKeys(w, QStringLiteral("\nWC004\n")); }, {"WC004=3"}}},
        {"Laboratory", {[](QWidget* w) { typeKeys(w, QStringLiteral("L310\n")); }, {"L310=3"}}},
        {"CentralSupply", {[](QWidget* w) { typeKeys(w, QStringLiteral("30103\n")); }, {"30103=3"}}},
        {"FilmCounts", {[](QWidget*) {}, {"Film1=3"}}},
    };
    return r;
}

class QuantityNeverAnotherNumber : public ::testing::TestWithParam<std::tuple<GridCase, const char*>> {
protected:
    support::Session s{{}, hospital::Data::Demo};
    support::ScriptedDialogs dlg;
};

}  // namespace

TEST_P(QuantityNeverAnotherNumber, IsRefusedWhereTypedAndTheNumberTypedOverItIsSaved) {
    const GridCase& c = std::get<0>(GetParam());
    const QString typed = QString::fromLatin1(std::get<1>(GetParam()));
    const Reach& reach = reaches().at(c.name);
    std::unique_ptr<QWidget> w = c.open(dlg);
    reach.toQuantity(w.get());
    QWidget* box = support::focused(w.get());
    ASSERT_NE(qobject_cast<QLineEdit*>(box), nullptr) << "the quantity's box has no focus";
    const size_t before = dlg.messages().size();
    dlg.answer(vb::vbOK);
    typeKeys(w.get(), typed + QStringLiteral("\n"));
    ASSERT_GT(dlg.messages().size(), before) << "Return confirmed \"" << static_cast<QLineEdit*>(box)->text().toStdString() << "\"";
    const QString refusal = dlg.messages().back();
    EXPECT_TRUE(refusal.contains(QStringLiteral("is not a quantity")) || refusal.contains(QStringLiteral("could not be typed")))
        << refusal.toStdString();
    EXPECT_EQ(support::focused(w.get()), box) << "the cursor left the refused quantity";
    // Tab confirms no more than Return does.
    const size_t refused = dlg.messages().size();
    dlg.answer(vb::vbOK);
    typeKeys(w.get(), QStringLiteral("\t"));
    EXPECT_GT(dlg.messages().size(), refused) << "Tab confirmed the refused quantity";
    typeKeys(w.get(), QStringLiteral("3\t"));
    EXPECT_EQ(c.saveAndRead(w.get(), s, dlg), reach.savedAfter) << (dlg.messages().empty() ? "" : dlg.messages().back().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Grids, QuantityNeverAnotherNumber,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values("1/2", "2..", "1,000", "1O")),
                         [](const auto& tested) {
                             std::string typed;
                             for (const char ch : std::string(std::get<1>(tested.param))) typed += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return std::string(std::get<0>(tested.param).name) + "_" + typed;
                         });

// A refusal names only the keys of its own typing: "1/2" refused, then "-1" typed over the
// selected "12" names the "-" alone.
TEST_P(GridTyping, ARefusalNamesOnlyTheKeysOfItsOwnTyping) {
    const GridCase& c = GetParam();
    std::unique_ptr<QWidget> w = c.open(dlg);
    reaches().at(c.name).toQuantity(w.get());
    dlg.answer(vb::vbOK);
    typeKeys(w.get(), QStringLiteral("1/2\n"));
    dlg.answer(vb::vbOK);
    typeKeys(w.get(), QStringLiteral("-1\n"));
    ASSERT_FALSE(dlg.messages().empty());
    EXPECT_EQ(dlg.lastMessage(),
              QStringLiteral("\"-\" could not be typed into this box, so \"1\" is not what was typed. Please type the number again."));
}

// Money typed into an Amount cell key by key is read as every money box reads it: "4,900" is
// 4900.00 in the cell, the total and what is saved; a text that is no amount is refused where it
// was typed, and the amount typed over it is saved.
namespace {

struct AmountCase {
    const char* window;  // a GridCase of the charge grids
    // What the window saved, "code=amount" line by line.
    std::function<QStringList(support::Session&)> saved;
};

std::ostream& operator<<(std::ostream& os, const AmountCase& c) { return os << c.window; }

QStringList amountsOf(db::Recordset rows, const char* code) {
    QStringList out;
    for (; !rows.eof(); rows.moveNext())
        out << rows.text(QString::fromLatin1(code)) + QLatin1Char('=') + Money::fromDouble(rows.number(QStringLiteral("Amount"))).toText();
    return out;
}

QStringList savedRequestAmounts(support::Session& s) {
    return amountsOf(s.query(QStringLiteral("select ExamID, Amount from RADIOLOGY..tbKRAVRequest where RefNum = 'C1221W'")), "ExamID");
}

const AmountCase kAmountCases[] = {
    {"InPatient", savedRequestAmounts},
    {"OutPatient", savedRequestAmounts},
    {"Cash", savedRequestAmounts},
    {"Assessment",
     [](support::Session& s) {
         return amountsOf(s.query(QStringLiteral("select ItemID, Amount from BILLING..tbCashAssessment where refnum = 'WC1004'")), "ItemID");
     }},
};

const GridCase& gridCase(const char* name) {
    for (const GridCase& c : kCases)
        if (std::string(c.name) == name) return c;
    throw std::logic_error(name);
}

class AmountTyping : public ::testing::TestWithParam<AmountCase> {
protected:
    support::Session s{{}, hospital::Data::Demo};
    support::ScriptedDialogs dlg;

    // The window opened on its grid, a hysterosonography (its rate may be typed over) entered with
    // quantity 1: the box stands on its Amount.
    std::unique_ptr<QWidget> toAmount() {
        std::unique_ptr<QWidget> w = gridCase(GetParam().window).open(dlg);
        typeKeys(w.get(), QStringLiteral("\nWC007\n1\n"));
        box = qobject_cast<QLineEdit*>(support::focused(w.get()));
        EXPECT_NE(box, nullptr) << "no box has the focus";
        return w;
    }
    QStringList save(QWidget* w) { gridCase(GetParam().window).saveAndRead(w, s, dlg); return GetParam().saved(s); }
    QLineEdit* box = nullptr;
};

}  // namespace

TEST_P(AmountTyping, ThousandsSeparatorsAreReadAsInEveryMoneyBox) {
    std::unique_ptr<QWidget> w = toAmount();
    ASSERT_NE(box, nullptr);
    typeKeys(w.get(), QStringLiteral("4,900\n"));
    EXPECT_TRUE(dlg.messages().empty()) << dlg.lastMessage().toStdString();
    EXPECT_EQ(save(w.get()), QStringList{QStringLiteral("WC007=4900.00")}) << dlg.lastMessage().toStdString();
}

TEST_P(AmountTyping, NoAmountIsRefusedWhereTypedAndTheAmountTypedOverItIsSaved) {
    std::unique_ptr<QWidget> w = toAmount();
    ASSERT_NE(box, nullptr);
    for (const char* typed : {"4,9OO", "4,90", "-100"}) {
        dlg.answer(vb::vbOK, QStringLiteral("Amount: please enter an amount from 0.00 to 9,999,999.99."));
        typeKeys(w.get(), QString::fromLatin1(typed) + QStringLiteral("\n"));
        EXPECT_EQ(support::focused(w.get()), box) << typed << ": the cursor left the refused amount";
        EXPECT_EQ(box->selectedText(), QString::fromLatin1(typed)) << typed;
    }
    // A save with the refused text still in the box says so and saves nothing.
    dlg.answer(vb::vbOK, QStringLiteral("Amount: please enter"));
    support::find<QPushButton>(w.get(), QStringLiteral("cmdSave"))->click();
    EXPECT_EQ(GetParam().saved(s), QStringList{});
    EXPECT_EQ(support::focused(w.get()), box) << "the save left the refused amount";
    typeKeys(w.get(), QStringLiteral("4900\n"));
    EXPECT_EQ(save(w.get()), QStringList{QStringLiteral("WC007=4900.00")}) << dlg.lastMessage().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Grids, AmountTyping, ::testing::ValuesIn(kAmountCases),
                         [](const auto& tested) { return std::string(tested.param.window); });
