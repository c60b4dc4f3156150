#pragma once
// When a request line counts as answered: one rule for every procedure of the stand-in. A line is
// answered once a result store saved a result for it (the formatted stores, the free-typed store,
// the retrieval window's corrections); each of those marks it with the status "R". Charging a line
// (status "W"), choosing a format for it or writing its format code back does not answer it, and a
// cancelled line ("C") is never answered.
namespace hospital::answered {

// A condition on the request line `r`: it is answered.
inline constexpr const char* kCondition = " r.Status = 'R' ";

// Marks request ?1 answered (a cancelled line stays cancelled).
inline constexpr const char* kMark =
    "update RADIOLOGY.tbKRAVRequest set Status = 'R' where RequestNum = ?1 and ifnull(Status, 'W') <> 'C'";

}  // namespace hospital::answered
