#include "ResultSheet.h"

#include "common/AsShown.h"
#include "clsSonologist.h"
#include "common/CivilStatusAndSex.h"
#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "common/SectionCodes.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "frmPrevious.h"
#include "lookups/clsRequestSearch.h"
#include "ResultReport.h"
#include "richtext/RichTextBox.h"
#include "richtext/Rtf.h"
#include "vb/DateBox.h"
#include "vb/Dialogs.h"
#include "vb/LeavingCheck.h"
#include "vb/Runtime.h"
#include "vb/ShowFocus.h"
#include "vb/TitleBand.h"
#include "vb/WaitCursor.h"

#include <QHash>
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace results {

namespace {

const QString kStatusAtDesign = QStringLiteral("Press F1 for list of patients");
const QString kPatientsHint = QStringLiteral("Press F1 for List of Patients");
const QString kDoctorsHint = QStringLiteral("Press F1 for List of Doctors.");
const QString kDateHint = QStringLiteral("Enter result date in 'mm/dd/yyyy' format.");
const QString kDigits = QStringLiteral("1234567890.");

QString dateText(const QDateTime& d) { return d.isValid() ? vb::Format(d.date(), QStringLiteral("mm/dd/yyyy")) : QString(); }

QLineEdit* lineEdit(QWidget* parent, const char* name, bool locked = true) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(locked);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Extent of the absolutely placed children of a page, so that a scroll area can show them all.
QSize extent(QWidget* page) {
    QRect r;
    for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) r = r.united(w->geometry());
    return QSize(r.right() + 4, r.bottom() + 4);
}

}  // namespace

int FilterKey(int keyAscii, const QString& allowed, bool allowBackspace) {
    QString set = allowed.toUpper();
    if (allowBackspace) set += QChar(vb::vbKeyBack);
    if (set.contains(QChar(keyAscii).toUpper())) return keyAscii;
    QApplication::beep();
    return 0;
}

