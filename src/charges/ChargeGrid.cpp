/*
 * Drives a grid of charge lines with one floating editor. EnterCell opens the editor on the
 * current cell, onEditorTextChanged copies each change into the cell, and LeaveCell settles the
 * cell before hiding the editor. InitGrid fills three column tables that the editing depends on:
 * ColumnLocked decides where the cursor stops, ColumnLookup sends Enter to the window's
 * processCellEntry hook, and ColumnKeyFilter filters the keys. The tables are empty until InitGrid
 * runs. Moves made by code raise codeMoves_ so the RowColChange handler leaves them alone. Amounts
 * come from the pricing functions with the mark-up in force, and each change ends by rewriting the
 * total box.
 */
#include "charges/ChargeGrid.h"

#include "charges/ChargeLists.h"
#include "common/FormParts.h"
#include "common/Globals.h"
#include "components/Ostravin.h"
#include "components/Wellumar.h"
#include "db/Recordset.h"
#include "vb/CellEditor.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"
#include "common/SectionCodes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace charges {

// Reads a cell's text as a number through vb::Val; unlike the helpers below it sits outside the
// anonymous namespace.
double cellValue(const QString& text) { return vb::Val(text); }

namespace {

// One header per column, indexed like the grid; column 0 is the row-header column and has no text.
const char* const kInPatientHeaders[ChargeLineCells] = {
    "", "Department", "Code", "Exam", "Price", "Quantity", "Amount", "Classification", "Enter Film", "Can Edit?",
    "Regular Price", "Portable Price", "Film1", "Film2", "Film3", "Film4", "Film5", "Film6", "Film7", "LocationID",
    "inventory code"};

// Same positions as the in-patient set, with shorter labels and blank texts over the seven film
// columns.
const char* const kOutPatientHeaders[ChargeLineCells] = {
    "", "Department", "Code", "Exam", "Price", "Quantity", "Amount", "Classifiction", "Film?", "Can Edit?",
    "Regular", "Portable", "", "", "", "", "", "", "", "LocationID", "InventoryCode"};

// Taking the array by reference makes the loop walk exactly ChargeLineCells entries, so the list's
// index matches the column number.
QStringList headerList(const char* const (&texts)[ChargeLineCells]) {
    QStringList out;
    for (const char* t : texts) out << QString::fromLatin1(t);
    return out;
}

// Read each time a style is built or InitGrid runs, so it follows the session's section at that
// moment.
bool isXRaySection() { return session().DeptRevenueID == sections::kXRay; }

}  // namespace

// Columns 0 to 6 are shown; column 8 (the film entry) gets 500 only for the X-ray section, and
// every other column gets width 0.
ChargeGrid::Style ChargeGrid::inPatientStyle() {
    Style s;
    s.headers = headerList(kInPatientHeaders);
    s.widths = {200, 1000, 1000, 3000, 1000, 1000, 1000, 0, isXRaySection() ? 500 : 0, 0, 0, 0,
                0,   0,    0,    0,    0,    0,    0,    0, 0};
    return s;
}

// Starts from the in-patient style so column positions and widths match; only headers, the
// Department width and five flags change.
ChargeGrid::Style ChargeGrid::outPatientStyle() {
    Style s = inPatientStyle();
    s.headers = headerList(kOutPatientHeaders);
    // InitGrid skips setColWidth for a negative width.
    s.widths[colDepartment] = -1;  // the grid's default width
    s.departmentResetOnFocus = false;
    s.quantityAlwaysOne = false;
    s.zeroQuantityBecomesOne = false;
    s.amountPassesUnlessY = false;
    s.editOnGridFocus = false;
    return s;
}

// Out-patient behaviour, except that Department is rewritten on arrival and passed over when the
// session includes no doctor's fee.
ChargeGrid::Style ChargeGrid::cashStyle() {
    Style s = outPatientStyle();
    s.departmentResetOnFocus = true;
    s.departmentOnlyWithDoctorFees = true;
    return s;
}

