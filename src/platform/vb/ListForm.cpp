/*
 * Builds a list window on vb::Form: an optional title band, controls stacked above a FlexGrid, an
 * action row under it, and an optional bottom band, all in one outer column. The caller lays the
 * window out, fills the grid from a recordset through showRows, and reads cells back by field name
 * through columnOf and cell. Columns come from a ListColumn table addressed by grid position, or
 * matched by field name to what the recordset returned (Binding::ByName). A list used for picking
 * routes Escape, Enter and Down from its search box and grid through eventFilter, and leaves its
 * choice in resultCode_ and valid_. After a load, layColumns sizes each column from its heading
 * and its texts, and widenToFit widens the window only while it is first being shown.
 */
#include "ListForm.h"

#include "Runtime.h"
#include "TitleBand.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Whole names the stores return that read badly when split by their capitals alone.
const QHash<QString, QString>& wholeNames() {
    // Keys are lower case: readableHeading looks them up with the name lowered, both for the whole
    // name and for each split part.
    static const QHash<QString, QString> names = {
        {QStringLiteral("hospnum"), QStringLiteral("Hospital No.")},
        {QStringLiteral("idnum"), QStringLiteral("ID No.")},
        {QStringLiteral("admnum"), QStringLiteral("Admission No.")},
        {QStringLiteral("refnum"), QStringLiteral("Reference No.")},
        {QStringLiteral("requestnum"), QStringLiteral("Request No.")},
        {QStringLiteral("ornumber"), QStringLiteral("O.R. Number")},
        {QStringLiteral("ornum"), QStringLiteral("O.R. No.")},
        {QStringLiteral("lastname"), QStringLiteral("Last Name")},
        {QStringLiteral("firstname"), QStringLiteral("First Name")},
        {QStringLiteral("middlename"), QStringLiteral("Middle Name")},
        {QStringLiteral("patientname"), QStringLiteral("Patient Name")},
        {QStringLiteral("itemdesc"), QStringLiteral("Item Description")},
    };
    return names;
}

// Short words of the stores' names, as a clerk reads them.
const QHash<QString, QString>& wordNames() {
    // Applied to single parts after splitting, so "TransQty" reads "Transaction Quantity", and to
    // a lone word such as "qty" ("Quantity").
    static const QHash<QString, QString> words = {
        {QStringLiteral("num"), QStringLiteral("No.")},       {QStringLiteral("no"), QStringLiteral("No.")},
        {QStringLiteral("hosp"), QStringLiteral("Hospital")}, {QStringLiteral("adm"), QStringLiteral("Admission")},
        {QStringLiteral("ref"), QStringLiteral("Reference")}, {QStringLiteral("desc"), QStringLiteral("Description")},
        {QStringLiteral("trans"), QStringLiteral("Transaction")}, {QStringLiteral("qty"), QStringLiteral("Quantity")},
        {QStringLiteral("amt"), QStringLiteral("Amount")},    {QStringLiteral("dept"), QStringLiteral("Department")},
        {QStringLiteral("or"), QStringLiteral("O.R.")},       {QStringLiteral("sched"), QStringLiteral("Schedule")},
        {QStringLiteral("doc"), QStringLiteral("Doctor")},
    };
    return words;
}

// The least room a cell needs beyond its text: the grid's cell margins and a little air.
constexpr int kCellPadding = 12;
// Rows measured for a column's width: a longer list is measured on its first rows.
constexpr int kMeasuredRows = 2000;
// How far shaping a text (kerning, rounding) may make it wider than its letters' widths added up.
constexpr int kShapingSlack = 4;

// The widths of single letters in one font, each measured once: their sum is what a text would
// take without shaping.
class LetterWidths {
public:
    // Slots start at -1 to mean "not measured yet". The metrics are held by reference, so they
    // must outlive this object, as boldCells does in layColumns.
    explicit LetterWidths(const QFontMetrics& metrics) : metrics_(metrics) { latin_.fill(-1); }
    int widthOf(const QString& text) {
        int sum = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            // Past Latin-1 there is no slot. Half of int's maximum makes the caller's sum with its
            // padding exceed any width without overflowing, so the text is always shaped whole.
            if (u >= latin_.size()) return std::numeric_limits<int>::max() / 2;  // measured whole
            int& w = latin_[u];
            if (w < 0) w = metrics_.horizontalAdvance(ch);
            sum += w;
        }
        return sum;
    }

