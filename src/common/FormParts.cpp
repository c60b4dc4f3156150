/*
 * Small helpers that create Qt widgets owned by the given parent and named so they can be found by
 * object name. CaptionedBox builds on NamedBox, placing the label at `column` and the box at
 * `column + 1`.
 */
#include "common/FormParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace FormParts {

QLineEdit* NamedBox(QWidget* parent, const char* name) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // A button without auto-default does not become the dialog's default button when it gets
    // focus.
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right, in the order they are listed.
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

QLineEdit* CaptionedBox(QWidget* owner, QGridLayout* grid, int row, int column, const char* name, const QString& caption,
                        bool editable) {
    auto* box = NamedBox(owner, name);
    box->setReadOnly(!editable);
    grid->addWidget(new QLabel(caption, owner), row, column);
    grid->addWidget(box, row, column + 1);
    return box;
}

}  // namespace FormParts