// Wires the editor hooks, the grid's key and focus filter, the editor's text signal and the grid's
// cell-change and click signals.
ChargeGrid::ChargeGrid(vb::FlexGrid* grid, QLineEdit* editor, QLineEdit* total, Style style, QObject* parent)
    : QObject(parent), grid_(grid), editor_(editor), cellEditor_(new vb::CellEditor(grid, editor, this)), total_(total),
      style_(std::move(style)) {
    cellEditor_->filterOf = [this](int col) {
        // Column 0, and any column before InitGrid has sized the table, takes any key.
        if (col <= 0 || size_t(col) >= ColumnKeyFilter.size()) return vb::CellEditor::Filter::Any;
        switch (ColumnKeyFilter[size_t(col)]) {
        case UpperCase: return vb::CellEditor::Filter::UpperCase;
        case SignedNumber: return vb::CellEditor::Filter::SignedNumber;
        // A price is money: its thousands separators are typed as in every money box.
        case UnsignedNumber: return isMoneyColumn(col) ? vb::CellEditor::Filter::Money : vb::CellEditor::Filter::Number;
        default: return vb::CellEditor::Filter::Any;
        }
    };
    // Enter, Escape, Up and Down go to editorKey; its return tells the cell editor whether the key
    // was handled.
    cellEditor_->onKey = [this](vb::CellEditor::Key key) { return editorKey(int(key)); };
    grid_->installEventFilter(this);
    connect(editor_, &QLineEdit::textChanged, this, &ChargeGrid::onEditorTextChanged);
    // RowColChange also fires on moves made by code; onGridCellChanged ignores those while
    // codeMoves_ is above zero.
    connect(grid_, &vb::FlexGrid::RowColChange, this, &ChargeGrid::onGridCellChanged);
    // Acts only when the editor does not already stand on the current cell: a click on the cell
    // being edited keeps the typed text, and a click on the current cell after Escape opens it
    // again.
    connect(grid_, &vb::FlexGrid::Click, this, [this] {
        if (editorRow_ != grid_->Row() || editorCol_ != grid_->Col()) EnterCell();
    });
}

// Every column starts open, without lookup and without a key filter; the grid gets one fixed
// header row, one fixed column and a single empty line (two rows).
void ChargeGrid::InitGrid() {
    const Style::Columns& k = style_.columns;
    ColumnLocked.assign(size_t(k.count), false);
    ColumnLookup.assign(size_t(k.count), false);
    ColumnKeyFilter.assign(size_t(k.count), NoFilter);

    grid_->setCols(k.count);
    grid_->setFixedCols(1);
    grid_->setRows(2);
    grid_->setFixedRows(1);
    for (int c = 0; c < k.count; ++c) {
        grid_->setTextMatrix(0, c, style_.headers.value(c));
        // A widths list shorter than the column count leaves the remaining columns at the grid's
        // default width.
        const int w = c < int(style_.widths.size()) ? style_.widths[size_t(c)] : -1;
        if (w >= 0) grid_->setColWidth(c, w);
    }

    // Exam, the money columns and the hidden columns are locked; a -1 entry (a column the style
    // lacks) is skipped. Price can still open through EnterCell for a code that is not fixed-rate,
    // and Amount through MoveToNextCell.
    for (int c : {int(colExam), int(colPrice), int(colAmount), k.classification, k.canEdit, k.regularPrice, k.portablePrice,
                  k.locationID, k.inventoryCode})
        if (c >= 0) ColumnLocked[size_t(c)] = true;
    // With firstFilm at -1 the loop does not run.
    for (int c = k.firstFilm; c >= 0 && c <= k.lastFilm; ++c) ColumnLocked[size_t(c)] = true;
    if (k.film >= 0) ColumnLocked[size_t(k.film)] = !isXRaySection();
    ColumnLocked[colRowHeader] = true;  // never the target of a move
    // Enter on these two columns runs the window's lookup instead of moving on.
    ColumnLookup[colDepartment] = ColumnLookup[colCode] = true;
    ColumnKeyFilter[colDepartment] = ColumnKeyFilter[colCode] = UpperCase;
    // The Amount takes any key: what it holds is read as money when it is confirmed.
    ColumnKeyFilter[colPrice] = ColumnKeyFilter[colQuantity] = UnsignedNumber;

    typed_.clear();
    departmentTyped_.clear();
    editorRow_ = editorCol_ = -1;
    cellEditor_->hide();
    {
        ++codeMoves_;
        grid_->setRow(1);
        grid_->setCol(colDepartment);
        --codeMoves_;
    }
    ComputeTotal();
}