private:
    const QFontMetrics& metrics_;
    std::array<int, 256> latin_;
};

}  // namespace

// Gives a grid heading for a returned field name: a whole-name entry first, else the name is split
// into words and each word is mapped or capitalised. Blank input gives an empty string.
QString ListForm::readableHeading(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return trimmed;
    if (const auto whole = wholeNames().constFind(trimmed.toLower()); whole != wholeNames().constEnd()) return *whole;
    // Split at underscores and blanks, before a capital that follows a small letter or a digit,
    // before the last capital of a run followed by a small letter ("IDNum": "ID", "Num").
    QStringList parts;
    QString part;
    for (int i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c == QLatin1Char('_') || c == QLatin1Char(' ')) {
            if (!part.isEmpty()) parts << part;
            part.clear();
            continue;
        }
        if (!part.isEmpty()) {
            const QChar prev = part.back();
            // A capital inside a run of capitals splits only when a small letter follows it, so an
            // acronym stays one part.
            const bool next = i + 1 < trimmed.size() && trimmed[i + 1].isLower();
            // Example "PatientID2": 'I' after 't' starts "ID", and '2' after 'D' starts a digit
            // part, giving "Patient", "ID", "2" and so "Patient ID 2".
            if ((c.isUpper() && (prev.isLower() || prev.isDigit())) || (c.isUpper() && prev.isUpper() && next) ||
                (c.isDigit() && prev.isLetter())) {
                parts << part;
                part.clear();
            }
        }
        part += c;
    }
    if (!part.isEmpty()) parts << part;
    // A lone part keeps the store's spelling unless the word table names it. "No" written that way
    // stays "No", while "no" becomes "No.". A name holding an underscore goes through the loop
    // below even as one part.
    if (parts.size() == 1 && !name.contains(QLatin1Char('_'))) {
        // One word: left as the store has it, but for a short word that stands for a longer one.
        const auto word = wordNames().constFind(parts.front().toLower());
        return word != wordNames().constEnd() && parts.front() != QLatin1String("No") ? *word : trimmed;
    }
    for (QString& p : parts) {
        if (const auto whole = wholeNames().constFind(p.toLower()); whole != wholeNames().constEnd()) p = *whole;
        else if (const auto word = wordNames().constFind(p.toLower()); word != wordNames().constEnd()) p = *word;
        else if (p.front().isLower()) p.front() = p.front().toUpper();
    }
    return parts.join(QLatin1Char(' '));
}

// The grid fills the body, and the action row starts with a stretch, so buttons added later sit at
// the right. Headings from the column table are shown at once, before any rows are bound.
ListForm::ListForm(const QString& objectName, const QString& caption, const QString& gridName, std::vector<ListColumn> columns,
                   QWidget* parent, Binding binding)
    : vb::Form(parent), columns_(std::move(columns)), binding_(binding) {
    setObjectName(objectName);
    setWindowTitle(caption);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("pnlBody"));
    grid_ = new vb::FlexGrid(body_);
    grid_->setObjectName(gridName);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    actions_ = new QHBoxLayout;
    actions_->addStretch();
    inner_ = new QVBoxLayout(body_);
    inner_->addWidget(grid_, 1);
    inner_->addLayout(actions_);

    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(0, 0, 0, 0);
    outer_->setSpacing(0);
    outer_->addWidget(body_, 1);

    // The grid's key presses pass through eventFilter, which handles Escape while the window is
    // picking.
    grid_->installEventFilter(this);
    showOwnHeadings();
}

