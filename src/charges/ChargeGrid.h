#pragma once
// The charge grid of the request-entry windows: the lines, their floating editor, the editing
// scheme (locked columns, lookup columns, key filters), the moves of the cursor and the total.
// The window owns the controls (grdTable, txtEntry, txtTotal) and hands them over; it supplies
// the line lookup and the fixed-rate test through the two hooks.
#include "charges/ChargeLine.h"
#include "charges/ChargePricing.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QFrame;
class QLineEdit;
class QPushButton;
class QRect;
namespace vb { class CellEditor; class FlexGrid; }

namespace charges {

class ChargeGrid : public QObject {
    Q_OBJECT
public:
    // What tells the windows of the family apart. The defaults are the in-patient window's.
    struct Style {
        QStringList headers;      // 21 texts, column 0 first
        std::vector<int> widths;  // 21 widths in twips; -1 leaves the grid's default width
        // The editor's arrival on Department writes the section's code, also over another one.
        bool departmentResetOnFocus = true;
        // The editor's arrival on Quantity writes "1" always (false: only into an empty cell).
        bool quantityAlwaysOne = true;
        // Enter on a quantity of 0 or an empty one makes it 1.
        bool zeroQuantityBecomesOne = true;
        // The editor passes over Amount unless "Can Edit?" is "Y" (false: only when it is "N").
        bool amountPassesUnlessY = true;
        // Giving the grid the focus opens the editor.
        bool editOnGridFocus = true;
        // The cursor passes over Department unless the section charges doctor's fees.
        bool departmentOnlyWithDoctorFees = false;
        // The editor may pass over Amount by the rule above (false: it never passes over it).
        bool amountMayBePassed = true;
        // Where the hidden columns stand (-1: the grid has none); the defaults are the request
        // lines' 21 columns. Columns 0 to 6 are the same in every grid of the family.
        struct Columns {
            int count = ChargeLineCells;
            int classification = colClassification, film = colFilm, canEdit = colCanEdit;
            int regularPrice = colRegularPrice, portablePrice = colPortablePrice;
            int firstFilm = colFilm1, lastFilm = colFilm7, locationID = colLocationID, inventoryCode = colInventoryCode;
        } columns;
        // The text of the canEdit column that opens Amount once the line is left ("Can Edit?"
        // "Y"; a FixedPrice column's "N").
        QString amountOpensOn = QStringLiteral("Y");
    };
    static Style inPatientStyle();
    static Style outPatientStyle();
    static Style cashStyle();

    // Kinds of ColumnKeyFilter.
    enum KeyFilter { NoFilter = 0, UpperCase = 1, SignedNumber = 2, UnsignedNumber = 3 };

    ChargeGrid(vb::FlexGrid* grid, QLineEdit* editor, QLineEdit* total, Style style, QObject* parent = nullptr);

    // Whether the price of an item is fixed (the fixed-rate test of the examination lookup);
    // asked once per cell entry. Unset: every price is fixed.
    std::function<bool(const QString& code)> isFixedRate;
    // The line lookup run by Enter on a lookup column: the cell's text and the line's Department.
    std::function<void(const QString& text, const QString& department)> processCellEntry;
    // Runs whenever the editor is hidden (a window hides its film button with it).
    std::function<void()> afterLeaveCell;

    // Grid shape, headers, widths and the three column tables. The film column opens only for a
    // section whose revenue code is "XR".
    void InitGrid();

    // The per-column tables, indexed by column (0..20 for the request lines).
    std::vector<bool> ColumnLocked;
    std::vector<bool> ColumnLookup;
    std::vector<int> ColumnKeyFilter;

    void EnterCell();
    void LeaveCell();
    // The cell being edited lost a typed key (vb::CellEditor::lostKeys), or its price or amount
    // reads as no amount (vb::TypedAmount): says so and keeps the box open for the number to be
    // typed again; true. A save runs it before anything.
    bool refuseLostKeys();
    void MoveToNextCell();
    // LeaveCell, MoveToNextCell and EnterCell, in that order.
    void moveOn();
    // Makes (row, col) the current cell by code: LeaveCell before, EnterCell after.
    void goToCell(int row, int col);
    void ComputeRowAmount();
    void ComputeTotal();
    // The amount a line must carry by its price, quantity and the mark-up in force.
    Money amountDue(int row) const;
    // The holiday mark-up in force; every amount the grid computes carries it.
    pricing::Markup markup;
    bool IsDuplicateCode(int row, const QString& code) const;

    // Enter in the editor, as the user presses it.
    void pressEnter();