// Rows below the fixed header row(s).
int ChargeGrid::lineCount() const { return grid_->Rows() - grid_->FixedRows(); }
QString ChargeGrid::cell(int row, int col) const { return grid_->TextMatrix(row, col); }
void ChargeGrid::setCell(int row, int col, const QString& text) { grid_->setTextMatrix(row, col, text); }
int ChargeGrid::row() const { return grid_->Row(); }
int ChargeGrid::col() const { return grid_->Col(); }
bool ChargeGrid::editorOpen() const { return editorRow_ >= 0; }

// Relies on ColumnLocked holding count entries, so InitGrid must have run; column 0 and any column
// past count are never open.
bool ChargeGrid::isOpenColumn(int col) const { return col > 0 && col < style_.columns.count && !ColumnLocked[size_t(col)]; }

// Does nothing on a fixed row or column, or on a cell the editing scheme keeps closed.
void ChargeGrid::EnterCell() {
    const int r = grid_->Row(), c = grid_->Col();
    if (r < grid_->FixedRows() || c < grid_->FixedCols() || c >= style_.columns.count) return;
    // Without the hook every price counts as fixed, so Price opens only if its column is unlocked.
    const bool fixedRate = isFixedRate ? isFixedRate(cell(r, colCode)) : true;
    if (!(isOpenColumn(c) || (c == colPrice && !fixedRate))) return;
    // An empty Department gets the session's section before editing, so a later lookup on Code has
    // a department to pass.
    if (cell(r, colDepartment).isEmpty()) setCell(r, colDepartment, session().DeptRevenueID);

    // Reopening the cell the editor already stands on (a lookup column after Enter, for instance)
    // does not repeat the arrival presets.
    const bool arriving = editorRow_ != r || editorCol_ != c;
    editorRow_ = r;
    editorCol_ = c;
    {
        const QSignalBlocker quiet(editor_);  // the cell already holds this text
        cellEditor_->open(r, c, cell(r, c));
    }
    if (arriving) editorArrived();
}

void ChargeGrid::scrollToCell(int r, int c) {
    // Lines just added are laid out first: the scroll range must already hold them.
    grid_->doItemsLayout();
    // Model indexes count from the first non-fixed row and column: grid cell (3, 2) with one fixed
    // row and one fixed column is index (2, 1).
    grid_->scrollTo(grid_->model()->index(r - grid_->FixedRows(), c - grid_->FixedCols()));
}

// Runs once per newly entered cell and may send the cursor straight on through moveOn, which
// enters the next cell and runs this again there.
void ChargeGrid::editorArrived() {
    const int r = editorRow_;
    switch (editorCol_) {
    case colDepartment:
        if (style_.departmentResetOnFocus) cellEditor_->preset(session().DeptRevenueID);  // the cell follows the editor
        // Cash style: the cursor skips Department when the section charges no doctor's fee.
        if (style_.departmentOnlyWithDoctorFees && !session().IncludeDoctorFee) moveOn();
        break;
    case colQuantity:
        // Written selected: the first digit typed replaces it.
        if (style_.quantityAlwaysOne || editor_->text().isEmpty()) cellEditor_->preset(QStringLiteral("1"));
        // A line classified "A" confirms its quantity at once: pressEnter computes the amount and
        // moves on.
        if (style_.columns.classification >= 0 && cell(r, style_.columns.classification) == QLatin1String("A")) pressEnter();
        break;
    case colAmount: {
        // With no canEdit column the text is empty; the in-patient rule then passes over Amount
        // (empty is not "Y"), while the out-patient rule stops on it (empty is not "N").
        const QString canEdit = style_.columns.canEdit >= 0 ? cell(r, style_.columns.canEdit) : QString();
        if (!style_.amountMayBePassed) break;
        if (style_.amountPassesUnlessY ? canEdit != QLatin1String("Y") : canEdit == QLatin1String("N")) moveOn();
        break;
    }
    default: break;
    }
}