// Puts headings into row 0 from columns 1 onward; column 0 is the fixed row-header column. Design
// headings win over the table. Trailing blanks are dropped: {"Code","","Name"} gives last 3, at
// least 4 columns, and "" in cell (0,2).
void ListForm::showOwnHeadings() {
    QStringList headings = designHeadings_;
    // Table entry 0 describes the row-header column, so headings start at entry 1. A ByName table
    // has no positions to place them by.
    if (headings.isEmpty() && binding_ != Binding::ByName)
        for (size_t i = 1; i < columns_.size(); ++i) headings << columns_[i].heading;
    int last = 0;
    for (int i = 0; i < headings.size(); ++i)
        if (!headings[i].isEmpty()) last = i + 1;
    // Without any heading the grid keeps its own shape; no rows or fixed cells are set.
    if (last == 0) return;
    grid_->setCols(std::max(grid_->Cols(), last + 1));
    grid_->setRows(2);
    grid_->setFixedRows(1);
    grid_->setFixedCols(1);
    for (int c = 1; c <= last; ++c) grid_->setTextMatrix(0, c, headings[c - 1]);
}

// Does not redraw headings; they follow at the next setDesignHeadings or showRows.
void ListForm::setColumnTable(std::vector<ListColumn> columns, Binding binding) {
    columns_ = std::move(columns);
    binding_ = binding;
}

void ListForm::setDesignHeadings(const QStringList& headings) {
    designHeadings_ = headings;
    showOwnHeadings();
}

// Creates the band once, at the top of the window, and restyles it on each later call. An empty
// text returns null and leaves the band's title label untouched.
QLabel* ListForm::setTitleBand(const ListTitle& title) {
    if (!titleBand_) {
        titleBand_ = new vb::TitleBand(this, QString(), QStringLiteral("pnlTitle"), title.titleName);
        outer_->insertWidget(0, titleBand_);
    }
    titleBand_->setColors(title.bandColor, title.textColor);
    // A height of zero or less leaves the band's own height.
    if (title.heightTwips > 0) titleBand_->setFixedHeight(vb::twips(title.heightTwips));
    if (title.text.isEmpty()) return nullptr;
    QLabel* label = titleBand_->title();
    label->setObjectName(title.titleName);
    label->setText(title.text);
    return label;
}

QToolButton* ListForm::makeBandButton(const QString& objectName, const QString& text, const QIcon& icon) {
    // A band button needs a band, so an empty one is made first if none exists.
    if (!titleBand_) setTitleBand({});
    auto* b = new QToolButton(titleBand_);
    b->setObjectName(objectName);
    b->setText(text);
    b->setIcon(icon);
    b->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    // The button's text takes the band's text colour, so it reads on the band's background.
    vb::setForeColor(b, titleBand_->palette().color(QPalette::WindowText));
    titleBand_->row()->addWidget(b);
    return b;
}

void ListForm::addAboveList(QWidget* control) {
    control->setParent(body_);
    // aboveList_ counts what was inserted, so controls stack above the grid in call order. above_
    // keeps them so showEvent can place the grid after the last of them in tab order.
    inner_->insertWidget(aboveList_++, control);
    above_.push_back(control);
}

void ListForm::addAboveList(QLayout* row) {
    inner_->insertLayout(aboveList_++, row);
    above_.push_back(row);
}

namespace {

// The last control of a row or a control (itself or inside it) that takes the focus by Tab.
QWidget* lastTabStopIn(QObject* item) {
    // The last matching widget wins. Rows are walked item by item, and a widget before its own
    // descendants, so the result is the last tab stop in layout and child order.
    QWidget* last = nullptr;
    auto consider = [&last](QWidget* w) {
        // isHidden sees only widgets hidden explicitly, so a control inside a window not yet shown
        // still counts.
        if (w && !w->isHidden() && (w->focusPolicy() & Qt::TabFocus)) last = w;
    };
    if (auto* layout = qobject_cast<QLayout*>(item)) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* it = layout->itemAt(i);
            if (QWidget* w = it->widget()) {
                if (QWidget* inner = lastTabStopIn(w)) last = inner;
            } else if (QLayout* l = it->layout()) {
                if (QWidget* inner = lastTabStopIn(l)) last = inner;
            }
        }
    } else if (auto* widget = qobject_cast<QWidget*>(item)) {
        consider(widget);
        for (QWidget* child : widget->findChildren<QWidget*>()) consider(child);
    }
    return last;
}

}  // namespace

