#pragma once
// The program's working windows and its list windows, each made as its road opens it on the demo
// data: the one table the keyboard tests go through (where the first typing goes, the access keys,
// the place on the screen, Tab's order).
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace support {
class ScriptedDialogs;
}

namespace roads_test {

// A working window as the keyboard tests open it.
struct DemoWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    // The control that has the keyboard when the window opens: where the clerk types first ("*":
    // a window whose first key is a choice of the mouse or of Tab, not checked).
    const char* firstFocus;
    // That control is the window's first Tab stop in reading order too.
    bool firstStop = false;
    // A window it rightly opens as it opens (a pick list), closed at once.
    const char* mayOpen = nullptr;
    // What the clerk has typed before walking on with Tab (a box that checks its value when
    // left), with the lists and questions it opens answered by the script.
    std::function<void(QWidget*, support::ScriptedDialogs&)> prepare = {};
    // A window the Tab walk may rightly open (a lookup of the box left), closed at once.
    const char* tabMayOpen = nullptr;
    // The charge grid opens its cell box when it gets the focus; Tab there confirms the cell as
    // Enter does (a code left is looked up), and Escape closes the box, the grid keeping the
    // focus: the walk closes the box where it opens, and the next Tab leaves the grid.
    bool cellBoxClosedByEscape = false;
    // A formatted result sheet, with its buttons enabled as they are once a request is loaded:
    // Tab follows the focus order its form gives, which puts boxes ahead of others above them
    // (the sheets' own tests hold them to those orders), not the reading order.
    bool sheet = false;
};
void PrintTo(const DemoWindow& w, std::ostream* os);

// Every working window of the program and every list window.
const std::vector<DemoWindow>& demoWindows();
// Those whose Tab walks their controls in reading order: all but the result sheets.
std::vector<DemoWindow> windowsInReadingOrder();

}  // namespace roads_test
