/*
 * Builds a vb::Form whose outer vertical layout holds a body widget, with the grid above a row
 * holding a hint and buttons. A title band is inserted above it and a bottom band appended below
 * it, each made the first time it is asked for. The column table gives the headings shown before
 * any load (showOwnHeadings), the formats, widths and optional headings after binding (showRows),
 * and the lookup of cells by field name (columnOf, cell). Repeated builder calls reuse the
 * existing bands and hint instead of adding new ones.
 */
#include "common/ListForm.h"

#include "vb/Runtime.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ListForm::ListForm(const QString& objectName, const QString& caption, const QString& gridName, std::vector<ListColumn> columns,
                   QWidget* parent, Headings headings)
    : vb::Form(parent), columns_(std::move(columns)), headings_(headings) {
    setObjectName(objectName);
    setWindowTitle(caption);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("pnlBody"));
    grid_ = new vb::FlexGrid(body_);
    grid_->setObjectName(gridName);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    actions_ = new QHBoxLayout;
    // The stretch is the row's first item: the hint is inserted before it, at the left, and
    // buttons are added after it, at the right.
    actions_->addStretch();
    auto* inner = new QVBoxLayout(body_);
    inner->addWidget(grid_, 1);
    inner->addLayout(actions_);

    outer_ = new QVBoxLayout(this);
    // No margin, so the bands reach the window's edges; setFrame sets a margin later.
    outer_->setContentsMargins(0, 0, 0, 0);
    outer_->setSpacing(0);
    outer_->addWidget(body_, 1);

    showOwnHeadings();
}

void ListForm::showOwnHeadings() {
    // Finds the last column from 1 up whose entry has a heading; column 0 is the fixed header
    // column and its heading is never shown. Example: headings "", "Name", "", "" give last = 1, a
    // grid of two columns. With no heading at all, the grid is left as it is.
    int last = 0;
    for (size_t i = 1; i < columns_.size(); ++i)
        if (!columns_[i].heading.isEmpty()) last = int(i);
    if (last == 0) return;
    grid_->setCols(last + 1);
    // One heading row and one empty data row until rows are bound.
    grid_->setRows(2);
    grid_->setFixedRows(1);
    grid_->setFixedCols(1);
    for (int c = 1; c <= last; ++c) grid_->setTextMatrix(0, c, columns_[size_t(c)].heading);
}

QLabel* ListForm::setTitleBand(const ListTitle& title) {
    // Made once and inserted at index 0 of the outer layout, above the body; later calls only
    // recolour and resize it, and may add another label.
    if (!titleBand_) {
        titleBand_ = new QWidget(this);
        titleBand_->setObjectName(QStringLiteral("pnlTitle"));
        titleBand_->setAutoFillBackground(true);
        titleRow_ = new QHBoxLayout(titleBand_);
        titleRow_->setContentsMargins(4, 4, 4, 4);
        titleRow_->addStretch();
        outer_->insertWidget(0, titleBand_);
    }
    vb::setBackColor(titleBand_, vb::color(title.bandColor));
    vb::setForeColor(titleBand_, vb::color(title.textColor));
    if (title.heightTwips > 0) titleBand_->setFixedHeight(vb::twips(title.heightTwips));
    // A title without text leaves the band with no label, and the result is null.
    if (title.text.isEmpty()) return nullptr;
    auto* label = new QLabel(title.text, titleBand_);
    label->setObjectName(title.titleName);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    vb::setForeColor(label, vb::color(title.textColor));
    // Inserted before the stretch, at the left; band buttons are added after it, at the right.
    titleRow_->insertWidget(0, label);
    return label;
}

QToolButton* ListForm::makeBandButton(const QString& objectName, const QString& text, const QIcon& icon) {
    // A button asked for before any band first makes a default band: grey, white text, no label.
    if (!titleBand_) setTitleBand({});
    auto* b = new QToolButton(titleBand_);
    b->setObjectName(objectName);
    b->setText(text);
    b->setIcon(icon);
    b->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    // The button takes the band's current text colour.
    vb::setForeColor(b, titleBand_->palette().color(QPalette::WindowText));
    titleRow_->addWidget(b);
    return b;
}

