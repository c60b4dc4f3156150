/*
 * Applies the editor's font size and hidden selection at construction.
 */
#include "Quenbry_Textbox.h"

namespace Quenbry {

Textbox::Textbox(QWidget* parent) : vb::RichTextBox(parent) {
    setFontSize(9.75);
    setHideSelection(true);
}

}  // namespace Quenbry