// Tab order is fixed at each showing, from the controls above the list as they stand then.
void ListForm::showEvent(QShowEvent* e) {
    QWidget* before = nullptr;
    for (QObject* item : above_)
        if (QWidget* w = lastTabStopIn(item)) before = w;
    // Only where the list still comes first in the window: an order the window set itself stays.
    if (before) {
        // Looks only at the first tab stop after the window. If that is the grid, the controls
        // above would be skipped, so the grid is moved after the last of them. Any other first
        // stop means an order was set and is kept.
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (!(w->focusPolicy() & Qt::TabFocus)) continue;
            if (w == grid_) setTabOrder(before, grid_);
            break;
        }
    }
    // The base class runs Form_Load here, so the width fit below sees rows loaded by it as well.
    vb::Form::showEvent(e);
    // Rows loaded before the window was shown (a list filled by its caller) widen it now.
    widenToFit();
    if (searchFocusOnShow_ && searchBox_)
        QTimer::singleShot(0, this, [this] {
            if (searchBox_ && searchBox_->isVisible()) searchBox_->setFocus();
        });
}

QLabel* ListForm::addCaptionBand(const QString& objectName, const QString& text, int minimumHeightTwips) {
    auto* band = new QLabel(text, this);
    band->setObjectName(objectName);
    band->setAutoFillBackground(true);
    QFont font = band->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 4);
    band->setFont(font);
    // Minimum height only: the band can grow with a larger font.
    band->setMinimumHeight(vb::twips(minimumHeightTwips));
    addAboveList(band);
    return band;
}

// Builds a row and does not place it; the caller passes it to addAboveList. The box takes all
// spare width, and an own button is put next after the box in tab order.
QHBoxLayout* ListForm::searchRow(QComboBox* kinds, QLineEdit* box, QWidget* own) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Search"), this));
    if (kinds) row->addWidget(kinds);
    row->addWidget(box, 1);
    if (own) {
        row->addWidget(own);
        setTabOrder(box, own);
    }
    return row;
}

QGroupBox* ListForm::setListFrame(const QString& title, const QString& help) {
    auto* frame = new QGroupBox(title, body_);
    auto* inFrame = new QVBoxLayout(frame);
    // The frame takes the grid's place and stretch in the body layout, so controls added above the
    // list stay above the frame.
    inner_->replaceWidget(grid_, frame);
    grid_->setParent(frame);
    inFrame->addWidget(grid_, 1);
    if (!help.isEmpty()) inFrame->addWidget(new QLabel(help, frame));
    inner_->setStretchFactor(frame, 1);
    return frame;
}

// Created once, at the start of the action row before its stretch. A negative colour leaves the
// hint's current colour.
QLabel* ListForm::setHint(const QString& objectName, const QString& text, qint64 color) {
    if (!hint_) {
        hint_ = new QLabel(body_);
        actions_->insertWidget(0, hint_);
    }
    hint_->setObjectName(objectName);
    hint_->setText(text);
    if (color >= 0) vb::setForeColor(hint_, vb::color(quint32(color)));
    return hint_;
}

QPushButton* ListForm::makeButton(const QString& objectName, const QString& caption) {
    auto* b = new QPushButton(caption, body_);
    b->setObjectName(objectName);
    // Without auto-default, a button that takes the focus does not become the dialog's default, so
    // Enter is left to the search box and grid handlers.
    b->setAutoDefault(false);
    actions_->addWidget(b);
    return b;
}

void ListForm::addToButtonRow(QWidget* control) {
    control->setParent(body_);
    actions_->addWidget(control);
}

void ListForm::addToButtonRowStart(QWidget* control) {
    control->setParent(body_);
    actions_->insertWidget(0, control);
}

// Created once, at the bottom of the outer column; later calls recolour it and set its height,
// converted from twips.
void ListForm::setBottomBand(quint32 color, int heightTwips) {
    if (!bottomBand_) {
        bottomBand_ = new QWidget(this);
        bottomBand_->setObjectName(QStringLiteral("pnlBottom"));
        bottomBand_->setAutoFillBackground(true);
        outer_->addWidget(bottomBand_);
    }
    vb::setBackColor(bottomBand_, vb::color(color));
    bottomBand_->setFixedHeight(vb::twips(heightTwips));
}

