#pragma once
// The program's memory, prepared once at start. On the machines measured a page of new memory
// costs a page fault when it is first written (about 11 microseconds each in a virtual machine),
// and showing a large list or window writes thousands of new pages: a grid's drawing surface
// alone is some 700. The heap is therefore grown once, at start, by a region the system may back
// with large pages (2 MiB each, one fault instead of 512), and blocks up to the size of a
// full-screen window's surface are taken from it rather than mapped apart.
namespace platform {

// Whether this build runs under AddressSanitizer. Its allocator keeps its own heap and watches
// only the memory it hands out, so the tuning here and the hand-mapped arrays (db/Recordset) stand
// aside under it: every block then comes from malloc, where overruns and late reads are caught.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Call once, first thing in main; does nothing where the system has no large pages to give, nor
// under AddressSanitizer.
void prepareHeap();

// Gives the heap's free pages back to the system (those of the region too, page by page): for a
// program gone idle after its start, whose freed memory the heap otherwise keeps, and whose large
// pages count whole when partly written. Does nothing under AddressSanitizer.
void trimHeap();

}  // namespace platform