void ChargeGrid::setAmountEditable(int row, bool editable) {
    if (style_.columns.canEdit < 0) return;
    // The locking letter is the opposite of amountOpensOn: with "Y" opening, "N" locks; with "N"
    // opening, "Y" locks.
    const QString locked = style_.amountOpensOn == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y");
    setCell(row, style_.columns.canEdit, editable ? style_.amountOpensOn : locked);
}

// Cleared before settling, so onEditorTextChanged ignores any text the editor emits from here on
// and nothing is written back into the cell just left.
void ChargeGrid::LeaveCell() {
    const int r = editorRow_, c = editorCol_;
    // A number that lost a typed key, or money that reads as no amount, is left unconfirmed: the
    // cell keeps what it held before.
    if (r >= 0 && (!cellEditor_->lostKeys().isEmpty() || !readsAsAmount(c, cell(r, c)))) setCell(r, c, cellEditor_->openedText());
    editorRow_ = editorCol_ = -1;
    if (r >= 0) settleCell(r, c);
    cellEditor_->hide();
    // leavingCell_ keeps the focus-in filter from reopening the editor at once when
    // editOnGridFocus is set.
    if (grid_->isVisible()) {
        leavingCell_ = true;
        grid_->setFocus();
        leavingCell_ = false;
    }
    if (afterLeaveCell) afterLeaveCell();
}

// False when no editor is open. The cell editor's own lost-key test comes first; a money cell is
// then tried as an amount, and typedAmount puts the focus back in the box when it fails.
bool ChargeGrid::refuseLostKeys() {
    if (!editorOpen()) return false;
    if (cellEditor_->refuseLostKeys()) return true;
    return isMoneyColumn(editorCol_) && !typedAmount(editorRow_, editorCol_);
}

bool ChargeGrid::isMoneyColumn(int col) { return col == colPrice || col == colAmount; }

// Non-money columns and blank money cells always pass; otherwise ReadMoneyBox decides.
bool ChargeGrid::readsAsAmount(int col, const QString& text) {
    return !isMoneyColumn(col) || text.trimmed().isEmpty() || ReadMoneyBox(QString(), text, true);
}

// The column's header text is passed to vb::TypedAmount along with the cell's text.
std::optional<Money> ChargeGrid::typedAmount(int r, int c) {
    const std::optional<Money> amount = vb::TypedAmount(style_.headers.value(c), cell(r, c));
    if (!amount) {
        // The box stays for the amount to be typed again, all of it selected.
        editor_->setFocus(Qt::OtherFocusReason);
        editor_->selectAll();
    }
    return amount;
}

void ChargeGrid::MoveToNextCell() {
    int r = grid_->Row(), c = grid_->Col();
    // Amount becomes a stop when the current line's canEdit text equals amountOpensOn; the change
    // is made in the column table shared by every line.
    if (style_.columns.canEdit >= 0 && cell(r, style_.columns.canEdit) == style_.amountOpensOn) ColumnLocked[colAmount] = false;

    int target = -1;
    for (int k = c + 1; k < style_.columns.count; ++k)
        if (isOpenColumn(k)) { target = k; break; }
    // Nothing open to the right: the first open column of the next row is taken, and an empty row
    // is added when the current one is the last. Example: from Quantity (5) on the only line with
    // Amount locked, the cursor goes to row 2, Department, after a row is added.
    if (target < 0) {
        for (int k = 1; k < style_.columns.count; ++k)
            if (isOpenColumn(k)) { target = k; break; }
        if (r == grid_->Rows() - 1) grid_->AddItem(QString());
        ++r;
    }
    if (target < 0) return;
    // Raised so RowColChange does not leave and enter cells part-way through the move; the caller
    // opens the editor.
    ++codeMoves_;
    grid_->setRow(r);
    grid_->setCol(target);
    --codeMoves_;
    scrollToCell(r, target);
}

// The left cell is settled before the move, and the editor is opened on the cell reached.
void ChargeGrid::moveOn() {
    LeaveCell();
    MoveToNextCell();
    EnterCell();
}

