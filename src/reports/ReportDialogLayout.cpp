/*
 * Lays out the two kinds of report dialog on a vb::Form: a bold title band, a middle layout, and a
 * right-aligned row of two buttons, the second of which rejects the dialog. LayOutDateDialog puts
 * label and box rows in a form layout and makes Enter in the last box move to OK and press it.
 * LayOutOptions moves the given radio buttons into a group box and lets the band follow the form's
 * colour scheme. Both return the two buttons so the caller can connect the first.
 */
#include "reports/ReportDialogLayout.h"

#include "vb/Form.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {

QLabel* band(vb::Form* window, const QString& text, const char* name) {
    auto* title = new QLabel(text, window);
    title->setObjectName(QString::fromLatin1(name));
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt; padding: 6px;"));
    return title;
}

QPushButton* button(vb::Form* window, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, window);
    b->setObjectName(QString::fromLatin1(name));
    // Auto-default is off so Enter typed in a box does not press a button. LayOutDateDialog turns
    // it back on for its own two buttons.
    b->setAutoDefault(false);
    return b;
}

// The title, the middle and the two buttons; the second closes the dialog.
DialogButtons finish(vb::Form* window, QWidget* title, QLayout* middle, DialogButtons buttons) {
    // QDialog also calls reject on Esc, so Esc and the second button close the dialog the same
    // way.
    QObject::connect(buttons.second, &QPushButton::clicked, window, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons.first);
    row->addWidget(buttons.second);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(title);
    layout->addLayout(middle);
    layout->addLayout(row);
    // With a fixed size constraint, the window keeps its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return buttons;
}

// Enter in the last box of a date dialog moves on to OK, as Tab does, and runs it: a box that
// does not hold a date keeps the focus, and nothing runs.
class EnterRunsOk : public QObject {
public:
    // The filter is parented to the box, so it is deleted along with the box.
    EnterRunsOk(QWidget* box, QPushButton* ok) : QObject(box), ok_(ok) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter passes through to the box when any modifier other than the keypad flag is held,
        // for example Shift+Enter. The keypad flag is allowed because numeric-pad Enter carries
        // it.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier) return false;
        auto* box = static_cast<QWidget*>(watched);
        ok_->setFocus(Qt::TabFocusReason);
        // The check goes through the window's focus widget, so if the box would not give up focus,
        // the focus move did not happen and OK is not clicked.
        if (box->window()->focusWidget() == ok_ && ok_->isEnabled()) ok_->click();
        // The key is consumed in both cases, so the box never sees the Enter.
        return true;
    }

private:
    QPushButton* ok_;
};

}  // namespace

DialogButtons LayOutDateDialog(vb::Form* window, const QString& title, const std::vector<std::pair<QString, QWidget*>>& rows) {
    window->setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* form = new QFormLayout;
    for (const auto& [label, box] : rows) form->addRow(label, box);
    const DialogButtons buttons = finish(window, band(window, title, "lblTitle"), form,
                                         {button(window, "cmdOk", QStringLiteral("&Ok")), button(window, "cmdCancel", QStringLiteral("&Cancel"))});
    // Only the last row gets the filter. With no rows, no filter is installed.
    if (!rows.empty()) rows.back().second->installEventFilter(new EnterRunsOk(rows.back().second, buttons.first));
    // Enter on a button that has the focus presses it.
    buttons.first->setAutoDefault(true);
    buttons.second->setAutoDefault(true);
    return buttons;
}

DialogButtons LayOutOptions(vb::Form* window, const QString& title, const QString& frameLabel,
                            const std::vector<QRadioButton*>& options) {
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QLabel* top = band(window, title, "lblBand");
    top->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->setAutoFillBackground(true);
    auto* frame = new QGroupBox(window);
    auto* inFrame = new QVBoxLayout(frame);
    if (!frameLabel.isEmpty()) inFrame->addWidget(new QLabel(frameLabel, frame));
    for (QRadioButton* option : options) {
        // Moving the buttons into the frame makes them siblings, so they form one auto-exclusive
        // group.
        option->setParent(frame);
        inFrame->addWidget(option);
    }
    auto* middle = new QVBoxLayout;
    middle->addWidget(frame);
    DialogButtons buttons = finish(window, top, middle,
                                   {button(window, "cmdView", QStringLiteral("&View")), button(window, "cmdClose", QStringLiteral("&Close"))});
    window->followColorScheme(top, top);
    return buttons;
}

}  // namespace reports
