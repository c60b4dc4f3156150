#pragma once
// The floating editor of a FlexGrid: one borderless box laid over the current cell. What every
// grid of the program does the same way is here once:
// - placement: the box lies over the part of the cell the viewport shows (never over the scroll
//   bars or the headings) and follows the cell when the lines scroll;
// - arrival: the box takes the cell's text with all of it selected and the focus, so the first
//   key typed replaces the text (a text written into the box on arrival stays selected too);
// - the key filter of the column, applied to every typed character (an upper-case column takes
//   pasted letters in capitals too: vb::CapitalsTyping);
// - the moving keys (Enter, Tab, Escape, the arrows, Home, End, F3), handed to the grid's owner,
//   which decides what a move means for its lines. Tab is Enter: the cell is confirmed and the
//   cursor moves on within the grid, so no typed value is left behind unconfirmed.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "vb/Money.h"

class QLineEdit;
class QWidget;

namespace vb {

class FlexGrid;

// A character a number box or cell does not take ("O" typed for a zero into "4O00") is not dropped
// unseen: the box beeps and a note under it names the character, so the user sees that what stays
// in the box is not what was typed.
void showRefusedKey(QWidget* box, QChar typed);
// The note on show, or an empty text.
QString refusedKeyNote();

// A quantity typed into a box or cell, read as every quantity is read (Decimal::parse); a text
// that is no number ("1/2", "2..") is named in a message and gives nothing.
std::optional<Decimal> TypedQuantity(const QString& text);

// An amount typed into a cell, read as every money box reads it (ReadMoneyBox: "4,900" is 4900.00,
// an empty cell 0.00); a text that is no amount in range is refused with a message naming the cell
// by `caption` and gives nothing.
std::optional<Money> TypedAmount(const QString& caption, const QString& text);

class CellEditor : public QObject {
    Q_OBJECT
public:
    // What a column lets through the typed characters.
    enum class Filter {
        Any,
        UpperCase,     // letters turned to upper case
        Number,        // "0".."9", "." and "+"
        Money,         // "0".."9", "." "+" and "," (a thousands separator)
        SignedNumber,  // "0".."9", "." "+" and "-"
        Count,         // "0".."9", "." and "/"
        Digits,        // "0".."9"
    };
    // The keys the owner is told about.
    enum class Key { Enter, Escape, Up, Down, Left, Right, Home, End, F3 };

    CellEditor(FlexGrid* grid, QLineEdit* box, QObject* parent = nullptr);

    // The filter of a column; unset: every column takes any character.
    std::function<Filter(int col)> filterOf;
    // A moving key pressed in the box; true when the owner handled it (the box does not see it).
    std::function<bool(Key)> onKey;
    // For a grid whose cells take what is typed as it is typed (nothing left to confirm): Tab and
    // Shift+Tab leave the grid for the next or the previous control, as from any other box, once
    // a number that lost a typed key has been named.
    bool tabLeavesGrid = false;

    QLineEdit* box() const { return box_; }
    // The box over (row, col) with `text`, all of it selected, shown and given the focus.
    void open(int row, int col, const QString& text);
    // A text written into the open box on the owner's behalf (a preset value): it stays all
    // selected, so typing replaces it.
    void preset(const QString& text);
    void hide();
    bool isOpen() const { return row_ >= 0; }
    int row() const { return row_; }
    int col() const { return col_; }
    // Lays the box over its cell again (the grid's columns or lines moved).
    void place();

    // The character after a filter; 0 drops it. Control characters pass.
    static QChar filtered(QChar typed, Filter filter);

    // The keys the column's filter dropped since the box was begun afresh ("/" of "1/2" typed
    // into a quantity): while there are any, the box does not hold what was typed and is never
    // confirmed. Opening the box, emptying it or typing over all of it begins it afresh.
    QString lostKeys() const { return lost_; }
    // When the box lost typed keys: a message naming them, and the box all selected with the
    // focus, for the value to be typed again; true. Enter, Tab, Up and Down run it first.
    bool refuseLostKeys();
    // The text the box was opened with (what the cell held before this editing).
    QString openedText() const { return opened_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FlexGrid* grid_;
    QLineEdit* box_;
    int row_ = -1, col_ = -1;
    QString lost_, opened_;
    bool lostOverSelection_ = false;  // the last key lost fell on all of the box selected
    bool refused_ = false;            // the lost keys were named; the next typing over all is a new try
    QString lostOverText_;            // what the box held then
};

}  // namespace vb