ResultSheet::ResultSheet(SheetDescription description, QWidget* parent)
    : vb::Form(parent), d_(std::move(description)), connection_(SQLConnection()), store_(connection_) {
    registerResultReport();
    setObjectName(d_.className);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // The sheet's form gives its own tab order, header boxes included.
    setTabStopsOnLockedBoxes(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    auto* band = new vb::TitleBand(this, QStringLiteral("Result Entry"));
    layout->addWidget(band);
    ColorScheme::Follow(*this, band, nullptr);
    buildHeader();
    buildResultArea();
    buildButtons();
    watchDoctorCodes();
    vb::sizeTwips(this, d_.widthTwips, d_.heightTwips);
    resetToDesign();
}

ResultSheet::~ResultSheet() = default;

// --- building -------------------------------------------------------------------------------

void ResultSheet::buildHeader() {
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* names = new QGroupBox(QStringLiteral("Patient's Name"), header);
    auto* ng = new QGridLayout(names);
    txtSname = lineEdit(names, "txtSname", false);
    txtFname = lineEdit(names, "txtFname");
    txtMname = lineEdit(names, "txtMname");
    ng->addWidget(new QLabel(QStringLiteral("Last Name "), names), 0, 0);
    ng->addWidget(txtSname, 0, 1);
    ng->addWidget(new QLabel(QStringLiteral("First Name  "), names), 1, 0);
    ng->addWidget(txtFname, 1, 1);
    ng->addWidget(new QLabel(QStringLiteral("Middle Name "), names), 2, 0);
    ng->addWidget(txtMname, 2, 1);

    auto* civil = CivilStatusAndSex::CivilStatusFrame(header, optCivil, 2);
    civil->setEnabled(false);
    auto* sex = CivilStatusAndSex::SexFrame(header, optSex, Qt::Vertical);
    sex->setEnabled(false);
    auto* birth = new QWidget(header);
    auto* bg = new QGridLayout(birth);
    bg->setContentsMargins(0, 0, 0, 0);
    txtBirth = lineEdit(birth, "txtBirth");
    txtAge = lineEdit(birth, "txtAge");
    bg->addWidget(new QLabel(QStringLiteral("Birth Date"), birth), 0, 0);
    bg->addWidget(txtBirth, 0, 1);
    bg->addWidget(new QLabel(QStringLiteral("Age"), birth), 0, 2);
    bg->addWidget(txtAge, 0, 3);

    auto* hospital = new QGroupBox(QStringLiteral("Hospital Information"), header);
    auto* hg = new QGridLayout(hospital);
    txtHospNo = lineEdit(hospital, "txtHospNo");
    txtAdmNo = lineEdit(hospital, "txtAdmNo");
    txtAdmDate = lineEdit(hospital, "txtAdmDate");
    txtRoomNo = lineEdit(hospital, "txtRoomNo");
    txtTransNo = lineEdit(hospital, "txtTransNo");
    txtTransDate = lineEdit(hospital, "txtTransDate");
    txtControlNum = lineEdit(hospital, "txtControlNum");
    txtXrayNo = lineEdit(hospital, "txtXrayNo", false);
    txtXrayNo->setMaxLength(10);
    txtXrayNo->setFont(sheetFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    txtXrayNo->setAutoFillBackground(true);
    vb::setBackColor(txtXrayNo, vb::color(0x00C0FFFF));
    cmdFileNum = button(hospital, "cmdFileNum", QStringLiteral("..."));
    const std::pair<const char*, QLineEdit*> hospitalBoxes[] = {
        {"Hospital No.", txtHospNo}, {"Admission No.", txtAdmNo}, {"Admission Date", txtAdmDate},
        {"Room No.", txtRoomNo}, {"Transaction No.", txtTransNo}, {"Transaction Date", txtTransDate},
        {"Control No.", txtControlNum}};
    int row = 0;
    for (const auto& [caption, box] : hospitalBoxes) {
        hg->addWidget(new QLabel(QString::fromLatin1(caption), hospital), row / 2, (row % 2) * 2);
        hg->addWidget(box, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(txtXrayNo);
    fileRow->addWidget(cmdFileNum);
    hg->addWidget(new QLabel(QStringLiteral("File No."), hospital), 3, 2);
    hg->addLayout(fileRow, 3, 3);

    auto* file = new QGroupBox(QStringLiteral("File"), header);
    auto* fg = new QGridLayout(file);
    txtTest = lineEdit(file, "txtTest", false);
    txtDoctorID = lineEdit(file, "txtDoctorID", false);
    cmdDoctor = button(file, "cmdDoctor", QStringLiteral("..."));
    txtDoctor = lineEdit(file, "txtDoctor");
    txtRadioID = lineEdit(file, "txtRadioID", false);
    cmdRadio = button(file, "cmdRadio", QStringLiteral("..."));
    txtRadio = lineEdit(file, "txtRadio");
    txtRadioID2 = lineEdit(file, "txtRadioID2", false);
    cmdRadio2 = button(file, "cmdRadio2", QStringLiteral("..."));
    txtRadio2 = lineEdit(file, "txtRadio2");
    fg->addWidget(new QLabel(QStringLiteral("Test Taken"), file), 0, 0);
    fg->addWidget(txtTest, 0, 1, 1, 3);
    const std::tuple<const char*, QLineEdit*, QPushButton*, QLineEdit*> doctors[] = {
        {"Req. Physician", txtDoctorID, cmdDoctor, txtDoctor},
        {"Sonologist", txtRadioID, cmdRadio, txtRadio},
        {"Co-Sonologist", txtRadioID2, cmdRadio2, txtRadio2}};
    row = 1;
    for (const auto& [caption, code, more, name] : doctors) {
        fg->addWidget(new QLabel(QString::fromLatin1(caption), file), row, 0);
        fg->addWidget(code, row, 1);
        fg->addWidget(more, row, 2);
        fg->addWidget(name, row, 3);
        ++row;
    }
    txtAddress = lineEdit(header, "txtAddress");
    txtTelNum = lineEdit(header, "txtTelNum");
    txtAddress->hide();
    txtTelNum->hide();

    // Each box wide enough for what it shows; the doctors' "..." buttons as narrow as their caption.
    const auto wide = [](QLineEdit* box, int digits) {
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 10);
    };
    for (QLineEdit* box : {txtSname, txtFname, txtMname}) wide(box, 14);
    for (QLineEdit* box : {txtHospNo, txtAdmNo, txtAdmDate, txtRoomNo, txtTransNo, txtTransDate, txtControlNum, txtXrayNo, txtBirth})
        wide(box, 10);
    wide(txtAge, 4);
    for (QLineEdit* box : {txtDoctorID, txtRadioID, txtRadioID2}) wide(box, 8);
    for (QPushButton* more : {cmdFileNum, cmdDoctor, cmdRadio, cmdRadio2})
        more->setFixedWidth(more->fontMetrics().horizontalAdvance(more->text()) + 20);
    fg->setColumnStretch(3, 1);
    bg->setColumnStretch(3, 1);

    grid->addWidget(names, 0, 0);
    grid->addWidget(civil, 0, 1);
    grid->addWidget(sex, 0, 2);
    grid->addWidget(birth, 1, 0, 1, 3);
    grid->addWidget(hospital, 0, 3, 2, 1);
    grid->addWidget(file, 2, 0, 1, 4);
    static_cast<QVBoxLayout*>(layout())->addWidget(header);

    connectGuarded(cmdFileNum, &QPushButton::clicked, &ResultSheet::cmdFileNum_Click);
    connectGuarded(cmdDoctor, &QPushButton::clicked, &ResultSheet::cmdDoctor_Click);
    connectGuarded(cmdRadio, &QPushButton::clicked, &ResultSheet::cmdRadio_Click);
    connectGuarded(cmdRadio2, &QPushButton::clicked, &ResultSheet::cmdRadio2_Click);
    for (QWidget* w : {static_cast<QWidget*>(txtSname), static_cast<QWidget*>(txtXrayNo), static_cast<QWidget*>(txtDoctorID),
                       static_cast<QWidget*>(txtDoctor), static_cast<QWidget*>(txtRadioID), static_cast<QWidget*>(txtRadio),
                       static_cast<QWidget*>(txtRadioID2), static_cast<QWidget*>(txtRadio2), static_cast<QWidget*>(txtTest)})
        w->installEventFilter(this);
}

void ResultSheet::buildResultArea() {
    tabResult = new QTabWidget(this);
    tabResult->setObjectName(QStringLiteral("tabResult"));
    std::vector<QWidget*> pages;
    for (const QString& caption : d_.pages) {
        auto* scroll = new QScrollArea(tabResult);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("page%1").arg(pages.size()));
        scroll->setWidget(page);
        scroll->setWidgetResizable(true);
        tabResult->addTab(scroll, caption);
        pages.push_back(page);
    }
    // The two date pickers stand beside the page captions while the first page is in front.
    auto* strip = new QWidget(tabResult);
    auto* sl = new QHBoxLayout(strip);
    sl->setContentsMargins(0, 0, 0, 0);
    dtpResultDate = new vb::DateTimeBox(strip);
    dtpResultDate->setObjectName(QStringLiteral("dtpResultDate"));
    dtpExamDate = new vb::DateTimeBox(strip);
    dtpExamDate->setObjectName(QStringLiteral("dtpExamDate"));
    sl->addWidget(new QLabel(QStringLiteral("Result Date :"), strip));
    sl->addWidget(dtpResultDate);
    sl->addWidget(new QLabel(QStringLiteral("Exam Date :"), strip));
    sl->addWidget(dtpExamDate);
    tabResult->setCornerWidget(strip, Qt::TopRightCorner);
    vb::showWithPage(tabResult, strip, 0);
    dtpResultDate->installEventFilter(this);

    for (const HeadingField& h : d_.headings) SheetFields::makeLabel(h.text, h.at, pages[size_t(h.page)]);
    // Boxes are made in focus order, so the window's tab chain follows it.
    txtResult.assign(size_t(d_.boxCount()), nullptr);
    for (const BoxField& b : d_.boxes)
        if (b.label.width > 0) SheetFields::makeLabel(b.caption, b.label, pages[size_t(b.page)]);
    for (int index : d_.tabOrder) {
        const BoxField& b = d_.boxes[size_t(index)];
        QWidget* box = SheetFields::makeBox(b, pages[size_t(b.page)]);
        box->installEventFilter(this);
        txtResult[size_t(index)] = box;
    }
    for (QWidget* page : pages) page->setMinimumSize(extent(page));
    for (const EditorField& e : d_.editors) {
        QWidget* page = pages[size_t(e.page)];
        SheetEditor* editor = SheetFields::makeEditor(e, page);
        if (e.rightMarginTwips > 0) editor->setRightMargin(e.rightMarginTwips);
        editor->installEventFilter(this);
        const QSize used = extent(page);
        if (page->findChildren<QLineEdit*>().isEmpty() && page->findChildren<QPlainTextEdit*>().isEmpty()) {
            auto* l = new QVBoxLayout(page);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(editor);
        } else {
            // Below the boxes of its page.
            editor->setGeometry(0, used.height() + 4, std::max(used.width(), vb::twips(9330)), vb::twips(2370));
            page->setMinimumSize(extent(page));
        }
        if (e.name == QLatin1String("rtfDiagnosis")) rtfDiagnosis = editor;
        if (e.name == d_.remarksEditor) remarks = editor;
    }
    static_cast<QVBoxLayout*>(layout())->addWidget(tabResult, 1);
}

void ResultSheet::buildButtons() {
    auto* row = new QHBoxLayout;
    cmdPreviousResult = button(this, "cmdPreviousResult", d_.previousCaption);
    cmdPreviousResult->setObjectName(d_.previousButton);
    cmdCoded = button(this, "cmdCoded", QStringLiteral("Cod&ed"));
    cmdSaveVerify = button(this, "cmdSaveVerify", QStringLiteral("Save/&Verify"));
    cmdPrintVerify = button(this, "cmdPrintVerify", QStringLiteral("Print/Verif&y"));
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    cmdPrint = button(this, "cmdPrint", QStringLiteral("Save/&Print"));
    cmdCancel = button(this, "cmdCancel", QStringLiteral("&Close"));
    for (QPushButton* b : {cmdPreviousResult, cmdCoded, cmdSaveVerify, cmdPrintVerify, cmdSave, cmdPrint, cmdCancel})
        row->addWidget(b);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    static_cast<QVBoxLayout*>(layout())->addWidget(StatusBar1);

    connectGuarded(cmdPreviousResult, &QPushButton::clicked, &ResultSheet::cmdPreviousResult_Click);
    connectGuarded(cmdCoded, &QPushButton::clicked, &ResultSheet::cmdCoded_Click);
    connectGuarded(cmdSave, &QPushButton::clicked, [this] { saveAndClear(AuditAction::Save); });
    connectGuarded(cmdSaveVerify, &QPushButton::clicked, [this] { saveAndClear(AuditAction::SaveVerify); });
    connectGuarded(cmdPrint, &QPushButton::clicked, [this] { saveAndPrint(AuditAction::SavePrint); });
    connectGuarded(cmdPrintVerify, &QPushButton::clicked, [this] { saveAndPrint(AuditAction::PrintVerify); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
}

// The state the window starts every showing in.
void ResultSheet::resetToDesign() {
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    for (QWidget* box : txtResult) setBoxText(box, QString());
    for (SheetEditor* e : findChildren<SheetEditor*>()) e->clear();
    optCivil[1]->setChecked(true);
    optSex[0]->setChecked(true);
    txtSname->setReadOnly(false);
    enableSaveButtons(AllSaveButtons, false);
    cmdCoded->setEnabled(true);
    tabResult->setCurrentIndex(0);
    StatusBar1->showMessage(kStatusAtDesign);
    examCode_.clear();
    requestLoaded_ = false;
    loaded_ = {};
    unknownSaved_ = {};
    showUnknownSaved();
    fileNumChoice_.forget();
}

// --- properties ------------------------------------------------------------------------------

void ResultSheet::setResultRequestNum(const QString& requestNum) {
    requestNum_ = requestNum;
}

QString ResultSheet::ResultRequestNum() const {
    return d_.requestNumber == RequestNumberRoute::KeptInWindow ? requestNum_ : QString();
}

void ResultSheet::setRequestNum(const QString& requestNum) { requestNum_ = requestNum; }

QString ResultSheet::GetMammogramNum(const QString& hospNum) { return store_.GetMammogramNum(hospNum); }

// --- loading ---------------------------------------------------------------------------------

void ResultSheet::Form_Load() {
    saved_ = false;
    resetToDesign();
    if (d_.movesOnLoad) move(vb::twips(d_.loadLeft), vb::twips(d_.loadTop));
    const QDateTime now = vb::Now();
    dtpResultDate->setDateTime(now);
    dtpExamDate->setDateTime(now);
    if (d_.presetRadiologist) {
        txtRadioID->setText(session().DefaultRadiologistCode);
        txtRadio->setText(session().DefaultRadiologistName);
    }
    const QString number = requestNum_;
    if (number.trimmed().isEmpty()) {
        markEntrySaved();
        return;
    }
    OpenRequest(number);
    if (requestLoaded_) LoadSavedResult(number);
    markEntrySaved();
}

void ResultSheet::showEvent(QShowEvent* e) {
    vb::Form::showEvent(e);
    if (!activated_) {
        activated_ = true;
        fitToScreen();
        txtSname->setFocus();
    }
}

// The window opens as large as its header, buttons and fullest page need, within the screen it is
// shown on, and in its middle. A page taller or wider than the room left scrolls.
void ResultSheet::fitToScreen() {
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn) return;
    const QRect room = shownOn->availableGeometry();
    QSize page;
    for (int i = 0; i < tabResult->count(); ++i)
        if (auto* scroll = qobject_cast<QScrollArea*>(tabResult->widget(i)); scroll && scroll->widget())
            page = page.expandedTo(scroll->widget()->minimumSize());
    const int frame = 2 * tabResult->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
    const QSize tabWants(page.width() + frame, page.height() + tabResult->tabBar()->sizeHint().height() + frame);
    QSize want = layout()->sizeHint();
    const QSize tabHas = tabResult->sizeHint();
    const QMargins margins = layout()->contentsMargins();
    want.setWidth(std::max(want.width(), tabWants.width() + margins.left() + margins.right()));
    want.rheight() += std::max(0, tabWants.height() - tabHas.height());
    want = want.expandedTo(QSize(vb::twips(d_.widthTwips), vb::twips(d_.heightTwips))).boundedTo(room.size());
    resize(want);
    if (!d_.movesOnLoad) {
        move(room.x() + (room.width() - width()) / 2, room.y() + (room.height() - height()) / 2);
        return;
    }
    // A sheet that takes a place of its own keeps it as far as the screen allows: on a smaller
    // screen it is moved back only as much as its frame needs to stay whole on the screen.
    const QSize outer = frameGeometry().size();
    move(std::clamp(x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())),
         std::clamp(y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
}

// A box or editor that takes the focus is scrolled into view on its page.
void ResultSheet::revealInPage(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
            scroll->ensureWidgetVisible(w, 4, 4);
            return;
        }
}

void ResultSheet::OpenRequest(const QString& requestNum) {
    if (!LoadRequest(requestNum)) {
        // Nothing to answer: saving would file a result under no patient.
        vb::MsgBox(QStringLiteral("Request No. %1 was not found.").arg(requestNum.trimmed()), vb::vbExclamation);
        return;
    }
    txtXrayNo->setText(store_.CheckSectionID(examCode_) ? GetMammogramNum(txtHospNo->text())
                                                        : store_.GetFileNum(txtHospNo->text().trimmed()));
    if (txtXrayNo->isVisible()) txtXrayNo->setFocus();
    enableSaveButtons(AllSaveButtons, true);
}

bool ResultSheet::LoadRequest(const QString& requestNum) {
    const std::optional<RequestRecord> r = store_.loadRequest(requestNum);
    if (r) showRequest(*r);
    if (d_.admittingDiagnosis && vb::IsNumeric(txtAdmNo->text())) {
        if (const auto diagnosis = store_.admittingDiagnosis(txtAdmNo->text())) setPlainText(rtfDiagnosis, *diagnosis);
    }
    txtSname->setReadOnly(true);
    if (r) {
        requestLoaded_ = true;
        loaded_ = {};
        fileNumChoice_.forget();
    }
    return bool(r);
}

void ResultSheet::showRequest(const RequestRecord& r) {
    examCode_ = r.Code;
    requestFileNum_ = r.FileNum;
    requestControlNum_ = r.nextControlNumber();
    requestNumbersUnknown_ = r.controlNumNotANumber;
    txtSname->setText(r.LastName);
    txtFname->setText(r.FirstName);
    txtMname->setText(r.MiddleName);
    txtHospNo->setText(r.HospNum);
    txtAdmNo->setText(r.IDNum);
    txtAdmDate->setText(dateText(r.AdmDate));
    txtRoomNo->setText(r.RoomID);
    txtTransNo->setText(r.RequestNum);
    txtTransDate->setText(dateText(r.TransDate));
    dtpResultDate->setDateTime(r.TransDate.isValid() ? r.TransDate : vb::Now());
    txtXrayNo->setText(r.FileNum);
    txtBirth->setText(r.BirthDate.isValid() && r.BirthDate.date() != QDate(1899, 12, 30) ? dateText(r.BirthDate) : QString());
    txtAge->setText(r.Age);
    txtTest->setText(r.Description);
    txtDoctorID->setText(r.DoctorID);
    txtDoctor->setText(r.physicianName());
    txtControlNum->setText(newControlNumber(r.HospNum, r.FileNum, r.ControlNum, r.controlNumNotANumber));
    const int civil = CivilStatusAndSex::CivilStatusOption(r.CivilStatus);
    if (civil >= 0) optCivil[size_t(civil)]->setChecked(true);
    if (r.Sex == QLatin1String("M")) optSex[0]->setChecked(true);
    else if (r.Sex == QLatin1String("F")) optSex[1]->setChecked(true);
    QString address;
    for (const QString& part : {r.HouseStreet, r.Barangay, r.Town})
        if (!part.isEmpty()) address += part + QStringLiteral(", ");
    txtAddress->setText(address + r.Province);
    txtTelNum->setText(r.TelNum);
    resultSectionID_ = r.SectionID;
}

// The control number a result filed anew under a file number takes, as the save draws it: past the
// last one the number's record tells (`recordLast`), and past every free-typed result of the
// patient filed under it, which the record may not count. None where the record's is not a number.
QString ResultSheet::newControlNumber(const QString& hospNum, const QString& fileNum, const QString& recordLast, bool notANumber) {
    if (notANumber) return {};
    return controlNumberText(store_.lastControlNumber(hospNum, fileNum, txtTransNo->text(), qlonglong(vb::Val(recordLast))) + 1);
}

void ResultSheet::LoadSavedResult(const QString& requestNum) {
    const std::optional<SavedResult> saved = store_.reload(d_.store, requestNum, d_.boxCount());
    if (!saved) return;
    for (int i = 0; i < d_.boxCount() && i < saved->boxes.size(); ++i) setBoxText(txtResult[size_t(i)], saved->boxes[i]);
    setRichText(rtfDiagnosis, saved->interpretation);
    txtRadioID->setText(saved->sonologistId);
    txtRadio->setText(saved->sonologist);
    if (remarks && d_.reloadRemarks) setRichText(remarks, saved->remarks);
    // The physician keeps what the opening put there. The co-sonologist and the two dates come
    // back where the database gives them with the result, so that a reopened result saved again
    // untouched keeps them. Where it does not, the sheet cannot know them and shows so: the dates
    // stay empty for the user to enter (a save asks for them) rather than taking the reopening
    // day, and the co-sonologist's boxes say it was not given back. Boxes past the box columns the
    // row gives stay empty and say so too.
    unknownSaved_ = {};
    for (int i = int(saved->boxes.size()); i < d_.boxCount(); ++i) unknownSaved_.boxes.push_back(i);
    if (saved->coSonologistGiven) {
        if (!saved->coSonologistId.isEmpty() || !saved->coSonologist.isEmpty()) {
            txtRadioID2->setText(saved->coSonologistId);
            txtRadio2->setText(saved->coSonologist);
        }
    } else {
        unknownSaved_.coSonologist = true;
    }
    if (saved->examDate.isValid()) dtpExamDate->setDateTime(saved->examDate);
    else if (!saved->examDateGiven) unknownSaved_.examDate = true;
    if (saved->resultDate.isValid()) dtpResultDate->setDateTime(saved->resultDate);
    else if (!saved->resultDateGiven) unknownSaved_.resultDate = true;
    showUnknownSaved();
    loaded_ = ResultStore::shown(saved, captions());
    // A control number that is not a number leaves the control-number box empty; the request's
    // own file number stays. Given with no file number, it says the print's numbers were not kept.
    if (saved->numbersUnknown || (requestNumbersUnknown_ && requestFileNum_.trimmed().isEmpty())) {
        // Its print's numbers were not kept: none is shown, rather than the patient's newest file
        // number and its next control number. A save files it under a number typed here.
        txtXrayNo->clear();
        txtControlNum->clear();
        fileNumChoice_.forget();
        return;
    }
    showFiling(*saved);
    keepOwnFileNumber();
}

// How the result stands filed, where the database tells it (false where it does not): the sheet
// shows that file and control number, not the ones it read with the request, which another
// workstation's save or a merged save of this sheet may have changed since.
// The request's file and control number as they stand now (false: the request was not found).
bool ResultSheet::readRequestNumbers(const QString& requestNum) {
    const std::optional<RequestRecord> r = store_.loadRequest(requestNum);
    if (!r) return false;
    requestFileNum_ = r->FileNum;
    requestControlNum_ = r->nextControlNumber();
    requestNumbersUnknown_ = r->controlNumNotANumber;
    return true;
}

// After a save, the control number the result is filed under: as the database tells it with the
// result, else, after a merge with another workstation's save, as the request now gives it.
void ResultSheet::showFiledAfterSave(const SaveOutcome& outcome, const QString& requestNum) {
    if (outcome.result && showFiling(*outcome.result)) {
        txtControlNum->setText(requestControlNum_);
        return;
    }
    if (outcome.write.changes.isEmpty() || !readRequestNumbers(requestNum)) return;
    if (!requestNumbersUnknown_ && requestFileNum_.trimmed() == txtXrayNo->text().trimmed()) txtControlNum->setText(requestControlNum_);
}

bool ResultSheet::showFiling(const SavedResult& saved) {
    // A request whose control number is not a number shows none, as at its opening.
    if (requestNumbersUnknown_ || saved.fileNum.trimmed().isEmpty() || saved.controlNum.isEmpty()) return false;
    requestFileNum_ = saved.fileNum;
    requestControlNum_ = saved.controlNum;
    return true;
}

// A result saved before stays filed where it is: the request's own file number (and its control
// number) come back into the boxes, not the patient's newest file number. The number was accepted
// when the result was first filed under it, whoever holds it.
void ResultSheet::keepOwnFileNumber() {
    const QString own = requestFileNum_.trimmed();
    if (own.isEmpty()) return;
    txtXrayNo->setText(requestFileNum_);
    txtControlNum->setText(requestControlNum_);
    const std::optional<FileNumHolder> holder = store_.fileNumHolder(firstValue(d_.fileNumValue1), own);
    fileNumChoice_.accept(own, holder ? holder->hospNum : QString());
}

// The result as another workstation saved it, in place of this sheet's entry; what the database
// does not give back with it (the co-sonologist, the two dates) stays as typed here, never
// emptied for the user to type again.
void ResultSheet::showStoredKeepingTyped(const QString& requestNum) {
    const QDateTime examDate = dtpExamDate->holdsDate() ? dtpExamDate->dateTime() : QDateTime();
    const QDateTime resultDate = dtpResultDate->holdsDate() ? dtpResultDate->dateTime() : QDateTime();
    const QString coSonologistId = txtRadioID2->text(), coSonologist = txtRadio2->text();
    // The other workstation's save filed the result.
    readRequestNumbers(requestNum);
    LoadSavedResult(requestNum);
    if (unknownSaved_.examDate && examDate.isValid()) dtpExamDate->setDateTime(examDate);
    if (unknownSaved_.resultDate && resultDate.isValid()) dtpResultDate->setDateTime(resultDate);
    if (unknownSaved_.coSonologist) {
        txtRadioID2->setText(coSonologistId);
        txtRadio2->setText(coSonologist);
    }
}

void ResultSheet::showUnknownSaved() {
    const QString notGiven = QStringLiteral("not given back with the saved result");
    for (QLineEdit* box : {static_cast<QLineEdit*>(txtRadio2), static_cast<QLineEdit*>(dtpExamDate), static_cast<QLineEdit*>(dtpResultDate)})
        box->setPlaceholderText(QString());
    for (QWidget* box : txtResult) setBoxPlaceholder(box, QString());
    for (const int i : unknownSaved_.boxes) setBoxPlaceholder(txtResult[size_t(i)], QStringLiteral("(%1)").arg(notGiven));
    if (unknownSaved_.coSonologist) txtRadio2->setPlaceholderText(QStringLiteral("(co-sonologist %1)").arg(notGiven));
    if (unknownSaved_.examDate) {
        dtpExamDate->setDate(QDate());
        dtpExamDate->setPlaceholderText(QStringLiteral("(%1)").arg(notGiven));
    }
    if (unknownSaved_.resultDate) {
        dtpResultDate->setDate(QDate());
        dtpResultDate->setPlaceholderText(QStringLiteral("(%1)").arg(notGiven));
    }
}

// A date the saved result holds but the database did not give back is entered by the user, never
// taken as the day of the reopening.
bool ResultSheet::unknownDatesEntered() {
    const std::tuple<vb::DateTimeBox*, bool, const char*> dates[] = {
        {dtpResultDate, unknownSaved_.resultDate, "Result Date"}, {dtpExamDate, unknownSaved_.examDate, "Exam Date"}};
    for (const auto& [box, unknown, caption] : dates) {
        if (!unknown || !box->text().trimmed().isEmpty()) continue;
        vb::MsgBox(QStringLiteral("Please enter the %1: the database does not give back the one this result was saved with.")
                       .arg(QLatin1String(caption)),
                   vb::vbExclamation);
        vb::showAndFocus(box);
        return false;
    }
    return true;
}

// A box the database did not give back is typed again before a save: left empty it would be
// stored empty over what the result holds, and no answer may do that. The co-sonologist, which
// a result may rightly lack, left empty is asked about first; No (the default) saves nothing. The
// focus goes to the first of them.
bool ResultSheet::unknownLeftEmptyAccepted() {
    const SheetCaptions named = captions();
    QStringList boxes;
    int firstBox = -1;
    for (const int i : unknownSaved_.boxes) {
        if (!boxText(txtResult[size_t(i)]).trimmed().isEmpty()) continue;
        QString caption = named.box(i);
        while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QLatin1Char(' '))) caption.chop(1);
        boxes << caption.trimmed();
        if (firstBox < 0) firstBox = i;
    }
    if (!boxes.isEmpty()) {
        const bool one = boxes.size() == 1;
        vb::MsgBox(QStringLiteral("Please type again what the saved result holds in:\n\n%1\n\nThe database does not give %2 "
                                  "back, and a save would store %3 empty in place of the saved %4.")
                       .arg(boxes.join(QLatin1Char('\n')), one ? QStringLiteral("this value") : QStringLiteral("these values"),
                            one ? QStringLiteral("it") : QStringLiteral("them"), one ? QStringLiteral("one") : QStringLiteral("ones")),
                   vb::vbExclamation);
        focusBox(firstBox);
        return false;
    }
    if (!unknownSaved_.coSonologist || !txtRadioID2->text().isEmpty() || !txtRadio2->text().isEmpty()) return true;
    if (vb::MsgBox(QStringLiteral("The database does not give back this value of the saved result:\n\n%1\n\nSaving now stores "
                                  "it empty in place of the saved one. Save with it empty?")
                       .arg(named.coSonologist),
                   vb::vbQuestion | vb::vbYesNo | vb::vbDefaultButton2) == vb::vbYes)
        return true;
    vb::showAndFocus(txtRadioID2);
    return false;
}

void ResultSheet::ClearResultEntry() {
    for (QLineEdit* e : {txtAddress, txtAdmDate, txtAdmNo, txtAge, txtBirth, txtControlNum, txtDoctor, txtDoctorID, txtFname,
                         txtHospNo, txtMname, txtRadio, txtRadioID, txtRoomNo, txtSname, txtTelNum, txtTest, txtTransDate,
                         txtTransNo, txtXrayNo})
        e->clear();
    for (QWidget* box : txtResult) setBoxText(box, QString());
    setPlainText(rtfDiagnosis, QString());
    // The co-sonologist and the remarks belong to the patient just saved: the next patient's
    // result must not carry them.
    txtRadioID2->clear();
    txtRadio2->clear();
    if (remarks) setPlainText(remarks, QString());
    enableSaveButtons(AllSaveButtons, false);
    requestLoaded_ = false;
    loaded_ = {};
    unknownSaved_ = {};
    showUnknownSaved();
    fileNumChoice_.forget();
    examCode_.clear();
    requestFileNum_.clear();
    requestControlNum_.clear();
    requestNumbersUnknown_ = false;
    txtSname->setReadOnly(false);
    if (txtSname->isVisible()) txtSname->setFocus();
    markEntrySaved();
}

// --- lookups ---------------------------------------------------------------------------------

void ResultSheet::cmdDoctor_Click() {
    if (!session().CodeSearch || !session().CodeSearch->SearchListing(txtDoctorID->text(), Morvane::ListDoctors)) return;
    const Morvane::clsDoctorRecord& doctor = session().CodeSearch->DoctorRecord();
    txtDoctorID->setText(doctor.ResultCode);
    txtDoctor->setText(doctor.FirstName + QLatin1Char(' ') + doctor.LastName);
    doctorCheck_->markChecked();
    txtRadioID->setFocus();
}

// The radiologists' list for the sonologist's or co-sonologist's box. The list opens on the row of
// the code the box holds (typed, or found before), so that Enter there keeps that radiologist.
bool ResultSheet::lookUpSonologist(QLineEdit* code, QLineEdit* name) {
    clsSonologist sonologist(connection_);
    sonologist.setListOpensOn(code->text());
    if (!sonologist.Validate(QString())) return false;
    code->setText(sonologist.DoctorID());
    name->setText(sonologist.FirstName() + QLatin1Char(' ') + sonologist.LastName());
    (code == txtRadioID ? radioCheck_ : radio2Check_)->markChecked();
    return true;
}

void ResultSheet::cmdRadio_Click() {
    if (lookUpSonologist(txtRadioID, txtRadio)) vb::showAndFocus(dtpResultDate);
}

std::array<ResultSheet::DoctorBox, 3> ResultSheet::doctorBoxes() const {
    return {DoctorBox{txtDoctorID, txtDoctor, doctorCheck_, "Req. Physician"}, DoctorBox{txtRadioID, txtRadio, radioCheck_, "Sonologist"},
            DoctorBox{txtRadioID2, txtRadio2, radio2Check_, "Co-Sonologist"}};
}

void ResultSheet::watchDoctorCodes() {
    using vb::LeavingCheck;
    const auto checked = [this](const std::function<bool()>& lookUp) {
        return [this, lookUp] {
            bool found = false;
            guarded([&] { found = lookUp(); });
            return found;
        };
    };
    doctorCheck_ = new LeavingCheck(txtDoctorID, checked([this] { return lookUpTypedDoctor(); }), LeavingCheck::When::Edited);
    radioCheck_ = new LeavingCheck(txtRadioID, checked([this] { return lookUpTypedSonologist(txtRadioID, txtRadio); }),
                                   LeavingCheck::When::Edited);
    radio2Check_ = new LeavingCheck(txtRadioID2, checked([this] { return lookUpTypedSonologist(txtRadioID2, txtRadio2); }),
                                    LeavingCheck::When::Edited);
    // A doctor's "..." opens its list from the box as it stands: a click on it is no leaving.
    doctorCheck_->addListButton(cmdDoctor);
    radioCheck_->addListButton(cmdRadio);
    radio2Check_->addListButton(cmdRadio2);
    // The saves look up what is typed and not yet looked up (doctorNamesFound): a click on one is no
    // leaving of a box, so that it says one thing, once.
    for (const DoctorBox& b : doctorBoxes())
        for (QPushButton* save : {cmdSave, cmdSaveVerify, cmdPrint, cmdPrintVerify}) b.check->addCheckingButton(save);
    // A name belongs to the code it was found for: typing over the code takes it away.
    for (const DoctorBox& b : doctorBoxes()) connect(b.code, &QLineEdit::textEdited, b.name, &QLineEdit::clear);
}

// The physician of the code typed: the code search's exact lookup, else its list. "0" is a
// physician from outside the hospital, named as the request names him; no code, no physician.
bool ResultSheet::lookUpTypedDoctor() {
    const QString typed = txtDoctorID->text().trimmed();
    if (typed.isEmpty() || typed == QLatin1String("0")) return true;
    if (!session().CodeSearch || !session().CodeSearch->SearchListing(typed, Morvane::ListDoctors)) return false;
    const Morvane::clsDoctorRecord& doctor = session().CodeSearch->DoctorRecord();
    txtDoctorID->setText(doctor.ResultCode);
    txtDoctor->setText(doctor.FirstName + QLatin1Char(' ') + doctor.LastName);
    return true;
}

// The radiologist of the code typed: found by the code, else picked from the list the typed text
// finds ("Item does not exists." when it finds none).
bool ResultSheet::lookUpTypedSonologist(QLineEdit* code, QLineEdit* name) {
    const QString typed = code->text().trimmed();
    if (typed.isEmpty()) {
        name->clear();
        return true;
    }
    clsSonologist sonologist(connection_);
    if (!sonologist.Validate(typed)) return false;
    code->setText(sonologist.DoctorID());
    name->setText(sonologist.FirstName() + QLatin1Char(' ') + sonologist.LastName());
    return true;
}

// Before a save: a code typed and not looked up (a button pressed by its access key never took
// the focus out of the box) is looked up now; a lookup that fails there has said why, and the save
// stops with the focus in the box. A code whose lookup failed before (nothing typed since) is not
// looked up again: the save names its missing name. One message for one missing name. A code the
// sheet was loaded with stands as it was shown.
bool ResultSheet::doctorNamesFound() {
    for (const DoctorBox& b : doctorBoxes()) {
        if (!b.check->pending()) continue;
        const auto nameless = [&] {
            const QString code = b.code->text().trimmed();
            const bool outsidePhysician = b.code == txtDoctorID && code == QLatin1String("0");
            return !code.isEmpty() && !outsidePhysician && b.name->text().trimmed().isEmpty();
        };
        if (!nameless()) continue;
        if (!b.check->failed()) {
            if (!b.check->run()) return false;
            if (!nameless()) continue;
        }
        vb::MsgBox(QStringLiteral("The %1's name is missing: the code %2 was not found. Look the %1 up (Enter or F1 in the "
                                  "code box), or empty the code, before saving.")
                       .arg(QLatin1String(b.caption), b.code->text().trimmed()),
                   vb::vbExclamation);
        vb::showAndFocus(b.code);
        return false;
    }
    return true;
}

void ResultSheet::cmdRadio2_Click() { lookUpSonologist(txtRadioID2, txtRadio2); }

void ResultSheet::cmdCoded_Click() {
    if (!session().PatientSearch || !session().PatientSearch->SearchListing(QString(), Ferrago::ListInterpretations, true)) return;
    QString text = session().PatientSearch->Interpretation().Interpretation;
    text.remove(QString(QChar(236)) + QChar(10));
    setPlainText(rtfDiagnosis, plainTextOf(rtfDiagnosis) + QChar(13) + text);
}

void ResultSheet::cmdFileNum_Click() {
    if (!session().PatientSearch) return;
    session().PatientSearch->setRevenueID(store_.CheckSectionID(examCode_) ? QString(sections::kMammography) : session().DeptRevenueID);
    struct Restore {
        ~Restore() { if (session().PatientSearch) session().PatientSearch->setRevenueID(session().DeptRevenueID); }
    } restore;
    if (session().PatientSearch->PatientListing(txtSname->text(), Ferrago::ListFileNumbers, true)) {
        txtXrayNo->setText(session().PatientSearch->FileNum().FileNum);
        txtXrayNo->setFocus();
    }
}

void ResultSheet::fileNumberEnter() {
    if (txtXrayNo->text().isEmpty()) {
        cmdFileNum_Click();
        return;
    }
    if (!session().PatientSearch) return;
    if (!session().PatientSearch->FileNumFound(txtXrayNo->text())) {
        txtControlNum->setText(QStringLiteral("0000000001"));
        fileNumChoice_.accept(txtXrayNo->text(), QString());
    } else {
        const Ferrago::FileNumRecord& found = session().PatientSearch->FileNum();
        if (found.HospNum != txtHospNo->text().trimmed()) {
            if (!FileNumChoice::ask(found.FileNum, found.LastName + QStringLiteral(", ") + found.FirstName + QLatin1Char(' ') +
                                                    found.MiddleName))
                return;
            txtControlNum->setText(newControlNumber(found.HospNum, found.FileNum, QString::number(qlonglong(found.ControlNum)), false));
        }
        fileNumChoice_.accept(txtXrayNo->text(), found.HospNum);
    }
    txtDoctorID->setFocus();
}

// Before a save: the file number is the patient's own, a new one, or one of another patient that
// the user accepted; a number of another patient not yet accepted is asked about. A number
// accepted as new that another workstation filed meanwhile is named, and nothing is saved.
bool ResultSheet::acceptFileNum() {
    return fileNumChoice_.confirm(store_, firstValue(d_.fileNumValue1), txtXrayNo, txtHospNo->text(), txtControlNum);
}

void ResultSheet::searchRequest() {
    clsRequestSearch search(connection_);
    search.setRevenueID(session().DeptRevenueID);
    search.setCancelMode(false);
    if (!search.Validate(txtSname->text())) return;
    LoadRequest(search.RequestNum());
    if (store_.CheckSectionID(examCode_)) txtXrayNo->setText(GetMammogramNum(txtHospNo->text()));
    txtXrayNo->setFocus();
}

void ResultSheet::cmdPreviousResult_Click() {
    if (!d_.previousResult) return;
    frmPrevious previous(txtHospNo->text(), this);
    vb::showModal(&previous);
}

// --- saving and printing ---------------------------------------------------------------------

QString ResultSheet::firstValue(FirstValue v) const {
    switch (v) {
    case FirstValue::SectionCode: return QStringLiteral("WC");
    case FirstValue::DepartmentNumber: return session().DepartmentNumber;
    case FirstValue::MammographyOrSection:
        return const_cast<ResultStore&>(store_).CheckSectionID(examCode_) ? QString(sections::kMammography) : session().DeptRevenueID;
    case FirstValue::Empty: break;
    }
    return QString();
}

ResultEntry ResultSheet::entry() const {
    ResultEntry e;
    e.storeValue1 = firstValue(d_.storeValue1);
    e.fileNumValue1 = firstValue(d_.fileNumValue1);
    e.hospNum = txtHospNo->text();
    e.idNum = txtAdmNo->text();
    e.requestNum = txtTransNo->text();
    e.examCode = examCode_;
    e.doctorId = txtDoctorID->text();
    e.sonologistId = txtRadioID->text();
    e.coSonologistId = txtRadioID2->text();
    e.sonologist = txtRadio->text();
    e.coSonologist = txtRadio2->text();
    e.examDate = dtpExamDate->dateTime();
    e.today = vb::Now();
    e.resultDate = dtpResultDate->dateTime();
    e.employeeCode = session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString();
    e.remarks = remarks ? richTextOf(remarks) : QString();
    e.interpretation = richTextOf(rtfDiagnosis);
    for (const QWidget* box : txtResult) e.boxes << boxText(box);
    e.fileNum = txtXrayNo->text();
    e.lastName = txtSname->text();
    e.firstName = txtFname->text();
    e.middleName = txtMname->text();
    e.writesFormType = d_.writesFormType;
    e.formType = d_.formType;
    e.fileNumOwner = fileNumChoice_.owner();
    e.loaded = loaded_;
    e.captions = captions();
    return e;
}

SheetCaptions ResultSheet::captions() const {
    SheetCaptions c;
    // A caption that names several boxes (a row of a grid) names each by its place among them.
    QHash<QString, int> seen;
    for (const BoxField& b : d_.boxes) {
        const QString name = b.printCaption.isEmpty() ? b.caption.trimmed() : b.printCaption;
        const int earlier = name.isEmpty() ? 0 : seen[name]++;
        c.boxes << (earlier ? QStringLiteral("%1 (%2)").arg(name).arg(earlier + 1) : name);
    }
    if (const QString page = d_.interpretationCaption(); !page.isEmpty()) c.interpretation = page;
    if (remarks) c.remarks = d_.remarksCaption;
    return c;
}

bool ResultSheet::radiologistQuestion() {
    if (!txtRadioID->text().isEmpty()) return true;
    return vb::MsgBox(QStringLiteral("Please fill up the entry for the RADIOLOGIST. ") +
                          QStringLiteral("Do you want to save the entry without a Radiologist?"),
                      vb::vbQuestion | vb::vbYesNo) == vb::vbYes;
}

bool ResultSheet::SaveResult() {
    if (!unknownDatesEntered() || !unknownLeftEmptyAccepted()) return false;
    // A date the boxes cannot read is refused, never saved as the one they held before.
    for (vb::DateTimeBox* box : {dtpResultDate, dtpExamDate})
        if (!box->checkedDate().isValid()) return false;
    if (!acceptFileNum()) return false;
    SaveOutcome outcome;
    try {
        // A result saved at another workstation after this sheet loaded it is not replaced unasked;
        // kept, the sheet shows it as it stands.
        const QString request = txtTransNo->text();
        const QString record = QStringLiteral("The result of Request No. %1").arg(request.trimmed());
        // Values the database does not give back that another workstation saved since this sheet
        // opened the result are written as this entry holds them only when the user says so.
        bool notGivenBackWritten = false;
        const db::ShownRecord opened = loaded_;
        outcome = asShown::save(
            record, loaded_, ResultStore::shown(entry()),
            [&](const db::ShownRecord& expected) {
                ResultEntry e = entry();
                e.loaded = expected;
                e.opened = opened;
                e.notGivenBackAccepted = notGivenBackWritten;
                SaveOutcome o = store_.save(d_.store, e);
                if (o.kind != SaveOutcome::NotGivenBack || !notGivenBackAccepted(o.notGivenBack, e, opened.exists())) return o;
                notGivenBackWritten = e.notGivenBackAccepted = true;
                return store_.save(d_.store, e);
            },
            [&](const db::ShownRecord&) { showStoredKeepingTyped(request); });
        if (outcome.write.elsewhere()) return false;
        if (outcome.kind == SaveOutcome::FileNumTaken) {
            fileNumChoice_.taken(outcome.holder, txtXrayNo);
            return false;
        }
        if (!outcome.write.written()) return false;
        showFiledAfterSave(outcome, request);
        showTakenIn(record, outcome);
    } catch (const db::Error& e) {
        vb::MsgBox(QStringLiteral("The result was not saved.\n") + e.message(), vb::vbCritical);
        return false;
    }
    if (outcome.result) {
        savedNote_ = QStringLiteral("Request No. %1 saved").arg(txtTransNo->text().trimmed());
        if (!outcome.result->fileNum.isEmpty())
            savedNote_ += QStringLiteral(": File No. %1, Control No. %2").arg(outcome.result->fileNum, outcome.result->controlNum);
        savedNote_ += QLatin1Char('.');
    }
    saved_ = true;
    markEntrySaved();
    tellWhatTheSheetCannotShow();
    guarded([&] {
        // The audit entry follows the save; a failure here leaves the saved result standing.
        store_.audit(session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString(),
                     auditText(pendingAudit_, txtHospNo->text(), txtAdmNo->text()));
    });
    return true;
}

// Another workstation saved the result after this sheet opened it, and the database does not give
// back some values a save writes (`unread`: the co-sonologist, the dates, the last boxes): they
// cannot be compared, so this entry's are named and written only on Yes. No (the default) saves
// nothing; the entry stays as typed, the first of them shown with the keyboard.
bool ResultSheet::notGivenBackAccepted(const QStringList& unread, const ResultEntry& entry, bool opened) {
    const db::ShownRecord entered = ResultStore::shown(entry);
    QStringList lines;
    for (const QString& caption : unread) {
        const QString text = entered.value(caption).trimmed();
        lines << caption + QStringLiteral(": ") + (text.isEmpty() ? QStringLiteral("(empty)") : QLatin1Char('"') + text + QLatin1Char('"'));
    }
    const bool one = unread.size() == 1;
    if (vb::MsgBox(QStringLiteral("The database does not give back %1 of the result of Request No. %2, which another workstation "
                                  "saved after this window %3 it; %4 cannot be compared with this entry's:\n\n%5\n\nSave with "
                                  "this entry's %6? No saves nothing; the entry stays as typed.")
                       .arg(one ? QStringLiteral("this value") : QStringLiteral("these values"), entry.requestNum.trimmed(),
                            opened ? QStringLiteral("showed") : QStringLiteral("opened"), one ? QStringLiteral("it") : QStringLiteral("they"),
                            lines.join(QLatin1Char('\n')), one ? QStringLiteral("value") : QStringLiteral("values")),
                   vb::vbQuestion | vb::vbYesNo | vb::vbDefaultButton2) == vb::vbYes)
        return true;
    const SheetCaptions c = captions();
    const QString& first = unread.front();
    if (first == c.coSonologist) vb::showAndFocus(txtRadioID2);
    else if (first == c.resultDate) vb::showAndFocus(dtpResultDate);
    else if (first == c.examDate) vb::showAndFocus(dtpExamDate);
    else
        for (int i = 0; i < d_.boxCount(); ++i)
            if (c.box(i) == first) focusBox(i);
    return false;
}

// Values of another workstation's that the save took in beside this sheet's entry (the sheet left
// them as it showed them, or kept the other's when asked) are put in their boxes and named to the
// user, before anything prints them.
void ResultSheet::showTakenIn(const QString& record, const SaveOutcome& outcome) {
    const QString told = asShown::takenInText(record, outcome.write);
    if (told.isEmpty() || !outcome.result) return;
    const SavedResult& stored = *outcome.result;
    const SheetCaptions c = captions();
    for (const db::RecordChange& change : outcome.write.changes) {
        for (int i = 0; i < d_.boxCount() && i < stored.boxes.size(); ++i)
            if (change.label == c.box(i)) setBoxText(txtResult[size_t(i)], stored.boxes[i]);
        if (change.label == c.interpretation) setRichText(rtfDiagnosis, stored.interpretation);
        if (remarks && change.label == c.remarks) setRichText(remarks, stored.remarks);
        if (change.label == c.sonologist) {
            txtRadioID->setText(stored.sonologistId);
            txtRadio->setText(stored.sonologist);
        }
        if (change.label == c.coSonologist && stored.coSonologistGiven) {
            txtRadioID2->setText(stored.coSonologistId);
            txtRadio2->setText(stored.coSonologist);
        }
        if (change.label == c.examDate && stored.examDate.isValid()) dtpExamDate->setDateTime(stored.examDate);
        if (change.label == c.resultDate && stored.resultDate.isValid()) dtpResultDate->setDateTime(stored.resultDate);
    }
    vb::MsgBox(told, vb::vbInformation);
}

// A text longer than an editor lays out is saved and printed whole, but a sheet that opens the
// result again shows a notice in its place: the user is told at the save.
void ResultSheet::tellWhatTheSheetCannotShow() {
    QStringList parts;
    const auto check = [&](const SheetEditor* editor, const QString& what) {
        const QString stored = editor ? richTextOf(editor) : QString();
        if (richtext::tooLargeToShow(stored))
            parts << QStringLiteral("The %1 is %2 characters long; the sheet shows at most %3.")
                         .arg(what, QLocale(QLocale::English).toString(qlonglong(stored.size())),
                              QLocale(QLocale::English).toString(qlonglong(richtext::kLargestShown)));
    };
    check(rtfDiagnosis, QStringLiteral("interpretation"));
    if (remarks) check(remarks, QStringLiteral("remarks text"));
    if (parts.isEmpty()) return;
    vb::MsgBox(parts.join(QLatin1Char(' ')) +
                   QStringLiteral(" It was saved whole and prints whole, but when the result is opened again the sheet "
                                  "shows a notice in its place and the text cannot be changed there."),
               vb::vbExclamation);
}

void ResultSheet::saveAndClear(AuditAction action) {
    if (!requestLoaded_ || !doctorNamesFound() || !radiologistQuestion()) return;
    {
        vb::WaitCursor wait;
        pendingAudit_ = action;
        if (!SaveResult()) return;
    }
    ClearResultEntry();
    // The cleared sheet says what was saved.
    StatusBar1->showMessage(savedNote_);
    if (d_.closeAfterSave) close();
}

void ResultSheet::saveAndPrint(AuditAction action) {
    if (!requestLoaded_ || !doctorNamesFound() || !radiologistQuestion()) return;
    const unsigned off = action == AuditAction::SavePrint ? unsigned(AllSaveButtons) : unsigned(ButtonSave | ButtonPrint);
    {
        vb::WaitCursor wait;
        cmdCoded->setEnabled(false);
        enableSaveButtons(off, false);
        pendingAudit_ = action;
        if (!SaveResult()) {
            cmdCoded->setEnabled(true);
            enableSaveButtons(off, true);
            return;
        }
        // The sheet says what was saved while the result prints; the window that opened it says
        // it again once the sheet has closed.
        StatusBar1->showMessage(savedNote_);
        const QString report = action == AuditAction::SavePrint ? d_.printReport : d_.printVerifyReport;
        // The print takes the file number, the result date and the co-sonologist from the sheet,
        // as just saved: a database that does not give them back with the result still prints them.
        results::printResult(report, txtTransNo->text(),
                             PrintedFromSheet{txtTransNo->text(), txtXrayNo->text().trimmed(), dtpResultDate->dateTime(),
                                              txtRadio2->text().trimmed()});
    }
    close();
}

void ResultSheet::enableSaveButtons(unsigned buttons, bool on) {
    if (buttons & ButtonSave) cmdSave->setEnabled(on);
    if (buttons & ButtonSaveVerify) cmdSaveVerify->setEnabled(on);
    if (buttons & ButtonPrint) cmdPrint->setEnabled(on);
    if (buttons & ButtonPrintVerify) cmdPrintVerify->setEnabled(on);
}

// --- closing ---------------------------------------------------------------------------------

void ResultSheet::closeEvent(QCloseEvent* e) {
    activated_ = false;
    // Only what the user typed and did not save is abandoned: closing after a save, or a sheet
    // left as it was loaded, asks nothing.
    if (!txtSname->text().trimmed().isEmpty() && entryChanged() &&
        vb::MsgBox(QStringLiteral("Abandon current entry?"), vb::vbQuestion | vb::vbYesNo) == vb::vbNo) {
        e->ignore();
        if (requestLoaded_) enableSaveButtons(d_.reenableOnNo, true);
        return;
    }
    closing_ = true;
    vb::Form::closeEvent(e);
    closing_ = false;
}

void ResultSheet::reject() {
    // Escape presses "&Close"; the close itself ends the showing.
    if (closing_) vb::Form::reject();
    else close();
}

// --- keys ------------------------------------------------------------------------------------

void ResultSheet::focusBox(int index) {
    if (!d_.box(index)) return;
    vb::showAndFocus(txtResult[size_t(index)]);
}

void ResultSheet::nextAfterBox(int index) {
    const auto at = std::find(d_.tabOrder.begin(), d_.tabOrder.end(), index);
    if (at != d_.tabOrder.end() && at + 1 != d_.tabOrder.end()) {
        focusBox(*(at + 1));
        return;
    }
    txtResult[size_t(index)]->setFocus();
    focusNextChild();
}

bool ResultSheet::resultBoxKey(int index, QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (d_.isNumeric(index) && !e->text().isEmpty() && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) {
        if (FilterKey(e->text().at(0).unicode(), kDigits, true) == 0) return true;
    }
    if (e->key() == Qt::Key_Tab) {
        nextAfterBox(index);
        return true;
    }
    if (!enter) return false;
    if (const Jump* jump = d_.jumpFrom(index)) {
        focusBox(jump->to);
        return true;
    }
    if (d_.keepsEnter(index)) return true;
    nextAfterBox(index);
    return true;
}

bool ResultSheet::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        if (auto* w = qobject_cast<QWidget*>(watched)) revealInPage(w);
        if (watched == txtSname) hint(kPatientsHint);
        else if (watched == txtDoctorID || watched == txtRadioID || watched == txtRadioID2) hint(kDoctorsHint);
        else if (watched == dtpResultDate) hint(kDateHint);
        return false;
    }
    if (e->type() != QEvent::KeyPress) return vb::Form::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    if (d_.apostropheToBacktick && key->text() == QLatin1String("'")) {
        if (auto* line = qobject_cast<QLineEdit*>(watched); line && !line->isReadOnly()) line->insert(QStringLiteral("`"));
        else if (auto* lines = qobject_cast<QPlainTextEdit*>(watched)) lines->insertPlainText(QStringLiteral("`"));
        else if (auto* editor = qobject_cast<SheetEditor*>(watched)) editor->insertPlainText(QStringLiteral("`"));
        return true;
    }
    const int k = key->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    const bool f1 = k == Qt::Key_F1;
    bool handled = true;
    guarded([&] {
        for (size_t i = 0; i < txtResult.size(); ++i)
            if (watched == txtResult[i]) {
                handled = resultBoxKey(int(i), key);
                return;
            }
        if (watched == txtSname && f1) searchRequest();
        else if (watched == txtXrayNo && enter) fileNumberEnter();
        else if (watched == txtDoctorID && enter) txtRadioID->setFocus();
        else if ((watched == txtDoctorID || watched == txtDoctor) && f1) cmdDoctor_Click();
        else if (watched == txtDoctor && enter) txtRadio->setFocus();
        else if (watched == txtRadioID && (enter || f1)) cmdRadio_Click();
        else if (watched == txtRadio && f1) cmdRadio_Click();
        else if (watched == txtRadio && enter) focusBox(0);
        else if (watched == txtRadioID2 && f1) cmdRadio2_Click();
        else if (watched == txtRadioID2 && enter) {
            cmdRadio2_Click();
            focusBox(0);
        } else if (watched == txtRadio2 && f1) cmdRadio2_Click();
        else if ((watched == txtDoctor || watched == txtRadio || watched == txtRadio2) && k == Qt::Key_Delete)
            static_cast<QLineEdit*>(watched)->clear();
        else if (watched == dtpResultDate && enter) focusBox(0);
        else handled = false;
    });
    return handled;
}

void ResultSheet::hint(const QString& text) { StatusBar1->showMessage(text); }

}  // namespace results