void ChargeGrid::goToCell(int row, int col) {
    LeaveCell();
    ++codeMoves_;
    grid_->setRow(row);
    grid_->setCol(col);
    --codeMoves_;
    EnterCell();
}

void ChargeGrid::ComputeRowAmount() { computeAmount(grid_->Row()); }

// Writes the amount only when its text changes, then totals the grid.
void ChargeGrid::computeAmount(int r) {
    const QString amount = amountDue(r).toText();
    if (cell(r, colAmount) != amount) setCell(r, colAmount, amount);
    ComputeTotal();
}

Money ChargeGrid::amountDue(int r) const {
    // Uses the line's department, price, quantity, amount and alternative prices together with the
    // mark-up stored in markup.
    return pricing::amountOf(pricedLine(r), markup);
}

void ChargeGrid::settleCell(int r, int c) {
    // Fixed rows and rows past the end are ignored, as are columns other than Quantity and the
    // money columns.
    if (r < grid_->FixedRows() || r >= grid_->Rows()) return;
    if (c == colQuantity) {
        computeAmount(r);
    } else if (isMoneyColumn(c) && !cell(r, c).trimmed().isEmpty()) {
        setCell(r, c, Money::fromEntry(cell(r, c)).toText());
        if (c == colPrice) computeAmount(r);
        else ComputeTotal();
    }
}

void ChargeGrid::ComputeTotal() {
    Money sum;
    // Every line's Amount is read through Money::fromEntry, blank ones included.
    for (int r = grid_->FixedRows(); r < grid_->Rows(); ++r) sum += Money::fromEntry(cell(r, colAmount));
    total_->setText(sum.toText());
}

std::vector<pricing::PricedLine> ChargeGrid::pricedLines() const {
    std::vector<pricing::PricedLine> out;
    for (int r = grid_->FixedRows(); r < grid_->Rows(); ++r) out.push_back(pricedLine(r));
    return out;
}

// A style without regular or portable price columns gives empty texts for them.
pricing::PricedLine ChargeGrid::pricedLine(int r) const {
    const Style::Columns& k = style_.columns;
    return {cell(r, colDepartment), cell(r, colPrice),   cell(r, colQuantity),
            cell(r, colAmount),     k.regularPrice >= 0 ? cell(r, k.regularPrice) : QString(),
            k.portablePrice >= 0 ? cell(r, k.portablePrice) : QString()};
}

// Lines are matched with rows in order from the first data row; lines beyond the last row are
// dropped, and cells are written only when their text differs.
void ChargeGrid::setPrices(const std::vector<pricing::PricedLine>& lines) {
    int r = grid_->FixedRows();
    for (const pricing::PricedLine& l : lines) {
        if (r >= grid_->Rows()) break;
        if (cell(r, colPrice) != l.price) setCell(r, colPrice, l.price);
        if (cell(r, colAmount) != l.amount) setCell(r, colAmount, l.amount);
        ++r;
    }
    ComputeTotal();
}

// markup is set before the prices are rewritten, so amounts computed later by amountDue carry the
// same mark-up; the percent applies to the session's section.
void ChargeGrid::setMarkup(const std::optional<Decimal>& percent) {
    std::vector<pricing::PricedLine> lines = pricedLines();
    if (percent) {
        markup = pricing::Markup{session().DeptRevenueID, *percent};
        pricing::markUp(lines, session().DeptRevenueID, *percent);
    } else {
        markup = pricing::Markup{};
        pricing::removeMarkup(lines);
    }
    setPrices(lines);
}

// The current markup is passed so the new amounts keep it.
void ChargeGrid::choosePortable(bool portable) {
    std::vector<pricing::PricedLine> lines = pricedLines();
    pricing::choosePortable(lines, portable, markup);
    setPrices(lines);
}