    // The money cells of every line (rows below the header), and writing their prices and
    // amounts back; the total follows.
    // The holiday mark-up picked (a percent for the section's lines) or removed (none): every
    // amount is computed again from price and quantity, a doctor's fee kept as typed.
    void setMarkup(const std::optional<Decimal>& percent);
    // Examination lines take their portable or regular price; the amounts keep the mark-up.
    void choosePortable(bool portable);
    // The cursor goes from a doctor's code to the fee: Price and Quantity passed, Amount opened.
    void moveToFee();
    // Fills the mark-up list of a window (the list of Build_file..tbcoMarkup, percent in column 2).
    static void fillMarkupList(vb::FlexGrid* list);
    // The percent of the list's current row; none (and said) when the row holds none.
    static std::optional<Decimal> pickedMarkup(vb::FlexGrid* list);
    // The mark-up panel an entry window lays over its grid (`pctMarkup`): a "Mark-up" band with
    // its close button (`ToolbarButton1`) above the list (`grdMarkup`); built hidden.
    static QFrame* buildMarkupPanel(QWidget* parent, vb::FlexGrid** list, QPushButton** close);
    // Shows the panel over `grid` (in the panel's parent's coordinates), tall enough for every
    // mark-up of its filled list as far as the parent allows: its list is picked from, so no row
    // may stay out of reach. False (and said) when the list holds no mark-up.
    static bool openMarkupPanel(QFrame* panel, vb::FlexGrid* list, const QRect& grid);
    // A supply of a department's stock location on the current line, the code typed or picked in
    // the supply list: code, name and the in-patient or out-patient price. False (and said) when
    // the supply is not found; the line is then left as it was.
    bool LoadSupplyItem(const QString& code, const QString& location, bool inPatientPrice);

    std::vector<pricing::PricedLine> pricedLines() const;
    pricing::PricedLine pricedLine(int row) const;
    void setPrices(const std::vector<pricing::PricedLine>& lines);

    // Where this grid keeps its hidden columns (-1: it has none).
    const Style::Columns& columns() const { return style_.columns; }
    // Writes whether the amount of an examination line may be typed over, in the grid's own terms
    // (a "Can Edit?" column's "Y", a FixedPrice column's "N").
    void setAmountEditable(int row, bool editable);

    // Lines of the grid.
    vb::FlexGrid* grid() const { return grid_; }
    QLineEdit* editor() const { return editor_; }
    int lineCount() const;  // rows below the header
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    int row() const;
    int col() const;
    bool editorOpen() const;

    // Whether the user typed over a line's Department or Code since its code was last looked up
    // (a lookup that fills the line clears the mark). Lines written by code carry no mark.
    bool typedSinceLookup(int row) const;
    void markLookedUp(int row);
    // Whether the user typed over a line's Department since it was last checked.
    bool departmentTypedSinceCheck(int row) const;
    void markDepartmentChecked(int row);

    // Adding rows keeps the editor state coherent; the nursing list replaces every row.
    void resetAfterBind();

    // The typed character after the column's key filter: 0 drops it.
    static int filterKey(int keyAscii, int filterKind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void editorArrived();  // the editor's GotFocus on a newly entered cell
    // What leaving a cell settles: a quantity's amount computed again, a money cell written as
    // money.
    void settleCell(int row, int col);
    void computeAmount(int row);
    void scrollToCell(int row, int col);
    // A moving key of the editor; true when handled.
    bool editorKey(int key);
    void onGridCellChanged();
    void onEditorTextChanged(const QString& text);
    bool isOpenColumn(int col) const;
    // Price and Amount: money, read the one way every money box reads it.
    static bool isMoneyColumn(int col);
    // Whether a cell's text may stand in its column: any text outside the money columns, an empty
    // one, or an amount.
    static bool readsAsAmount(int col, const QString& text);
    // The amount a money cell being edited holds; none (and said, the box kept) when it is none.
    std::optional<Money> typedAmount(int row, int col);

    vb::FlexGrid* grid_;
    QLineEdit* editor_;
    vb::CellEditor* cellEditor_;
    QLineEdit* total_;
    Style style_;
    int editorRow_ = -1, editorCol_ = -1;  // where the editor stands; -1 while hidden
    int codeMoves_ = 0;                     // >0 while code moves the current cell
    bool leavingCell_ = false;              // LeaveCell giving the grid the focus
    std::vector<bool> typed_;               // by row: Department or Code typed since the lookup
    std::vector<bool> departmentTyped_;     // by row: Department typed since it was checked
};

}  // namespace charges
