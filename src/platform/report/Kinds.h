#pragma once
// Small vocabulary of the report engine, shared with the printing routines.

namespace report {

// How a name given by a printing window is compared with the names of the parameter fields.
enum class NameMatch {
    Exact,      // as written, upper and lower case alike
    UpperCase,  // both upper-cased: "@REQUESTNUM" matches a field named "@RequestNum"
};

// How a print is shown: in a viewer that waits for the user, one that does not, or on the printer.
enum class Destination { ModalViewer, ModelessViewer, Printer };

}  // namespace report