// The outer margins leave a strip of the window showing on each side, and that strip is the frame.
void ListForm::setFrame(int pixels, quint32 color) {
    outer_->setContentsMargins(pixels, pixels, pixels, pixels);
    // Only the window's background takes the frame's colour: the body inside keeps the
    // application's, and the grid its own.
    auto fill = [](QWidget* w, const QColor& c) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    };
    fill(this, vb::color(color));
    fill(body_, QApplication::palette().color(QPalette::Window));
}

// False outside the data rows, so a header row or an empty grid never counts as a choice.
bool ListForm::currentRowHoldsSomething() const {
    const int row = grid_->Row();
    if (row < grid_->FixedRows() || row >= grid_->Rows()) return false;
    for (int c = 0; c < grid_->Cols(); ++c)
        if (!grid_->TextMatrix(row, c).trimmed().isEmpty()) return true;
    return false;
}

void ListForm::chooseOnKeys(std::function<void()> choose, bool space) {
    // The key is cleared before choose runs, so the grid sees it as taken. Space counts only when
    // asked for.
    connect(grid_, &vb::FlexGrid::KeyPress, this, [choose = std::move(choose), space](int& keyAscii) {
        if (keyAscii != vb::vbKeyReturn && !(space && keyAscii == vb::vbKeySpace)) return;
        keyAscii = 0;
        choose();
    });
}

// ---- picking ----

void ListForm::watchSearchBox(QLineEdit* box, std::function<void()> onEnter, std::function<void()> onDown, OnFocus onFocus) {
    // Makes the window a picker and filters the box's keys and focus. OnFocus::SelectAll selects
    // the box's text each time it gains the focus.
    searchBox_ = box;
    searchEnter_ = std::move(onEnter);
    searchDown_ = std::move(onDown);
    onFocus_ = onFocus;
    picking_ = true;
    box->installEventFilter(this);
}

// Clears the last result, so a window reused for a new pick does not report the previous code.
void ListForm::startPicking() {
    picking_ = true;
    valid_ = false;
    resultCode_.clear();
}

// Code and validity are set before accept(), so closeEvent finds the result Accepted and keeps
// them.
void ListForm::acceptPick(const QString& code) {
    resultCode_ = code;
    valid_ = true;
    accept();
}

void ListForm::giveUp() {
    valid_ = false;
    reject();
}

bool ListForm::eventFilter(QObject* watched, QEvent* e) {
    // Focus is handled before keys and never eaten; the event goes on to the base filter.
    if (searchBox_ && watched == searchBox_ && e->type() == QEvent::FocusIn && onFocus_ == OnFocus::SelectAll) {
        // After the focus has settled, or the click that gave it would undo the selection.
        QTimer::singleShot(0, searchBox_, [box = searchBox_] { box->selectAll(); });
        return vb::Form::eventFilter(watched, e);
    }
    // Only key presses in the search box or the grid, and only while picking, are handled;
    // everything else passes on.
    if (e->type() != QEvent::KeyPress || !picking_ || (watched != searchBox_ && watched != grid_))
        return vb::Form::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Escape) {
        giveUp();
        return true;
    }
    // Without an Enter handler the key falls through to the base filter.
    if (watched == searchBox_ && (key == Qt::Key_Return || key == Qt::Key_Enter) && searchEnter_) {
        searchEnter_();
        return true;
    }
    // Down leaves the box for the list, or runs the caller's own step if one was given.
    if (watched == searchBox_ && key == Qt::Key_Down) {
        if (searchDown_) searchDown_();
        else grid_->setFocus();
        return true;
    }
    return vb::Form::eventFilter(watched, e);
}

void ListForm::closeEvent(QCloseEvent* e) {
    // Any close that did not come through accept, such as the title bar's close, leaves no valid
    // pick.
    if (result() != QDialog::Accepted) valid_ = false;
    vb::Form::closeEvent(e);
}

// ---- loading ----