QLabel* ListForm::setHint(const QString& objectName, const QString& text, qint64 color) {
    if (!hint_) {
        hint_ = new QLabel(body_);
        // Made once; later calls rename and retext the same label.
        actions_->insertWidget(0, hint_);
    }
    hint_->setObjectName(objectName);
    hint_->setText(text);
    // A negative colour leaves the hint's colour as it was.
    if (color >= 0) vb::setForeColor(hint_, vb::color(quint32(color)));
    return hint_;
}

QPushButton* ListForm::makeButton(const QString& objectName, const QString& caption) {
    auto* b = new QPushButton(caption, body_);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    actions_->addWidget(b);
    return b;
}

void ListForm::addToButtonRow(QWidget* control) {
    control->setParent(body_);
    actions_->addWidget(control);
}

void ListForm::setBottomBand(quint32 color, int heightTwips) {
    // Made once and appended after the body, so it sits at the bottom.
    if (!bottomBand_) {
        bottomBand_ = new QWidget(this);
        bottomBand_->setObjectName(QStringLiteral("pnlBottom"));
        bottomBand_->setAutoFillBackground(true);
        outer_->addWidget(bottomBand_);
    }
    vb::setBackColor(bottomBand_, vb::color(color));
    bottomBand_->setFixedHeight(vb::twips(heightTwips));
}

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
    // The body is given the application's window colour so it does not show the frame colour of
    // the window behind it.
    fill(body_, QApplication::palette().color(QPalette::Window));
}

void ListForm::chooseOnEnter(std::function<void()> choose) {
    connect(grid_, &vb::FlexGrid::KeyPress, this, [choose = std::move(choose)](int& keyAscii) {
        // 13 is the character code Enter gives; other keys pass through. The code is set to 0
        // before the handler runs.
        if (keyAscii != 13) return;
        keyAscii = 0;
        choose();
    });
}

void ListForm::showRows(const db::Recordset& rows) {
    // Formats go in before binding, so they are in place when the rows are bound; column 0 keeps
    // none.
    for (size_t i = 1; i < columns_.size(); ++i) grid_->setColFormat(int(i), columns_[i].format);
    grid_->bind(rows);
    for (size_t i = 0; i < columns_.size(); ++i) {
        const ListColumn& c = columns_[i];
        // `hidden` wins over `twips`; a width of -1 keeps the grid's default.
        if (c.hidden) grid_->setColWidth(int(i), 0);
        else if (c.twips >= 0) grid_->setColWidth(int(i), c.twips);
        // Only with FromTable are the headings written after binding, over the returned names;
        // column 0 and empty headings are left alone.
        if (headings_ == Headings::FromTable && i > 0 && !c.heading.isEmpty()) grid_->setTextMatrix(0, int(i), c.heading);
    }
}

int ListForm::columnOf(const QString& field) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0 && !field.isEmpty()) return int(i);
    return -1;
}

QString ListForm::cell(int row, const QString& field) const {
    const int col = columnOf(field);
    // Rows below FixedRows are heading rows and give "", like rows past the end.
    if (col < 0 || row < grid_->FixedRows() || row >= grid_->Rows()) return {};
    return grid_->TextMatrix(row, col);
}

// Example: 5 rows with 1 fixed row give 4 data rows.
int ListForm::dataRows() const { return grid_->Rows() - grid_->FixedRows(); }

bool ListForm::hasCurrentRow(const QString& field) const {
    const int row = grid_->Row();
    if (row < grid_->FixedRows() || row >= grid_->Rows()) return false;
    // A cell holding only blanks counts as empty.
    return field.isEmpty() || !cell(row, field).trimmed().isEmpty();
}
