#pragma once
#include <QProxyStyle>

namespace vb {

// The program's look: the toolkit's own style, but a frame (a group box) is drawn as the etched
// rectangle of the forms' Frame control, in plain lines, its caption in the form's font. The
// style's own rounded, shaded frame is drawn through the painter's anti-aliased path filling,
// whose first use in a process costs some fifty page faults of the library's code: about 6 ms
// of the login window's first drawing, when the login is the first window of a starting program.
class ProgramStyle : public QProxyStyle {
public:

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

// Makes ProgramStyle the application's style; call once, after the application is made.
void installProgramStyle();

}  // namespace vb