// Price and Quantity are locked and Amount opened only for the length of moveOn, so the cursor
// stops on Amount when it is the next stop; the saved states are then put back, while the editor
// stays open on the cell reached.
void ChargeGrid::moveToFee() {
    const bool price = ColumnLocked[colPrice], quantity = ColumnLocked[colQuantity], amount = ColumnLocked[colAmount];
    ColumnLocked[colPrice] = true;
    ColumnLocked[colQuantity] = true;
    ColumnLocked[colAmount] = false;
    moveOn();
    ColumnLocked[colPrice] = price;
    ColumnLocked[colQuantity] = quantity;
    ColumnLocked[colAmount] = amount;
}

// Widths are set even when the recordset is empty: columns 0 and 1 get the smallest width, the
// percent 1000 and column 3 2000.
void ChargeGrid::fillMarkupList(vb::FlexGrid* list) {
    db::Recordset rs = ChargeLists(SQLConnection()).markups();
    if (!rs.isEmpty()) list->bind(rs);
    list->setColWidth(0, 1);
    list->setColWidth(1, 1);
    list->setColWidth(2, 1000);
    list->setColWidth(3, 2000);
}

// The list and the close button are handed back through the two pointer arguments.
QFrame* ChargeGrid::buildMarkupPanel(QWidget* parent, vb::FlexGrid** list, QPushButton** close) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("pctMarkup"));
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    auto* box = new QVBoxLayout(panel);
    auto* band = new QHBoxLayout;
    band->addWidget(new QLabel(QStringLiteral("Mark-up"), panel), 1);
    *close = FormParts::NamedButton(panel, "ToolbarButton1", QStringLiteral("x"));
    (*close)->setFixedWidth(22);
    band->addWidget(*close);
    box->addLayout(band);
    *list = new vb::FlexGrid(panel);
    (*list)->setObjectName(QStringLiteral("grdMarkup"));
    (*list)->setEditTriggers(QAbstractItemView::NoEditTriggers);
    box->addWidget(*list);
    // A mark-up is a choice: Enter or Space on the current row picks it as a click does.
    vb::FlexGrid* grid = *list;
    // The grid is the connection's context, so the connection ends with the list; setting keyAscii
    // to 0 swallows the key.
    QObject::connect(grid, &vb::FlexGrid::KeyPress, grid, [grid](int& keyAscii) {
        if (keyAscii != vb::vbKeyReturn && keyAscii != vb::vbKeySpace) return;
        keyAscii = 0;
        Q_EMIT grid->Click();
    });
    panel->hide();
    return panel;
}

bool ChargeGrid::openMarkupPanel(QFrame* panel, vb::FlexGrid* list, const QRect& grid) {
    // Fewer than three columns means there is no percent column to read.
    if (list->Rows() <= list->FixedRows() || list->Cols() < 3) {
        // Nothing to choose from: the caller's box cannot stand ticked.
        vb::MsgBox(QStringLiteral("There is no mark-up on file."), vb::vbOKOnly | vb::vbInformation);
        return false;
    }
    const QHeaderView* header = list->horizontalHeader();
    // Height is the header, both frames and 2 pixels, plus one default row height for each
    // mark-up. Example: a 24-pixel header, 1-pixel frames and five 20-pixel rows give 24 + 2 + 2 +
    // 100 = 128.
    int listHeight = qMax(header->height(), header->sizeHint().height()) + 2 * list->frameWidth() + 2;
    for (int r = list->FixedRows(); r < list->Rows(); ++r) listHeight += list->verticalHeader()->defaultSectionSize();
    QLayout* box = panel->layout();
    const QMargins m = box->contentsMargins();
    const int band = box->count() > 0 ? box->itemAt(0)->sizeHint().height() : 0;
    const int wanted = m.top() + m.bottom() + box->spacing() + band + listHeight;
    const int top = qMax(0, grid.top() + 10);
    // Capped so the panel ends 4 pixels above the parent's bottom edge; it is at least 200 wide
    // and inset 20 from the grid's sides.
    const int height = qMin(wanted, panel->parentWidget()->height() - top - 4);
    panel->setGeometry(grid.left() + 20, top, qMax(grid.width() - 40, 200), height);
    panel->show();
    panel->raise();
    // The panel takes the keyboard, on its first mark-up.
    if (list->Row() < list->FixedRows()) list->setRow(list->FixedRows());
    list->setFocus(Qt::OtherFocusReason);
    return true;
}