void ListForm::layColumns(vb::FlexGrid* grid, const std::vector<ListColumn>& columns, Binding binding, const QStringList& returned) {
    QFont bold = grid->font();
    bold.setBold(true);
    const QFontMetrics boldCells(bold);
    LetterWidths letters(boldCells);
    const QFontMetrics heads(grid->horizontalHeader()->font());
    // At most kMeasuredRows data rows are measured, however long the list is.
    const int rows = std::min(grid->Rows(), grid->FixedRows() + kMeasuredRows);
    // The statement's first column is the grid's first after its fixed column, when it has one.
    const int first = std::min(grid->FixedCols(), 1);
    for (int c = first; c < grid->Cols(); ++c) {
        const int field = c - first;
        const QString name = field < returned.size() ? returned[field] : QString();
        const ListColumn* shown = nullptr;
        if (binding != Binding::ByName) {
            // Positional bindings address the table by grid column. Past the table's end,
            // TableOnly hides the column; the other positional binding lays it out from its
            // returned name.
            if (size_t(c) < columns.size()) shown = &columns[size_t(c)];
            else if (binding == Binding::TableOnly) {
                grid->setColWidth(c, 0);
                continue;
            }
        } else {
            // Several entries may name the same field; the last matching entry is used.
            for (const ListColumn& col : columns)
                if (!name.isEmpty() && col.field.compare(name, Qt::CaseInsensitive) == 0) shown = &col;
            if (!shown) {
                grid->setColWidth(c, 0);
                continue;
            }
        }
        // A width of 0 or 1 in the table also hides the column.
        if (shown && (shown->hidden || shown->twips == 0 || shown->twips == 1)) {
            grid->setColWidth(c, 0);
            continue;
        }
        QString heading = shown && !shown->heading.isEmpty() ? shown->heading : readableHeading(name);
        // With no heading from the table or the field name, the heading already in the grid, such
        // as a design heading, is kept.
        if (heading.trimmed().isEmpty() && grid->FixedRows() > 0) heading = grid->TextMatrix(0, c);
        if (grid->FixedRows() > 0) grid->setTextMatrix(0, c, heading);
        if (shown && shown->align) grid->setColAlignment(c, shown->align);
        int need = heads.horizontalAdvance(heading.trimmed()) + kCellPadding + 8;
        // Each distinct text is measured once (codes, descriptions and amounts repeat down a
        // list), and only when the sum of its letters' widths could pass the widest so far:
        // shaping every name of a long list is most of its opening.
        QSet<QString> measured;
        for (int r = grid->FixedRows(); r < rows; ++r) {
            const QString text = grid->TextMatrix(r, c);
            if (text.isEmpty() || measured.contains(text)) continue;
            measured.insert(text);
            // Example: need 100, letters add to 80: 80+12+4 = 96, so the text is skipped unshaped.
            // Letters adding to 90 give 106, so the text is shaped, and a bold width of 92 raises
            // need to 104.
            if (letters.widthOf(text) + kCellPadding + kShapingSlack <= need) continue;
            // Measured as bold: a list may embolden any row.
            need = std::max(need, boldCells.horizontalAdvance(text) + kCellPadding);
        }
        // A value longer than the screen is wide shows as far as the screen allows.
        if (const QScreen* screen = grid->screen()) need = std::min(need, screen->availableGeometry().width() * 9 / 10);
        // A table width above 1 is a floor, so a column is never narrower than designed, but can
        // be wider when its text needs it.
        const int least = shown && shown->twips > 1 ? shown->twips : 0;
        grid->setColWidth(c, std::max(least, need * 15));
    }
}

