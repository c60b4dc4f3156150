#pragma once
// Capitals as typed: the one rule for every box of the program that takes codes and names in upper
// case, as the registers keep them. A letter typed or pasted into such a box goes in as its capital
// at the cursor, which stays where the typing leaves it; what was in the box before, and any text
// the program itself writes into it (setText), stay as they are. A letter whose capital is more
// than one character (German sharp s) and every character without a case go in as typed, so the
// text is never longer than what was typed.
#include <QObject>
#include <QString>
#include <functional>

class QEvent;
class QWidget;

namespace vb {

// A typed character as such a box takes it.
QChar capitalOf(QChar typed);
// Each character of `text` so (the length never changes).
QString capitalsOf(const QString& text);

class CapitalsTyping : public QObject {
public:
    // Makes `box` (a QLineEdit, QTextEdit or QPlainTextEdit) take in capitals what is typed into it
    // and what is pasted into it (the paste keys, the box's context menu, the middle button). The
    // rule lives as long as the box. `applies`, when given, is asked at each typing: the rule holds
    // only while it answers true (a grid's cell box that upper-cases some columns only).
    static CapitalsTyping* install(QWidget* box, std::function<bool()> applies = {});
    // The rule installed on `box`, or none.
    static CapitalsTyping* of(const QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CapitalsTyping(QWidget* box, std::function<bool()> applies);
    bool editable() const;
    void insert(const QString& text) const;
    void paste(const QString& text) const;
    QWidget* box_;
    std::function<bool()> applies_;
};

// The rule on a box, as most windows say it.
inline void typeInCapitals(QWidget* box) { CapitalsTyping::install(box); }

}  // namespace vb