std::optional<Decimal> ChargeGrid::pickedMarkup(vb::FlexGrid* list) {
    const int row = list->Row();
    // No choice unless the current row is a data row and column 2 exists.
    if (row < list->FixedRows() || row >= list->Rows() || list->Cols() < 3) return std::nullopt;
    const QString percent = list->TextMatrix(row, 2);
    if (!vb::IsNumeric(percent)) {
        vb::MsgBox(QStringLiteral("The mark-up \"%1\" is not a percent.").arg(percent), vb::vbOKOnly | vb::vbExclamation);
        return std::nullopt;
    }
    return Decimal::fromText(percent);
}

namespace {

// Lowercases the text, then capitalises each letter that starts the text or follows whitespace:
// "CHEST X-RAY" becomes "Chest X-ray", since the hyphen clears the start flag.
QString properCase(const QString& text) {
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter()) c = c.toUpper();
        start = c.isSpace();
    }
    return out;
}

}  // namespace

bool ChargeGrid::LoadSupplyItem(const QString& code, const QString& location, bool inPatientPrice) {
    const int r = row();
    session().SupplyList->setListTitle(properCase(cell(r, colExam)));
    session().SupplyList->setDrugsORCSR(false);
    // A numeric code is searched as typed; any other text opens the supply list, which returns the
    // picked item's code.
    const QString item = vb::IsNumeric(code) ? code : session().SupplyList->ShowList(code, true, location);
    Ostravin::clsDrugItem& drug = session().DrugInfo->Drug();
    if (!drug.SearchDrug(item, location)) {
        vb::MsgBox(QStringLiteral("Supply not found on file."), vb::vbOKOnly | vb::vbInformation);
        return false;
    }
    // Reached only after SearchDrug succeeds, so a failed search leaves the line untouched.
    setCell(r, colCode, item);
    setCell(r, colExam, drug.DrugName());
    setCell(r, colPrice, (inPatientPrice ? drug.Invent().SellingPriceIn : drug.Invent().SellingPriceOut).toText());
    return true;
}

// The given row is skipped; an empty code matches any other line whose Code is empty. Repaints are
// suspended during the scan and turned back on afterwards.
bool ChargeGrid::IsDuplicateCode(int row, const QString& code) const {
    grid_->setUpdatesEnabled(false);
    bool found = false;
    for (int r = grid_->FixedRows(); r < grid_->Rows() && !found; ++r)
        if (r != row && cell(r, colCode) == code) found = true;
    grid_->setUpdatesEnabled(true);
    return found;
}

void ChargeGrid::pressEnter() {
    if (editorRow_ < 0) return;
    const int r = editorRow_, c = editorCol_;
    if (c == colQuantity) {
        // A quantity is a number and nothing else ("2.." is none): refused, the cell kept open.
        if (!cell(r, colQuantity).trimmed().isEmpty() && !vb::TypedQuantity(cell(r, colQuantity))) {
            editor_->setFocus(Qt::OtherFocusReason);
            editor_->selectAll();
            return;
        }
        // Setting the editor text fires onEditorTextChanged, which writes "1" into the cell before
        // ComputeRowAmount reads it.
        if (style_.zeroQuantityBecomesOne && Decimal::fromText(cell(r, colQuantity)).isZero()) editor_->setText(QStringLiteral("1"));
        ComputeRowAmount();
    } else if (c == colAmount) {
        const std::optional<Money> amount = typedAmount(r, c);
        if (!amount) return;
        // The amount is rewritten in money form through the editor, which copies it into the cell.
        editor_->setText(amount->toText());
        ComputeTotal();
    } else if (c == colPrice && !cell(r, c).trimmed().isEmpty() && !typedAmount(r, c)) {
        return;
    }
    // A lookup column keeps the editor where it is and hands the text and the line's department to
    // the window; any other column moves on.
    if (ColumnLookup[size_t(c)]) {
        if (processCellEntry) processCellEntry(cell(r, c), cell(r, colDepartment));
    } else {
        moveOn();
    }
}

