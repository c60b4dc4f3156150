#pragma once
// The outside component Quenbry.Textbox: the rich text editor of the result sheets. It is the
// rich text box with the editor's own settings (font size 9.75, selection hidden when the editor
// has no focus); a sheet sets and reads its content as one rich text (TextRTF) or as plain
// text (Text), and gives its right margin in twips.
#include "richtext/RichTextBox.h"

namespace Quenbry {

class Textbox : public vb::RichTextBox {
    Q_OBJECT
public:
    explicit Textbox(QWidget* parent = nullptr);
};

}  // namespace Quenbry