// Formats are set for each grid column before binding, so the bound cells are written through
// them. ByName clears each column's format first, so a field without a table entry shows plain.
void ListForm::showRows(const db::Recordset& rows) {
    if (binding_ != Binding::ByName) {
        for (size_t i = 1; i < columns_.size(); ++i) grid_->setColFormat(int(i), columns_[i].format);
    } else {
        for (int f = 0; f < rows.fieldCount(); ++f) {
            grid_->setColFormat(f + 1, QString());
            for (const ListColumn& c : columns_)
                if (c.field.compare(rows.fieldName(f), Qt::CaseInsensitive) == 0) grid_->setColFormat(f + 1, c.format);
        }
    }
    grid_->bind(rows);
    returned_.clear();
    for (int f = 0; f < rows.fieldCount(); ++f) returned_ << rows.fieldName(f);
    // The row-header column is sized from table entry 0 as given, without measuring. A negative
    // width leaves it as the grid had it.
    if (binding_ != Binding::ByName && !columns_.empty()) {
        const ListColumn& rowHeader = columns_.front();
        if (rowHeader.hidden) grid_->setColWidth(0, 0);
        else if (rowHeader.twips >= 0) grid_->setColWidth(0, rowHeader.twips);
    }
    fitColumns();
}

void ListForm::fitColumns() {
    layColumns(grid_, columns_, binding_, returned_);
    widenToFit();
}

// Widens the grid's window by what its visible columns lack. It does this only while the window is
// visible but not yet exposed, that is, during its first showing.
void ListForm::widenToFit(vb::FlexGrid* grid) {
    QWidget* window = grid->window();
    if (!window->isVisible()) return;
    // A window already on the screen keeps its size and place when its list loads again (a day
    // picked, a search run): the list scrolls sideways instead. Only a window being shown widens.
    if (const QWindow* handle = window->windowHandle(); handle && handle->isExposed()) return;
    // Sums the row header, the visible columns, a vertical scroll bar's width and both frame
    // edges. The scroll bar is counted whether shown or not, so a later one does not cover the
    // last column.
    int needed = grid->verticalHeader()->isVisible() ? grid->verticalHeader()->width() : 0;
    for (int c = 0; c < grid->horizontalHeader()->count(); ++c)
        if (!grid->isColumnHidden(c)) needed += grid->columnWidth(c);
    needed += grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth();
    const int extra = needed - grid->width();
    if (extra <= 0) return;
    int width = window->width() + extra;
    // The frame too stays on the screen.
    const int edges = std::max(0, window->frameGeometry().width() - window->width());
    // Capped at the screen's room less the window frame's own edges. Example: a window 800 wide
    // whose grid lacks 100 goes to 900, and on a screen with 1920 of room and 16 of edges, at most
    // 1904.
    if (const QScreen* s = window->screen()) width = std::min(width, s->availableGeometry().width() - edges);
    if (width <= window->width()) return;
    if (window->minimumWidth() == window->maximumWidth()) window->setFixedWidth(width);  // a fixed-size window stays fixed, only wider
    else window->resize(width, window->height());
    // A window widened past the screen's right edge moves back in.
    if (const QScreen* s = window->screen()) {
        const QRect room = s->availableGeometry();
        QRect frame = window->frameGeometry();
        // Moves left by the overflow, but never past the screen's left edge.
        if (frame.right() > room.right()) window->move(std::max(room.left(), window->x() - (frame.right() - room.right())), window->y());
    }
}

// Gives the grid column of a field, or -1 for an empty or unknown field. ByName looks in the
// returned names and adds 1 for the fixed column; the other bindings use the table position.
// Duplicate names give the first match.
int ListForm::columnOf(const QString& field) const {
    if (field.isEmpty()) return -1;
    if (binding_ == Binding::ByName) {
        for (int i = 0; i < returned_.size(); ++i)
            if (returned_[i].compare(field, Qt::CaseInsensitive) == 0) return i + 1;
        return -1;
    }
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString ListForm::cell(int row, const QString& field) const {
    const int col = columnOf(field);
    // Empty for an unknown field and for rows outside the data rows, such as the heading row.
    if (col < 0 || row < grid_->FixedRows() || row >= grid_->Rows()) return {};
    return grid_->TextMatrix(row, col);
}

int ListForm::dataRows() const { return grid_->Rows() - grid_->FixedRows(); }

bool ListForm::hasCurrentRow(const QString& field) const {
    const int row = grid_->Row();
    if (row < grid_->FixedRows() || row >= grid_->Rows()) return false;
    // With no field named, any data row counts; otherwise the row counts only when that field's
    // cell holds more than blanks.
    return field.isEmpty() || !cell(row, field).trimmed().isEmpty();
}