void ChargeGrid::onEditorTextChanged(const QString& text) {
    if (editorRow_ < 0) return;
    // Only a real change marks the line, so opening the editor with the cell's own text does not
    // count as typing.
    if ((editorCol_ == colDepartment || editorCol_ == colCode) && cell(editorRow_, editorCol_) != text) {
        // The mark vectors grow on demand up to the edited row.
        if (size_t(editorRow_) >= typed_.size()) typed_.resize(size_t(editorRow_) + 1, false);
        typed_[size_t(editorRow_)] = true;
        if (editorCol_ == colDepartment) {
            if (size_t(editorRow_) >= departmentTyped_.size()) departmentTyped_.resize(size_t(editorRow_) + 1, false);
            departmentTyped_[size_t(editorRow_)] = true;
        }
    }
    setCell(editorRow_, editorCol_, text);
}

void ChargeGrid::onGridCellChanged() {
    // Reacts only to moves made by the user.
    if (codeMoves_ > 0) return;
    // The user moved the current cell (a click, the arrow keys).
    if (editorRow_ >= 0) LeaveCell();
    EnterCell();
}

int ChargeGrid::filterKey(int keyAscii, int filterKind) {
    using F = vb::CellEditor::Filter;
    // UnsignedNumber maps to the plain number filter here, never to the money filter that filterOf
    // gives Price and Amount.
    const F filter = filterKind == UpperCase ? F::UpperCase : filterKind == SignedNumber ? F::SignedNumber
                   : filterKind == UnsignedNumber ? F::Number : F::Any;
    return vb::CellEditor::filtered(QChar(keyAscii), filter).unicode();
}

bool ChargeGrid::editorKey(int key) {
    using Key = vb::CellEditor::Key;
    switch (Key(key)) {
    case Key::Enter: pressEnter(); return true;
    case Key::Escape: LeaveCell(); return true;
    case Key::Up:
    case Key::Down: {
        // The line above or below, the column kept; the cell left is settled on the way.
        const int r = editorRow_ + (Key(key) == Key::Up ? -1 : 1);
        // Up on the first line or Down on the last does nothing but still counts as handled.
        if (editorRow_ >= 0 && r >= grid_->FixedRows() && r < grid_->Rows()) goToCell(r, editorCol_);
        return true;
    }
    default: return false;
    }
}

bool ChargeGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress && editorRow_ < 0) {
        // Typing into the current cell opens its editor with what was typed, as a click would.
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only a single printable character without Ctrl or Alt opens the editor; any other key
        // stays with the grid.
        if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            EnterCell();
            if (editorRow_ >= 0) {
                editor_->selectAll();
                // The original event is consumed, so a copy is sent to the editor after its text
                // is selected, and the typed key replaces the text.
                QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), text);
                QCoreApplication::sendEvent(editor_, &copy);
                return true;
            }
        }
    }
    if (watched == grid_ && event->type() == QEvent::FocusIn && style_.editOnGridFocus && !leavingCell_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus coming back from a popup does not open the editor.
        if (reason != Qt::PopupFocusReason && editorRow_ < 0) EnterCell();
    }
    return QObject::eventFilter(watched, event);
}

void ChargeGrid::markLookedUp(int row) {
    // Rows beyond the vectors already read as unmarked.
    if (row >= 0 && size_t(row) < typed_.size()) typed_[size_t(row)] = false;
}

void ChargeGrid::markDepartmentChecked(int row) {
    if (row >= 0 && size_t(row) < departmentTyped_.size()) departmentTyped_[size_t(row)] = false;
}

bool ChargeGrid::departmentTypedSinceCheck(int row) const {
    return row >= 0 && size_t(row) < departmentTyped_.size() && departmentTyped_[size_t(row)];
}

bool ChargeGrid::typedSinceLookup(int row) const { return row >= 0 && size_t(row) < typed_.size() && typed_[size_t(row)]; }

// Same state reset as InitGrid, keeping the grid's shape and column tables.
void ChargeGrid::resetAfterBind() {
    typed_.clear();
    departmentTyped_.clear();
    editorRow_ = editorCol_ = -1;
    cellEditor_->hide();
}

}  // namespace charges
